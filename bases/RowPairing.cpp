#include "bases/RowPairing.h"

#include "bases/BaseRows.h"
#include "bases/RowKeys.h"

#include <QHash>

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

RowPairing pairRows(const QList<ChannelRow>& fresh, const QList<ChannelRow>& earlier)
{
    RowPairing pairing;
    pairing.earlierOf.assign(std::size_t(fresh.size()), RowPairing::None);
    pairing.moved.assign(std::size_t(fresh.size()), false);

    // The earlier rows by loose key, each key's rows in order.
    KeyIndex earlierKeys(earlier.size());
    std::vector<qsizetype> groupOf(std::size_t(earlier.size()));
    walkKeys(
        earlier.size(), [&](qsizetype o) { return looseKeyOf(earlier.at(o)); }, earlierKeys,
        [&](qsizetype o, const JoinedKey& key) { groupOf[std::size_t(o)] = earlierKeys.insert(key); });
    Queues waiting(earlierKeys.size(), earlier.size());
    for (qsizetype o = 0; o < earlier.size(); ++o)
        waiting.put(groupOf[std::size_t(o)], o);

    // Each fresh row takes the first earlier row of its key still waiting. A base holds each text
    // cut to its field, so a row that finds none is asked again in that form; the few rows that
    // come to it keep that form for the moves below.
    auto takeWaiting = [&](const JoinedKey& key) {
        const qsizetype group = earlierKeys.indexOf(key);
        return group < 0 ? qsizetype(-1) : waiting.take(group);
    };
    std::vector<bool> paired(std::size_t(earlier.size()), false);
    QList<qsizetype> unpaired;
    QList<ChannelRow> unpairedAsStored;
    walkKeys(
        fresh.size(), [&](qsizetype i) { return looseKeyOf(fresh.at(i)); }, earlierKeys,
        [&](qsizetype i, const JoinedKey& key) {
            qsizetype o = takeWaiting(key);
            if (o < 0) {
                ChannelRow asStored = storedRow(fresh.at(i));
                if (const JoinedKey storedKey = looseKeyOf(asStored); !(storedKey == key))
                    o = takeWaiting(storedKey);
                if (o < 0) {
                    unpaired.append(i);
                    unpairedAsStored.append(std::move(asStored));
                    return;
                }
            }
            paired[std::size_t(o)] = true;
            pairing.earlierOf[std::size_t(i)] = o;
            ++pairing.unchanged;
        });

    // The left-over earlier rows by what a move keeps, in order; a fresh row that looks the same
    // takes the first of them. Only the changed rows come here, a few of a large table.
    struct Candidates
    {
        QList<qsizetype> rows;
        qsizetype next = 0;
    };
    QHash<ChannelLook, Candidates> goneByLook;
    for (qsizetype o = 0; o < earlier.size(); ++o) {
        if (!paired[std::size_t(o)])
            goneByLook[ChannelLook(earlier.at(o))].rows.append(o);
    }
    for (qsizetype u = 0; u < unpaired.size(); ++u) {
        const auto candidates = goneByLook.find(ChannelLook(unpairedAsStored.at(u)));
        if (candidates == goneByLook.end() || candidates->next == candidates->rows.size())
            continue;
        const qsizetype o = candidates->rows.at(candidates->next++);
        paired[std::size_t(o)] = true;
        pairing.earlierOf[std::size_t(unpaired.at(u))] = o;
        pairing.moved[std::size_t(unpaired.at(u))] = true;
    }
    for (qsizetype o = 0; o < earlier.size(); ++o) {
        if (!paired[std::size_t(o)])
            pairing.gone.append(o);
    }
    return pairing;
}

} // namespace veltro
