// References to entities cost a bounded number of steps, in proportion to the document, whoever takes
// them: libxml2 while it checks an entity, or the tree builder while it resolves an attribute. The
// steps are counted, not timed.

#include "repository/xml/XmlEntityText.h"
#include "repository/xml/XmlParseGuard.h"

#include "EntityCatalogue.h"

#include <libxml/parser.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ZANRET;

namespace
{
constexpr int kReferences = 2000;
constexpr std::size_t kCommentBytes = 3000000;

// The references a budget for a document of this size counts up to the one it refuses.
std::size_t StepsToRefusal(std::size_t documentSize)
{
    XmlEntityBudget budget(documentSize);
    while (budget.SpendReference())
    {
    }
    return budget.References();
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
} // namespace

TEST(EntityBudget, ReferencesThatAddNothingStillCostSteps)
{
    const std::string catalogue = EntityCatalogue::Text(6, kReferences, kCommentBytes, false);
    const std::size_t steps = StepsToRefusal(catalogue.size());
    // Far fewer than the ten million that the references would expand to.
    EXPECT_LT(steps, 200000u);
    EXPECT_GT(steps, 4096u);

    const Document doc = Declarations(catalogue);
    ASSERT_TRUE(doc);
    for (const int levels : {3, 4, 6})
    {
        XmlEntityBudget budget(catalogue.size());
        std::string out;
        EXPECT_FALSE(XmlEntityText::Append(doc.get(), References(levels, kReferences), out, budget))
            << levels;
        EXPECT_EQ(budget.References(), steps) << levels;
    }

    // One level deep, all of it is read, one step a reference.
    XmlEntityBudget budget(catalogue.size());
    std::string out;
    EXPECT_TRUE(XmlEntityText::Append(doc.get(), References(1, kReferences), out, budget));
    EXPECT_EQ(out, "C");
    EXPECT_EQ(budget.References(), 11u * kReferences);
}

TEST(EntityBudget, EntitiesUsedInEarnestResolveAsTheyAre)
{
    const std::string catalogue = "<!DOCTYPE zanret [<!ENTITY shop 'https://shop.example/'>"
                                  "<!ENTITY anna '&shop;anna&#38;#38;x'><!ENTITY none ''>]><zanret/>";
    const Document doc = Declarations(catalogue);
    ASSERT_TRUE(doc);
    XmlEntityBudget budget(catalogue.size());
    std::string out;
    // Character references in the value itself are the document's own bytes and cost no step.
    ASSERT_TRUE(XmlEntityText::Append(doc.get(), "&anna;/&none;&#38;&undeclared;.png", out, budget));
    EXPECT_EQ(out, "https://shop.example/anna&x/&.png");
    EXPECT_EQ(budget.References(), 5u);
}

// The parser's own check of an entity, the first time it is referenced, expands it whole: each look-up
// it makes is paid from the same budget, and the parse is refused once that runs out.
TEST(EntityBudget, TheParsersOwnLookUpsArePaidFromTheBudget)
{
    for (const int levels : {1, 6, 7})
    {
        const std::string catalogue = EntityCatalogue::Text(levels, kReferences, kCommentBytes, false);
        xmlSAXHandler handler;
        xmlSAXVersion(&handler, 2);
        XmlEntityBudget budget(catalogue.size());
        XmlParseGuard guard(handler, budget);
        xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr);
        ASSERT_NE(context, nullptr);
        xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        bool parsing = true;
        for (std::size_t at = 0; parsing && at < catalogue.size(); at += 65536)
            parsing = guard.Feed(context, catalogue.data() + at,
                                 std::min<std::size_t>(65536, catalogue.size() - at), false);
        if (parsing)
            guard.Feed(context, nullptr, 0, true);
        if (levels == 1)
        {
            EXPECT_FALSE(guard.Refused());
            EXPECT_TRUE(context->wellFormed);
            // A look-up for each reference, and the few of checking e1 and e0 once.
            EXPECT_GE(budget.References(), std::size_t{kReferences});
            EXPECT_LE(budget.References(), kReferences + 20u);
        }
        else
        {
            EXPECT_TRUE(guard.Refused()) << levels;
            EXPECT_EQ(budget.References(), StepsToRefusal(catalogue.size())) << levels;
        }
        xmlFreeDoc(context->myDoc);
        xmlFreeParserCtxt(context);
    }
}
