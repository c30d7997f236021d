/*
 * Resolves the entity and character references in attribute text as the SAX2 parser leaves it,
 * appending UTF-8 to a string. AppendText walks the text from each '&' to the next ';'. It decodes
 * character references itself and substitutes predefined entities directly. Internal general
 * entities go through Resolved, which expands an entity's content once by recursing into
 * AppendText one level deeper, then caches the result per entity. Each substituted replacement is
 * paid for from the shared budget, so a spent budget or nesting past the depth limit makes the
 * whole append fail.
 */
#include "repository/xml/XmlEntityText.h"

#include <libxml/entities.h>

#include <cstring>

namespace ZANRET
{
namespace
{
// libxml2 itself refuses entities nested deeper than this.
constexpr int kMaxEntityDepth = 40;

// Encodes a code point as one to four bytes; for example 0xE9 is below 0x800, so it becomes 0xC0|3
// = 0xC3, then 0x80|0x29 = 0xA9.
void AppendUtf8(unsigned long cp, std::string& out)
{
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800)
        out += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    else if (cp < 0x10000)
        out += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                static_cast<char>(0x80 | (cp & 0x3F))};
    else
        out += {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
}

// A character reference between "&#" and ';'; 0 when it is not one.
unsigned long CharacterReference(std::string_view digits)
{
    // For example "x41" is hex: 4*16 + 1 = 65.
    const bool hex = !digits.empty() && digits[0] == 'x';
    unsigned long value = 0;
    for (std::size_t i = hex ? 1 : 0; i < digits.size(); ++i)
    {
        const char c = digits[i];
        unsigned long digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned long>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned long>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned long>(c - 'A' + 10);
        else
            return 0;
        // Testing the range after every digit keeps value from overflowing however many digits
        // follow.
        value = value * (hex ? 16 : 10) + digit;
        if (value > 0x10FFFF)
            return 0;
    }
    return value;
}
} // namespace

XmlEntityText::XmlEntityText(XmlEntityBudget& budget) : m_budget(budget) {}

bool XmlEntityText::Append(const xmlDoc* doc, std::string_view value, std::string& out)
{
    return AppendText(doc, value, out, 0);
}

bool XmlEntityText::AppendText(const xmlDoc* doc, std::string_view text, std::string& out, int depth)
{
    while (!text.empty())
    {
        const std::size_t amp = text.find('&');
        out.append(text.substr(0, amp));
        if (amp == std::string_view::npos)
            return true;
        text.remove_prefix(amp + 1);
        const std::size_t semicolon = text.find(';');
        // An unterminated reference ends the text, as in a document tree.
        if (semicolon == std::string_view::npos)
            return true;
        const std::string_view reference = text.substr(0, semicolon);
        text.remove_prefix(semicolon + 1);
        if (!reference.empty() && reference[0] == '#')
        {
            // A reference that decodes to 0 (empty, a bad digit, out of range, or "#0") adds
            // nothing, and character references cost nothing from the budget.
            if (const unsigned long cp = CharacterReference(reference.substr(1)))
                AppendUtf8(cp, out);
            continue;
        }
        const std::string name(reference);
        const xmlEntity* entity = xmlGetDocEntity(doc, reinterpret_cast<const xmlChar*>(name.c_str()));
        // Undeclared entities, and those with no content, add nothing.
        if (!entity || !entity->content)
            continue;
        std::string_view replacement;
        if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY)
            replacement = reinterpret_cast<const char*>(entity->content);
        // External entities are never loaded, so they contribute nothing.
        else if (entity->etype == XML_INTERNAL_GENERAL_ENTITY)
        {
            // Each level of nesting adds one to depth, which Resolved checks against
            // kMaxEntityDepth.
            const std::string* resolved = Resolved(doc, entity, depth + 1);
            if (!resolved)
                return false;
            replacement = *resolved;
        }
        // Cached text is charged again at every use, so repeated references still pay for the
        // bytes they add.
        if (!m_budget.SpendText(replacement.size()))
            return false;
        out.append(replacement);
    }
    return true;
}

const std::string* XmlEntityText::Resolved(const xmlDoc* doc, const xmlEntity* entity, int depth)
{
    // A cached entity is returned without the depth test, since its text is already fully
    // resolved.
    if (const auto known = m_resolved.find(entity); known != m_resolved.end())
        return &known->second;
    // Also what ends a loop of entities, which the parser refuses before.
    if (depth > kMaxEntityDepth)
        return nullptr;
    std::string text;
    if (!AppendText(doc, reinterpret_cast<const char*>(entity->content), text, depth))
        return nullptr;
    // Element references in an unordered_map stay valid when later insertions rehash it, so the
    // returned pointer survives further resolving.
    return &m_resolved.emplace(entity, std::move(text)).first->second;
}
} // namespace ZANRET
