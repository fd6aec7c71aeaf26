#pragma once
// The JSON node: one JSON object or array in memory, loaded from JSON text, read by name and by
// index, and written back as JSON text. Nested objects and arrays are nodes of their own.

#include "json/jsonvalue.h"
#include "json/keyedvalues.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZQ {

class JSO0 {
public:
    enum class EncodeType : std::int64_t { RawUTF8 = 0, InvisiblesOnly = 1, AllNonASCII = 2 };

    // Output options (read from the node a writing starts from) and the stricter grammar.
    bool Compact = true;
    std::string DecimalFormat;
    bool EscapeSlashes = true;
    std::int64_t IndentSpacing = 2;
    EncodeType EncodeUnicode = EncodeType::InvisiblesOnly;
    bool Strict = false;

    JSO0();
    JSO0(std::string_view text, bool strict);
    JSO0(const JSO0 &) = delete; // nodes are shared by reference, never copied
    JSO0 &operator=(const JSO0 &) = delete;
    virtual ~JSO0();

    bool IsArray() const { return HasSetType == 1; }
    bool IsObject() const { return HasSetType == 2; }
    std::int64_t Count() const;
    std::string ToString() const;

    // Value(i) reads and Value(i, v) stores (past the last element it appends); likewise by name,
    // and Child, which takes the value as a node (nil for null). Names and texts are UTF-8 bytes.
    // Failures: JSONException (number 13: an object operation on an array node or the reverse;
    // 10 and 11: a value a node cannot hold), OutOfBoundsException, KeyNotFoundException,
    // IllegalCastException, NilObjectException.
    virtual void Append(const JSONValue &value);
    virtual JSONNode Child(std::int64_t index) const;
    virtual void Child(std::int64_t index, const JSONNode &node);
    virtual JSONNode Child(const std::string &name) const;
    virtual void Child(const std::string &name, const JSONNode &node);
    virtual void Clear();
    virtual bool HasName(const std::string &name);
    virtual void Insert(std::int64_t index, const JSONValue &value);
    virtual void Load(std::string_view text);
    virtual JSONValue Lookup(const std::string &name, const JSONValue &defaultValue) const;
    virtual std::string Name(std::int64_t index) const;
    virtual std::vector<std::string> Names() const;
    static JSONNode Operator_Convert(const JSONDictionary &dictionary);
    virtual JSONValue operator[](std::int64_t index) const;
    virtual void Remove(std::int64_t index);
    virtual void Remove(const std::string &name);
    virtual std::string Serialize(const JSONNode &node) const;
    virtual JSONValue Value(std::int64_t index) const;
    virtual void Value(std::int64_t index, const JSONValue &value);
    virtual JSONValue Value(const std::string &name) const;
    virtual void Value(const std::string &name, const JSONValue &value);
    virtual bool IsLoading() const { return mIsLoading; }

    // Called at the loader's yield points (each cycle, each whitespace byte, each value saved);
    // the program points it at its cooperative scheduler. None by default.
    static void setYieldHook(void (*hook)());

protected:
    std::vector<JSONValue> ArrayValues;
    std::int64_t HasSetType = 0;
    KeyedValues ObjectValues;

    // Appends the text of this node to buffer, with root's options; level is the caller's depth.
    virtual void Serialize(std::string &buffer, const JSO0 &root, std::int64_t level) const;

private:
    friend class JSONWriter;
    friend void releaseIteratively(std::vector<JSONValue> values);

    bool EnsureArray() const;
    bool EnsureObject() const;
    static std::string NameToKey(std::string_view name);
    static void KeyToName(std::string_view key, std::string &name);
    static void Validate(const JSONValue &value);

    void LoadText(std::string_view buffer);
    void LoadObject(std::string_view buffer, std::int64_t &position, JSO0 *&current, std::vector<JSO0 *> &stack,
                    std::string &scratch);
    void LoadArray(std::string_view buffer, std::int64_t &position, JSO0 *&current, std::vector<JSO0 *> &stack,
                   std::string &scratch);
    static void AdvancePastWhiteSpace(std::string_view buffer, std::int64_t &position);

    static std::string_view JSONStringToUTF8(std::string_view text, std::string &converted);
    JSONValue DecodeValue(std::string_view buffer, std::int64_t &position, const JSO0 &current,
                          std::string &scratch) const;
    std::string DecodeString(std::string_view buffer, std::int64_t &position, const JSO0 &current,
                             std::string &scratch) const;
    void DecodeUnicodeEscape(std::string_view buffer, std::int64_t uPosition, std::string &scratch,
                             std::int64_t &written, std::int32_t &highSurrogate) const;
    bool ParseNumber(std::string_view buffer, std::int64_t first, std::int64_t last, JSONValue &value) const;

    std::atomic<bool> LoadCS{false};
    bool mIsLoading = false;
};

// Page-count answers.
class JSO00 : public JSO0 {
public:
    using JSO0::JSO0;
};

// Page files.
class JSO01 : public JSO0 {
public:
    using JSO0::JSO0;
};

} // namespace ZQ
