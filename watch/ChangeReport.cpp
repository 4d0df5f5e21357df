#include "watch/ChangeReport.h"

#include "bases/BaseRows.h"
#include "bases/RowKeys.h"

#include <QHash>

#include <vector>

namespace veltro {

namespace {

using namespace rowkeys;

// What a moved channel keeps while its transponder changes.
struct ChannelLook
{
    QStringView name;
    QStringView audio;
    QStringView video;

    explicit ChannelLook(const ChannelRow& row)
        : name(row.cellView(NameCell)), audio(row.cellView(AudioCell)), video(row.cellView(VideoCell))
    {}

    friend bool operator==(const ChannelLook&, const ChannelLook&) = default;
    friend size_t qHash(const ChannelLook& look, size_t seed = 0)
    {
        return qHashMulti(seed, look.name, look.audio, look.video);
    }
};

// Rows of one side waiting to pair off, grouped by a key and kept in order within each group:
// the first taken is the first put. A list threaded through an array, so no group costs an
// allocation of its own.
class Queues
{
public:
    Queues(qsizetype groups, qsizetype items)
        : m_head(std::size_t(groups), -1), m_tail(std::size_t(groups), -1), m_next(std::size_t(items), -1)
    {}

    void put(qsizetype group, qsizetype item)
    {
        const auto g = std::size_t(group);
        if (m_tail[g] < 0)
            m_head[g] = item;
        else
            m_next[std::size_t(m_tail[g])] = item;
        m_tail[g] = item;
    }

    // The group's first waiting item, taken off, or -1 when none waits.
    qsizetype take(qsizetype group)
    {
        const auto g = std::size_t(group);
        const qsizetype item = m_head[g];
        if (item >= 0)
            m_head[g] = m_next[std::size_t(item)];
        return item;
    }

private:
    std::vector<qsizetype> m_head;
    std::vector<qsizetype> m_tail;
    std::vector<qsizetype> m_next;
};

} // namespace

ChangeReport makeChangeReport(const QList<ChannelRow>& scanned, const std::optional<StoredBase>& base)
{
    ChangeReport report;
    if (!base) {
        report.appeared = scanned;
        return report;
    }
    report.hasBase = true;
    report.baseDate = base->saveDate;
    const QList<ChannelRow>& stored = base->rows;

    // The base rows by loose key, each key's rows in file order.
    KeyIndex storedKeys(stored.size());
    std::vector<qsizetype> groupOf(std::size_t(stored.size()));
    walkKeys(
        stored.size(), [&](qsizetype o) { return looseKeyOf(stored.at(o)); }, storedKeys,
        [&](qsizetype o, const JoinedKey& key) { groupOf[std::size_t(o)] = storedKeys.insert(key); });
    Queues waiting(storedKeys.size(), stored.size());
    for (qsizetype o = 0; o < stored.size(); ++o)
        waiting.put(groupOf[std::size_t(o)], o);

    // Each scanned row takes the first base row of its key still waiting. A base holds each text
    // cut to its field, so a row that finds none is asked again in that form; the few rows that
    // come to it keep that form for the moves below, the report the rows as scanned.
    auto takeWaiting = [&](const JoinedKey& key) {
        const qsizetype group = storedKeys.indexOf(key);
        return group < 0 ? qsizetype(-1) : waiting.take(group);
    };
    std::vector<bool> paired(std::size_t(stored.size()), false);
    QList<qsizetype> unpaired;
    QList<ChannelRow> unpairedAsStored;
    walkKeys(
        scanned.size(), [&](qsizetype i) { return looseKeyOf(scanned.at(i)); }, storedKeys,
        [&](qsizetype i, const JoinedKey& key) {
            qsizetype o = takeWaiting(key);
            if (o < 0) {
                ChannelRow asStored = storedRow(scanned.at(i));
                if (const JoinedKey storedKey = looseKeyOf(asStored); !(storedKey == key))
                    o = takeWaiting(storedKey);
                if (o < 0) {
                    unpaired.append(i);
                    unpairedAsStored.append(std::move(asStored));
                    return;
                }
            }
            paired[std::size_t(o)] = true;
            ++report.unchanged;
        });

    // The gone rows by what a move keeps, in file order; a new row that looks the same takes
    // the first of them, and its base row counts as paired. Only the changed rows come here, a
    // few of a large table.
    struct Candidates
    {
        QList<qsizetype> rows;
        qsizetype next = 0;
    };
    QHash<ChannelLook, Candidates> goneByLook;
    for (qsizetype o = 0; o < stored.size(); ++o) {
        if (!paired[std::size_t(o)])
            goneByLook[ChannelLook(stored.at(o))].rows.append(o);
    }
    for (qsizetype u = 0; u < unpaired.size(); ++u) {
        const ChannelRow& row = scanned.at(unpaired.at(u));
        const auto candidates = goneByLook.find(ChannelLook(unpairedAsStored.at(u)));
        if (candidates == goneByLook.end() || candidates->next == candidates->rows.size()) {
            report.appeared.append(row);
            continue;
        }
        const qsizetype o = candidates->rows.at(candidates->next++);
        paired[std::size_t(o)] = true;
        report.moved.append({stored.at(o), row});
    }
    for (qsizetype o = 0; o < stored.size(); ++o) {
        if (!paired[std::size_t(o)])
            report.gone.append(stored.at(o));
    }
    return report;
}

} // namespace veltro
