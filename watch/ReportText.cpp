/*
 * Words the outcome of a satellite's check as plain text. checkSummary gives one line for any
 * outcome, and changeLines puts that line above one line per changed channel. The small line
 * builders take plain values rather than a check, so other lists of changes can share the same
 * wording.
 */
#include "watch/ReportText.h"

#include <QCoreApplication>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// The texts' context in the catalogue.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ReportText)
};

} // namespace

QString channelLine(QChar sign, const ChannelRow& row)
{
    return sign + u' ' + row.cell(NameCell) + u" | "_s + row.cell(TransponderCell) + u" | "_s + row.cell(AudioCell);
}

QString movedLine(const QString& name, const QString& fromTransponder, const QString& toTransponder)
{
    return u"> "_s + name + u": "_s + fromTransponder + u" -> "_s + toTransponder;
}

QString changeCounts(const QString& head, qsizetype appeared, qsizetype gone, qsizetype moved)
{
    // One pass over the pattern, so that a "%" in a stored date stays as it is.
    return Texts::tr("%1: новых %2, ушло %3, перемещено %4")
        .arg(head, QString::number(appeared), QString::number(gone), QString::number(moved));
}

QString checkSummary(const SatelliteCheck& check)
{
    const QString& name = check.satellite.name;
    // A failed check is answered first, as its empty report would read as a satellite with no
    // base.
    if (!check.succeeded())
        return Texts::tr("%1: не проверен: %2").arg(name, check.reason);
    const ChangeReport& report = check.report;
    QString head = name;
    // A base whose date is empty adds nothing to the name, so a missing date is not mistaken for a
    // missing base.
    if (!report.hasBase)
        head += Texts::tr(" (базы нет)");
    else if (!report.baseDate.isEmpty())
        head += Texts::tr(" (база от %1)").arg(report.baseDate);
    // Must come before the test for changes: the report is empty here too, and the date of the
    // kept page would be lost.
    if (check.notModified) {
        return Texts::tr("%1: без изменений: страница не менялась с %2")
            .arg(head, QLocale().toString(check.keptSince, QLocale::ShortFormat));
    }
    QString summary = report.hasChanges()
                          ? changeCounts(head, report.appeared.size(), report.gone.size(), report.moved.size())
                          : Texts::tr("%1: без изменений").arg(head);
    // The counts stay in front of the reason, so the user sees how large the doubted change is.
    if (!check.trusted())
        summary += u"; "_s + check.distrust;
    return summary;
}

QString rowsNotReadLine(const SatelliteCheck& check)
{
    // Looks at neither failure nor trust, so unread rows are told whatever the outcome.
    if (check.notRead.count() == 0)
        return {};
    return check.satellite.name + u": "_s + check.notRead.summaryWithReasons();
}

QStringList changeLines(const SatelliteCheck& check)
{
    if (!check.succeeded() || !check.trusted() || !check.report.hasChanges())
        return {};
    QStringList lines{checkSummary(check)};
    for (const ChannelRow& row : check.report.appeared)
        lines.append(channelLine(u'+', row));
    for (const ChannelRow& row : check.report.gone)
        lines.append(channelLine(u'-', row));
    for (const MovedChannel& move : check.report.moved) {
        // The name can come from either side, because a move pairs only rows of equal name.
        lines.append(
            movedLine(move.after.cell(NameCell), move.before.cell(TransponderCell), move.after.cell(TransponderCell)));
    }
    return lines;
}

} // namespace veltro
