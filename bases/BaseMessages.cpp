#include "bases/BaseMessages.h"

#include <QCoreApplication>

namespace veltro {

namespace {

// The texts' context in the catalogue.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(BaseMessages)
};

} // namespace

QString overwriteQuestion(const QString& satelliteName, QDate modified, const QLocale& locale)
{
    return Texts::tr("Файл для спутника %1,\rсозданный %2г., уже существует.\rПерезаписать его?")
        .arg(satelliteName, locale.toString(modified, QLocale::ShortFormat));
}

QString noScanMessage()
{
    return Texts::tr("Вы не произвели сканирование каналов.");
}

QString missingBaseMessage(const QString& satelliteName)
{
    return Texts::tr("Для спутника %1 нет более ранних записей.\r(отсутствует файл для сравнения)").arg(satelliteName);
}

QString comparisonDoneMessage(int changes, const QString& baseDate)
{
    if (changes == 0)
        return Texts::tr("Сравнение завершено.\r(сравнивался с датой: %1г.)\r\rИзменений не обнаружено.").arg(baseDate);
    // No full stop after the first line here, as the program has always shown it.
    return Texts::tr("Сравнение завершено\r(сравнивался с датой: %1г.)\r\rНайдено %n новых записей.", nullptr, changes)
        .arg(baseDate);
}

QString fileCreatedMessage(const QString& path)
{
    return Texts::tr("Создан файл:\r%1").arg(path);
}

} // namespace veltro
