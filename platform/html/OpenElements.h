#pragma once

#include "platform/html/TagKey.h"
#include "platform/html/TagTraits.h"

#include <gumbo.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <vector>

namespace veltro::markup {

// The parser's stack of open elements as far as the depth of the tree is concerned, with the
// places of each tag and each kind of boundary, so that finding the nearest costs no walk;
// and its list of active formatting elements, which a paragraph closes but the next text
// opens again (copies of them, one inside the other).
class OpenElements
{
public:
    int size() const { return int(m_entries.size()); }
    Key top() const { return m_entries.back().key; }
    bool isEmpty() const { return m_entries.empty(); }
    bool isLeftOut(int place) const { return m_entries[std::size_t(place)].leftOut; }

    // The place of the topmost open element of this tag, or -1.
    int topmost(Key key) const;
    int topmostOf(std::initializer_list<GumboTag> tags) const;
    int topmostSpecial() const { return m_special.empty() ? -1 : m_special.back(); }
    int topmostBoundary() const { return m_boundary.empty() ? -1 : m_boundary.back(); }
    int topmostTableBoundary() const { return m_tableBoundary.empty() ? -1 : m_tableBoundary.back(); }

    // leftOut: the tag is not in the page the parser gets.
    void push(Key key, bool leftOut);
    // A formatting element: also listed as active, where three alike (tag and attributes) at
    // most are kept. false when the list already holds maxActive since the last cell.
    bool pushFormatting(Key key, std::uint32_t attributes, int maxActive, bool leftOut);
    // Closes the element at place and everything opened inside it.
    void popTo(int place);
    // How many active formatting elements are closed; text and most tags open them again.
    int closedFormattingCount() const;
    void reopenFormatting();
    // Takes the closed formatting elements off the list, last first, as end tags naming them
    // in that order would.
    std::vector<Key> forgetClosedFormatting();

    // The end tag of a formatting element. false when none is active; else closes it when
    // nothing special was opened inside it, and leftOut tells whether it was left out.
    bool closeFormatting(Key key, bool& leftOut);

private:
    struct Entry
    {
        Key key;
        bool leftOut;
    };
    struct Active
    {
        Key key;
        std::uint32_t attributes;
        int place; // on the stack, or -1 when closed and waiting to be opened again
        bool marker;
        bool leftOut;
    };

    const std::vector<int>* placesOf(Key key) const;
    std::vector<int>& placesFor(Key key) { return key < GUMBO_TAG_LAST ? m_known[key] : m_unknown[key]; }
    std::size_t firstActiveAfterMarker() const;

    std::vector<Entry> m_entries;
    std::array<std::vector<int>, GUMBO_TAG_LAST> m_known;
    std::unordered_map<Key, std::vector<int>> m_unknown;
    std::vector<int> m_special;
    std::vector<int> m_boundary;
    std::vector<int> m_tableBoundary;
    std::vector<Active> m_active;
};

} // namespace veltro::markup
