#pragma once
// Indenting of an XML tree in place, just before it is serialised: one element per line, one tab per
// nesting level. Elements holding only text stay on one line.

#include <pugixml.hpp>

namespace ZQ {

// `depth` is the depth of `node` itself (0 for a root). Not idempotent: apply it once to a fresh tree.
// The cooperative threads run between two children.
void m_level(pugi::xml_node node, int depth);

} // namespace ZQ
