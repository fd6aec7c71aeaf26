// Loading a node from JSON text: one forward pass, open containers on an explicit stack.

#include "json/jso0.h"

#include "json/jsoninternal.h"

namespace ZQ {
namespace {

using jsoninternal::yieldToOthers;

// The byte at position, or -1 past the end (which counts as a byte below 33 and matches nothing).
int byteAt(std::string_view buffer, std::int64_t position)
{
    // The cast keeps bytes from 0x80 up apart from the -1 that stands for the end.
    return position < static_cast<std::int64_t>(buffer.size()) ? static_cast<unsigned char>(buffer[position]) : -1;
}

bool isPastEnd(std::string_view buffer, std::int64_t position)
{
    return position >= static_cast<std::int64_t>(buffer.size());
}

bool isWhiteSpace(int byte) { return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' '; }

// Needed because LoadText expects the text to end right behind the outer bracket.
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
        // The exchange tests and takes the flag in one step. When this throws, the object was
        // never constructed, so its destructor does not run and the flag of the load under way
        // stays set.
        if (!lock_.compare_exchange_strong(expected, true))
            throw JSONException("This object is currently loading", 0, 0);
    }
    ~LoadLock()
    {
        // Reset before the lock is let go, so that this cannot undo the mark of a load that starts
        // right after.
        loading_ = false;
        lock_.store(false);
    }
    LoadLock(const LoadLock &) = delete;
    LoadLock &operator=(const LoadLock &) = delete;

private:
    std::atomic<bool> &lock_;
    bool &loading_;
};

// The heap memory the string of a text of size bytes takes beyond itself (none when it holds them).
std::size_t heapBytes(std::size_t size)
{
    constexpr std::size_t kHeld = sizeof(std::string) - 1;
    constexpr std::size_t kHeapOverhead = 16;
    return size > kHeld ? size + 1 + kHeapOverhead : 0;
}

// Tells keys that are surely new among those seen so far from those that may not be, by a bit
// of their size and end bytes.
class KeySieve {
public:
    bool isNew(std::string_view key)
    {
        // Equal keys give equal bits, so a repeated key is never called new; different keys may
        // share a bit and are then merely not known to be new. For "id" the spread is 62 + 105 +
        // 700 = 867, which picks bit 35.
        const std::uint64_t bit = std::uint64_t{1} << (spread(key) & 63u);
        const bool isNew = (seen_ & bit) == 0;
        seen_ |= bit;
        return isNew;
    }

private:
    static unsigned spread(std::string_view key)
    {
        if (key.empty())
            return 0;
        const auto front = static_cast<unsigned char>(key.front());
        const auto back = static_cast<unsigned char>(key.back());
        return static_cast<unsigned>(key.size()) * 31u + front + 7u * back;
    }

    std::uint64_t seen_ = 0;
};

// Counts the memory of a value just read against the load's limit; throws past it.
void chargeValue(jsoninternal::LoadState &state, const jsoninternal::PendingValue &value, std::int64_t position)
{
    using jsoninternal::PendingMember;
    using jsoninternal::PendingValue;
    if (state.memoryLimit == 0)
        return;
    if (value.kind == PendingValue::Kind::Text)
        state.stringBytes += heapBytes(value.text.size());
    // What is read waits in the staging lists, then is copied into its container: counted twice.
    const std::size_t staged = state.elements.capacity() * sizeof(PendingValue) +
                               state.members.capacity() * sizeof(PendingMember);
    if (state.arena->reserved() + 2 * staged + state.stringBytes > state.memoryLimit)
        throw JSONException("A parsing error occurred", 2, position);
}

} // namespace

void JSO0::Load(std::string_view text)
{
    LoadLock lock(LoadCS, mIsLoading);
    // Must outlive buffer, which may be a view into it.
    std::string converted;
    const std::string_view buffer = rightTrimmed(JSONStringToUTF8(text, converted));
    // An empty text, or one of white space alone, leaves the node as it was, without an error.
    if (buffer.empty())
        return;
    mIsLoading = true;

    // LoadText sets the type and may fill the node before an error shows further on, so the
    // earlier state is copied beforehand.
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
    // The flag is how LoadText learns to apply the limits. It is taken back on both ways out, so
    // that a later plain Load is not limited.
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
    const LoadArenaHold arena(buffer.size() * 4);
    // Set before any value is read: under a memory limit chargeValue asks the arena for its size,
    // and the allocators made from it serve the nodes created by DecodeValue.
    state.arena = arena.get();
    state.nodeMemory = NodeAllocator<JSO0>(arena.get());
    state.containerMemory = ArenaAllocator<JSONValue>(arena.get());
    state.buffer = buffer;
    // Room for the values of a few records open at once, so that a page needs no regrowth.
    state.open.reserve(32);
    state.elements.reserve(64);
    state.members.reserve(64);
    ++position;
    // The outer node is the bottom frame; its values begin at 0 in either list.
    state.open.push_back({this, 0});
    // Each pass works on the innermost open container. LoadArray and LoadObject come back here
    // once they have opened a nested container or closed their own, so nesting deepens state.open
    // and not the call stack. That is why the innermost node is looked up anew on each pass.
    for (;;) {
        JSO0 *current = state.open.back().node;
        if (!isPastEnd(buffer, position) && byteAt(buffer, position) < 33)
            AdvancePastWhiteSpace(buffer, position);
        // Meets the bracket of an empty container, and also one that follows a nested value: in
        // [[1]] LoadArray closes the inner array and the outer bracket is found here.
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
            // The outer container is closed, so any further byte is an error.
            if (!isPastEnd(buffer, position))
                throw JSONException("A parsing error occurred", 2, position);
            return;
        }
        if (isPastEnd(buffer, position))
            throw JSONException("A parsing error occurred", 2, position);
        if (byteAt(buffer, position) < 33)
            AdvancePastWhiteSpace(buffer, position);
        // The comma behind a nested container is taken here, since LoadArray and LoadObject return
        // as soon as they have opened one.
        if (byteAt(buffer, position) == ',')
            ++position;
        yieldToOthers();
    }
}

