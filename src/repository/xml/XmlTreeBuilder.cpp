/*
 * Turns libxml2's SAX2 events into an arena tree of XmlNode elements, while events from the
 * contexts libxml2 opens for entity text go to libxml2's own SAX2 tree handler. Install sets the
 * callbacks, and Attach must then bind the builder to the document's context, whose _private
 * pointer lets each static callback find it. Start and EndElement keep a stack of open elements
 * with each one's last child, so nodes link as siblings in document order. An element on the
 * record rule's path becomes a compact XmlRecord on its holder's list, and everything inside it
 * only counts toward depth.
 */
#include "repository/xml/XmlTreeBuilder.h"

#include <libxml/SAX2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ZANRET
{
namespace
{
// A document tree refuses elements nested deeper than this; so does this one.
constexpr std::size_t kMaxDepth = 256;

// libxml2's own tree builder, for content that comes from entity text.
const xmlSAXHandler& TreeHandler()
{
    // Filled by xmlSAXVersion with libxml2's default SAX2 callbacks, which build nodes in whatever
    // context calls them.
    static const xmlSAXHandler handler = []
    {
        xmlSAXHandler tree;
        xmlSAXVersion(&tree, 2);
        return tree;
    }();
    return handler;
}

// Most values hold no reference: they are copied as the parser hands them over.
bool HasReference(std::string_view value)
{
    return std::memchr(value.data(), '&', value.size()) != nullptr;
}

const char* Text(const xmlChar* text)
{
    return reinterpret_cast<const char*>(text);
}
} // namespace

XmlTreeBuilder::XmlTreeBuilder(XmlArena& arena, XmlEntityBudget& entities, const XmlRecordRule* records,
                               XmlLoadStop& stop)
    : m_arena(arena), m_rule(records), m_entityText(entities), m_stop(stop)
{
}

void XmlTreeBuilder::Install(xmlSAXHandler& handler)
{
    // Builds the static handler now, so its first use inside a callback finds it ready.
    TreeHandler();
    handler.startElementNs = &StartElement;
    handler.endElementNs = &EndElement;
    handler.characters = &Characters;
    // As in libxml2's own tree builder: the parser then spares the test for blanks it could ignore.
    handler.ignorableWhitespace = &Characters;
    handler.cdataBlock = &CDataBlock;
    handler.comment = &Comment;
    handler.processingInstruction = &ProcessingInstruction;
    // Reference is routed too, so that in the document's own context an entity reference adds
    // nothing to the tree.
    handler.reference = &Reference;
}

void XmlTreeBuilder::Attach(xmlParserCtxtPtr context)
{
    m_context = context;
    // This is how the static callbacks find the builder; m_context tells the document's context
    // apart from entity contexts that copied _private.
    context->_private = this;
    // A record needs an element above it to hold it.
    if (!m_rule || m_rule->path.size() < 2)
        return;
    // AddRecord keeps the values in an array of kMostFields entries, so a longer rule cannot be
    // served.
    if (m_rule->fields.size() > XmlRecordRule::kMostFields)
        return Fail(XmlOutcome::Malformed);
    // xmlDictLookup interns each name in the parser's dictionary and gives null when it cannot
    // allocate, which is checked below.
    const auto lookUp = [context](const char* name)
    { return xmlDictLookup(context->dict, reinterpret_cast<const xmlChar*>(name), -1); };
    try
    {
        for (const char* name : m_rule->path)
            m_pathNames.push_back(lookUp(name));
        for (const char* name : m_rule->fields)
            m_fieldNames.push_back(lookUp(name));
        // One buffer per field, so that several resolved values of one record stay alive together
        // until NewRecord copies them.
        m_resolvedFields.resize(m_fieldNames.size());
    }
    catch (const std::bad_alloc&)
    {
        return Fail(XmlOutcome::NoMemory);
    }
    // Without its names the tree could not tell records apart.
    const auto missing = [](const xmlChar* name) { return !name; };
    if (std::any_of(m_pathNames.begin(), m_pathNames.end(), missing) ||
        std::any_of(m_fieldNames.begin(), m_fieldNames.end(), missing))
        Fail(XmlOutcome::NoMemory);
}

XmlTreeBuilder* XmlTreeBuilder::DocumentBuilder(void* context)
{
    // A context for entity text carries no builder, or the one it copied from the document's context.
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    auto* builder = static_cast<XmlTreeBuilder*>(parser->_private);
    return builder && builder->m_context == parser ? builder : nullptr;
}

void XmlTreeBuilder::Fail(XmlOutcome reason)
{
    m_stop.Stop(reason);
    // The stop records the outcome for the caller; xmlStopParser keeps libxml2 from parsing on.
    xmlStopParser(m_context);
}

void XmlTreeBuilder::StartElement(void* context, const xmlChar* local, const xmlChar* prefix,
                                  const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                                  int attributeCount, int defaultedCount, const xmlChar** attributes)
{
    XmlTreeBuilder* builder = DocumentBuilder(context);
    if (!builder)
    {
        TreeHandler().startElementNs(context, local, prefix, uri, namespaceCount, namespaces, attributeCount,
                                     defaultedCount, attributes);
        return;
    }
    // A document tree leaves out the defaults that the document type declares.
    builder->Start(local, prefix, uri, namespaceCount, namespaces, attributeCount - defaultedCount,
                   attributes);
}

void XmlTreeBuilder::Start(const xmlChar* local, const xmlChar* prefix, const xmlChar* uri,
                           int namespaceCount, const xmlChar** namespaces, int attributeCount,
                           const xmlChar** attributes)
{
    if (m_stop.Stopped())
        return;
    // The depth counts open tree elements plus the levels inside a record, which are not on
    // m_open.
    if (m_open.size() + m_recordDepth > kMaxDepth)
        return Fail(XmlOutcome::Malformed);
    // Nothing inside a record is kept, but its depth counts toward the limit all the same.
    if (m_recordDepth > 0)
    {
        ++m_recordDepth;
        return;
    }
    // This is tested only while no record is open, so records never nest.
    if (IsRecordPath(local, prefix))
    {
        AddRecord(attributeCount, attributes);
        // Depth 1 marks that the record element's own end tag closes the record.
        m_recordDepth = 1;
        return;
    }
    XmlArena& arena = m_arena;
    auto* node = arena.New<XmlNode>();
    // One list holds the namespace declarations first and the attributes after them.
    auto* list = arena.New<XmlAttribute>(static_cast<std::size_t>(namespaceCount + attributeCount));
    if (!node || !list)
        return Fail(XmlOutcome::NoMemory);
    node->prefix = Text(prefix);
    node->local = Text(local);
    node->inNamespace = uri != nullptr;
    node->attributes = list;
    node->attributeCount = static_cast<std::uint32_t>(namespaceCount + attributeCount);
    for (int i = 0; i < namespaceCount; ++i)
    {
        // Prefix and URI pairs: a null prefix, the default namespace, comes back as attribute
        // xmlns, and a prefix p as xmlns:p.
        const xmlChar* declared = namespaces[2 * i];
        const char* target = namespaces[2 * i + 1] ? Text(namespaces[2 * i + 1]) : "";
        XmlAttribute& attribute = list[i];
        attribute.prefix = declared ? "xmlns" : nullptr;
        attribute.local = declared ? Text(declared) : "xmlns";
        attribute.length = static_cast<std::uint32_t>(std::strlen(target));
        attribute.value = arena.Copy(std::string_view(target, attribute.length));
        if (!attribute.value)
            return Fail(XmlOutcome::NoMemory);
    }
    for (int i = 0; i < attributeCount; ++i)
    {
        XmlAttribute& attribute = list[namespaceCount + i];
        // Five pointers per attribute: local name, prefix, URI, and the start and end of a value
        // that is not null-terminated.
        attribute.local = Text(attributes[5 * i]);
        attribute.prefix = Text(attributes[5 * i + 1]);
        attribute.value = Value(arena, attributes[5 * i + 3], attributes[5 * i + 4], attribute.length);
        // Value has already stopped the load.
        if (!attribute.value)
            return;
    }
    try
    {
        if (m_open.empty())
            m_root = node;
        else
        {
            // The parent's last child so far: the new node follows it, or becomes the parent's
            // first child when there is none.
            XmlNode*& last = m_lastChild.back();
            (last ? last->next : m_open.back()->firstChild) = node;
            last = node;
        }
        m_open.push_back(node);
        // An empty slot for the new element's own children, kept in step with m_open.
        m_lastChild.push_back(nullptr);
    }
    catch (const std::bad_alloc&)
    {
        return Fail(XmlOutcome::NoMemory);
    }
    // An element that may hold records starts a list of its own.
    if (m_open.size() + 1 == m_pathNames.size())
        m_lastRecord = nullptr;
}

bool XmlTreeBuilder::IsRecordPath(const xmlChar* local, const xmlChar* prefix) const
{
    // For path catalog, item: an unprefixed item with only catalog open matches; any other depth,
    // name or a prefix does not.
    if (m_pathNames.empty() || m_open.size() + 1 != m_pathNames.size() || prefix ||
        local != m_pathNames.back())
        return false;
    for (std::size_t i = 0; i < m_open.size(); ++i)
    {
        // Every ancestor must match the path too, unprefixed, from the document element down.
        if (m_open[i]->prefix || m_open[i]->local != Text(m_pathNames[i]))
            return false;
    }
    return true;
}

std::size_t XmlTreeBuilder::FieldOf(const xmlChar* name, std::size_t from) const
{
    // Attributes mostly stand in the order of the fields: the search starts after the last one found.
    const std::size_t count = m_fieldNames.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // The search wraps around: with three fields and from 2 it tries 2, 0, then 1.
        const std::size_t field = from + i < count ? from + i : from + i - count;
        if (name == m_fieldNames[field])
            return field;
    }
    return count;
}

