#pragma once
// Keeps one libxml2 parse within the limits of a document (XmlLimits and XmlEntityBudget): the
// UTF-8 text goes through a StartTagScanner before the parser gets it, the parser's declarations of
// attribute defaults and its entities are checked as the parser takes them, and every entity that it
// looks up is paid from the document's budget. One load runs at a time, on the calling thread.

#include "repository/xml/StartTagScanner.h"
#include "repository/xml/XmlEntityBudget.h"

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
    // lives. The handler and the budget must outlive the parse.
    XmlParseGuard(xmlSAXHandler& handler, XmlEntityBudget& entities);
    ~XmlParseGuard();
    XmlParseGuard(const XmlParseGuard&) = delete;
    XmlParseGuard& operator=(const XmlParseGuard&) = delete;

    // Feeds the text to the parser after the scanner; false when it breaks a limit, memory runs out
    // or the parser has stopped. terminate ends the document.
    bool Feed(xmlParserCtxtPtr context, const char* data, std::size_t size, bool terminate);
    // True once anything broke a limit; the document is then malformed, whatever the parser says.
    bool Refused() const { return m_refused; }
    // True once the guard's own checks ran out of memory; the parse was stopped then.
    bool LackedMemory() const { return m_lackedMemory; }

private:
    static void AttributeDecl(void* context, const xmlChar* element, const xmlChar* attribute, int type,
                              int def, const xmlChar* defaultValue, xmlEnumerationPtr tree);
    static xmlEntityPtr GetEntity(void* context, const xmlChar* name);
    // Stops the parse; a refusal makes the document malformed, else memory ran out.
    void Stop(void* context, bool refused);

    StartTagScanner m_scanner;
    XmlEntityBudget& m_entities;
    std::map<std::string, std::uint32_t> m_defaults;
    std::set<const void*> m_checkedEntities;
    bool m_refused = false;
    bool m_lackedMemory = false;
};
} // namespace ZANRET
