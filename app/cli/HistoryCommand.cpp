/*
 * Prints the stored history, either one line for each satellite or the changes of a single one.
 * The whole request is checked before the store is opened, and it is opened for reading only, so a
 * mistyped command touches nothing. Events are printed in groups of equal time, each under a
 * heading with its counts. Answers go to the output, while refusals and notes that there is
 * nothing to show go to the error stream.
 */
#include "app/cli/HistoryCommand.h"

#include "app/cli/CommandLine.h"
#include "history/HistoryStore.h"
#include "watch/ReportText.h"
#include "watch/WatchedSatellites.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// The texts' context in the catalogue.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(HistoryCommand)
};

QString shownTime(const QDateTime& at)
{
    return at.toString(u"dd.MM.yyyy HH:mm"_s);
}

// A date as typed; none, with the reason on err, when it is no date of that form.
std::optional<QDate> dateOf(const QString& text, const QString& option, QTextStream& err)
{
    // Three results are told apart: a null date inside the optional when the option was not given,
    // a valid date, and an empty optional for a bad one. Callers must test the optional, not the
    // date.
    if (text.isEmpty())
        return QDate();
    // Fails on a wrong form and on a day the calendar lacks alike: "2023-02-30" is refused just as
    // "30.02.2023" is.
    const QDate date = QDate::fromString(text, u"yyyy-MM-dd"_s);
    if (!date.isValid()) {
        err << Texts::tr("%1: дата должна быть в виде ГГГГ-ММ-ДД, а не %2.").arg(option, text) << Qt::endl;
        return std::nullopt;
    }
    return date;
}

void printSatellites(const QList<history::SatelliteSpan>& spans, QTextStream& out)
{
    for (const history::SatelliteSpan& span : spans) {
        out << Texts::tr("%1 %2: с %3 по %4, запусков: %5")
                   .arg(QString::number(span.position), span.satelliteName, shownTime(span.firstRun),
                        shownTime(span.lastRun), QString::number(span.runs))
            << '\n';
    }
}

void printEvents(const QString& satellite, const QList<history::HistoryEvent>& events, QTextStream& out)
{
    // Each pass handles one group and then jumps to its end. With times 10:00, 10:00 and 12:00 the
    // first pass covers indexes 0 and 1, the second index 2.
    for (qsizetype first = 0; first < events.size();) {
        qsizetype end = first;
        // Indexed by the number behind EventKind, so a further kind needs a larger array as well
        // as a case in the switch below.
        std::array<qsizetype, 3> kinds{};
        // Only neighbours are joined, so the events of one time must come next to each other or
        // they get several headings. The event at first always matches itself, so end moves on by
        // at least one and the outer loop cannot stall.
        while (end < events.size() && events.at(end).at == events.at(first).at)
            ++kinds[std::size_t(events.at(end++).kind)];
        out << changeCounts(satellite + u", "_s + shownTime(events.at(first).at),
                            kinds[std::size_t(history::EventKind::Appeared)],
                            kinds[std::size_t(history::EventKind::Gone)], kinds[std::size_t(history::EventKind::Moved)])
            << '\n';
        // A second walk over the same group, since the heading with its totals had to be printed
        // before the lines.
        for (qsizetype i = first; i < end; ++i) {
            const history::HistoryEvent& event = events.at(i);
            switch (event.kind) {
            case history::EventKind::Appeared:
                out << channelLine(u'+', event.row) << '\n';
                break;
            case history::EventKind::Gone:
                out << channelLine(u'-', event.row) << '\n';
                break;
            case history::EventKind::Moved:
                // The row holds the channel's new transponder; the old one is kept only in the
                // event.
                out << movedLine(event.row.cell(NameCell), event.fromTransponder, event.row.cell(TransponderCell))
                    << '\n';
                break;
            }
        }
        first = end;
    }
}

} // namespace

int printHistory(const AppConfig& config, const HistoryRequest& request, QTextStream& out, QTextStream& err)
{
    if (request.positions.size() > 1) {
        err << Texts::tr("--history показывает один спутник: укажите одну позицию.") << Qt::endl;
        return NotChecked;
    }
    std::optional<Satellite> satellite;
    if (!request.positions.isEmpty()) {
        bool isNumber = false;
        const int position = request.positions.first().toInt(&isNumber);
        satellite = isNumber ? satelliteAtPosition(position) : std::nullopt;
        if (!satellite) {
            err << Texts::tr("Неизвестная позиция спутника: %1.").arg(request.positions.first()) << Qt::endl;
            return NotChecked;
        }
    }
    // Both dates are read before either is tested, so two bad ones are reported in one run.
    const std::optional<QDate> since = dateOf(request.since, u"--since"_s, err);
    const std::optional<QDate> until = dateOf(request.until, u"--until"_s, err);
    if (!since || !until)
        return NotChecked;

    // A history not yet begun is no error: there is nothing in it.
    if (!QFileInfo::exists(config.programFolder + history::historyFileName())) {
        err << Texts::tr("Истории ещё нет: она начнётся с первого сканирования или проверки.") << Qt::endl;
        return NothingChanged;
    }
    history::HistoryStore store;
    if (const history::Outcome opened = store.open(config.programFolder, history::HistoryStore::Access::ReadOnly);
        !opened) {
        err << opened.error << Qt::endl;
        return NotChecked;
    }
    // Fetched in both cases: it is the list to print without a position, and with one it tells a
    // satellite never recorded from one that merely has no events in the days asked for.
    const QList<history::SatelliteSpan> spans = store.satellites();
    if (!satellite) {
        printSatellites(spans, out);
    } else if (std::none_of(spans.cbegin(), spans.cend(),
                            [&](const history::SatelliteSpan& span) { return span.position == satellite->position; })) {
        // Else nothing would be printed, as for days without changes: said, so that it is not
        // taken for a command that did nothing.
        err << Texts::tr("%1: в истории ещё нет ни одного сканирования или проверки этого спутника.")
                   .arg(satellite->name)
            << Qt::endl;
    } else {
        printEvents(satellite->name, store.events(satellite->position, *since, *until), out);
    }
    out.flush();
    // Here the status means that the request was answered; printed changes do not turn it into
    // SomethingChanged.
    return NothingChanged;
}

} // namespace veltro
