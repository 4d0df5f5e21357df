#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace veltro {

// Memory for one parsed document. gumbo makes a small allocation for every node, attribute
// and text; taking them from large blocks instead of malloc makes parsing faster, keeps a
// row's nodes close together for the walk that reads them, and lets the whole tree go at
// once. Nothing is freed before the arena goes.
class ParseArena
{
public:
    ParseArena() = default;
    ~ParseArena();
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    void* allocate(std::size_t size);
    // Gives the system back the untouched end of the block being filled, once nothing more
    // will be taken: the system hands out a block's memory in one piece at its first touch.
    void trim();
    // Only the latest allocation is taken back (gumbo lets go of many a buffer right after
    // taking it); anything else stays until the arena goes.
    void release(void* pointer);

    // gumbo's allocator interface.
    static void* allocate(void* arena, std::size_t size) { return static_cast<ParseArena*>(arena)->allocate(size); }
    static void release(void* arena, void* pointer) { static_cast<ParseArena*>(arena)->release(pointer); }

    struct BlockRelease
    {
        void operator()(std::byte* block) const;
    };
    using Block = std::unique_ptr<std::byte[], BlockRelease>;

private:
    std::vector<Block> m_blocks;                           // of BlockSize bytes, taken from and given back to the pool
    std::vector<std::unique_ptr<std::byte[]>> m_oversized; // single allocations larger than a block
    std::byte* m_next = nullptr;
    std::byte* m_latest = nullptr; // the latest allocation from a block, while it is the latest
    std::size_t m_left = 0;
};

} // namespace veltro
