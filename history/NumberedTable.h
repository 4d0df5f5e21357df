#pragma once

#include <QHash>

#include <algorithm>
#include <optional>
#include <vector>

namespace veltro::history {

// Values the file keeps once and names by number (texts, the looks of channels), read both
// ways. Every event read looks up several, so the numbers, which the file gives out one after
// another, index a plain array; a number far beyond the rest (a file edited by hand) is kept aside.
template <typename Value>
class NumberedTable
{
public:
    // The value of a number, or an empty one for a number the file does not have.
    const Value& value(qint64 id) const
    {
        if (id >= 0 && std::size_t(id) < m_byId.size())
            return m_byId[std::size_t(id)];
        static const Value none{};
        const auto found = m_farIds.constFind(id);
        return found == m_farIds.cend() ? none : *found;
    }
    // The highest number held; 0 when none.
    qint64 maxId() const { return m_maxId; }
    // The number of a value, if the file has it.
    std::optional<qint64> id(const Value& value) const
    {
        const auto found = m_ids.constFind(value);
        return found == m_ids.cend() ? std::nullopt : std::optional<qint64>(*found);
    }

    void insert(qint64 id, const Value& value)
    {
        m_ids.insert(value, id);
        m_maxId = std::max(m_maxId, id);
        if (id >= 0 && std::size_t(id) < m_byId.size() + Headroom + std::size_t(m_ids.size())) {
            if (std::size_t(id) >= m_byId.size())
                m_byId.resize(std::size_t(id) + 1);
            m_byId[std::size_t(id)] = value;
        } else {
            m_farIds.insert(id, value);
        }
    }
    void clear()
    {
        m_byId.clear();
        m_farIds.clear();
        m_ids.clear();
        m_maxId = 0;
    }

private:
    // How far past the values already held a number may be and still take a place in the array.
    static constexpr std::size_t Headroom = 4096;

    std::vector<Value> m_byId;
    QHash<qint64, Value> m_farIds;
    QHash<Value, qint64> m_ids;
    qint64 m_maxId = 0;
};

} // namespace veltro::history
