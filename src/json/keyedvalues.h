#pragma once
// The members of an object node: values under text keys, enumerated in the order the keys were
// first stored. Small objects are searched in order; larger ones get a hash index.

#include "json/jsonarena.h"
#include "json/jsonvalue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace ZQ {

class KeyedValues {
public:
    using Entry = std::pair<std::string, JSONValue>;
    using EntryList = std::vector<Entry, ArenaAllocator<Entry>>;

    KeyedValues() = default;
    explicit KeyedValues(const ArenaAllocator<Entry> &allocator) : entries_(allocator) {}

    std::int64_t size() const { return static_cast<std::int64_t>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    const Entry &at(std::int64_t index) const { return entries_[static_cast<std::size_t>(index)]; }
    const EntryList &entries() const { return entries_; }

    const JSONValue *find(std::string_view key) const;
    void reserve(std::size_t entries) { entries_.reserve(entries); }
    // Stores value under key, replacing (in place) a value stored there before.
    void set(std::string key, JSONValue value);
    // Stores the value made of valueArgs under key, as set() does.
    template <class... ValueArgs> void emplace(std::string_view key, ValueArgs &&...valueArgs)
    {
        if (const std::int64_t index = indexOf(key); index >= 0) {
            JSONValue replaced(std::forward<ValueArgs>(valueArgs)...);
            std::swap(entries_[static_cast<std::size_t>(index)].second, replaced);
            return; // the old value is released here, after the map is consistent again
        }
        emplaceNew(key, std::forward<ValueArgs>(valueArgs)...);
    }
    // Likewise under a key the caller knows is not stored yet.
    template <class... ValueArgs> void emplaceNew(std::string_view key, ValueArgs &&...valueArgs)
    {
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<ValueArgs>(valueArgs)...));
        indexLastEntry();
    }
    bool erase(std::string_view key);
    void clear()
    {
        entries_.clear();
        slots_.clear();
    }
    // Values may be changed in place; keys may not.
    template <class F> void forEachValue(F &&visit)
    {
        for (Entry &entry : entries_)
            visit(entry.second);
    }

private:
    std::int64_t indexOf(std::string_view key) const;
    void indexLastEntry()
    {
        if (entries_.size() >= kIndexFrom)
            indexLastEntryOfMany();
    }
    void indexLastEntryOfMany();

    static constexpr std::size_t kIndexFrom = 16; // below this many entries a linear search is faster
    void rebuildIndex();
    void addToIndex(std::size_t entry);

    EntryList entries_;
    // Open addressing: slot holds entry index + 1, 0 when free; empty while the map is small.
    std::vector<std::uint32_t> slots_;
};

} // namespace ZQ
