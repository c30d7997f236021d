#include "repository/xml/XmlParseGuard.h"

#include "repository/xml/XmlLimits.h"

#include <libxml/SAX2.h>
#include <libxml/entities.h>

#include <climits>
#include <cstring>
#include <new>
#include <string_view>

namespace ZANRET
{
namespace
{
// The guard of the load in progress. The parser calls the hooks also from the contexts it makes for
// entity text, which know nothing of the guard.
XmlParseGuard* g_guard = nullptr;
} // namespace

XmlParseGuard::XmlParseGuard(xmlSAXHandler& handler, XmlEntityBudget& entities) : m_entities(entities)
{
    handler.attributeDecl = &AttributeDecl;
    handler.getEntity = &GetEntity;
    g_guard = this;
}

XmlParseGuard::~XmlParseGuard()
{
    g_guard = nullptr;
}

bool XmlParseGuard::Feed(xmlParserCtxtPtr context, const char* data, std::size_t size, bool terminate)
{
    if (m_refused || m_lackedMemory || size > static_cast<std::size_t>(INT_MAX))
        return false;
    try
    {
        m_refused = !m_scanner.Feed(data, size);
    }
    catch (const std::bad_alloc&)
    {
        m_lackedMemory = true;
    }
    if (m_refused || m_lackedMemory)
        return false;
    xmlParseChunk(context, data, static_cast<int>(size), terminate ? 1 : 0);
    return !m_refused && !m_lackedMemory && context->wellFormed && context->instate != XML_PARSER_EOF;
}

void XmlParseGuard::Stop(void* context, bool refused)
{
    (refused ? m_refused : m_lackedMemory) = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

void XmlParseGuard::AttributeDecl(void* context, const xmlChar* element, const xmlChar* attribute, int type,
                                  int def, const xmlChar* defaultValue, xmlEnumerationPtr tree)
{
    XmlParseGuard* guard = g_guard;
    // Every default is added to each start tag of the element, and tested against its attributes
    // pair by pair as well.
    if (guard && defaultValue && def != XML_ATTRIBUTE_IMPLIED && def != XML_ATTRIBUTE_REQUIRED)
    {
        bool within = false;
        bool refused = true;
        try
        {
            within = ++guard->m_defaults[reinterpret_cast<const char*>(element)] <=
                     XmlLimits::kMaxAttributesPerElement;
        }
        catch (const std::bad_alloc&)
        {
            refused = false;
        }
        if (!within)
        {
            if (tree)
                xmlFreeEnumeration(tree);
            guard->Stop(context, refused);
            return;
        }
    }
    xmlSAX2AttributeDecl(context, element, attribute, type, def, defaultValue, tree);
}

xmlEntityPtr XmlParseGuard::GetEntity(void* context, const xmlChar* name)
{
    XmlParseGuard* guard = g_guard;
    // The parser looks an entity up for each reference it meets, also while it checks or reads the
    // text of another one, where a reference to an empty entity costs it a step too.
    if (guard && !guard->m_entities.SpendReference(static_cast<xmlParserCtxtPtr>(context)->depth))
    {
        guard->Stop(context, true);
        return nullptr;
    }
    xmlEntityPtr entity = xmlSAX2GetEntity(context, name);
    if (!guard || !entity || entity->etype != XML_INTERNAL_GENERAL_ENTITY || !entity->content)
        return entity;
    // The parser reads an entity's text as content of its own when the entity is first referenced.
    try
    {
        if (!guard->m_checkedEntities.insert(entity).second)
            return entity;
        const auto* text = reinterpret_cast<const char*>(entity->content);
        if (StartTagScanner::TextWithinLimit(std::string_view(text, std::strlen(text))))
            return entity;
        guard->Stop(context, true);
    }
    catch (const std::bad_alloc&)
    {
        guard->Stop(context, false);
    }
    return nullptr;
}
} // namespace ZANRET
