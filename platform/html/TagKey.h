#pragma once

#include <gumbo.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace veltro::markup {

// A tag as the page reader knows it: a GumboTag, or past GUMBO_TAG_LAST a hash of an unknown
// name.
using Key = std::uint32_t;

Key keyOf(const char* name, std::size_t length);

// keyOf for names of up to eight letters, remembered: a page uses a handful of tags over and
// over.
class KeyCache
{
public:
    Key keyOf(const char* name, std::size_t length)
    {
        // The tags of a table's cells and rows come by the hundred thousand: known at sight.
        if (length == 2 && (name[0] | 0x20) == 't') {
            switch (name[1] | 0x20) {
            case 'd':
                return GUMBO_TAG_TD;
            case 'r':
                return GUMBO_TAG_TR;
            case 'h':
                return GUMBO_TAG_TH;
            default:
                break;
            }
        }
        return remembered(name, length);
    }

private:
    Key remembered(const char* name, std::size_t length);

    struct Slot
    {
        std::uint64_t name = 0; // the lower-case letters, and the length in the top byte
        Key key = 0;
    };
    std::array<Slot, 64> m_slots{};
};

} // namespace veltro::markup
