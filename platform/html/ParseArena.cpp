#include "platform/html/ParseArena.h"

#include <algorithm>

namespace veltro {

namespace {

// gumbo's structures hold pointers and integers, nothing wider.
constexpr std::size_t Alignment = alignof(void*);
// Large enough that a chart page needs a few dozen; pages of a block are only touched as
// they are used, so a small document costs little more than it fills.
constexpr std::size_t BlockSize = 1024 * 1024;
// Blocks of finished documents kept for the next one, as malloc keeps freed memory: fresh
// memory costs a page fault per page, which on a large chart page adds up to more than the
// parse itself takes. The cap bounds what stays with the program after a scan.
constexpr std::size_t PooledBlocks = 64;

std::vector<std::unique_ptr<std::byte[]>>& pool()
{
    thread_local std::vector<std::unique_ptr<std::byte[]>> blocks;
    return blocks;
}

} // namespace

ParseArena::~ParseArena()
{
    auto& blocks = pool();
    for (Block& block : m_blocks) {
        if (blocks.size() >= PooledBlocks)
            break;
        blocks.push_back(std::move(block));
    }
}

void* ParseArena::allocate(std::size_t size)
{
    size = (std::max<std::size_t>(size, 1) + Alignment - 1) & ~(Alignment - 1);
    if (size > BlockSize) {
        m_oversized.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        return m_oversized.back().get();
    }
    if (size > m_left) {
        auto& blocks = pool();
        if (blocks.empty()) {
            m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(BlockSize));
        } else {
            m_blocks.push_back(std::move(blocks.back()));
            blocks.pop_back();
        }
        m_next = m_blocks.back().get();
        m_left = BlockSize;
    }
    void* result = m_next;
    m_next += size;
    m_left -= size;
    return result;
}

} // namespace veltro
