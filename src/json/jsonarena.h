#pragma once
// Memory for the nodes of one load, taken in large blocks. The blocks serve allocations while the
// load runs; afterwards allocations go to the heap. Freeing arena memory does nothing: the blocks go
// when the last holder of the arena is gone. The holders are the load itself and each node made in
// it (through the node's shared block, see NodeAllocator); a node's containers live no longer than
// the node, so they draw on the arena without holding it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ZQ {

class LoadArena {
public:
    // A new arena, held by the load that opens it until that load calls release().
    static LoadArena *open(std::size_t firstBlock) { return new LoadArena(firstBlock); }
    LoadArena(const LoadArena &) = delete;
    LoadArena &operator=(const LoadArena &) = delete;

    // Block memory while the load runs, heap memory after it.
    void *allocate(std::size_t bytes, std::size_t alignment);
    void deallocate(void *memory, std::size_t bytes, std::size_t alignment);
    // Block memory that holds the arena until it is given back (the load must be running).
    void *allocateHeld(std::size_t bytes, std::size_t alignment);
    void deallocateHeld();
    // Ends the load: later allocations go to the heap.
    void close();
    // Drops one hold; the last one frees the blocks and the arena.
    void release();
    // The bytes of the blocks taken so far.
    std::size_t reserved() const { return reserved_; }

private:
    explicit LoadArena(std::size_t firstBlock);
    ~LoadArena();
    bool owns(const void *memory) const;
    void *take(std::size_t bytes, std::size_t alignment)
    {
        const auto start = (reinterpret_cast<std::uintptr_t>(next_) + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
        if (!next_ || start + bytes > reinterpret_cast<std::uintptr_t>(end_))
            return takeFromNewBlock(bytes, alignment);
        next_ = reinterpret_cast<char *>(start + bytes);
        return reinterpret_cast<void *>(start);
    }
    void *takeFromNewBlock(std::size_t bytes, std::size_t alignment);
    void addBlock(std::size_t atLeast);

    struct Block {
        char *begin;
        char *end;
    };
    std::vector<Block> blocks_;
    char *next_ = nullptr;
    char *end_ = nullptr;
    std::size_t nextBlockSize_;
    std::size_t reserved_ = 0;
    std::atomic<std::size_t> holders_{1};
    // The holds taken and not given back while the load runs (its nodes are its own until it
    // ends), added to holders_ when it ends.
    std::size_t loadHolders_ = 0;
    bool open_ = true;
};

// Holds an arena for the length of a load: closes it and drops the load's hold on every exit.
class LoadArenaHold {
public:
    explicit LoadArenaHold(std::size_t firstBlock) : arena_(LoadArena::open(firstBlock)) {}
    ~LoadArenaHold()
    {
        arena_->close();
        arena_->release();
    }
    LoadArenaHold(const LoadArenaHold &) = delete;
    LoadArenaHold &operator=(const LoadArenaHold &) = delete;
    LoadArena *get() const { return arena_; }

private:
    LoadArena *arena_;
};

// An allocator drawing on a load's arena, or on the heap when it has none. It does not hold the
// arena: the container using it must not outlive the node that does.
template <class T> class ArenaAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    ArenaAllocator() = default;
    explicit ArenaAllocator(LoadArena *arena) : arena_(arena) {}
    template <class U> ArenaAllocator(const ArenaAllocator<U> &other) : arena_(other.arena_) {}

    T *allocate(std::size_t n)
    {
        if (!arena_)
            return std::allocator<T>().allocate(n);
        return static_cast<T *>(arena_->allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T *memory, std::size_t n)
    {
        if (!arena_)
            std::allocator<T>().deallocate(memory, n);
        else
            arena_->deallocate(memory, n * sizeof(T), alignof(T));
    }
    // A container copied from one made in a load lives on the heap.
    ArenaAllocator select_on_container_copy_construction() const { return {}; }

    template <class U> friend bool operator==(const ArenaAllocator &a, const ArenaAllocator<U> &b)
    {
        return a.arena_ == b.arena_;
    }

private:
    template <class U> friend class ArenaAllocator;
    LoadArena *arena_ = nullptr;
};

// The allocator of the shared blocks of a load's nodes (for std::allocate_shared): each block holds
// the arena, and giving it back drops that hold. Giving back is the last thing done with a shared
// block, so the arena (the block's memory included) stays until the node is wholly gone.
template <class T> class NodeAllocator {
public:
    using value_type = T;

    explicit NodeAllocator(LoadArena *arena) : arena_(arena) {}
    template <class U> NodeAllocator(const NodeAllocator<U> &other) : arena_(other.arena_) {}

    T *allocate(std::size_t n) { return static_cast<T *>(arena_->allocateHeld(n * sizeof(T), alignof(T))); }
    void deallocate(T *, std::size_t) { arena_->deallocateHeld(); }

    template <class U> friend bool operator==(const NodeAllocator &a, const NodeAllocator<U> &b)
    {
        return a.arena_ == b.arena_;
    }

private:
    template <class U> friend class NodeAllocator;
    LoadArena *arena_;
};

} // namespace ZQ
