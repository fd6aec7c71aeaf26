#pragma once
// Helpers shared by the node's source files; not for use outside this folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json/keyedvalues.h"

namespace ZQ {
class JSO0;
}

namespace ZQ::jsoninternal {

// What a load holds while it reads: the containers open, innermost last, and the values read into
// them so far, which each container takes in one piece when it closes.
struct LoadState {
    struct Frame {
        JSO0 *node;
        std::size_t first; // the node's first value in elements or members
    };
    std::vector<Frame> open;
    std::vector<JSONValue> elements;
    std::vector<KeyedValues::Entry> members;
    std::string scratch;
    std::size_t depthLimit = 0; // containers open at once at most; 0: no limit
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
