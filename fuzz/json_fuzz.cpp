// Fuzz target of the JSON node: any input loads or fails cleanly, a failed load leaves the node as
// it was, and what the writer gives loads again (strictly) and is written the same a second time.
//
// Input: one byte of settings, then the text. Settings bits: 0 strict grammar; 1-2 escaping mode;
// 3 slashes unescaped; 4 pretty layout; 5-6 indentation; 7 which node the text is loaded into.

#include "json/jso0.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

void applyOutputOptions(ZQ::JSO0 &node, std::uint8_t settings)
{
    node.EncodeUnicode = static_cast<ZQ::JSO0::EncodeType>((settings >> 1) & 3);
    node.EscapeSlashes = !(settings & 0x08);
    node.Compact = !(settings & 0x10);
    node.IndentSpacing = (settings >> 5) & 3;
}

bool holdsNonFinite(const std::string &text)
{
    return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos;
}

// A failed load must leave a typed node exactly as it was.
void checkFailedLoadRestores(std::string_view text, std::uint8_t settings)
{
    ZQ::JSO0 node(settings & 0x80 ? R"({"k":[1,"x"],"n":null})" : R"([1,{"k":2},"s"])", false);
    node.Strict = settings & 1;
    const std::string before = node.ToString();
    const bool wasArray = node.IsArray();
    try {
        node.Load(text);
    } catch (const ZQ::JSONException &) {
        check(node.ToString() == before, "a failed load changed the node");
        check(node.IsArray() == wasArray, "a failed load changed the kind");
    }
    check(!node.IsLoading(), "still loading after the load");
}

// s1 = write(load(x)); s2 = write(load(s1)): s1 loads strictly and s2 equals s1, unless s1 holds
// infinite or NaN values, which are written as bare words on purpose.
void checkRoundTrip(const ZQ::JSO0 &loaded, std::uint8_t settings)
{
    std::string first;
    try {
        first = loaded.ToString();
    } catch (const ZQ::JSONException &error) {
        check(loaded.Strict && error.ErrorNumber() == 10, "writing failed other than on a non-finite number");
        return;
    }
    check((first == "{}") == (!loaded.IsArray() && loaded.Count() == 0), "the empty-answer test disagrees");
    ZQ::JSO0 again;
    again.Strict = true;
    applyOutputOptions(again, settings);
    try {
        again.Load(first);
    } catch (const ZQ::JSONException &) {
        check(holdsNonFinite(first), "the written text does not load");
        return;
    }
    check(again.ToString() == first || holdsNonFinite(first), "writing is not stable after one round");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t settings = data[0];
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    checkFailedLoadRestores(text, settings);

    ZQ::JSO0 node;
    node.Strict = settings & 1;
    applyOutputOptions(node, settings);
    try {
        node.Load(text);
    } catch (const ZQ::JSONException &) {
        check(!node.IsArray() && !node.IsObject() && node.Count() == 0, "a failed load left contents");
        return 0;
    }
    checkRoundTrip(node, settings);
    return 0;
}
