/*
 * Turns the result of a receiver export into the texts shown to the user. The helpers in the
 * unnamed namespace make the parts that several texts share: how many channels were written, and
 * how many rows were left out for which reason. The functions return strings with single CRs
 * between the lines and show nothing themselves. The texts are looked up in the catalogue under
 * ReceiverExportCommand.
 */
#include "app/window/ReceiverExportMessages.h"

#include <QCoreApplication>
#include <QDir>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

// The texts' context in the catalogue.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ReceiverExportCommand)
};

QString reasonText(LeftOutReason reason)
{
    // Count is the number of reasons, not a reason, so it gets the empty text returned after the
    // switch.
    switch (reason) {
    case LeftOutReason::NoTuning:
        return Texts::tr("нет данных для настройки (строки из базы)");
    case LeftOutReason::NoTransponder:
        return Texts::tr("страница не дала частоту, поляризацию или скорость потока");
    case LeftOutReason::NoServiceIds:
        return Texts::tr("нет SID, TSID или ONID");
    case LeftOutReason::Count:
        break;
    }
    return {};
}

// How many rows were left out, then a line per reason with its count.
QString leftOutLines(const ReceiverExport& result)
{
    // With no row left out there is not even a CR, so callers append the result without a check.
    if (result.leftOutCount() == 0)
        return {};
    QString text = u'\r' + Texts::tr("Пропущено каналов: %1. Причины:").arg(result.leftOutCount());
    // The enumerator's value is the index into leftOut. Counts of 2, 0 and 1 give two lines under
    // the total of 3, since a reason with no rows is skipped.
    for (int reason = 0; reason < int(LeftOutReason::Count); ++reason) {
        if (const int count = result.leftOut[std::size_t(reason)]; count > 0)
            text += u"\r– %1: %2"_s.arg(count).arg(reasonText(LeftOutReason(reason)));
    }
    return text;
}

QString writtenLine(const ReceiverExport& result)
{
    return Texts::tr("Каналов в списке: %1.").arg(result.written);
}

} // namespace

QString noTuningMessage()
{
    return Texts::tr("В таблице нет данных для настройки приёмника: она загружена из базы, а базы их не "
                     "хранят.\rСначала выполните сканирование спутника, затем экспорт.");
}

QString nothingWrittenMessage(const ReceiverExport& result)
{
    return Texts::tr("Ни один канал таблицы не подходит для этого формата, файл не создан.") + leftOutLines(result);
}

QString fileWrittenMessage(const QString& path, const ReceiverExport& result)
{
    return Texts::tr("Создан файл:") + u'\r' + QDir::toNativeSeparators(path) + u'\r' + writtenLine(result) +
           leftOutLines(result);
}

QString folderWrittenMessage(const QString& folder, const ReceiverExport& result)
{
    QStringList names;
    for (const ReceiverFile& file : result.files)
        names.append(file.name);
    // Only the folder goes through arg here; the names and the bouquet line are appended, so a
    // percent sign in them is left as it is.
    return Texts::tr("В папке %1 созданы файлы:").arg(QDir::toNativeSeparators(folder)) + u'\r' + names.join(u", ") +
           u'\r' + writtenLine(result) + leftOutLines(result) + u"\r\r"_s +
           Texts::tr("Чтобы букет появился в приёмнике, добавьте в файл bouquets.tv строку:") + u'\r' +
           result.bouquetsLine;
}

QString satIpServerRefusedMessage(const QString& problem)
{
    return problem + u'\r' + Texts::tr("Файл не создан.");
}

} // namespace veltro
