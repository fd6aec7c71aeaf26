#pragma once
// The members of an object node: values under text keys, enumerated in the order the keys were
// first stored. Small objects are searched in order; larger ones get a hash index.

#include "json/jsonarena.h"
#include "json/jsonvalue.h"

#include <cstdint>
#include <string>
#include <string_view>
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
    // The value stored under key, or the (null) value of a new last entry under key.
    JSONValue &slotFor(std::string_view key);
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
    void indexLastEntry();
    void rebuildIndex();
    void addToIndex(std::size_t entry);

    EntryList entries_;
    // Open addressing: slot holds entry index + 1, 0 when free; empty while the map is small.
    std::vector<std::uint32_t> slots_;
};

} // namespace ZQ
