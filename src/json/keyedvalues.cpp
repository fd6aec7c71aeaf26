/*
 * Looks up, stores and removes members by key, keeping the entry vector and its hash index in
 * step. Lookups go through indexOf(), which scans the entries while slots_ is empty and probes the
 * table otherwise. Changes are made to the entries first and to the index after, because the index
 * stores positions in that vector.
 */
#include "json/keyedvalues.h"

#include <functional>

namespace ZQ {
namespace {


std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

// Keys are short and differ most often in size or in their first bytes: a plain loop over the
// bytes of keys of the same size beats a call to memcmp.
bool sameKey(const std::string &stored, std::string_view key)
{
    if (stored.size() != key.size())
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (stored[i] != key[i])
            return false;
    }
    return true;
}

} // namespace

std::int64_t KeyedValues::indexOf(std::string_view key) const
{
    if (slots_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (sameKey(entries_[i].first, key))
                return static_cast<std::int64_t>(i);
        return -1;
    }
    // The table size is a power of two, so the mask wraps the probe round. At most half the slots
    // are taken, so a free one always ends the search.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = slots_[slot];
        if (held == 0)
            return -1;
        if (sameKey(entries_[held - 1].first, key))
            return held - 1;
    }
}

const JSONValue *KeyedValues::find(std::string_view key) const
{
    const std::int64_t index = indexOf(key);
    return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)].second;
}

void KeyedValues::set(std::string key, JSONValue value)
{
    const std::int64_t index = indexOf(key);
    if (index >= 0) {
        std::swap(entries_[static_cast<std::size_t>(index)].second, value);
        return; // the old value is released here, after the map is consistent again
    }
    entries_.emplace_back(std::move(key), std::move(value));
    indexLastEntry();
}

void KeyedValues::indexLastEntryOfMany()
{
    // The 16th entry finds no slots and builds 64; entries 17 to 32 are just added, and the 33rd
    // rebuilds with 256.
    if (entries_.size() * 2 > slots_.size())
        rebuildIndex();
    else
        addToIndex(entries_.size() - 1);
}

bool KeyedValues::erase(std::string_view key)
{
    const std::int64_t index = indexOf(key);
    if (index < 0)
        return false;
    // Moved out first, so that the value is released on return, once entries and index agree
    // again.
    JSONValue removed = std::move(entries_[static_cast<std::size_t>(index)].second);
    entries_.erase(entries_.begin() + index);
    // Later entries have moved down by one, which makes their stored positions stale.
    rebuildIndex();
    return true;
}

void KeyedValues::rebuildIndex()
{
    slots_.clear();
    if (entries_.size() < kIndexFrom)
        return;
    std::size_t capacity = 32;
    while (capacity < entries_.size() * 4)
        capacity *= 2;
    slots_.assign(capacity, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        addToIndex(i);
}

// Needs a table with a free slot and does not look for an equal key.
void KeyedValues::addToIndex(std::size_t entry)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hashOf(entries_[entry].first) & mask;
    while (slots_[slot] != 0)
        slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(entry + 1);
}

} // namespace ZQ
