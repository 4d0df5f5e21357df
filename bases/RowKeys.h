#pragma once

#include "table/ChannelRow.h"

#include <QStringView>
#include <QVarLengthArray>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <vector>

// The comparison's keys without a string made for each: the comparison and the change report
// both find rows by them, on tables of many thousand rows.
namespace veltro::rowkeys {

inline constexpr int KeyColons = 5;
// Keys whose slots are asked for ahead of their lookup.
inline constexpr std::size_t LookAhead = 16;

inline QStringView transpKeyView(QStringView transponder)
{
    int colons = 0;
    for (qsizetype i = 0; i < transponder.size(); ++i) {
        if (transponder.at(i) == u':' && ++colons == KeyColons)
            return transponder.first(i + 1);
    }
    return transponder;
}

// A key is two texts joined with nothing between them. It is held as views of the two and
// hashed and compared as the joined text, so that "ab" + "c" and "a" + "bc" are one key, and
// no key costs an allocation: on a large table, making key strings took most of the time.
struct JoinedKey
{
    QStringView head;
    QStringView tail;
    size_t hash = 0;

    JoinedKey(QStringView first, QStringView second) : head(first), tail(second)
    {
        // The hash of the joined text, so that it does not depend on where the two parts meet;
        // joined on the stack, then hashed by Qt's string hash, which takes whole blocks.
        QVarLengthArray<char16_t, 512> joined(head.size() + tail.size());
        std::copy(head.utf16(), head.utf16() + head.size(), joined.data());
        std::copy(tail.utf16(), tail.utf16() + tail.size(), joined.data() + head.size());
        hash = qHash(QStringView(joined.data(), joined.size()));
    }

    qsizetype size() const { return head.size() + tail.size(); }
    // The rest of the joined text from position `at`, up to the end of the part it lies in.
    QStringView runFrom(qsizetype at) const
    {
        return at < head.size() ? head.sliced(at) : tail.sliced(at - head.size());
    }

    friend bool operator==(const JoinedKey& a, const JoinedKey& b)
    {
        if (a.hash != b.hash || a.size() != b.size())
            return false;
        for (qsizetype at = 0; at < a.size();) {
            const QStringView x = a.runFrom(at);
            const QStringView y = b.runFrom(at);
            const qsizetype n = std::min(x.size(), y.size());
            if (x.first(n) != y.first(n))
                return false;
            at += n;
        }
        return true;
    }
};

// The keys of one side, found by hash. A flat table of small slots rather than a general hash
// set: on a base of a hundred thousand channels the slots stay within the processor's caches,
// and the keys themselves are looked at only when the hash matches.
class KeyIndex
{
public:
    explicit KeyIndex(qsizetype mostKeys)
    {
        std::size_t slots = 16;
        while (slots < std::size_t(mostKeys) * 2)
            slots *= 2;
        m_slots.assign(slots, Slot{});
        m_mask = slots - 1;
        m_keys.reserve(std::size_t(mostKeys));
    }

    // Asks for the slot of a key that will be looked up soon, so that the lookup does not wait
    // for memory: the slots of a large base do not fit the caches.
    void prefetch(const JoinedKey& key) const
    {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(&m_slots[key.hash & m_mask]);
#else
        Q_UNUSED(key);
#endif
    }

    bool contains(const JoinedKey& key) const
    {
        return indexOf(key) >= 0;
    }

    // The number of a key held (0, 1, ... in the order they were first inserted), or -1.
    qsizetype indexOf(const JoinedKey& key) const
    {
        for (std::size_t at = key.hash & m_mask;; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (slot.index == Slot::Free)
                return -1;
            if (slot.hashBits == quint32(key.hash >> 32) && m_keys[slot.index] == key)
                return qsizetype(slot.index);
        }
    }

    qsizetype size() const
    {
        return qsizetype(m_keys.size());
    }

    // At most mostKeys keys, so the table never fills beyond half. Returns the key's number.
    qsizetype insert(const JoinedKey& key)
    {
        for (std::size_t at = key.hash & m_mask;; at = (at + 1) & m_mask) {
            Slot& slot = m_slots[at];
            if (slot.index == Slot::Free) {
                slot = {quint32(key.hash >> 32), quint32(m_keys.size())};
                m_keys.push_back(key);
                return qsizetype(slot.index);
            }
            if (slot.hashBits == quint32(key.hash >> 32) && m_keys[slot.index] == key)
                return qsizetype(slot.index);
        }
    }

private:
    struct Slot
    {
        static constexpr quint32 Free = ~0u;
        quint32 hashBits = 0;
        quint32 index = Free;
    };

    std::vector<Slot> m_slots;
    std::vector<JoinedKey> m_keys;
    std::size_t m_mask = 0;
};

inline JoinedKey looseKeyOf(const ChannelRow& row)
{
    return {transpKeyView(row.cellView(TransponderCell)), row.cellView(NameCell)};
}

inline JoinedKey fullKeyOf(const ChannelRow& row)
{
    return {row.cellView(TransponderCell), row.cellView(NameCell)};
}

// Makes the keys of n rows and hands them to visit in order. Each key is made a few rows ahead
// of its visit and its slot asked for then, while the row's texts are still in the cache for
// the comparison that a match needs.
template <typename KeyOf, typename Visit> void walkKeys(qsizetype n, KeyOf keyOf, const KeyIndex& index, Visit visit)
{
    std::vector<JoinedKey> keys;
    keys.reserve(std::size_t(n));
    auto makeKey = [&](qsizetype i) {
        keys.push_back(keyOf(i));
        index.prefetch(keys.back());
    };
    for (qsizetype i = 0; i < std::min<qsizetype>(n, LookAhead); ++i)
        makeKey(i);
    for (qsizetype i = 0; i < n; ++i) {
        if (i + qsizetype(LookAhead) < n)
            makeKey(i + qsizetype(LookAhead));
        visit(i, keys[std::size_t(i)]);
    }
}

} // namespace veltro::rowkeys
