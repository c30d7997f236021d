#pragma once
// The text of an attribute value as the parser hands it to a SAX2 handler, which keeps a '&' as
// "&#38;" and every reference to a declared entity as "&name;". Here the references are resolved as
// a document tree would hold them: an internal entity by its replacement text, itself resolved in
// turn, a predefined one by its character, and an external, unparsed or undeclared one by nothing.
// Each entity's text is resolved once for the document and kept, so that a reference costs no more
// than the text it adds, however deeply its entities nest.

#include "repository/xml/XmlEntityBudget.h"

#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace ZANRET
{
class XmlEntityText
{
public:
    // The budget must outlive this.
    explicit XmlEntityText(XmlEntityBudget& budget);

    // Appends the resolved UTF-8 value to out, paying for the text that entities add. False (out then
    // partly written) when the budget runs out or entities nest too deeply. Throws std::bad_alloc.
    bool Append(const xmlDoc* doc, std::string_view value, std::string& out);

private:
    bool AppendText(const xmlDoc* doc, std::string_view text, std::string& out, int depth);
    // The entity's replacement text with its own references resolved; null on failure.
    const std::string* Resolved(const xmlDoc* doc, const xmlEntity* entity, int depth);

    XmlEntityBudget& m_budget;
    std::unordered_map<const xmlEntity*, std::string> m_resolved;
};
} // namespace ZANRET