void XmlTreeBuilder::AddRecord(int attributeCount, const xmlChar** attributes)
{
    const std::size_t fieldCount = m_fieldNames.size();
    std::string_view values[XmlRecordRule::kMostFields];
    std::uint32_t given = 0;
    std::size_t next = 0;
    for (int i = 0; i < attributeCount; ++i)
    {
        const xmlChar* const* attribute = attributes + 5 * i;
        // Prefixed attributes are never fields; the expected next field is tried before the full
        // search.
        const std::size_t field = attribute[1] || fieldCount == 0      ? fieldCount
                                  : attribute[0] == m_fieldNames[next] ? next
                                                                       : FieldOf(attribute[0], next);
        if (field == fieldCount)
            continue;
        // After the last field the expectation wraps to the first.
        next = field + 1 < fieldCount ? field + 1 : 0;
        std::string_view value(Text(attribute[3]), static_cast<std::size_t>(attribute[4] - attribute[3]));
        if (HasReference(value))
        {
            if (!ResolveReferences(value, m_resolvedFields[field]))
                return;
            value = m_resolvedFields[field];
        }
        values[field] = value;
        // A field left out keeps an empty view; only this bit tells it from an empty value.
        given |= 1u << field;
    }
    XmlRecord* record = NewRecord(values, given);
    if (!record)
        return;
    // The holder is the open element one level above the record; m_lastRecord was reset when it
    // opened.
    XmlNode* holder = m_open.back();
    if (m_lastRecord)
        m_lastRecord->next = record;
    else
        holder->firstRecord = record;
    m_lastRecord = record;
}

