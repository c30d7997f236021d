// Entity references cost what their expansion makes. A catalogue that references entities in its own
// text, however densely, reads exactly as its twin with every reference written out, up to the text
// that the document may add; entities that nest references to nothing are refused after a bounded
// number of steps. The steps are counted, not timed.

#include "repository/xml/XmlEntityText.h"
#include "repository/xml/XmlParseGuard.h"

#include "CatalogueFixture.h"
#include "EntityCatalogue.h"

#include <libxml/parser.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace ZANRET;

namespace
{
constexpr int kReferences = 2000;
constexpr std::size_t kCommentBytes = 3000000;

// The references a budget for a document of this size pays for up to the one it refuses.
std::size_t StepsToRefusal(std::size_t documentSize)
{
    XmlEntityBudget budget(documentSize);
    while (budget.SpendReference(1))
    {
    }
    return budget.References();
}

// The test catalogue with its first character copied this many times, under ids of their own, before
// it.
std::string LargeCatalogue(int copies)
{
    std::string catalogue = TestCatalogue::Full();
    const std::size_t begin = catalogue.find("  <character id=\"anna\"");
    const std::size_t end = catalogue.find("</character>", begin) + std::string("</character>\n").size();
    const std::string anna = catalogue.substr(begin, end - begin);
    std::string copied;
    for (int i = 0; i < copies; ++i)
        copied += std::regex_replace(anna, std::regex("id=\"anna\""), "id=\"anna" + std::to_string(i) + "\"");
    return catalogue.insert(begin, copied);
}

// How a catalogue is written with references: the entities it declares, what becomes of each attribute
// value, and the text put after every tag of the root.
struct Shape
{
    const char* name;
    std::string entities;
    std::function<std::string(const std::string&)> value;
    std::string text;
    std::string textWrittenOut;
};

std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The catalogue in the shape, or written out: every value and text as it would read.
std::string Written(const std::string& catalogue, const Shape& shape, bool writtenOut)
{
    const std::size_t body = catalogue.find("<zanret");
    const std::size_t rootEnd = catalogue.rfind("</zanret>");
    std::string out = catalogue.substr(0, body) + "<!DOCTYPE zanret [" + shape.entities + "]>\n";
    const std::regex value("=\"([^\"]*)\"");
    std::string rest = catalogue.substr(body, rootEnd - body);
    if (!writtenOut && shape.value)
    {
        std::string changed;
        std::sregex_iterator it(rest.begin(), rest.end(), value);
        std::size_t done = 0;
        for (; it != std::sregex_iterator(); ++it)
        {
            changed += rest.substr(done, static_cast<std::size_t>(it->position(1)) - done);
            changed += shape.value((*it)[1]);
            done = static_cast<std::size_t>(it->position(1) + it->length(1));
        }
        rest = changed + rest.substr(done);
    }
    if (!shape.text.empty())
        rest = Replace(rest, ">", ">" + (writtenOut ? shape.textWrittenOut : shape.text));
    return out + rest + catalogue.substr(rootEnd);
}

class EntityReferences : public CatalogueFixture
{
protected:
    // Everything the store holds after a read, with the messages of the read.
    std::wstring Read(const std::string& catalogue, bool& read)
    {
        read = Parse(catalogue);
        std::wstring text;
        for (const DebugRecord& message : log.Messages())
            text += std::to_wstring(message.type) + L" " + message.text + L"\n";
        for (std::int32_t c = 0; c < Data2::GetCharacterCount(); ++c)
        {
            const CharacterData* character = Data2::GetCharacter(c);
            text += Describe(character);
            for (int list = CharacterData::SKINS; list <= CharacterData::ASSETS; ++list)
            {
                const auto which = static_cast<CharacterData::CONTAINER>(list);
                const wchar_t* name = character->GetContainerName(which);
                text += L"[" + std::wstring(name ? name : L"") + L":";
                for (std::int32_t i = 0; i < character->GetCount(which); ++i)
                    text += Describe(character->GetContainerElement(which, i));
                text += L"]";
            }
            for (const wchar_t* pose : {L"stand", L"sit"})
            {
                if (const AssetMatrixElement* entry = character->FindAssetMatrixElement(pose, L"bag"))
                    text += L"<" + std::to_wstring(entry->xpos) + L"," + std::to_wstring(entry->zrot) + L">";
            }
            text += L"\n";
        }
        for (std::int32_t g = 0; g < Data2::GetGlobalAssetCount(); ++g)
            text += Describe(Data2::GetGlobalAsset(g));
        return text;
    }

