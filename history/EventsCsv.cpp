/*
 * Builds a satellite's events as CSV text and puts it in place of the old file in one step. The
 * whole content is made in memory first, then goes through a QSaveFile; a failed open or commit is
 * thrown as FileError.
 */
#include "history/EventsCsv.h"

#include "bases/CsvFields.h"
#include "bases/FileError.h"

#include <QSaveFile>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace veltro::history {

namespace {

QString changeWord(EventKind kind)
{
    // Without a default label a compiler can warn about a kind not handled here; a value outside
    // the enumerators gives an empty word.
    switch (kind) {
    case EventKind::Appeared:
        return u"Появился"_s;
    case EventKind::Gone:
        return u"Ушел"_s;
    case EventKind::Moved:
        return u"Перемещен"_s;
    }
    return QString();
}

} // namespace

QByteArray eventsCsvContent(const QString& satelliteName, const QList<HistoryEvent>& events)
{
    QString content;
    csv::appendLine(content, {u"Спутник"_s, u"Дата"_s, u"Изменение"_s, u"Транспондер"_s, u"Наименование канала"_s,
                              u"Аудио"_s, u"Video"_s, u"Кодировка"_s, u"Прежний транспондер"_s});
    for (const HistoryEvent& event : events) {
        // The nine fields must keep the order of the header line above.
        csv::appendLine(content, {satelliteName, event.at.date().toString(u"dd.MM.yyyy"_s), changeWord(event.kind),
                                  event.row.cell(TransponderCell), event.row.cell(NameCell), event.row.cell(AudioCell),
                                  event.row.cell(VideoCell), event.row.cell(CodingCell), event.fromTransponder});
    }
    return content.toUtf8();
}

void writeEventsCsv(const QString& path, const QString& satelliteName, const QList<HistoryEvent>& events)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(FileError::Action::Write, path, file.errorString());
    writeWhole(file, eventsCsvContent(satelliteName, events), path);
    // Until the commit the data lies in a temporary file, which QSaveFile discards if an exception
    // leaves earlier.
    if (!file.commit())
        throw FileError(FileError::Action::Write, path, file.errorString());
}

QString eventsCsvPath(const QString& filesFolder)
{
    // No separator is added, so the folder must end with one: "files/" gives "files/history.csv",
    // "files" gives "fileshistory.csv".
    return filesFolder + u"history.csv"_s;
}

} // namespace veltro::history
