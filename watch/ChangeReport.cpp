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
    // Matched as the base would hold them; the report keeps the rows as scanned.
    QList<ChannelRow> scannedAsStored;
    scannedAsStored.reserve(scanned.size());
    for (const ChannelRow& row : scanned)
        scannedAsStored.append(storedRow(row));

    // The base rows by loose key, each key's rows in file order.
    KeyIndex storedKeys(stored.size());
    std::vector<qsizetype> groupOf(std::size_t(stored.size()));
    walkKeys(
        stored.size(), [&](qsizetype o) { return looseKeyOf(stored.at(o)); }, storedKeys,
        [&](qsizetype o, const JoinedKey& key) { groupOf[std::size_t(o)] = storedKeys.insert(key); });
    Queues waiting(storedKeys.size(), stored.size());
    for (qsizetype o = 0; o < stored.size(); ++o)
        waiting.put(groupOf[std::size_t(o)], o);

    // Each scanned row takes the first base row of its key still waiting.
    std::vector<bool> paired(std::size_t(stored.size()), false);
    QList<qsizetype> unpaired;
    walkKeys(
        scanned.size(), [&](qsizetype i) { return looseKeyOf(scannedAsStored.at(i)); }, storedKeys,
        [&](qsizetype i, const JoinedKey& key) {
            const qsizetype group = storedKeys.indexOf(key);
            const qsizetype o = group < 0 ? -1 : waiting.take(group);
            if (o < 0) {
                unpaired.append(i);
                return;
            }
            paired[std::size_t(o)] = true;
            ++report.unchanged;
        });

    // The gone rows by what a move keeps, in file order; a new row that looks the same takes
    // the first of them. Only the changed rows come here, a few of a large table.
    QList<qsizetype> gone;
    struct Candidates
    {
        QList<qsizetype> rows;
        qsizetype next = 0;
    };
    QHash<ChannelLook, Candidates> goneByLook;
    for (qsizetype o = 0; o < stored.size(); ++o) {
        if (!paired[std::size_t(o)]) {
            gone.append(o);
            goneByLook[ChannelLook(stored.at(o))].rows.append(o);
        }
    }
    std::vector<bool> movedAway(std::size_t(stored.size()), false);
    for (const qsizetype i : unpaired) {
        const ChannelRow& row = scanned.at(i);
        const auto candidates = goneByLook.find(ChannelLook(scannedAsStored.at(i)));
        if (candidates == goneByLook.end() || candidates->next == candidates->rows.size()) {
            report.appeared.append(row);
            continue;
        }
        const qsizetype o = candidates->rows.at(candidates->next++);
        movedAway[std::size_t(o)] = true;
        report.moved.append({stored.at(o), row});
    }
    for (const qsizetype o : gone) {
        if (!movedAway[std::size_t(o)])
            report.gone.append(stored.at(o));
    }
    return report;
}

} // namespace veltro
