/*
 * Serves memory from blocks by moving a pointer forward while a load runs, and frees the blocks
 * together when the last hold is dropped. close() ends the first phase: allocate then turns to the
 * heap, and the plain count of holds joins the atomic one, so that later holds can be dropped from
 * different threads.
 */
#include "json/jsonarena.h"

#include <algorithm>
#include <functional>
#include <cstdint>
#include <new>

namespace ZQ {

LoadArena::LoadArena(std::size_t firstBlock) : nextBlockSize_(std::max<std::size_t>(firstBlock, 4096)) {}

LoadArena::~LoadArena()
{
    for (const Block &block : blocks_)
        ::operator delete(block.begin);
}

void LoadArena::release()
{
    if (holders_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void LoadArena::addBlock(std::size_t atLeast)
{
    const std::size_t size = std::max(nextBlockSize_, atLeast);
    char *begin = static_cast<char *>(::operator new(size));
    blocks_.push_back({begin, begin + size});
    reserved_ += size;
    next_ = begin;
    end_ = begin + size;
    nextBlockSize_ = size * 2;
}

void *LoadArena::takeFromNewBlock(std::size_t bytes, std::size_t alignment)
{
    // Aligning can skip up to alignment - 1 bytes, so with this slack the second take fits and
    // does not come back here.
    addBlock(bytes + alignment);
    return take(bytes, alignment);
}

void *LoadArena::allocate(std::size_t bytes, std::size_t alignment)
{
    if (!open_ || alignment > alignof(std::max_align_t))
        return ::operator new(bytes);
    return take(bytes, alignment);
}

void LoadArena::deallocate(void *memory, std::size_t, std::size_t)
{
    if (!owns(memory))
        ::operator delete(memory);
}

void *LoadArena::allocateHeld(std::size_t bytes, std::size_t alignment)
{
    void *memory = take(bytes, alignment);
    ++loadHolders_;
    return memory;
}

void LoadArena::deallocateHeld()
{
    if (open_)
        --loadHolders_;
    else
        release();
}

void LoadArena::close()
{
    if (!open_)
        return;
    open_ = false;
    // Must come before the load's own release: with three nodes left the count goes 1, 4, then 3,
    // and does not touch zero early.
    holders_.fetch_add(loadHolders_, std::memory_order_relaxed);
}

bool LoadArena::owns(const void *memory) const
{
    const char *byte = static_cast<const char *>(memory);
    return std::any_of(blocks_.begin(), blocks_.end(), [byte](const Block &block) {
        return std::less_equal<const char *>()(block.begin, byte) && std::less<const char *>()(byte, block.end);
    });
}

} // namespace ZQ
