/*
 * Turns the differences between a run's rows and the chart before it into intervals to keep, open
 * and close, in memory only. planRun walks the rows once along their pairing and gives each one an
 * entry in the kept list. chartAfter builds the next open chart from that list, whose row indexes
 * hold only for the same, unchanged rows.
 */
#include "history/RunPlan.h"

#include "bases/RowPairing.h"

#include <algorithm>
#include <array>

namespace veltro::history {

namespace {

// The cells of a channel that an interval keeps; the number is the chart's, not the channel's.
constexpr std::array<int, 5> KeptCells{TransponderCell, NameCell, AudioCell, VideoCell, CodingCell};

bool sameTexts(const ChannelRow& a, const ChannelRow& b)
{
    return std::all_of(KeptCells.begin(), KeptCells.end(), [&](int k) { return a.cellView(k) == b.cellView(k); });
}

} // namespace

RunPlan planRun(const QList<ChannelRow>& rows, const OpenChart& before, bool view, qint64& nextSeq, qint64& nextId)
{
    RunPlan plan;
    plan.ending = view ? Gone : OutOfView;
    plan.kept.reserve(std::size_t(rows.size()));
    const RowPairing pairing = pairRows(rows, before.rows);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const qsizetype o = pairing.earlierOf[std::size_t(i)];
        const bool moved = pairing.moved[std::size_t(i)];
        if (o != RowPairing::None && !moved && sameTexts(rows.at(i), before.rows.at(o))) {
            plan.kept.push_back({before.seqs[std::size_t(o)], before.ids[std::size_t(o)], i});
            continue;
        }
        RunPlan::Opened opened{i, nextId++, 0, view ? Appeared : Start, o};
        if (o == RowPairing::None) {
            opened.seq = nextSeq++;
        } else {
            plan.superseded.push_back(before.ids[std::size_t(o)]);
            // A continued channel keeps its place, so the order in which equal keys pair off stays
            // stable; a moved one goes to the end. With nextId 9 and nextSeq 5, a changed audio
            // cell on id 7, seq 3 opens id 9 at seq 3, whereas a move would open it at seq 5.
            opened.seq = moved ? nextSeq++ : before.seqs[std::size_t(o)];
            opened.origin = moved ? MovedHere : Continued;
        }
        plan.opened.push_back(opened);
        plan.kept.push_back({opened.seq, opened.id, i});
    }
    for (const qsizetype o : pairing.gone)
        plan.ended.push_back(before.ids[std::size_t(o)]);
    return plan;
}

OpenChart chartAfter(RunPlan& plan, const QList<ChannelRow>& rows, const QString& languages)
{
    OpenChart after;
    after.hasRun = true;
    after.languages = languages;
    // Reorders the plan's own list: kept no longer follows the run's row order afterwards.
    std::sort(plan.kept.begin(), plan.kept.end(),
              [](const RunPlan::Kept& a, const RunPlan::Kept& b) { return a.seq < b.seq; });
    after.rows.reserve(qsizetype(plan.kept.size()));
    after.ids.reserve(plan.kept.size());
    after.seqs.reserve(plan.kept.size());
    for (const RunPlan::Kept& k : plan.kept) {
        after.rows.append(rows.at(k.row));
        after.ids.push_back(k.id);
        after.seqs.push_back(k.seq);
    }
    return after;
}

} // namespace veltro::history
