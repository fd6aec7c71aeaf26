// The node's storage and its operations on arrays and objects.

#include "json/jso0.h"

#include "json/jsoninternal.h"

namespace ZQ {
namespace {

std::atomic<void (*)()> yieldHook{nullptr};

bool holdsContainer(const JSONValue &value)
{
    // Looks only at the kind held, so a null node or dictionary passes too; releaseIteratively
    // sees a use count of 0 for it and just drops it.
    return std::holds_alternative<JSONNode>(value) || std::holds_alternative<JSONDictionaryRef>(value);
}

void moveContainers(JSONValue &value, std::vector<JSONValue> &out)
{
    // The moved-from value keeps a null pointer, so the container it came from has nothing left to
    // descend into when it dies.
    if (holdsContainer(value))
        out.push_back(std::move(value));
}

// Counts the containers being released inside one another on this thread: up to a depth their
// values are released directly, deeper ones one level at a time (releaseIteratively).
class NestedRelease {
public:
    NestedRelease() { ++depth; }
    ~NestedRelease() { --depth; }
    NestedRelease(const NestedRelease &) = delete;
    NestedRelease &operator=(const NestedRelease &) = delete;
    // The constructor has already counted this level, so 64 nested containers pass and the 65th
    // does not.
    bool allowed() const { return depth <= kDirectDepth; }

private:
    static constexpr int kDirectDepth = 64;
    static thread_local int depth;
};
thread_local int NestedRelease::depth = 0;

// A missing node or dictionary is stored as nil.
JSONValue stored(const JSONValue &value) { return value.isNil() ? JSONValue() : value; }

JSONNode asNode(const JSONValue &value)
{
    // A null node comes back as it is; a null dictionary or plain nil gives nullptr below, while
    // text or a dictionary that is present throws.
    if (const JSONNode *node = value.node())
        return *node;
    if (value.isNil())
        return nullptr;
    throw IllegalCastException();
}

std::string keyText(const JSONDictionaryKey &key)
{
    if (const std::string *text = std::get_if<std::string>(&key))
        return *text;
    // An integer key becomes its decimal text, so 7 and "7" ask for the same member name.
    return std::to_string(std::get<std::int64_t>(key));
}

} // namespace

void jsoninternal::yieldToOthers()
{
    if (void (*hook)() = yieldHook.load(std::memory_order_relaxed))
        hook();
}

void JSO0::setYieldHook(void (*hook)()) { yieldHook.store(hook); }

// ---- values, dictionaries, failures

bool JSONValue::isNil() const
{
    if (std::holds_alternative<std::nullptr_t>(*this))
        return true;
    if (const JSONNode *held = node())
        return !*held;
    const auto *dictionary = std::get_if<JSONDictionaryRef>(this);
    return dictionary && !*dictionary;
}

JSONDictionary::JSONDictionary(std::initializer_list<Entry> entries)
{
    // Going through Value keeps keys unique: {a:1, b:2, a:3} ends as a=3, b=2, with a still first.
    for (const Entry &entry : entries)
        Value(entry.first, entry.second);
}

JSONDictionary::~JSONDictionary()
{
    if (const NestedRelease direct; direct.allowed()) {
        // Cleared while direct is alive, so destructors of nested containers see this level
        // counted. Left to the members' own destruction, the count would already have dropped and
        // deep nesting would run down the call stack unchecked.
        entries_.clear();
        return;
    }
    std::vector<JSONValue> nested;
    for (Entry &entry : entries_)
        moveContainers(entry.second, nested);
    // direct is gone by now, so the count is back to 64; containers emptied by releaseIteratively
    // reach 65 again, find nothing nested and stop here.
    if (!nested.empty())
        releaseIteratively(std::move(nested));
}

void JSONDictionary::Value(const JSONDictionaryKey &key, JSONValue value)
{
    for (Entry &entry : entries_) {
        if (entry.first == key) {
            // The old value moves into the parameter and is released with it, when the entry
            // already holds the new one.
            std::swap(entry.second, value);
            return;
        }
    }
    entries_.emplace_back(key, std::move(value));
}

JSONException::JSONException(const std::string &message, std::int64_t number, std::int64_t position)
    : std::runtime_error(position > 0 ? message + " at position " + std::to_string(position) : message),
      number_(number)
{
}

void releaseIteratively(std::vector<JSONValue> pending)
{
    // Works from the end of the list, one container per turn: for a holding b holding c, a dies
    // after b was moved to the list, then b after c, so the call stack stays flat however deep the
    // nesting.
    while (!pending.empty()) {
        JSONValue value = std::move(pending.back());
        pending.pop_back();
        // Only the last holder empties a container; its contents then wait in the list, so that
        // the container itself dies with nothing nested left in it.
        if (const JSONNode *node = value.node(); node && node->use_count() == 1) {
            JSO0 &dying = **node;
            for (JSONValue &element : dying.ArrayValues)
                moveContainers(element, pending);
            dying.ObjectValues.forEachValue([&](JSONValue &member) { moveContainers(member, pending); });
        } else if (auto *dictionary = std::get_if<JSONDictionaryRef>(&value);
                   dictionary && dictionary->use_count() == 1) {
            for (JSONDictionary::Entry &entry : (*dictionary)->TakeEntries())
                moveContainers(entry.second, pending);
        }
    }
}

// ---- construction and kind

const std::string &JSO0::defaultDecimalFormat()
{
    // SharedText keeps a pointer to this string. Being built on first use, it is ready even for a
    // node made during static initialisation.
    static const std::string pattern = "-0.0##############";
    return pattern;
}

JSO0::JSO0() = default;

JSO0::JSO0(const ArenaAllocator<JSONValue> &memory) : ArrayValues(memory), ObjectValues(memory) {}

JSO0::JSO0(std::string_view text, bool strict) : JSO0()
{
    // Set before Load so that it applies to this text. JSO0() has already completed, so if Load
    // throws, the destructor still runs.
    Strict = strict;
    Load(text);
}

JSO0::~JSO0()
{
    if (const NestedRelease direct; direct.allowed()) {
        ArrayValues.clear();
        ObjectValues.clear();
        return;
    }
    std::vector<JSONValue> nested;
    for (JSONValue &element : ArrayValues)
        moveContainers(element, nested);
    ObjectValues.forEachValue([&](JSONValue &member) { moveContainers(member, nested); });
    if (!nested.empty())
        releaseIteratively(std::move(nested));
}

std::int64_t JSO0::Count() const
{
    return IsArray() ? static_cast<std::int64_t>(ArrayValues.size()) : ObjectValues.size();
}

void JSO0::ThrowWrongKind() { throw JSONException("", 13, 0); }

void JSO0::Validate(const JSONValue &value)
{
    // Callers run this before they change anything, so a refused value leaves the node as it was.
    if (std::holds_alternative<OtherObject>(value))
        throw JSONException("Unrecognized Object", 11, 0);
    if (std::holds_alternative<OtherValue>(value))
        throw JSONException("Illegal Value", 10, 0);
}

void JSO0::Clear()
{
    // HasSetType is kept: a cleared array node still refuses object operations.
    ObjectValues = KeyedValues();
    ArrayValues.clear();
}

JSONNode JSO0::Operator_Convert(const JSONDictionary &dictionary)
{
    // An empty dictionary gives a node of no kind yet, since only the calls to Value below make it
    // an object.
    auto node = std::make_shared<JSO0>();
    for (const JSONDictionary::Entry &entry : dictionary.Entries())
        node->Value(keyText(entry.first), entry.second);
    return node;
}

// ---- arrays

void JSO0::Append(const JSONValue &value)
{
    EnsureArray();
    Validate(value);
    HasSetType = 1;
    ArrayValues.push_back(stored(value));
}

void JSO0::Insert(std::int64_t index, const JSONValue &value)
{
    EnsureArray();
    Validate(value);
    HasSetType = 1;
    if (index < 0 || index > static_cast<std::int64_t>(ArrayValues.size()))
        throw OutOfBoundsException();
    ArrayValues.insert(ArrayValues.begin() + index, stored(value));
}

const JSONValue &JSO0::StoredAt(std::int64_t index) const
{
    EnsureArray();
    if (index < 0 || index >= static_cast<std::int64_t>(ArrayValues.size()))
        throw OutOfBoundsException();
    // Refers into the array itself, so it lasts only until the array changes; Value hands out a
    // copy instead.
    return ArrayValues[static_cast<std::size_t>(index)];
}

JSONValue JSO0::Value(std::int64_t index) const { return StoredAt(index); }

void JSO0::Value(std::int64_t index, const JSONValue &value)
{
    EnsureArray();
    Validate(value);
    HasSetType = 1;
    if (index < 0)
        throw OutOfBoundsException();
    // With three elements, index 1 replaces the second, while 3 and 50 both store at index 3.
    if (index < static_cast<std::int64_t>(ArrayValues.size()))
        ArrayValues[static_cast<std::size_t>(index)] = stored(value);
    else
        ArrayValues.push_back(stored(value)); // past the end appends: the list never has gaps
}

JSONValue JSO0::operator[](std::int64_t index) const { return Value(index); }

JSONNode JSO0::Child(std::int64_t index) const { return asNode(StoredAt(index)); }

void JSO0::Child(std::int64_t index, const JSONNode &node) { Value(index, node); }

void JSO0::Remove(std::int64_t index)
{
    EnsureArray();
    if (index < 0 || index >= static_cast<std::int64_t>(ArrayValues.size()))
        throw OutOfBoundsException();
    ArrayValues.erase(ArrayValues.begin() + index);
}

// ---- objects

const JSONValue &JSO0::StoredUnder(const std::string &name) const
{
    EnsureObject();
    if (const JSONValue *value = ObjectValues.find(name))
        return *value;
    throw KeyNotFoundException(name);
}

JSONValue JSO0::Value(const std::string &name) const { return StoredUnder(name); }

void JSO0::Value(const std::string &name, const JSONValue &value)
{
    EnsureObject();
    Validate(value);
    HasSetType = 2;
    ObjectValues.set(name, stored(value));
}

const JSONValue *JSO0::Find(std::string_view name) const
{
    EnsureObject();
    return ObjectValues.find(name);
}

JSONNode JSO0::Child(const std::string &name) const { return asNode(StoredUnder(name)); }

void JSO0::Child(const std::string &name, const JSONNode &node) { Value(name, node); }

JSONValue JSO0::Lookup(const std::string &name, const JSONValue &defaultValue) const
{
    EnsureObject();
    const JSONValue *value = ObjectValues.find(name);
    // The default stands in only for a missing name; a member stored as nil comes back as nil.
    return value ? *value : defaultValue;
}

bool JSO0::HasName(const std::string &name)
{
    EnsureObject();
    // Asking is enough to make a node without a kind an object, after which Append throws error
    // 13.
    HasSetType = 2;
    return ObjectValues.find(name) != nullptr;
}

std::string JSO0::Name(std::int64_t index) const
{
    EnsureObject();
    if (index < 0 || index >= ObjectValues.size())
        throw OutOfBoundsException();
    return ObjectValues.at(index).first;
}

std::vector<std::string> JSO0::Names() const
{
    EnsureObject();
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(ObjectValues.size()));
    for (const KeyedValues::Entry &entry : ObjectValues.entries())
        names.push_back(entry.first);
    return names;
}

void JSO0::Remove(const std::string &name)
{
    EnsureObject();
    // A node without a kind holds no names, so it ends here as well.
    if (!ObjectValues.erase(name))
        throw KeyNotFoundException(name);
}

} // namespace ZQ