void JSO0::Open(jsoninternal::LoadState &state, JSO0 *nested, std::int64_t position)
{
    if (state.depthLimit > 0 && state.open.size() >= state.depthLimit)
        throw JSONException("A parsing error occurred", 2, position);
    // The nested node's own entry is already in its parent's part of a list, so its values start
    // at the current size. The plain pointer stays good while the lists grow, since what moves is
    // the shared pointer and not the node.
    state.open.push_back({nested, nested->IsArray() ? state.elements.size() : state.members.size()});
}

void JSO0::Close(jsoninternal::LoadState &state)
{
    // Copied, because pop_back ends the life of the frame on the stack.
    const jsoninternal::LoadState::Frame frame = state.open.back();
    state.open.pop_back();
    JSO0 &node = *frame.node;
    if (node.IsArray()) {
        // Inner containers have closed and removed their values by now, so everything from first
        // to the end belongs to this node. In [1,[2,3]] the inner array starts at index 2 and
        // takes 2 and 3; the outer one then takes 1 and the inner node.
        const auto first = state.elements.begin() + static_cast<std::ptrdiff_t>(frame.first);
        node.ArrayValues.reserve(node.ArrayValues.size() + static_cast<std::size_t>(state.elements.end() - first));
        for (auto element = first; element != state.elements.end(); ++element)
            state.make(*element, [&node](auto &&...value) {
                node.ArrayValues.emplace_back(std::forward<decltype(value)>(value)...);
            });
        state.elements.erase(first, state.elements.end());
    } else {
        const auto first = state.members.begin() + static_cast<std::ptrdiff_t>(frame.first);
        node.ObjectValues.reserve(node.ObjectValues.entries().size() + static_cast<std::size_t>(state.members.end() - first));
        // Read before anything is added. The sieve knows just the names met in this container's
        // text, so in a node that held keys beforehand no name may be taken as new.
        const bool wasEmpty = node.ObjectValues.empty();
        KeySieve seen;
        for (auto member = first; member != state.members.end(); ++member) {
            const std::string_view name = state.textOf(member->name);
            const bool isNew = seen.isNew(name) && wasEmpty;
            state.make(member->value, [&](auto &&...value) {
                if (isNew)
                    node.ObjectValues.emplaceNew(name, std::forward<decltype(value)>(value)...);
                else
                    node.ObjectValues.emplace(name, std::forward<decltype(value)>(value)...);
            });
        }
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
            // A comma read in this call promises another value, so [1,] is refused.
            if (afterComma)
                throw JSONException("Illegal Value", 10, position);
            ++position;
            Close(state);
            return;
        }
        const std::int64_t start = position;
        // The reference holds until the next emplace_back on elements; neither DecodeValue nor
        // chargeValue adds to the list.
        jsoninternal::PendingValue &element = state.elements.emplace_back();
        DecodeValue(buffer, position, current, state, element);
        chargeValue(state, element, start);
        // A nested container is just opened here; its content waits for the next pass in LoadText.
        if (element.node) {
            Open(state, element.node.get(), start);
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
        // The name stays a reference until Close, so no string is made for it yet.
        const jsoninternal::TextRef name = DecodeString(buffer, position, current, state);
        if (byteAt(buffer, position) < 33)
            AdvancePastWhiteSpace(buffer, position);
        if (byteAt(buffer, position) != ':')
            throw JSONException("Missing :", 5, position + 1);
        ++position;
        if (byteAt(buffer, position) < 33)
            AdvancePastWhiteSpace(buffer, position);
        const std::int64_t start = position;
        jsoninternal::PendingMember &member = state.members.emplace_back(name);
        DecodeValue(buffer, position, current, state, member.value);
        chargeValue(state, member.value, start);
        state.stringBytes += heapBytes(name.size());
        if (member.value.node) {
            Open(state, member.value.node.get(), start);
            return;
        }
        if (byteAt(buffer, position) < 33)
            AdvancePastWhiteSpace(buffer, position);
        if (byteAt(buffer, position) == ',')
            ++position;
    }
}

// Reaching the end is an error here, so a caller for whom the text may end must test isPastEnd
// first. The callers' test for a byte below 33 is wider than isWhiteSpace: a control byte such as
// 0x01 stops the skip at once and is left to the caller.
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
