#pragma once
// The JSON node: one JSON object or array in memory, loaded from JSON text, read by name and by
// index, and written back as JSON text. Nested objects and arrays are nodes of their own.

#include "json/jsonarena.h"
#include "json/jsonvalue.h"
#include "json/keyedvalues.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ZQ {

namespace jsoninternal {
struct LoadState;
struct PendingValue;
class TextRef;
}

// A text option whose default is one text shared by every node, so that a node costs no allocation
// for it until it is given a text of its own.
class SharedText {
public:
    explicit SharedText(const std::string &shared) : text_(&shared) {}
    SharedText(const SharedText &) = delete;
    SharedText &operator=(const SharedText &) = delete;
    SharedText &operator=(std::string text)
    {
        own_ = std::make_unique<const std::string>(std::move(text));
        text_ = own_.get();
        return *this;
    }
    operator const std::string &() const { return *text_; }
    const std::string &str() const { return *text_; }
    friend bool operator==(const SharedText &a, const std::string &b) { return *a.text_ == b; }

private:
    const std::string *text_;
    std::unique_ptr<const std::string> own_;
};

class JSO0 {
public:
    enum class EncodeType : std::int64_t { RawUTF8 = 0, InvisiblesOnly = 1, AllNonASCII = 2 };

    // Output options (read from the node a writing starts from) and the stricter grammar.
    SharedText DecimalFormat{defaultDecimalFormat()};
    std::int64_t IndentSpacing = 2;
    EncodeType EncodeUnicode = EncodeType::InvisiblesOnly;
    bool Compact = true;
    bool EscapeSlashes = true;
    bool Strict = false;

    JSO0();
    JSO0(std::string_view text, bool strict);
    // A node whose containers take their memory where memory says (a load's arena).
    explicit JSO0(const ArenaAllocator<JSONValue> &memory);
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
    // Loads a store's answer: as Load, but text nested deeper than StoreAnswerDepth levels, or whose
    // values would take more than StoreAnswerMemory bytes, is refused (error 2), so that any answer
    // within its size cap stays affordable.
    static constexpr std::size_t StoreAnswerDepth = 1024;
    static constexpr std::size_t StoreAnswerMemory = std::size_t(160) << 20;
    void LoadAnswer(std::string_view text);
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

    // The value stored under name, or null when there is none; valid until the node changes. Throws
    // as Value(name) does on an array node.
    const JSONValue *Find(std::string_view name) const;

    using ValueList = std::vector<JSONValue, ArenaAllocator<JSONValue>>;

protected:
    ValueList ArrayValues;
    std::int64_t HasSetType = 0;
    KeyedValues ObjectValues;

    // Appends the text of this node to buffer, with root's options; level is the caller's depth.
    virtual void Serialize(std::string &buffer, const JSO0 &root, std::int64_t level) const;

private:
    friend class JSONWriter;

    static const std::string &defaultDecimalFormat();
    friend void releaseIteratively(std::vector<JSONValue> values);

    bool EnsureArray() const
    {
        if (HasSetType == 2)
            ThrowWrongKind();
        return true;
    }
    bool EnsureObject() const
    {
        if (HasSetType == 1)
            ThrowWrongKind();
        return true;
    }
    // An object operation on an array node or the reverse.
    [[noreturn]] static void ThrowWrongKind();
    // The value stored at index or under name, in place; throws as Value does.
    const JSONValue &StoredAt(std::int64_t index) const;
    const JSONValue &StoredUnder(const std::string &name) const;
    static void Validate(const JSONValue &value);

    void LoadText(std::string_view buffer);
    void LoadObject(std::string_view buffer, std::int64_t &position, jsoninternal::LoadState &state);
    void LoadArray(std::string_view buffer, std::int64_t &position, jsoninternal::LoadState &state);
    static void Open(jsoninternal::LoadState &state, JSO0 *nested, std::int64_t position);
    static void Close(jsoninternal::LoadState &state);
    static void AdvancePastWhiteSpace(std::string_view buffer, std::int64_t &position);

    static std::string_view JSONStringToUTF8(std::string_view text, std::string &converted);
    void DecodeValue(std::string_view buffer, std::int64_t &position, const JSO0 &current,
                     jsoninternal::LoadState &state, jsoninternal::PendingValue &value) const;
    JSONValue DecodeOther(std::string_view buffer, std::int64_t &position, const JSO0 &current) const;
    jsoninternal::TextRef DecodeString(std::string_view buffer, std::int64_t &position, const JSO0 &current,
                                       jsoninternal::LoadState &state) const;
    // The rest of a text from the first byte after its plain start (runStart .. position - 1).
    [[gnu::noinline]] jsoninternal::TextRef DecodeEscapedString(std::string_view buffer, std::int64_t runStart,
                                                                std::int64_t &position, const JSO0 &current,
                                                                jsoninternal::LoadState &state) const;
    // A surrogate escape without its pair becomes U+FFFD, as malformed raw text does.
    void DecodeUnicodeEscape(std::string_view buffer, std::int64_t uPosition, char *decoded,
                             std::int64_t &written, std::int32_t &highSurrogate) const;
    bool ParseNumber(std::string_view buffer, std::int64_t first, std::int64_t last, JSONValue &value) const;

    std::atomic<bool> LoadCS{false};
    bool mIsLoading = false;
    bool storeAnswer_ = false;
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

// A store's answer loaded into a new node of kind Node (see LoadAnswer).
template <class Node> std::shared_ptr<Node> loadStoreAnswer(std::string_view text)
{
    auto node = std::make_shared<Node>();
    node->LoadAnswer(text);
    return node;
}

} // namespace ZQ
