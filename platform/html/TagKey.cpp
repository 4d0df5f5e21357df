/*
 * Turns tag names into keys regardless of letter case, and remembers short ones in a 64-slot table
 * where a colliding name replaces the earlier one.
 */
#include "platform/html/TagKey.h"

namespace veltro::markup {

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

Key keyOf(const char* name, std::size_t length)
{
    const GumboTag tag = gumbo_tagn_enum(name, unsigned(length));
    if (tag != GUMBO_TAG_UNKNOWN)
        return Key(tag);
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (std::size_t i = 0; i < length; ++i)
        hash = (hash ^ std::uint8_t(lower(name[i]))) * 16777619u;
    // Halving the hash keeps the sum within 32 bits and above every GumboTag.
    return Key(GUMBO_TAG_LAST) + 1 + (hash >> 1);
}

Key KeyCache::remembered(const char* name, std::size_t length)
{
    // An empty name would pack to 0 and match an unused slot; an eighth letter would overlap the
    // length byte.
    if (length == 0 || length > 7)
        return markup::keyOf(name, length);
    std::uint64_t packed = std::uint64_t(length) << 56;
    for (std::size_t i = 0; i < length; ++i)
        packed |= std::uint64_t(std::uint8_t(lower(name[i]))) << (8 * i);
    Slot& slot = m_slots[(packed * 0x9E3779B97F4A7C15u) >> 58];
    if (slot.name != packed) {
        slot.name = packed;
        slot.key = markup::keyOf(name, length);
    }
    return slot.key;
}

} // namespace veltro::markup
