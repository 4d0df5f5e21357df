#include "platform/html/ParseArena.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace veltro {

namespace {

using ParseArenaBlock = ParseArena::Block;

// gumbo's structures hold pointers and integers, nothing wider.
constexpr std::size_t Alignment = alignof(void*);
// The size of a huge page where the system offers them: a fresh block then costs one page
// fault instead of 512, and on a large chart page those faults took a quarter of the first
// parse. A chart page needs a few dozen blocks, filled one after the other, so no more than
// the last one is ever touched and partly empty.
constexpr std::size_t BlockSize = 2 * 1024 * 1024;
// Blocks of finished documents kept for the next one, as malloc keeps freed memory. The cap
// bounds what stays with the program after a scan.
constexpr std::size_t PooledBlocks = 32;

#ifdef __linux__
// A block aligned to its size, so that the kernel can back it with one huge page.
std::byte* mapBlock()
{
    void* const mapped = mmap(nullptr, 2 * BlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* const start = static_cast<std::byte*>(mapped);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    std::byte* const aligned = start + ((BlockSize - address % BlockSize) % BlockSize);
    if (aligned != start)
        munmap(start, std::size_t(aligned - start));
    munmap(aligned + BlockSize, std::size_t(start + 2 * BlockSize - (aligned + BlockSize)));
    madvise(aligned, BlockSize, MADV_HUGEPAGE); // a hint: without it the block is ordinary pages
    return aligned;
}
#endif

ParseArenaBlock newBlock()
{
#ifdef __linux__
    return ParseArenaBlock(mapBlock());
#else
    return ParseArenaBlock(new std::byte[BlockSize]);
#endif
}

// One pool for the whole program: a page may be parsed on a worker thread and its document
// let go on another, and the blocks should be there for the next page wherever it is parsed.
struct BlockPool
{
    std::mutex mutex;
    std::vector<ParseArenaBlock> blocks;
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
    return newBlock();
}

} // namespace

void ParseArena::BlockRelease::operator()(std::byte* block) const
{
#ifdef __linux__
    munmap(block, BlockSize);
#else
    delete[] block;
#endif
}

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

void ParseArena::trim()
{
#ifdef __linux__
    constexpr std::uintptr_t PageSize = 4096;
    const auto from = (reinterpret_cast<std::uintptr_t>(m_next) + PageSize - 1) & ~(PageSize - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(m_next) + m_left;
    if (m_next && end > from)
        madvise(reinterpret_cast<void*>(from), end - from, MADV_DONTNEED);
#endif
}

void ParseArena::release(void* pointer)
{
    if (pointer == nullptr || pointer != m_latest)
        return;
    m_left += std::size_t(m_next - m_latest);
    m_next = m_latest;
    m_latest = nullptr;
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
    m_latest = m_next;
    m_next += size;
    m_left -= size;
    return m_latest;
}

} // namespace veltro