XmlRecord* XmlTreeBuilder::NewRecord(const std::string_view* values, std::uint32_t given)
{
    // One allocation for the record and its texts: a large catalogue holds very many records.
    const std::size_t fieldCount = m_fieldNames.size();
    // The block holds the record, then one end offset per field, then all texts back to back.
    std::size_t textBytes = 0;
    for (std::size_t field = 0; field < fieldCount; ++field)
        textBytes += values[field].size();
    // Offsets are 32-bit, so the texts together must fit in UINT32_MAX bytes.
    if (textBytes > UINT32_MAX)
    {
        Fail(XmlOutcome::Malformed);
        return nullptr;
    }
    auto* memory = static_cast<char*>(m_arena.Allocate(
        sizeof(XmlRecord) + fieldCount * sizeof(std::uint32_t) + textBytes, alignof(XmlRecord)));
    if (!memory)
    {
        Fail(XmlOutcome::NoMemory);
        return nullptr;
    }
    auto* record = new (memory) XmlRecord{nullptr, given, static_cast<std::uint32_t>(fieldCount)};
    auto* ends = reinterpret_cast<std::uint32_t*>(record + 1);
    char* texts = reinterpret_cast<char*>(ends + fieldCount);
    std::uint32_t end = 0;
    for (std::size_t field = 0; field < fieldCount; ++field)
    {
        // A field that was not given has no text, and memcpy may not read from its null pointer.
        if (!values[field].empty())
            std::memcpy(texts + end, values[field].data(), values[field].size());
        end += static_cast<std::uint32_t>(values[field].size());
        // Running totals: for texts ab, empty and xyz the ends are 2, 2, 5, and a field's text
        // runs from the previous end to its own.
        ends[field] = end;
    }
    return record;
}

