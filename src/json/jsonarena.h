#pragma once
// Memory for the nodes of one load, taken in large blocks. The blocks serve allocations while the
// load runs; afterwards allocations go to the heap. Freeing arena memory does nothing: the blocks go
// when the last holder of the arena (every node and container made in it) is gone.

#include <cstddef>
#include <memory>
#include <vector>

namespace ZQ {

class LoadArena {
public:
    explicit LoadArena(std::size_t firstBlock);
    ~LoadArena();
    LoadArena(const LoadArena &) = delete;
    LoadArena &operator=(const LoadArena &) = delete;

    void *allocate(std::size_t bytes, std::size_t alignment);
    void deallocate(void *memory, std::size_t bytes, std::size_t alignment);
    // Ends the load: later allocations go to the heap.
    void close() { open_ = false; }
    // The bytes of the blocks taken so far.
    std::size_t reserved() const { return reserved_; }

private:
    bool owns(const void *memory) const;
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
    bool open_ = true;
};

// An allocator drawing on a load's arena, or on the heap when it has none.
template <class T> class ArenaAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    ArenaAllocator() = default;
    explicit ArenaAllocator(std::shared_ptr<LoadArena> arena) : arena_(std::move(arena)) {}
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
    std::shared_ptr<LoadArena> arena_;
};

} // namespace ZQ
