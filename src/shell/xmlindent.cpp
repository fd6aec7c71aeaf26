/*
 * Adds line breaks and tabs as text nodes around child elements, working depth first through the
 * tree.
 */
#include "shell/xmlindent.h"

#include <string>

#include "platform/thread.h"

namespace ZQ {

void m_level(pugi::xml_node node, int depth)
{
    const std::string lineBreak = "\n" + std::string(static_cast<size_t>(depth), '\t');
    const std::string childBreak = lineBreak + '\t';
    bool hasElementChild = false;
    // Backwards, so that the breaks inserted do not move the children still to visit.
    for (pugi::xml_node child = node.last_child(); child;) {
        // Read before the insertion below, which would otherwise become the previous sibling.
        const pugi::xml_node previous = child.previous_sibling();
        if (child.type() == pugi::node_element) {
            m_level(child, depth + 1);
            node.insert_child_before(pugi::node_pcdata, child).set_value(childBreak.c_str());
            hasElementChild = true;
        }
        child = previous;
        platform::yield();
    }
    // With one child at depth 0, "\n\t" precedes the child and "\n" the parent's end tag.
    if (hasElementChild)
        node.append_child(pugi::node_pcdata).set_value(lineBreak.c_str());
}

} // namespace ZQ
