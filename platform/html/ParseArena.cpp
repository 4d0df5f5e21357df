#include "platform/html/ParseArena.h"

#include <algorithm>
#include <mutex>

namespace veltro {

namespace {

using ParseArenaBlock = std::unique_ptr<std::byte[]>;

// gumbo's structures hold pointers and integers, nothing wider.
constexpr std::size_t Alignment = alignof(void*);
// Large enough that a chart page needs a few dozen; pages of a block are only touched as
// they are used, so a small document costs little more than it fills.
constexpr std::size_t BlockSize = 1024 * 1024;
// Blocks of finished documents kept for the next one, as malloc keeps freed memory: fresh
// memory costs a page fault per page, which on a large chart page adds up to more than the
// parse itself takes. The cap bounds what stays with the program after a scan.
constexpr std::size_t PooledBlocks = 64;

// One pool for the whole program: a page may be parsed on a worker thread and its document
// let go on another, and the blocks should be there for the next page wherever it is parsed.
struct BlockPool
{
    std::mutex mutex;
    std::vector<std::unique_ptr<std::byte[]>> blocks;
};

BlockPool& pool()
{
    static BlockPool blocks;
    return blocks;
}

ParseArenaBlock takeBlock()
{
    {
        BlockPool& blocks = pool();
        const std::lock_guard lock(blocks.mutex);
        if (!blocks.blocks.empty()) {
            ParseArenaBlock block = std::move(blocks.blocks.back());
            blocks.blocks.pop_back();
            return block;
        }
    }
    return std::make_unique_for_overwrite<std::byte[]>(BlockSize);
}

} // namespace

ParseArena::~ParseArena()
{
    BlockPool& blocks = pool();
    const std::lock_guard lock(blocks.mutex);
    for (Block& block : m_blocks) {
        if (blocks.blocks.size() >= PooledBlocks)
            break;
        blocks.blocks.push_back(std::move(block));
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
        m_blocks.push_back(takeBlock());
        m_next = m_blocks.back().get();
        m_left = BlockSize;
    }
    void* result = m_next;
    m_next += size;
    m_left -= size;
    return result;
}

} // namespace veltro
