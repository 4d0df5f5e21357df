/*
 * Keeps a stack of open elements and, beside it, index lists holding the places of each tag and
 * each kind of boundary, so that the nearest one is read off the end of a list. push and popTo
 * change the stack and these lists together, and a place is an index into the stack, so the lists
 * stay ascending. The active formatting list refers to the stack by place: popTo marks an entry
 * closed with -1, and reopenFormatting pushes it again and gives it a new place.
 */
#include "platform/html/OpenElements.h"

#include <algorithm>

namespace veltro::markup {

int OpenElements::topmost(Key key) const
{
    const std::vector<int>* places = placesOf(key);
    return places && !places->empty() ? places->back() : -1;
}

int OpenElements::topmostOf(std::initializer_list<GumboTag> tags) const
{
    int place = -1;
    for (const GumboTag tag : tags)
        place = std::max(place, topmost(Key(tag)));
    return place;
}

void OpenElements::push(Key key, bool leftOut)
{
    const int place = size();
    m_entries.push_back({key, leftOut});
    placesFor(key).push_back(place);
    const std::uint16_t traits = traitsOf(key);
    if (traits & Special)
        m_special.push_back(place);
    if (traits & Boundary)
        m_boundary.push_back(place);
    if (traits & TableBoundary)
        m_tableBoundary.push_back(place);
    // The marker fences off formatting opened before it. An element left out gets none, since the
    // parser never sees its tag.
    if ((traits & Marker) && !leftOut)
        m_active.push_back({key, 0, place, true, false});
}

bool OpenElements::pushFormatting(Key key, std::uint32_t attributes, int maxActive, bool leftOut)
{
    if (leftOut) {
        push(key, true);
        return true;
    }
    const std::size_t first = firstActiveAfterMarker();
    std::size_t alike = 0;
    std::size_t earliest = m_active.size();
    for (std::size_t i = first; i < m_active.size(); ++i) {
        if (m_active[i].key == key && m_active[i].attributes == attributes) {
            earliest = std::min(earliest, i);
            ++alike;
        }
    }
    // A fourth alike element replaces the earliest entry, so the list does not grow and maxActive
    // need not be checked. Only the list entry goes; the element itself stays on the stack.
    if (alike >= 3)
        m_active.erase(m_active.begin() + std::ptrdiff_t(earliest));
    else if (m_active.size() - first >= std::size_t(maxActive))
        return false;
    push(key, false);
    m_active.push_back({key, attributes, size() - 1, false, false});
    return true;
}

// With five elements open, popTo(3) closes places 4 and 3 and leaves three; a place equal to
// size() closes nothing.
void OpenElements::popTo(int place)
{
    while (size() > place) {
        const int last = size() - 1;
        const Entry entry = m_entries.back();
        placesFor(entry.key).pop_back();
        for (std::vector<int>* stack : {&m_special, &m_boundary, &m_tableBoundary}) {
            if (!stack->empty() && stack->back() == last)
                stack->pop_back();
        }
        const std::uint16_t traits = traitsOf(entry.key);
        if (traits & (Marker | Formatting)) {
            for (std::size_t i = m_active.size(); i > 0; --i) {
                Active& active = m_active[i - 1];
                if (active.place != last)
                    continue;
                if (active.marker)
                    m_active.resize(i - 1); // a cell takes its formatting elements with it
                else
                    active.place = -1;
                break;
            }
        }
        m_entries.pop_back();
    }
}

int OpenElements::closedFormattingCount() const
{
    int count = 0;
    for (std::size_t i = firstActiveAfterMarker(); i < m_active.size(); ++i)
        count += m_active[i].place < 0 ? 1 : 0;
    return count;
}

std::vector<Key> OpenElements::forgetClosedFormatting()
{
    std::vector<Key> keys;
    // Running backwards keeps the indexes still to be visited valid after an erase.
    for (std::size_t i = m_active.size(); i > firstActiveAfterMarker(); --i) {
        if (m_active[i - 1].place >= 0)
            continue;
        keys.push_back(m_active[i - 1].key);
        m_active.erase(m_active.begin() + std::ptrdiff_t(i - 1));
    }
    return keys;
}

void OpenElements::reopenFormatting()
{
    // Earliest first, so the copies nest in the order of the list: closed entries b, i on a stack
    // of five get places 5 and 6.
    for (std::size_t i = firstActiveAfterMarker(); i < m_active.size(); ++i) {
        if (m_active[i].place >= 0)
            continue;
        push(m_active[i].key, false);
        m_active[i].place = size() - 1;
    }
}

bool OpenElements::closeFormatting(Key key, bool& leftOut)
{
    leftOut = false;
    const std::size_t first = firstActiveAfterMarker();
    for (std::size_t i = m_active.size(); i > first; --i) {
        const Active active = m_active[i - 1];
        if (active.key != key)
            continue;
        // Erased before popTo, which would otherwise mark the entry closed and have it reopened.
        // Formatting elements inside it do stay listed: after <b><i></b>, the i waits with place
        // -1.
        m_active.erase(m_active.begin() + std::ptrdiff_t(i - 1));
        // With a block opened inside it, the parser moves that block out instead of closing
        // it: the element is taken to stay open.
        if (active.place >= 0 && active.place > topmostSpecial()) {
            leftOut = isLeftOut(active.place);
            popTo(active.place);
        }
        return true;
    }
    return false;
}

const std::vector<int>* OpenElements::placesOf(Key key) const
{
    if (key < GUMBO_TAG_LAST)
        return &m_known[key];
    // find, not operator[], so that asking about a tag adds no entry.
    const auto it = m_unknown.find(key);
    return it == m_unknown.end() ? nullptr : &it->second;
}

std::size_t OpenElements::firstActiveAfterMarker() const
{
    for (std::size_t i = m_active.size(); i > 0; --i) {
        // The index after the last marker: 3 for a marker at index 2.
        if (m_active[i - 1].marker)
            return i;
    }
    return 0;
}

} // namespace veltro::markup
