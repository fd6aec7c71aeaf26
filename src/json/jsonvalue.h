#pragma once
// What a JSON node holds: the value kinds, the dictionary, and the failures the node raises.
// Plain C++ only, so that the fuzzer can build this folder without Qt.

#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ZQ {

class JSO0;
class JSONDictionary;
using JSONNode = std::shared_ptr<JSO0>;
using JSONDictionaryRef = std::shared_ptr<JSONDictionary>;

// Fixed-point decimal amount: units of 1/10000.
struct Currency {
    std::int64_t units = 0;
    double toDouble() const { return static_cast<double>(units) / 10000.0; }
};

// An object of a class a node cannot hold (neither a node nor a dictionary).
struct OtherObject {
    std::shared_ptr<const void> object;
};

// A value of a kind a node cannot hold (a date, a colour, ...).
struct OtherValue {
    std::any value;
};

// Strings are UTF-8 bytes. Nodes and dictionaries are shared by reference.
using JSONVariant = std::variant<std::nullptr_t, bool, std::int32_t, std::int64_t, float, double, Currency,
                                 std::string, JSONNode, JSONDictionaryRef, OtherObject, OtherValue>;

struct JSONValue : JSONVariant {
    using JSONVariant::JSONVariant;
    JSONValue() : JSONVariant(nullptr) {}
    JSONValue(const char *text) : JSONVariant(text ? JSONVariant(std::string(text)) : JSONVariant(nullptr)) {}

    bool isNil() const;
    const std::string *text() const { return std::get_if<std::string>(this); }
    const JSONNode *node() const { return std::get_if<JSONNode>(this); }
};

using JSONDictionaryKey = std::variant<std::string, std::int64_t>;

// A dictionary of JSON values, enumerated in the order its keys were first stored.
class JSONDictionary {
public:
    using Entry = std::pair<JSONDictionaryKey, JSONValue>;

    JSONDictionary() = default;
    JSONDictionary(std::initializer_list<Entry> entries);
    JSONDictionary(const JSONDictionary &) = default;
    JSONDictionary &operator=(const JSONDictionary &) = default;
    ~JSONDictionary();

    void Value(const JSONDictionaryKey &key, JSONValue value);
    std::int64_t Count() const { return static_cast<std::int64_t>(entries_.size()); }
    const std::vector<Entry> &Entries() const { return entries_; }
    std::vector<Entry> TakeEntries() { return std::exchange(entries_, {}); }

private:
    std::vector<Entry> entries_;
};

// The node's own failure: a message, an error number, and the position it was raised at.
class JSONException : public std::runtime_error {
public:
    JSONException(const std::string &message, std::int64_t number, std::int64_t position);
    std::int64_t ErrorNumber() const { return number_; }
    std::string Message() const { return what(); }

private:
    std::int64_t number_;
};

// Failures of the kinds the containers and casts raise.
struct OutOfBoundsException : std::out_of_range {
    OutOfBoundsException() : std::out_of_range("index out of bounds") {}
};
struct KeyNotFoundException : std::runtime_error {
    explicit KeyNotFoundException(const std::string &name) : std::runtime_error("key not found: " + name) {}
};
struct IllegalCastException : std::runtime_error {
    IllegalCastException() : std::runtime_error("value is not a node") {}
};
struct NilObjectException : std::runtime_error {
    NilObjectException() : std::runtime_error("nil node") {}
};

// Releases values that may hold long chains of nodes or dictionaries, one level at a time,
// so that a deep tree is freed without deep recursion.
void releaseIteratively(std::vector<JSONValue> values);

} // namespace ZQ
