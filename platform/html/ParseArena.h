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

    // gumbo's allocator interface.
    static void* allocate(void* arena, std::size_t size) { return static_cast<ParseArena*>(arena)->allocate(size); }
    static void release(void*, void*) {}

private:
    using Block = std::unique_ptr<std::byte[]>;

    std::vector<Block> m_blocks;    // of BlockSize bytes, taken from and given back to the pool
    std::vector<Block> m_oversized; // single allocations larger than a block
    std::byte* m_next = nullptr;
    std::size_t m_left = 0;
};

} // namespace veltro