    std::vector<std::wstring> fields;

private:
    std::wstring Describe(const DataContainer* element) const
    {
        std::wstring text = L"{" + std::to_wstring(Data2::GetUnique(const_cast<DataContainer*>(element))) +
                            L" " + std::to_wstring(element->GetDataCount()) + L":";
        bool found = false;
        for (const std::wstring& field : fields)
        {
            if (element->CheckDatafield(field.c_str()))
                text += field + L"=" + element->GetData(field.c_str(), &found) + L";";
        }
        for (std::int32_t i = 0; i < element->GetChildCount(); ++i)
            text += Describe(element->GetChild(i));
        return text + L"}";
    }
};

// Every attribute name of the catalogue, and the fields that the reader adds.
std::vector<std::wstring> FieldNames(const std::string& catalogue)
{
    std::set<std::wstring> names = {L"available", L"folder"};
    const std::regex attribute(R"(\s([A-Za-z_][A-Za-z0-9_]*)=")");
    for (auto it = std::sregex_iterator(catalogue.begin(), catalogue.end(), attribute);
         it != std::sregex_iterator(); ++it)
    {
        const std::string name = (*it)[1];
        names.insert(std::wstring(name.begin(), name.end()));
    }
    return {names.begin(), names.end()};
}

struct DocumentRelease
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Document = std::unique_ptr<xmlDoc, DocumentRelease>;

// A document that declares the entities of the catalogue's type declaration and references none.
Document Declarations(const std::string& catalogue)
{
    const std::string doctype = catalogue.substr(0, catalogue.find("]>") + 2) + "<zanret/>";
    return Document(xmlReadMemory(doctype.data(), static_cast<int>(doctype.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

std::string References(int levels, int count)
{
    std::string value = "C";
    for (int i = 0; i < count; ++i)
        value += "&e" + std::to_string(levels) + ";";
    return value;
}

// Parses the catalogue as the document does, with the guard and a budget of its size: whether the
// load was stopped as malformed, and the references paid for.
bool GuardRefuses(const std::string& catalogue, std::size_t& references)
{
    xmlSAXHandler handler;
    xmlSAXVersion(&handler, 2);
    XmlEntityBudget budget(catalogue.size());
    XmlLoadStop stop;
    XmlParseGuard guard(handler, budget, stop);
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr);
    if (!context)
        return false;
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    for (std::size_t at = 0; !stop.Stopped() && at < catalogue.size(); at += 65536)
        guard.Feed(context, catalogue.data() + at, std::min<std::size_t>(65536, catalogue.size() - at),
                   false);
    guard.Feed(context, nullptr, 0, true);
    xmlFreeDoc(context->myDoc);
    xmlFreeParserCtxt(context);
    references = budget.References();
    return stop.Outcome() == XmlOutcome::Malformed;
}
} // namespace

TEST_F(EntityReferences, DenseReferencesReadAsTheirTwinWrittenOut)
{
    const std::string catalogue = LargeCatalogue(600);
    fields = FieldNames(catalogue);
    const auto each = [](const char* from, const std::string& to)
    {
        return [from, to](const std::string& value)
        {
            std::string out;
            for (const char c : value)
                out += std::string(from).find(c) != std::string::npos ? to + c + ";" : std::string(1, c);
            return out;
        };
    };
    const std::string empties = "<!ENTITY e ''><!ENTITY e1 '&e;&e;'><!ENTITY e2 '&e1;&e1;&e;'>";
    const std::vector<Shape> shapes = {
        {"one-character entities in the values", "<!ENTITY _. '.'><!ENTITY _0 '0'><!ENTITY _a 'a'>",
         each(".0a", "&_"), "", ""},
        {"an empty entity before every value", "<!ENTITY e ''>",
         [](const std::string& value) { return "&e;" + value; }, "", ""},
        {"nested entities in the values", empties + "<!ENTITY n '&e2;n'><!ENTITY png '&e1;.p&n;g'>",
         [](const std::string& value) { return "&e2;" + Replace(value, ".png", "&png;"); }, "", ""},
        {"entities in the text, nested", empties + "<!ENTITY t '&e2;x&#10;&e1;'>", nullptr, "&t;&t;&t;",
         "x\nx\nx\n"},
    };
    bool read = false;
    const std::wstring expected = Read(Written(catalogue, shapes[0], true), read);
    ASSERT_TRUE(read);
    ASSERT_EQ(Data2::GetCharacterCount(), 602);
    for (const Shape& shape : shapes)
    {
        const std::string withReferences = Written(catalogue, shape, false);
        const std::string writtenOut = Written(catalogue, shape, true);
        // Past the free mebibyte, and denser than one reference in every fifty bytes.
        const auto references = std::count(withReferences.begin(), withReferences.end(), '&');
        EXPECT_GT(withReferences.size(), std::size_t{1} << 20) << shape.name;
        EXPECT_GT(static_cast<std::size_t>(references) * 50, withReferences.size()) << shape.name;
        EXPECT_EQ(Read(withReferences, read), expected) << shape.name;
        EXPECT_TRUE(read) << shape.name;
        EXPECT_EQ(Read(writtenOut, read), expected) << shape.name;
    }
}

TEST_F(EntityReferences, TextThatEntitiesAddIsBoundedByTheDocument)
{
    // One attribute of references to a large entity, adding as much text as a document of its size
    // may, and one reference more.
    const std::string big(100000, 'x');
    const auto catalogue = [&big](int references, bool writtenOut)
    {
        std::string name;
        for (int i = 0; i < references; ++i)
            name += writtenOut ? big : "&big;";
        return "<!DOCTYPE zanret [<!ENTITY big '" + big +
               "'>]><zanret><character id=\"a\" folder=\"anna\" name=\"" + name + "\"/></zanret>";
    };
    int most = 1;
    while (std::size_t(most + 1) * big.size() <=
           (std::size_t{1} << 20) + 10 * catalogue(most + 1, false).size())
        ++most;
    ASSERT_GE(most, 20);
    fields = {L"name"};
    bool read = false;
    const std::wstring expected = Read(catalogue(most, true), read);
    ASSERT_TRUE(read);
    EXPECT_EQ(Read(catalogue(most, false), read), expected);
    EXPECT_TRUE(read);

    EXPECT_FALSE(Parse(catalogue(most + 1, false)));
    EXPECT_EQ(log.Count(DEBUG_INFO, L"ParseRepositoryXML: invalid character.xml"), 1);
    EXPECT_EQ(Data2::GetCharacterCount(), 0);
}

TEST(EntityBudget, NestedReferencesToNothingAreRefusedAfterABoundedNumberOfSteps)
{
    // Six levels of ten, seven of ten and three of a hundred: about a million references below the
    // top entity, which the parser takes in its first check of it.
    for (const auto& [levels, perLevel] : {std::pair{6, 10}, std::pair{7, 10}, std::pair{3, 100}})
    {
        const std::string catalogue =
            EntityCatalogue::Text(levels, kReferences, kCommentBytes, false, perLevel);
        std::size_t references = 0;
        EXPECT_TRUE(GuardRefuses(catalogue, references)) << levels << " of " << perLevel;
        EXPECT_EQ(references, StepsToRefusal(catalogue.size())) << levels << " of " << perLevel;
    }
    // Far fewer than a million.
    EXPECT_LT(StepsToRefusal(EntityCatalogue::Text(6, kReferences, kCommentBytes, false).size()), 200000u);

    // Fewer levels are read, paying only for the parser's one check of the top entity: the 2,000
    // references of the document's own text are paid for by its bytes.
    for (const auto& [levels, steps] : {std::pair{1, 10u}, std::pair{4, 11110u}})
    {
        std::size_t references = 0;
        EXPECT_FALSE(
            GuardRefuses(EntityCatalogue::Text(levels, kReferences, kCommentBytes, false), references))
            << levels;
        EXPECT_GE(references, steps) << levels;
        EXPECT_LE(references, 2 * steps) << levels;
    }
}

TEST(EntityBudget, ValuesResolveEachEntityOnceAndPayForTheTextTheyAdd)
{
    // Three levels of ten below one letter, referenced 2,000 times: each level is made once from the
    // one below, and each reference pays for the thousand letters it adds. References cost nothing.
    std::string catalogue = EntityCatalogue::Text(3, 0, 0, false, 10, "x");
    const Document doc = Declarations(catalogue);
    ASSERT_TRUE(doc);
    XmlEntityBudget budget(200000);
    XmlEntityText text(budget);
    std::string out;
    ASSERT_TRUE(text.Append(doc.get(), References(3, kReferences), out));
    EXPECT_EQ(out, "C" + std::string(1000 * kReferences, 'x'));
    EXPECT_EQ(budget.References(), 0u);
    const std::size_t spent = 10 + 100 + 1000 + 1000 * kReferences;
    EXPECT_TRUE(budget.SpendText((std::size_t{1} << 20) + 10 * 200000 - spent));
    EXPECT_FALSE(budget.SpendText(1));

    // References as a document tree resolves them; what each entity adds is paid where it is added:
    // shop's once, into anna, and anna's twice.
    catalogue = "<!DOCTYPE zanret [<!ENTITY shop 'https://shop.example/'>"
                "<!ENTITY anna '&shop;anna&#38;#38;x'><!ENTITY none ''>]><zanret/>";
    const Document entities = Declarations(catalogue);
    ASSERT_TRUE(entities);
    XmlEntityBudget small(0);
    XmlEntityText values(small);
    out.clear();
    ASSERT_TRUE(values.Append(entities.get(), "&anna;/&none;&#38;&undeclared;.png|&anna;", out));
    EXPECT_EQ(out, "https://shop.example/anna&x/&.png|https://shop.example/anna&x");
    const std::size_t added =
        std::string("https://shop.example/").size() + 2 * std::string("https://shop.example/anna&x").size();
    EXPECT_TRUE(small.SpendText((std::size_t{1} << 20) - added));
    EXPECT_FALSE(small.SpendText(1));
}
