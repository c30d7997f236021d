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

XmlParseGuard::XmlParseGuard(xmlSAXHandler& handler, XmlEntityBudget& entities, XmlLoadStop& stop)
    : m_entities(entities), m_stop(stop)
{
    handler.attributeDecl = &AttributeDecl;
    handler.getEntity = &GetEntity;
    g_guard = this;
}

XmlParseGuard::~XmlParseGuard()
{
    g_guard = nullptr;
}

void XmlParseGuard::Feed(xmlParserCtxtPtr context, const char* data, std::size_t size, bool terminate)
{
    if (m_stop.Stopped())
        return;
    if (size > static_cast<std::size_t>(INT_MAX))
        return m_stop.Stop(XmlOutcome::Malformed);
    try
    {
        if (!m_scanner.Feed(data, size))
            return m_stop.Stop(XmlOutcome::Malformed);
    }
    catch (const std::bad_alloc&)
    {
        return m_stop.Stop(XmlOutcome::NoMemory);
    }
    xmlParseChunk(context, data, static_cast<int>(size), terminate ? 1 : 0);
    // The parser's own verdict. Undeclared prefixes only clear nsWellFormed; a parser that stopped for
    // anything has set disableSAX, and may have left wellFormed set.
    if (!context->wellFormed || !context->nsWellFormed || context->disableSAX ||
        (!terminate && context->instate == XML_PARSER_EOF))
        m_stop.Stop(XmlOutcome::Malformed);
}

void XmlParseGuard::Stop(void* context, XmlOutcome reason)
{
    m_stop.Stop(reason);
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
        XmlOutcome stop = XmlOutcome::Loaded;
        try
        {
            if (++guard->m_defaults[reinterpret_cast<const char*>(element)] >
                XmlLimits::kMaxAttributesPerElement)
                stop = XmlOutcome::Malformed;
        }
        catch (const std::bad_alloc&)
        {
            stop = XmlOutcome::NoMemory;
        }
        if (stop != XmlOutcome::Loaded)
        {
            if (tree)
                xmlFreeEnumeration(tree);
            guard->Stop(context, stop);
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
        guard->Stop(context, XmlOutcome::Malformed);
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
        guard->Stop(context, XmlOutcome::Malformed);
    }
    catch (const std::bad_alloc&)
    {
        guard->Stop(context, XmlOutcome::NoMemory);
    }
    return nullptr;
}
} // namespace ZANRET
