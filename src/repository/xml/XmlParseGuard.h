#pragma once
// Keeps one libxml2 parse within the limits of a document (XmlLimits and XmlEntityBudget): the
// UTF-8 text goes through a StartTagScanner before the parser gets it, the parser's declarations of
// attribute defaults and its entities are checked as the parser takes them, and every entity that it
// looks up is paid from the document's budget. Whatever breaks a limit, and every fault the parser
// meets in the text, stops the load as malformed. One load runs at a time, on the calling thread.

#include "repository/xml/StartTagScanner.h"
#include "repository/xml/XmlEntityBudget.h"
#include "repository/xml/XmlLoadStop.h"

#include <libxml/parser.h>

#include <map>
#include <set>
#include <string>

namespace ZANRET
{
class XmlParseGuard
{
public:
    // Routes the handler's attribute declarations and entity look-ups through this guard while it
    // lives. The handler, the budget and the load's stop must outlive the parse.
    XmlParseGuard(xmlSAXHandler& handler, XmlEntityBudget& entities, XmlLoadStop& stop);
    ~XmlParseGuard();
    XmlParseGuard(const XmlParseGuard&) = delete;
    XmlParseGuard& operator=(const XmlParseGuard&) = delete;

    // Feeds the text to the parser after the scanner, unless the load has stopped; terminate ends
    // the document.
    void Feed(xmlParserCtxtPtr context, const char* data, std::size_t size, bool terminate);

private:
    static void AttributeDecl(void* context, const xmlChar* element, const xmlChar* attribute, int type,
                              int def, const xmlChar* defaultValue, xmlEnumerationPtr tree);
    static xmlEntityPtr GetEntity(void* context, const xmlChar* name);
    // Stops the load for the reason, and the parser with it.
    void Stop(void* context, XmlOutcome reason);

    StartTagScanner m_scanner;
    XmlEntityBudget& m_entities;
    std::map<std::string, std::uint32_t> m_defaults;
    std::set<const void*> m_checkedEntities;
    XmlLoadStop& m_stop;
};
} // namespace ZANRET
