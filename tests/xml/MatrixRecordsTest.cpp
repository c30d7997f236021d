// The asset-matrix sections of generated catalogues, read as records, against the same elements
// taken one by one from a tree of every element: every answer of each character's matrix and every
// message, in order, must agree.

#include "CatalogueFixture.h"

#include "repository/AssetMatrixFields.h"
#include "repository/Debug.h"
#include "repository/xml/XmlAttributeFields.h"
#include "repository/xml/XmlDocument.h"

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace ZANRET;

namespace
{
// Plain, non-ASCII, empty and long ids, and ids written with references, some of which resolve to
// plain ones.
std::string IdText(int n)
{
    // The id takes one of eight forms by n % 8. Case 4 writes the doctype's entity: n = 12 gives
    // "&id;8", which resolves to "pose8", the id that n = 8 writes plainly, so two spellings name
    // one pose.
    const std::string number = std::to_string(n);
    switch (n % 8)
    {
    case 0:
        return "pose" + number;
    case 1:
        return "asset" + number;
    case 2:
        return "\xC3\xA9t\xC3\xA9" + number;
    case 3:
        return "a&amp;b" + number;
    case 4:
        return "&id;" + std::to_string(n - 4);
    case 5:
        return "&#x41;sset" + number;
    case 6:
        // Only n = 6 gives the empty id; 14, 22 and so on give long ones.
        return n == 6 ? "" : "asset_with_a_long_name_" + number;
    default:
        return "x&#38;" + number;
    }
}

std::string NumberText(std::mt19937& random)
{
    static const char* const numbers[] = {"0",      "1",      "12",         "1.5", "-2.25",
                                          "3e1",    " 7",     "x",          "",    "123456789",
                                          "&half;", "&#49;2", "1234567890", "+4",  ".5"};
    // Plain numbers, blanks, signs, exponents, non-numbers, the empty text, a character reference
    // and the doctype's entity "half" are all drawn, so both paths must agree on every way a field
    // can be written.
    return numbers[random() % std::size(numbers)];
}

// A matrix element: each field mostly given, sometimes in another order, among other attributes.
std::string Matrix(std::mt19937& random, const std::string& pose, const std::string& asset)
{
    std::vector<std::string> attributes;
    for (int field = 0; field < AssetMatrixFields::FIELD_COUNT; ++field)
    {
        // Fields 0 and 1 are left out when the draw is 95 or more, later fields when it is 85 or
        // more: about one time in twenty and one in seven.
        if (random() % 100 >= (field < 2 ? 95u : 85u))
            continue;
        // Field 0 takes the pose id, field 1 the asset id, and every later field a number text.
        const std::string value = field == 0 ? pose : field == 1 ? asset : NumberText(random);
        attributes.push_back(std::string(AssetMatrixFields::kNames[field]) + "=\"" + value + "\"");
    }
    if (random() % 6 == 0)
        attributes.push_back("other=\"o\"");
    // A prefixed attribute whose local name is xpos, in a namespace of its own, which both paths
    // must treat alike.
    if (random() % 8 == 0)
        attributes.push_back("q:xpos=\"9\" xmlns:q=\"urn:q\"");
    if (random() % 5 == 0)
        std::shuffle(attributes.begin(), attributes.end(), random);
    std::string text = "<matrix";
    for (const std::string& attribute : attributes)
        text += " " + attribute;
    // One element in ten has child elements instead of closing itself.
    return text + (random() % 10 == 0 ? "><child><deeper/></child></matrix>" : "/>");
}

// A section of records in runs of one asset or with interleaved assets, over the first idCount ids.
std::string Section(std::mt19937& random, int idCount)
{
    const bool runs = random() % 2 == 0;
    // From 0 to 199 records, so a section may be empty.
    const int records = static_cast<int>(random() % 200);
    std::string text = "<AssetMatrix>";
    int asset = static_cast<int>(random() % idCount);
    for (int r = 0; r < records; ++r)
    {
        // In runs mode the asset changes on about one record in twenty, so records of one asset
        // follow each other; otherwise it is drawn anew for every record.
        if (!runs || random() % 20 == 0)
            asset = static_cast<int>(random() % idCount);
        text += Matrix(random, IdText(static_cast<int>(random() % idCount)), IdText(asset));
        // About one time in thirty, an element of another name, which TakeElements passes over at
        // its name check.
        if (random() % 30 == 0)
            text += "<other poseID=\"pose0\" assetID=\"asset1\"/>";
    }
    return text + "</AssetMatrix>";
}

std::string Catalogue(std::mt19937& random)
{
    static const int idCounts[] = {1, 3, 12, 40, 300};
    const int idCount = idCounts[random() % std::size(idCounts)];
    // Declares "half" for NumberText and "id" for IdText's case 4; without these the references in
    // the fields would not resolve.
    std::string text = "<!DOCTYPE zanret [<!ENTITY half '0.5'><!ENTITY id 'pose'>]><zanret>";
    const int characters = 1 + static_cast<int>(random() % 3);
    for (int c = 0; c < characters; ++c)
    {
        text += "<character id=\"c" + std::to_string(c) + "\" folder=\"anna\">";
        // Each character gets one to three AssetMatrix sections, so TakeElements writes "handle
        // AssetMatrix" at least once and the test's front() always has a message.
        const int sections = 1 + static_cast<int>(random() % 3);
        for (int s = 0; s < sections; ++s)
        {
            text += Section(random, idCount);
            // About one section in three is followed by a skins section, putting "handle skins"
            // between the matrix messages.
            if (random() % 3 == 0)
                text += "<skins><skin id=\"s\"/></skins>";
        }
        text += "</character>";
    }
    return text + "</zanret>";
}

// The characters' matrices and the messages when each matrix element of a tree of every element is
// taken on its own, and the ids the elements name.
struct ElementByElement
{
    std::vector<std::unique_ptr<CharacterData>> characters;
    std::vector<std::wstring> messages;
    // Seeded with an id no IdText case writes, so the lookups also ask for pairs that must be
    // absent in both.
    std::set<std::wstring> ids = {L"unknown"};
};

void TakeElements(const XmlNode* root, MessageLog& log, ElementByElement& read)
{
    // Every child of the root is taken as a character, in order, so characters[c] lines up with
    // the c-th child element.
    for (const XmlNode* node = Xml::FirstChildElement(root); node; node = Xml::NextSiblingElement(node))
    {
        auto& character = *read.characters.emplace_back(std::make_unique<CharacterData>());
        for (const XmlNode* section = Xml::FirstChildElement(node); section;
             section = Xml::NextSiblingElement(section))
        {
            // There is no continue here: the skins message is recorded, and the element then fails
            // the AssetMatrix check.
            if (Xml::HasName(section, "skins"))
                read.messages.push_back(L"handle skins");
            if (!Xml::HasName(section, "AssetMatrix"))
                continue;
            read.messages.push_back(L"handle AssetMatrix");
            for (const XmlNode* matrix = Xml::FirstChildElement(section); matrix;
                 matrix = Xml::NextSiblingElement(matrix))
            {
                if (!Xml::HasName(matrix, "matrix"))
                    continue;
                // The element's attributes as the reader copies them into an element.
                DataContainer source;
                const XmlAttributeFields fields(matrix);
                source.SetData(fields.Fields(), fields.Count());
                // The ids are taken as resolved values, so "&id;8" is collected as "pose8" and the
                // lookups ask for the resolved text.
                for (std::size_t i = 0; i < fields.Count(); ++i)
                {
                    if (fields.Fields()[i].name == L"poseID" || fields.Fields()[i].name == L"assetID")
                        read.ids.insert(std::wstring(fields.Fields()[i].value));
                }
                // Clearing before each element keeps only that element's messages; it also empties
                // the fixture's log, which is why the test copies the reader's messages first.
                log.Clear();
                character.AddAssetMatrixElement(&source);
                for (const DebugRecord& message : log.Messages())
                    read.messages.push_back(message.text);
            }
        }
    }
}

void ExpectSameAnswers(const CharacterData& records, const CharacterData& elements,
                       const std::set<std::wstring>& ids)
{
    // Every ordered pair of the ids seen is asked of both, including pairs never written together:
    // n ids give n * n lookups.
    for (const std::wstring& pose : ids)
    {
        for (const std::wstring& asset : ids)
        {
            const AssetMatrixElement* got = records.FindAssetMatrixElement(pose.c_str(), asset.c_str());
            const AssetMatrixElement* expected = elements.FindAssetMatrixElement(pose.c_str(), asset.c_str());
            // Presence must agree first; ASSERT leaves the function here, so a missing element is
            // never dereferenced.
            ASSERT_EQ(got != nullptr, expected != nullptr) << pose << " " << asset;
            if (!got)
                continue;
            EXPECT_EQ(got->poseID, expected->poseID);
            EXPECT_EQ(got->assetID, expected->assetID);
            const float gotValues[] = {got->xpos, got->ypos, got->zpos, got->xrot, got->yrot, got->zrot};
            const float values[] = {expected->xpos, expected->ypos, expected->zpos,
                                    expected->xrot, expected->yrot, expected->zrot};
            // The six values are compared exactly with ==, so both paths must turn each number
            // text into the same float.
            ASSERT_TRUE(std::equal(gotValues, gotValues + 6, values)) << pose << " " << asset;
        }
    }
}

// Parse, log and repository come from CatalogueFixture.
class MatrixRecords : public CatalogueFixture
{
};
} // namespace