bool XmlTreeBuilder::ResolveReferences(std::string_view value, std::string& resolved)
{
    try
    {
        resolved.clear();
        // Append works on the parser's document; when it refuses, the load stops as malformed.
        if (m_entityText.Append(m_context->myDoc, value, resolved))
            return true;
        Fail(XmlOutcome::Malformed);
    }
    catch (const std::bad_alloc&)
    {
        Fail(XmlOutcome::NoMemory);
    }
    return false;
}

const char* XmlTreeBuilder::Value(XmlArena& arena, const xmlChar* begin, const xmlChar* end,
                                  std::uint32_t& length)
{
    std::string_view value(Text(begin), static_cast<std::size_t>(end - begin));
    if (HasReference(value))
    {
        // m_scratch is reused for each value: it is needed only until the arena copy below.
        if (!ResolveReferences(value, m_scratch))
            return nullptr;
        value = m_scratch;
    }
    // The attribute's length is kept in 32 bits.
    if (value.size() > UINT32_MAX)
    {
        Fail(XmlOutcome::Malformed);
        return nullptr;
    }
    length = static_cast<std::uint32_t>(value.size());
    const char* copy = arena.Copy(value);
    if (!copy)
        Fail(XmlOutcome::NoMemory);
    return copy;
}

void XmlTreeBuilder::EndElement(void* context, const xmlChar* local, const xmlChar* prefix,
                                const xmlChar* uri)
{
    XmlTreeBuilder* builder = DocumentBuilder(context);
    if (!builder)
        return TreeHandler().endElementNs(context, local, prefix, uri);
    if (builder->m_stop.Stopped())
        return;
    if (builder->m_recordDepth > 0)
    {
        // Ends inside a record only unwind the count; the record's own end tag brings it back to
        // zero.
        --builder->m_recordDepth;
        return;
    }
    // A tree element's end pops it together with its child slot.
    builder->m_open.pop_back();
    builder->m_lastChild.pop_back();
}

void XmlTreeBuilder::Characters(void* context, const xmlChar* text, int length)
{
    // In the document's context text is dropped; only entity contexts pass it on, so the entity's
    // own tree is built whole.
    if (!DocumentBuilder(context))
        TreeHandler().characters(context, text, length);
}

void XmlTreeBuilder::CDataBlock(void* context, const xmlChar* text, int length)
{
    if (!DocumentBuilder(context))
        TreeHandler().cdataBlock(context, text, length);
}

void XmlTreeBuilder::Comment(void* context, const xmlChar* text)
{
    if (!DocumentBuilder(context))
        TreeHandler().comment(context, text);
}

void XmlTreeBuilder::ProcessingInstruction(void* context, const xmlChar* target, const xmlChar* data)
{
    if (!DocumentBuilder(context))
        TreeHandler().processingInstruction(context, target, data);
}

void XmlTreeBuilder::Reference(void* context, const xmlChar* name)
{
    if (!DocumentBuilder(context))
        TreeHandler().reference(context, name);
}
} // namespace ZANRET
