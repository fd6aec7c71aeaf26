#pragma once
// Helpers shared by the node's source files; not for use outside this folder.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/keyedvalues.h"

namespace ZQ {
class JSO0;
}

namespace ZQ::jsoninternal {

// A text the load has read, not yet made a string: size bytes at offset in the text loaded or,
// when it held escapes, in the load's decoded texts. Two words, so that it is passed in registers.
class TextRef {
public:
    TextRef() = default;
    TextRef(std::size_t offset, std::size_t size, bool decoded)
        : place_(offset | (decoded ? kDecoded : 0)), size_(size)
    {
    }
    std::size_t offset() const { return place_ & ~kDecoded; }
    std::size_t size() const { return size_; }
    bool decoded() const { return (place_ & kDecoded) != 0; }

private:
    static constexpr std::size_t kDecoded = ~(~std::size_t{0} >> 1); // the top bit: no text is that long
    std::size_t place_ = 0;
    std::size_t size_ = 0;
};

// A value the load has read: a text, a new node, or any other value as it will be held. (The
// constructors are written out so that a new one is not zero-filled first.)
struct PendingValue {
    PendingValue() {}
    enum class Kind : std::uint8_t { Text, Node, Other };
    Kind kind = Kind::Other;
    TextRef text;
    JSONNode node;
    std::optional<JSONValue> other;
};

struct PendingMember {
    explicit PendingMember(const TextRef &text) : name(text) {}
    TextRef name;
    PendingValue value;
};

// What a load holds while it reads: the containers open, innermost last, and the values read into
// them so far, which each container takes in one piece when it closes.
struct LoadState {
    struct Frame {
        JSO0 *node;
        std::size_t first; // the node's first value in elements or members
    };
    std::vector<Frame> open;
    std::vector<PendingValue> elements;
    std::vector<PendingMember> members;
    std::string_view buffer; // the text loaded
    // The texts with escapes, decoded one after another; never longer than the text loaded.
    std::unique_ptr<char[]> decoded;
    std::size_t decodedSize = 0;
    // Where the new nodes and their containers live.
    NodeAllocator<JSO0> nodeMemory{nullptr};
    ArenaAllocator<JSONValue> containerMemory;
    LoadArena *arena = nullptr;
    // Limits of a store's answer (0: none): containers open at once, and bytes its values take.
    std::size_t depthLimit = 0;
    std::size_t memoryLimit = 0;
    std::size_t stringBytes = 0; // of the texts too long to be held inside their strings

    std::string_view textOf(const TextRef &text) const
    {
        return {(text.decoded() ? decoded.get() : buffer.data()) + text.offset(), text.size()};
    }
    // Calls put with the arguments that make the JSONValue of the value read (a node or other value
    // is moved out of pending).
    template <class Put> void make(PendingValue &pending, Put &&put) const
    {
        switch (pending.kind) {
        case PendingValue::Kind::Text:
            put(std::in_place_type<std::string>, textOf(pending.text));
            break;
        case PendingValue::Kind::Node:
            put(std::in_place_type<JSONNode>, std::move(pending.node));
            break;
        case PendingValue::Kind::Other:
            put(std::move(*pending.other));
            break;
        }
    }
};

inline constexpr char hexByteArr[] = "0123456789ABCDEF";

// The value of a hexadecimal digit of either case, or -1.
int hexValue(int byte);

// Runs the yield hook set on the node class, if any.
void yieldToOthers();

// Appends code point cp (at most U+10FFFF) to out as UTF-8.
void appendUTF8(std::string &out, std::uint32_t cp);

// Writes cp as UTF-8 at out (room for 4 bytes) and returns the number of bytes written.
int writeUTF8(char *out, std::uint32_t cp);

// Locale-independent conversion of a decimal text such as "-1.5e3" or "1." to a double.
// A text with no digit gives 0; a value beyond the double range gives an infinity.
double decimalToDouble(std::string_view text);

} // namespace ZQ::jsoninternal
