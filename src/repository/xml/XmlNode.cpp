/*
 * Walks and reads the compact element tree. Names compare as full names without building
 * "prefix:local", child, sibling and record steps follow plain links, and an attribute's UTF-8
 * value is converted to wide text only on lookup. Every function returns null or false for a null
 * node.
 */
#include "repository/xml/XmlNode.h"

#include "win32/text.h"

#include <cstring>
#include <string_view>

namespace ZANRET::Xml
{
namespace
{
// "prefix:local" equals the given full name, without building the full name.
bool FullNameEquals(const char* prefix, const char* local, const char* name)
{
    if (!prefix)
        return std::strcmp(local, name) == 0;
    const std::size_t prefixLength = std::strlen(prefix);
    // For prefix "p" and name "p:x", the first byte matches, name[1] is ':', and local is compared
    // with "x".
    return std::strncmp(prefix, name, prefixLength) == 0 && name[prefixLength] == ':' &&
           std::strcmp(local, name + prefixLength + 1) == 0;
}
} // namespace

bool HasName(const XmlNode* node, const char* name)
{
    return node && name && FullNameEquals(node->prefix, node->local, name);
}

const XmlNode* FirstChildElement(const XmlNode* node)
{
    return node ? node->firstChild : nullptr;
}

const XmlNode* NextSiblingElement(const XmlNode* node)
{
    return node ? node->next : nullptr;
}

bool GetAttribute(const XmlNode* node, const char* name, std::wstring& value)
{
    if (!node || !name)
        return false;
    // The first attribute whose full name matches wins, and namespace declarations are checked
    // first.
    for (std::uint32_t i = 0; i < node->attributeCount; ++i)
    {
        const XmlAttribute& attribute = node->attributes[i];
        if (FullNameEquals(attribute.prefix, attribute.local, name))
        {
            win32::Utf8ToWide(std::string_view(attribute.value, attribute.length), value);
            return true;
        }
    }
    return false;
}

const XmlRecord* FirstRecord(const XmlNode* node)
{
    return node ? node->firstRecord : nullptr;
}
} // namespace ZANRET::Xml
