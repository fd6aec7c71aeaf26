// Loading a node from JSON text: one forward pass, open containers on an explicit stack.

#include "json/jso0.h"

#include "json/jsoninternal.h"

#include <iterator>

namespace ZQ {
namespace {

using jsoninternal::yieldToOthers;

// The byte at position, or -1 past the end (which counts as a byte below 33 and matches nothing).
int byteAt(std::string_view buffer, std::int64_t position)
{
    return position < static_cast<std::int64_t>(buffer.size()) ? static_cast<unsigned char>(buffer[position]) : -1;
}

bool isPastEnd(std::string_view buffer, std::int64_t position)
{
    return position >= static_cast<std::int64_t>(buffer.size());
}

bool isWhiteSpace(int byte) { return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' '; }

std::string_view rightTrimmed(std::string_view text)
{
    while (!text.empty() && isWhiteSpace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Enters the node's load lock without waiting; leaves it and ends the loading state on every exit.
class LoadLock {
public:
    LoadLock(std::atomic<bool> &lock, bool &loading) : lock_(lock), loading_(loading)
    {
        bool expected = false;
        if (!lock_.compare_exchange_strong(expected, true))
            throw JSONException("This object is currently loading", 0, 0);
    }
    ~LoadLock()
    {
        loading_ = false;
        lock_.store(false);
    }
    LoadLock(const LoadLock &) = delete;
    LoadLock &operator=(const LoadLock &) = delete;

private:
    std::atomic<bool> &lock_;
    bool &loading_;
};

// The heap memory a text takes beyond its string (none when the string holds it).
std::size_t heapBytes(const std::string &text)
{
    constexpr std::size_t kHeld = sizeof(std::string) - 1;
    constexpr std::size_t kHeapOverhead = 16;
    return text.capacity() > kHeld ? text.capacity() + 1 + kHeapOverhead : 0;
}

// Ends the arena's load on every exit.
struct ArenaClosing {
    LoadArena &arena;
    ~ArenaClosing() { arena.close(); }
};

} // namespace

void JSO0::Load(std::string_view text)
{
    LoadLock lock(LoadCS, mIsLoading);
    std::string converted;
    const std::string_view buffer = rightTrimmed(JSONStringToUTF8(text, converted));
    if (buffer.empty())
        return;
    mIsLoading = true;

    const std::int64_t savedType = HasSetType;
    ValueList savedArray;
    KeyedValues savedObject;
    if (savedType == 1) {
        savedArray.reserve(ArrayValues.size());
        for (const JSONValue &value : ArrayValues) {
            savedArray.push_back(value);
            yieldToOthers();
        }
    } else if (savedType == 2) {
        for (const KeyedValues::Entry &entry : ObjectValues.entries()) {
            savedObject.set(entry.first, entry.second);
            yieldToOthers();
        }
    }

    try {
        LoadText(buffer);
    } catch (...) {
        Clear();
        if (savedType == 1)
            ArrayValues = std::move(savedArray);
        else if (savedType == 2)
            ObjectValues = std::move(savedObject);
        HasSetType = savedType;
        throw;
    }
}

void JSO0::LoadAnswer(std::string_view text)
{
    storeAnswer_ = true;
    try {
        Load(text);
    } catch (...) {
        storeAnswer_ = false;
        throw;
    }
    storeAnswer_ = false;
}

void JSO0::LoadText(std::string_view buffer)
{
    std::int64_t position = 0;
    if (byteAt(buffer, position) < 33)
        AdvancePastWhiteSpace(buffer, position);
    switch (byteAt(buffer, position)) {
    case '[':
        if (IsObject())
            return; // a text of the other kind leaves a typed node alone
        HasSetType = 1;
        break;
    case '{':
        if (IsArray())
            return;
        HasSetType = 2;
        break;
    default:
        throw JSONException("Parse Error: Expecting '{' or '['", 1, 0);
    }

    jsoninternal::LoadState state;
    if (storeAnswer_) {
        state.depthLimit = StoreAnswerDepth;
        state.memoryLimit = StoreAnswerMemory;
    }
    const auto arena = std::make_shared<LoadArena>(buffer.size() * 4);
    const ArenaClosing closing{*arena};
    state.arena = arena.get();
    state.nodeMemory = ArenaAllocator<JSO0>(arena);
    state.containerMemory = ArenaAllocator<JSONValue>(arena);
    state.scratch.resize(1024);
    ++position;
    state.open.push_back({this, 0});
    for (;;) {
        JSO0 *current = state.open.back().node;
        if (!isPastEnd(buffer, position) && byteAt(buffer, position) < 33)
            AdvancePastWhiteSpace(buffer, position);
        if (byteAt(buffer, position) == (current->IsArray() ? ']' : '}')) {
            Close(state);
            ++position;
        } else {
            if (current->IsArray())
                LoadArray(buffer, position, state);
            else
                LoadObject(buffer, position, state);
            if (!isPastEnd(buffer, position) && byteAt(buffer, position) < 33)
                AdvancePastWhiteSpace(buffer, position);
        }
        if (state.open.empty()) {
            if (!isPastEnd(buffer, position))
                throw JSONException("A parsing error occurred", 2, position);
            return;
        }
        if (isPastEnd(buffer, position))
            throw JSONException("A parsing error occurred", 2, position);
        if (byteAt(buffer, position) < 33)
            AdvancePastWhiteSpace(buffer, position);
        if (byteAt(buffer, position) == ',')
            ++position;
        yieldToOthers();
    }
}

void jsoninternal::chargeValue(LoadState &state, const JSONValue &value, std::int64_t position)
{
    if (state.memoryLimit == 0)
        return;
    if (const std::string *text = value.text())
        state.stringBytes += heapBytes(*text);
    // What is read waits in the staging lists, then is copied into its container: counted twice.
    const std::size_t staged = state.elements.capacity() * sizeof(JSONValue) +
                               state.members.capacity() * sizeof(KeyedValues::Entry);
    if (state.arena->reserved() + 2 * staged + state.stringBytes > state.memoryLimit)
        throw JSONException("A parsing error occurred", 2, position);
}

void JSO0::Open(jsoninternal::LoadState &state, JSO0 *nested, std::int64_t position)
{
    if (state.depthLimit > 0 && state.open.size() >= state.depthLimit)
        throw JSONException("A parsing error occurred", 2, position);
    state.open.push_back({nested, nested->IsArray() ? state.elements.size() : state.members.size()});
}

void JSO0::Close(jsoninternal::LoadState &state)
{
    const jsoninternal::LoadState::Frame frame = state.open.back();
    state.open.pop_back();
    JSO0 &node = *frame.node;
    if (node.IsArray()) {
        const auto first = state.elements.begin() + static_cast<std::ptrdiff_t>(frame.first);
        node.ArrayValues.reserve(node.ArrayValues.size() + static_cast<std::size_t>(state.elements.end() - first));
        std::move(first, state.elements.end(), std::back_inserter(node.ArrayValues));
        state.elements.erase(first, state.elements.end());
    } else {
        const auto first = state.members.begin() + static_cast<std::ptrdiff_t>(frame.first);
        node.ObjectValues.reserve(node.ObjectValues.entries().size() + static_cast<std::size_t>(state.members.end() - first));
        for (auto member = first; member != state.members.end(); ++member)
            node.ObjectValues.set(std::move(member->first), std::move(member->second));
        state.members.erase(first, state.members.end());
    }
}

void JSO0::LoadArray(std::string_view buffer, std::int64_t &position, jsoninternal::LoadState &state)
{
    const JSO0 &current = *state.open.back().node;
    bool afterComma = false;
    for (;;) {
        if (byteAt(buffer, position) < 33)
            AdvancePastWhiteSpace(buffer, position);
        if (byteAt(buffer, position) == ']') {
            if (afterComma)
                throw JSONException("Illegal Value", 10, position);
            ++position;
            Close(state);
            return;
        }
        const std::int64_t start = position;
        state.elements.push_back(DecodeValue(buffer, position, current, state));
        jsoninternal::chargeValue(state, state.elements.back(), start);
        if (const JSONNode *node = state.elements.back().node()) {
            Open(state, node->get(), start);
            return;
        }
        if (byteAt(buffer, position) < 33)
            AdvancePastWhiteSpace(buffer, position);
        afterComma = false;
        if (byteAt(buffer, position) == ',') {
            ++position;
            afterComma = true;
        } else if (byteAt(buffer, position) != ']') {
            throw JSONException("A parsing error occurred", 2, position + 1);
        }
    }
}

void JSO0::LoadObject(std::string_view buffer, std::int64_t &position, jsoninternal::LoadState &state)
{
    const JSO0 &current = *state.open.back().node;
    for (;;) {
        if (byteAt(buffer, position) < 33)
            AdvancePastWhiteSpace(buffer, position);
        if (byteAt(buffer, position) == '}') {
            ++position;
            Close(state);
            return;
        }
        std::string name = DecodeString(buffer, position, current, state.scratch);
        if (byteAt(buffer, position) < 33)
            AdvancePastWhiteSpace(buffer, position);
        if (byteAt(buffer, position) != ':')
            throw JSONException("Missing :", 5, position + 1);
        ++position;
        if (byteAt(buffer, position) < 33)
            AdvancePastWhiteSpace(buffer, position);
        const std::int64_t start = position;
        JSONValue value = DecodeValue(buffer, position, current, state);
        JSO0 *nested = value.node() ? value.node()->get() : nullptr;
        state.members.emplace_back(std::move(name), std::move(value));
        jsoninternal::chargeValue(state, state.members.back().second, start);
        state.stringBytes += heapBytes(state.members.back().first);
        if (nested) {
            Open(state, nested, start);
            return;
        }
        if (byteAt(buffer, position) < 33)
            AdvancePastWhiteSpace(buffer, position);
        if (byteAt(buffer, position) == ',')
            ++position;
    }
}

void JSO0::AdvancePastWhiteSpace(std::string_view buffer, std::int64_t &position)
{
    for (;;) {
        if (isPastEnd(buffer, position))
            throw JSONException("A parsing error occurred at", 2, position);
        if (!isWhiteSpace(byteAt(buffer, position)))
            return;
        ++position;
        yieldToOthers();
    }
}

} // namespace ZQ
