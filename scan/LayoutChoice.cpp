/*
 * Runs candidate descriptions over one page and keeps the reader of the best. Each candidate gets
 * its own Trial, in which a fresh LayoutReader takes the page's rows in order while their roles
 * are counted. choose() picks among the trials that qualify and hands over the winner's reader,
 * already run to the last row. When none qualifies, it returns no layout but an outline of the
 * page, with the reasons of the descriptions that found something in it.
 */
#include "scan/LayoutChoice.h"

#include "scan/ChartLayouts.h"
#include "scan/LanguageFilter.h"
#include "scan/LayoutReader.h"
#include "text/LineRules.h"

#include <QList>
#include <QMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// What one description made of the page.
struct Trial
{
    // Borrowed, as is the description inside the reader: it must outlive the LayoutChoice made
    // from this trial.
    const ChartLayout* layout = nullptr;
    qsizetype transponders = 0;
    qsizetype channels = 0;
    qsizetype broken = 0;
    QString headerProblem;
    std::shared_ptr<LayoutReader> reader;

    qsizetype taken() const { return transponders + channels + broken; }
    bool qualifies() const
    {
        // The sum must be above zero, since an empty trial would pass the share test as 0 >= 0. At
        // 90 percent, 9 good and 1 broken give 900 >= 900 and qualify; 8 and 1 give 800 >= 810 and
        // do not.
        return headerProblem.isEmpty() && transponders + channels > 0 &&
               (transponders + channels) * 100 >= taken() * LayoutChoice::GuardsHoldPercent;
    }
};

Trial tryLayout(const ChartLayout& layout, const std::shared_ptr<const ChartPage>& page)
{
    Trial trial;
    trial.layout = &layout;
    trial.reader = std::make_shared<LayoutReader>(layout, page);
    LayoutReader& reader = *trial.reader;
    for (qsizetype row = 0; row < page->rowCount(); ++row) {
        switch (reader.takeRow()) {
        case LayoutReader::Role::Transponder:
            ++trial.transponders;
            break;
        case LayoutReader::Role::Channel:
            ++trial.channels;
            break;
        case LayoutReader::Role::TransponderAndChannel:
            // Counted under both kinds, so one such row adds 2 to taken().
            ++trial.transponders;
            ++trial.channels;
            break;
        case LayoutReader::Role::Broken:
        case LayoutReader::Role::BrokenTransponder:
            ++trial.broken;
            break;
        case LayoutReader::Role::PassedOver:
        case LayoutReader::Role::Header:
            break;
        }
    }
    // Asked after the last row, because a header further down can still report a missing column.
    trial.headerProblem = reader.headerProblem();
    return trial;
}

// The page's commonest row sizes and its column headers, so that whoever looks into a page
// that is no longer read sees what it has become.
QStringList pageOutline(const ChartPage& page)
{
    QMap<qsizetype, qsizetype> rowsOfSize;
    QStringList headers;
    for (qsizetype row = 0; row < page.rowCount(); ++row) {
        const ChartRowCells cells = page.row(row);
        ++rowsOfSize[cells.size()];
        // The limit is tested once per row, so the row that crosses it still adds its remaining
        // headers.
        if (headers.size() < 40 && isHeaderRow(cells)) {
            for (int cell = 0; cell < std::min<qsizetype>(cells.size(), 32); ++cell) {
                const QString text = FlattenLines(cells.text(cell)).trimmed();
                if (!text.isEmpty() && !headers.contains(text))
                    headers.append(text);
            }
        }
    }
    QList<std::pair<qsizetype, qsizetype>> sizes;
    for (auto it = rowsOfSize.begin(); it != rowsOfSize.end(); ++it)
        sizes.append({it.value(), it.key()});
    // The map yields sizes in ascending order and the sort is stable, so equally common sizes stay
    // smallest first: 9 cells in 50 rows, 3 in 50 and 1 in 80 come out as 1, 3, 9.
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList common;
    for (qsizetype i = 0; i < std::min<qsizetype>(sizes.size(), 4); ++i)
        common.append(LayoutChoice::tr("%1 (строк: %2)").arg(sizes[i].second).arg(sizes[i].first));
    QStringList lines;
    if (page.rowCount() == 0)
        lines.append(LayoutChoice::tr("В странице нет ни одной строки таблицы."));
    if (!common.isEmpty())
        lines.append(LayoutChoice::tr("Чаще всего ячеек в строке: %1.").arg(common.join(u", "_s)));
    if (!headers.isEmpty())
        lines.append(LayoutChoice::tr("Заголовки столбцов: %1.").arg(headers.join(u", "_s)));
    return lines;
}

QString whyNot(const Trial& trial)
{
    if (!trial.headerProblem.isEmpty())
        return LayoutChoice::tr("Описание «%1»: %2.").arg(trial.layout->name, trial.headerProblem);
    return LayoutChoice::tr("Описание «%1»: поля похожи на свои лишь в %2 из %3 строк.")
        .arg(trial.layout->name)
        .arg(trial.transponders + trial.channels)
        .arg(trial.taken());
}

} // namespace

LayoutChoice LayoutChoice::choose(const ChartLayouts& layouts, std::shared_ptr<const ChartPage> page,
                                  const ChartLayout* only)
{
    QList<Trial> trials;
    if (only) {
        trials.append(tryLayout(*only, page));
    } else if (const ChartLayout* pinned = layouts.pinned()) {
        trials.append(tryLayout(*pinned, page));
    } else {
        for (const ChartLayout& layout : layouts.layouts())
            trials.append(tryLayout(layout, page));
    }
    LayoutChoice choice;
    Trial* best = nullptr;
    for (Trial& trial : trials) {
        // Channels decide, transponders break a tie, and a full tie keeps the earlier description:
        // 40 channels with 5 transponders beat 38 with 9.
        if (trial.qualifies() && (!best || trial.channels > best->channels ||
                                  (trial.channels == best->channels && trial.transponders > best->transponders)))
            best = &trial;
        choice.rowsTaken = choice.rowsTaken || trial.taken() > 0 || !trial.headerProblem.isEmpty();
    }
    if (best) {
        choice.layout = best->layout;
        choice.rowsTaken = true;
        choice.reader = std::move(best->reader);
        return choice;
    }
    QStringList lines = pageOutline(*page);
    for (const Trial& trial : trials) {
        // A description that took no row and reported no missing column gets no line.
        if (trial.taken() > 0 || !trial.headerProblem.isEmpty())
            lines.append(whyNot(trial));
    }
    choice.seen = lines.join(u'\r');
    return choice;
}

} // namespace veltro