TEST_F(MatrixRecords, AgreeWithTheirElementsTakenOneByOne)
{
    // A fixed seed makes the 40 catalogues the same on every run, so a failing round can be
    // repeated.
    std::mt19937 random(4711);
    for (int round = 0; round < 40; ++round)
    {
        SCOPED_TRACE(round);
        const std::string catalogue = Catalogue(random);
        ASSERT_TRUE(Parse(catalogue));
        // The reader's messages are copied before TakeElements, whose per-element Clear empties
        // this same log.
        std::vector<std::wstring> messages;
        for (const DebugRecord& message : log.Messages())
            messages.push_back(message.text);

        XmlDocument document;
        // Loaded without a record rule, so every matrix stays an element node for TakeElements.
        ASSERT_EQ(document.LoadFile((repository.WidePath() + L"zanret.xml").c_str()),
                  XmlDocument::Outcome::Loaded);
        ElementByElement elements;
        TakeElements(document.SelectRoot("zanret"), log, elements);

        // Characters are matched by position: the reader's c-th character against the c-th child
        // of the root.
        ASSERT_EQ(Data2::GetCharacterCount(), static_cast<int>(elements.characters.size()));
        for (std::size_t c = 0; c < elements.characters.size(); ++c)
            ExpectSameAnswers(*Data2::GetCharacter(static_cast<int>(c)), *elements.characters[c],
                              elements.ids);
        // The sections' messages stand together among the reader's own.
        const auto first = std::find(messages.begin(), messages.end(), elements.messages.front());
        // At least as many messages must follow the first match as are expected, or std::equal
        // below would read past the end.
        ASSERT_LE(elements.messages.size(), static_cast<std::size_t>(messages.end() - first));
        // The expected messages must stand as one unbroken run from the first match: [A, B]
        // expected fails against [A, x, B].
        EXPECT_TRUE(std::equal(elements.messages.begin(), elements.messages.end(), first));
    }
}
