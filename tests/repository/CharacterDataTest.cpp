/*
 * Exercises CharacterData's containers of cloths, poses, skins, categories and assets: adding
 * elements by container index, finding them by id, the single logged error of each index-checked
 * adder, container names, asset matrix records, sorting cloths by UTF-16 code units and dropping
 * cloths without a preview file. The helpers in the anonymous namespace add an element that
 * carries an id and read back the cloth names in container order. Tests that build elements create
 * a CleanModel first. Tests that check diagnostics create a MessageLog before the calls whose
 * messages they count, and clear it between checks.
 */
#include "repository/CharacterData.h"
#include "MessageLog.h"
#include "TempFolder.h"
#include "repository/Data2.h"
#include "repository/Utf16Order.h"

#include <clocale>
#include <gtest/gtest.h>

using namespace ZANRET;

namespace
{
// Uses the index that AddContainerElement returns to fetch the new element, so the id lands on the
// element just appended. The element is returned so that callers can set more fields or compare
// pointers later.
DataContainer* AddElement(CharacterData& character, CharacterData::CONTAINER which, const wchar_t* id)
{
    const int index = character.AddContainerElement(which);
    DataContainer* element = character.GetContainerElement(which, index);
    element->SetData(L"id", id);
    return element;
}

// Builds the cloth through AddElement, so unlike CharacterData::AddCloth it goes through
// AddContainerElement and gets that method's sub-containers.
DataContainer* AddCloth(CharacterData& character, const wchar_t* id, const wchar_t* name)
{
    DataContainer* cloth = AddElement(character, CharacterData::CLOTH, id);
    cloth->SetData(L"name", name);
    return cloth;
}

// Joins the cloth names in container order, each followed by ';', so one string compare checks a
// whole order; for example names b, a, B sorted give "B;a;b;".
std::wstring ClothNames(const CharacterData& character)
{
    std::wstring names;
    for (int i = 0; i < character.GetCount(CharacterData::CLOTH); ++i)
    {
        bool found = false;
        names += character.GetContainerElement(CharacterData::CLOTH, i)->GetData(L"name", &found);
        names += L";";
    }
    return names;
}
} // namespace

TEST(CharacterData, AddContainerElement)
{
    CharacterData character;
    EXPECT_EQ(character.AddContainerElement(CharacterData::CLOTH), 0);
    DataContainer* cloth = character.GetContainerElement(CharacterData::CLOTH, 0);
    ASSERT_NE(cloth, nullptr);
    // A cloth made by AddContainerElement carries three empty children. The cloth made by AddCloth
    // in the next test has none, and that changes which cloth calls can succeed.
    ASSERT_EQ(cloth->GetChildCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cloth->GetChild(i)->GetChildCount(), 0);
    // Indexes count per container: poses start again at 0 although a cloth exists, and a pose gets
    // no children.
    EXPECT_EQ(character.AddContainerElement(CharacterData::POSES), 0);
    EXPECT_EQ(character.AddContainerElement(CharacterData::POSES), 1);
    EXPECT_EQ(character.GetContainerElement(CharacterData::POSES, 1)->GetChildCount(), 0);

    // Container values outside 0..4 are refused without adding anything: adding returns -1,
    // counting gives 0 and element lookup gives nullptr.
    EXPECT_EQ(character.AddContainerElement(static_cast<CharacterData::CONTAINER>(5)), -1);
    EXPECT_EQ(character.AddContainerElement(static_cast<CharacterData::CONTAINER>(-1)), -1);
    EXPECT_EQ(character.GetCount(static_cast<CharacterData::CONTAINER>(5)), 0);
    EXPECT_EQ(character.GetContainerElement(static_cast<CharacterData::CONTAINER>(5), 0), nullptr);
    // Summing over the five valid containers shows that only one cloth and two poses were made: 1
    // + 2 = 3.
    int total = 0;
    for (int c = 0; c < 5; ++c)
        total += character.GetCount(static_cast<CharacterData::CONTAINER>(c));
    EXPECT_EQ(total, 3);
}

TEST(CharacterData, IndexCheckedAddersReportEachStep)
{
    CleanModel clean;
    CharacterData character;
    // These three take index 0 in their containers, and CharacterData::AddCloth then puts a bare
    // cloth at index 1.
    character.AddContainerElement(CharacterData::POSES);
    character.AddContainerElement(CharacterData::ASSETS);
    character.AddContainerElement(CharacterData::CLOTH);
    character.AddCloth(L"bare", L"Bare", L"bare", L"");
    MessageLog log;

    // Each adder reports a negative index as a failed element lookup and an index past the end as
    // out of range, with exactly one error. With one pose, index 1 is already out of range.
    EXPECT_EQ(character.AddMandatoryElement(-1), nullptr);
    EXPECT_TRUE(log.Only(DEBUG_ERROR, L"CharacterData::AddMandatoryElement: could not get pose element"));
    log.Clear();
    EXPECT_EQ(character.AddMandatoryElement(1), nullptr);
    EXPECT_TRUE(log.Only(DEBUG_ERROR, L"CharacterData::AddMandatoryElement: index out of range"));
    log.Clear();
    // Index 0 is valid, so the mandatory element goes under the pose, which now has one child.
    ASSERT_NE(character.AddMandatoryElement(0), nullptr);
    EXPECT_EQ(character.GetContainerElement(CharacterData::POSES, 0)->GetChildCount(), 1);

    EXPECT_EQ(character.AddMaterialToAsset(1), nullptr);
    EXPECT_TRUE(log.Only(DEBUG_ERROR, L"CharacterData::AddMaterialToAsset: index out of range"));
    log.Clear();
    EXPECT_EQ(character.AddMaterialToAsset(-3), nullptr);
    EXPECT_TRUE(log.Only(DEBUG_ERROR, L"CharacterData::AddMaterialToAsset: could not get asset element"));
    log.Clear();

    EXPECT_EQ(character.AddChildToClothContainer(2, CharacterData::EXCLUDE), nullptr);
    EXPECT_TRUE(log.Only(DEBUG_ERROR, L"CharacterData::AddChildToClothContainer: index out of range"));
    log.Clear();
    EXPECT_EQ(character.AddChildToClothContainer(-1, CharacterData::EXCLUDE), nullptr);
    EXPECT_TRUE(
        log.Only(DEBUG_ERROR, L"CharacterData::AddChildToClothContainer: could not get cloth element"));
    log.Clear();
    // The cloth made by AddCloth has no sub-containers.
    EXPECT_EQ(character.AddChildToClothContainer(1, CharacterData::EXCLUDE), nullptr);
    // Count, not Only: this checks for the one error and allows other messages beside it.
    EXPECT_EQ(
        log.Count(DEBUG_ERROR, L"CharacterData::AddChildToClothContainer: could not get subContainerDC"), 1);
    log.Clear();
    // The bare cloth also has no materials child, so adding a material to it fails at that step.
    EXPECT_EQ(character.AddMaterialToCloth(1), nullptr);
    EXPECT_EQ(log.Count(DEBUG_ERROR, L"CharacterData::AddMaterialToCloth: could not get materials element"),
              1);
    log.Clear();
    EXPECT_EQ(character.AddMaterialToCloth(5), nullptr);
    EXPECT_TRUE(log.Only(DEBUG_ERROR, L"CharacterData::AddMaterialToCloth: index out of range"));
    log.Clear();
    EXPECT_EQ(character.AddMaterialToCloth(-1), nullptr);
    EXPECT_TRUE(log.Only(DEBUG_ERROR, L"CharacterData::AddMaterialToCloth: could not get cloth element"));
    log.Clear();

    // Cloth 0 has its sub-containers, so a material and an exclude entry can be added while SELECT
    // stays empty.
    ASSERT_NE(character.AddMaterialToCloth(0), nullptr);
    DataContainer* exclude = character.AddChildToClothContainer(0, CharacterData::EXCLUDE);
    ASSERT_NE(exclude, nullptr);
    EXPECT_EQ(character.GetClothChildCount(0, CharacterData::MATERIAL), 1);
    EXPECT_EQ(character.GetClothChildCount(0, CharacterData::EXCLUDE), 1);
    EXPECT_EQ(character.GetClothChildCount(0, CharacterData::SELECT), 0);
    EXPECT_EQ(character.GetClothChildElement(0, CharacterData::EXCLUDE, 0), exclude);
    // A successful lookup logs nothing.
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(character.GetClothChildElement(0, CharacterData::EXCLUDE, 1), nullptr);
    EXPECT_TRUE(log.Only(DEBUG_ERROR, L"CharacterData::GetClothChildElement: index out of range"));
    log.Clear();
    // A negative child index returns nullptr silently, unlike index 1, which is past the end and
    // logs an error.
    EXPECT_EQ(character.GetClothChildElement(0, CharacterData::EXCLUDE, -1), nullptr);
    EXPECT_TRUE(log.Messages().empty());
    // clothIndex 2 is past the two cloths.
    EXPECT_EQ(character.GetClothChildElement(2, CharacterData::EXCLUDE, 0), nullptr);
    EXPECT_TRUE(log.Only(DEBUG_ERROR, L"CharacterData::GetClothChildElement: clothIndex out of range"));
    log.Clear();
    // GetClothChildCount returns -1, not 0, on each failure, so a caller can tell a failure from
    // an empty sub-container.
    EXPECT_EQ(character.GetClothChildCount(2, CharacterData::SELECT), -1);
    EXPECT_TRUE(log.Only(DEBUG_ERROR, L"CharacterData::GetClothChildCount: index out of range"));
    log.Clear();
    EXPECT_EQ(character.GetClothChildCount(-1, CharacterData::SELECT), -1);
    EXPECT_TRUE(log.Only(DEBUG_ERROR, L"CharacterData::GetClothChildCount: could not get cloth element"));
    log.Clear();
    // On the bare cloth at index 1, both the count and the element lookup fail at the
    // sub-container step.
    EXPECT_EQ(character.GetClothChildCount(1, CharacterData::SELECT), -1);
    EXPECT_EQ(log.Count(DEBUG_ERROR, L"CharacterData::GetClothChildCount: could not get subContainerDC"), 1);
    log.Clear();
    EXPECT_EQ(character.GetClothChildElement(1, CharacterData::SELECT, 0), nullptr);
    EXPECT_EQ(log.Count(DEBUG_ERROR, L"CharacterData::GetClothChildElement: could not get subContainerDC"),
              1);
}

TEST(CharacterData, LookupsTakeTheFirstExactMatch)
{
    CleanModel clean;
    CharacterData character;
    DataContainer* first = AddElement(character, CharacterData::SKINS, L"s1");
    // A duplicate id; lookups return the element added first.
    AddElement(character, CharacterData::SKINS, L"s1");
    DataContainer* upper = AddElement(character, CharacterData::SKINS, L"S2");
    // A skin without an id is passed over.
    character.AddContainerElement(CharacterData::SKINS);
    // An element whose id is the empty string, as distinct from the one above that has no id.
    DataContainer* empty = AddElement(character, CharacterData::SKINS, L"");
    // Matching is exact and case-sensitive: "S2" is found only by "S2", and a trailing space
    // misses.
    EXPECT_EQ(character.GetSkin(L"s1"), first);
    EXPECT_EQ(character.GetSkin(L"S2"), upper);
    EXPECT_EQ(character.GetSkin(L"s2"), nullptr);
    EXPECT_EQ(character.GetSkin(L"s1 "), nullptr);
    // An empty id finds the element whose id is empty; a null id finds nothing.
    EXPECT_EQ(character.GetSkin(L""), empty);
    EXPECT_EQ(character.GetSkin(nullptr), nullptr);
    // FindById with a null first argument returns nullptr.
    EXPECT_EQ(CharacterData::FindById(nullptr, L"s1"), nullptr);

    DataContainer* cloth = AddCloth(character, L"c1", L"Jeans");
    // A style is a MATERIAL child of a cloth. GetStyle finds the cloth by id and then the child by
    // id, so a wrong or null id on either side gives nullptr.
    DataContainer* style = character.AddChildToClothContainer(0, CharacterData::MATERIAL);
    style->SetData(L"id", L"blue");
    EXPECT_EQ(character.GetCloth(L"c1"), cloth);
    EXPECT_EQ(character.GetStyle(L"c1", L"blue"), style);
    EXPECT_EQ(character.GetStyle(L"c1", L"red"), nullptr);
    EXPECT_EQ(character.GetStyle(L"c2", L"blue"), nullptr);
    EXPECT_EQ(character.GetStyle(nullptr, L"blue"), nullptr);
    EXPECT_EQ(character.GetStyle(L"c1", nullptr), nullptr);

    DataContainer* pose = AddElement(character, CharacterData::POSES, L"p1");
    EXPECT_EQ(character.GetPose(L"p1"), pose);
    DataContainer* category = AddElement(character, CharacterData::CATEGORIES, L"hats");
    EXPECT_EQ(character.GetCategoryById(L"hats"), category);
    DataContainer* asset = AddElement(character, CharacterData::ASSETS, L"cap");
    EXPECT_EQ(character.GetAsset(L"cap"), asset);

    MessageLog log;
    // GetCategory follows the asset's category field. A null asset is silent, a missing field
    // warns once, and an unknown category returns nullptr without a message.
    EXPECT_EQ(character.GetCategory(nullptr), nullptr);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(character.GetCategory(asset), nullptr);
    EXPECT_EQ(log.Count(DEBUG_WARNING, L"CharacterData::GetCategory: invalid asset"), 1);
    log.Clear();
    asset->SetData(L"category", L"shoes");
    EXPECT_EQ(character.GetCategory(asset), nullptr);
    EXPECT_TRUE(log.Messages().empty());
    asset->SetData(L"category", L"hats");
    EXPECT_EQ(character.GetCategory(asset), category);
}

TEST(CharacterData, ClassifiersCompareWholeValues)
{
    CleanModel clean;
    DataContainer element;
    // A null element, or one without these fields, is never classified.
    EXPECT_FALSE(CharacterData::IsSpecificAsset(nullptr));
    EXPECT_FALSE(CharacterData::IsSpecificAsset(&element));
    element.SetData(L"type", L"specific");
    element.SetData(L"selection", L"multiple");
    element.SetData(L"required", L"true");
    EXPECT_TRUE(CharacterData::IsSpecificAsset(&element));
    EXPECT_TRUE(CharacterData::IsMultipleSelection(&element));
    EXPECT_TRUE(CharacterData::IsRequired(&element));
    // Values are compared whole and case-sensitively, so a capital letter or a trailing space
    // makes each classifier false.
    element.SetData(L"type", L"Specific");
    element.SetData(L"selection", L"multiple ");
    element.SetData(L"required", L"TRUE");
    EXPECT_FALSE(CharacterData::IsSpecificAsset(&element));
    EXPECT_FALSE(CharacterData::IsMultipleSelection(&element));
    EXPECT_FALSE(CharacterData::IsRequired(&element));
}

TEST(CharacterData, ContainerNamesAppendUnderTheirOwnValue)
{
    CharacterData character;
    character.SetContainerName(CharacterData::CLOTH, L"Outfits");
    character.SetContainerName(CharacterData::POSES, L"Poses");
    // A second name for the same container is appended to the first: "Skin" then "s" reads
    // "Skins".
    character.SetContainerName(CharacterData::SKINS, L"Skin");
    character.SetContainerName(CharacterData::SKINS, L"s");
    // The ASSETS name is not kept, and a null name leaves SKINS as it was. CATEGORIES, never
    // named, reads nullptr.
    character.SetContainerName(CharacterData::ASSETS, L"ignored");
    character.SetContainerName(CharacterData::SKINS, nullptr);
    EXPECT_STREQ(character.GetContainerName(CharacterData::CLOTH), L"Outfits");
    EXPECT_STREQ(character.GetContainerName(CharacterData::POSES), L"Poses");
    EXPECT_STREQ(character.GetContainerName(CharacterData::SKINS), L"Skins");
    EXPECT_EQ(character.GetContainerName(CharacterData::CATEGORIES), nullptr);
    EXPECT_EQ(character.GetContainerName(CharacterData::ASSETS), nullptr);
    // ClearContainerName empties only SKINS, so the next name starts fresh while CLOTH keeps its
    // own.
    character.ClearContainerName(CharacterData::SKINS);
    character.SetContainerName(CharacterData::SKINS, L"Looks");
    EXPECT_STREQ(character.GetContainerName(CharacterData::SKINS), L"Looks");
    EXPECT_STREQ(character.GetContainerName(CharacterData::CLOTH), L"Outfits");
}

TEST(CharacterData, AssetMatrixRecords)
{
    CleanModel clean;
    CharacterData character;
    MessageLog log;
    // A null source is ignored without any message.
    character.AddAssetMatrixElement(nullptr);
    EXPECT_TRUE(log.Messages().empty());

    DataContainer source;
    source.SetData(L"poseID", L"p1");
    // A source with a poseID but no assetID still logs the info message, yet no record is found
    // for p1 with an empty asset id.
    character.AddAssetMatrixElement(&source);
    EXPECT_EQ(log.Count(DEBUG_INFO, L"add asset matrix element..."), 1);
    EXPECT_EQ(character.FindAssetMatrixElement(L"p1", L""), nullptr);

    // Numbers read with a decimal point whatever the process locale says.
    const char* oldLocale = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied into a string because the next setlocale call may overwrite the buffer
    // that the pointer refers to.
    const std::string saved = oldLocale ? oldLocale : "C";
    // A locale whose decimal separator is a comma. If it is missing here, setlocale fails and
    // parsing runs in the current locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    source.SetData(L"assetID", L"hat");
    source.SetData(L"xpos", L"1.5");
    // Parsing keeps the leading number: "-2.25cm" gives -2.25, "ninety" gives 0, and the unset
    // yrot reads 0.
    source.SetData(L"ypos", L"-2.25cm");
    source.SetData(L"zpos", L"3");
    source.SetData(L"xrot", L"ninety");
    source.SetData(L"zrot", L"45.5");
    character.AddAssetMatrixElement(&source);
    // The locale is restored before the second add, so only the first record was parsed under the
    // comma locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    // A second record for the same pose and asset with xpos 9; the lookup below still returns 1.5,
    // so the first record is the one found.
    source.SetData(L"xpos", L"9");
    character.AddAssetMatrixElement(&source);

    const AssetMatrixElement* record = character.FindAssetMatrixElement(L"p1", L"hat");
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->xpos, 1.5f);
    EXPECT_FLOAT_EQ(record->ypos, -2.25f);
    EXPECT_FLOAT_EQ(record->zpos, 3.0f);
    EXPECT_FLOAT_EQ(record->xrot, 0.0f);
    EXPECT_FLOAT_EQ(record->yrot, 0.0f);
    EXPECT_FLOAT_EQ(record->zrot, 45.5f);
    // Lookup needs both ids in their own places; swapped or null ids find nothing.
    EXPECT_EQ(character.FindAssetMatrixElement(L"p2", L"hat"), nullptr);
    EXPECT_EQ(character.FindAssetMatrixElement(L"hat", L"p1"), nullptr);
    EXPECT_EQ(character.FindAssetMatrixElement(nullptr, L"hat"), nullptr);

    // The six values are given directly, with zrot last; a pair of null ids is accepted without
    // failing.
    character.AddAssetMatrixEntry(L"p2", L"hat", 1, 2, 3, 4, 5, 6);
    character.AddAssetMatrixEntry(nullptr, nullptr, 0, 0, 0, 0, 0, 0);
    record = character.FindAssetMatrixElement(L"p2", L"hat");
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->zrot, 6.0f);

    // GetFloatData gives 0 for a null field name, a missing field or a null element.
    EXPECT_FLOAT_EQ(CharacterData::GetFloatData(nullptr, &source), 0.0f);
    EXPECT_FLOAT_EQ(CharacterData::GetFloatData(L"missing", &source), 0.0f);
    EXPECT_FLOAT_EQ(CharacterData::GetFloatData(L"xpos", nullptr), 0.0f);
}

TEST(CharacterData, SortClothsByUtf16Order)
{
    CleanModel clean;
    CharacterData character;
    AddCloth(character, L"1", L"b");
    AddCloth(character, L"2", L"a");
    AddCloth(character, L"3", L"B");
    // Order is by code unit, not by alphabet: 'B' (0x42) sorts before 'a' (0x61) and 'b' (0x62).
    character.SortClothsAlphabetically();
    EXPECT_EQ(ClothNames(character), L"B;a;b;");

    CharacterData equal;
    DataContainer* first = AddCloth(equal, L"first", L"same");
    AddCloth(equal, L"z", L"Zeta");
    DataContainer* second = AddCloth(equal, L"second", L"same");
    AddCloth(equal, L"longer", L"samer");
    AddCloth(equal, L"umlaut", L"\u00e4");
    // The sort is stable: the two "same" cloths keep their insertion order. A prefix comes before
    // its longer form ("same" < "samer"), and U+00E4 follows all ASCII.
    equal.SortClothsAlphabetically();
    EXPECT_EQ(ClothNames(equal), L"Zeta;same;same;samer;\u00e4;");
    EXPECT_EQ(equal.GetContainerElement(CharacterData::CLOTH, 1), first);
    EXPECT_EQ(equal.GetContainerElement(CharacterData::CLOTH, 2), second);

    // Characters beyond U+FFFF sort as their surrogate pairs would: before U+E000..U+FFFF.
    CharacterData wide;
    // U+FF21 lies above the surrogate range and U+D7FF below it; the supplementary character's
    // lead surrogate falls between them.
    AddCloth(wide, L"1", L"\uFF21");
    AddCloth(wide, L"2", L"\U0001F600");
    AddCloth(wide, L"3", L"\uD7FF");
    wide.SortClothsAlphabetically();
    EXPECT_EQ(ClothNames(wide), L"\uD7FF;\U0001F600;\uFF21;");

    // A cloth without a name sorts as an empty name; nothing fails.
    CharacterData unnamed;
    AddCloth(unnamed, L"1", L"a");
    unnamed.AddContainerElement(CharacterData::CLOTH);
    // The missing name sorts as empty, so the unnamed cloth moves ahead of "a" and still has no
    // name field.
    unnamed.SortClothsAlphabetically();
    EXPECT_FALSE(unnamed.GetContainerElement(CharacterData::CLOTH, 0)->CheckDatafield(L"name"));
}

TEST(Utf16Order, ComparesCodeUnits)
{
    // Uppercase comes before lowercase, and a prefix before the longer string.
    EXPECT_LT(CompareUtf16(L"Zeta", L"alpha"), 0);
    EXPECT_LT(CompareUtf16(L"abc", L"abcd"), 0);
    EXPECT_GT(CompareUtf16(L"abcd", L"abc"), 0);
    EXPECT_EQ(CompareUtf16(L"", L""), 0);
    // U+10000 compares as its lead surrogate: below U+E000, above U+D7FF, and below U+10001 by the
    // trail unit.
    EXPECT_LT(CompareUtf16(L"\U00010000", L"\uE000"), 0);
    EXPECT_GT(CompareUtf16(L"\U00010000", L"\uD7FF"), 0);
    EXPECT_LT(CompareUtf16(L"\U00010000", L"\U00010001"), 0);
    // Utf16Less is the same comparison in the less-than form that sorting takes.
    EXPECT_TRUE(Utf16Less()(L"\U0001F600", L"\uFFFF"));
    EXPECT_FALSE(Utf16Less()(L"\uFFFF", L"\U0001F600"));
}

TEST(CharacterData, ValidateClothsDropsClothsWithoutPreview)
{
    CleanModel clean;
    TempFolder temp;
    // preview_c1.png is a folder, not a file, so c1 counts as having no preview; c2 and c4 have
    // files, and c3 has nothing.
    temp.MakeFolder("anna/previews/preview_c1.png");
    temp.WriteFile("anna/previews/preview_c2.png", "png");
    temp.WriteFile("anna/previews/preview_c4.png", "png");
    const std::wstring repository = temp.WidePath();
    CharacterData character;
    // Previews are looked for in the previews folder under the character's folder.
    character.SetData(L"folder", (repository + L"\\anna").c_str());
    // With no cloths, validation has nothing to drop and the count stays 0.
    character.ValidateCloths();
    EXPECT_EQ(character.GetCount(CharacterData::CLOTH), 0);

    DataContainer* directory = AddCloth(character, L"c1", L"a");
    DataContainer* present = AddCloth(character, L"c2", L"b");
    AddCloth(character, L"c3", L"c");
    // A cloth without an id, between c3 and c4, is dropped as well.
    character.AddContainerElement(CharacterData::CLOTH);
    DataContainer* last = AddCloth(character, L"c4", L"d");
    AddElement(character, CharacterData::POSES, L"p1");
    // Ids taken before validation; the removed cloths' ids must lead nowhere afterwards.
    const int directoryUnique = Data2::GetUnique(directory);
    // Child 0 is one of the sub-containers that the helper's cloth gets, so its registration must
    // end along with the cloth.
    const int materialUnique = Data2::GetUnique(directory->GetChild(0));
    const int presentUnique = Data2::GetUnique(present);
    character.ValidateCloths();
    // The kept cloths remain the same objects in their original order, and poses are untouched.
    ASSERT_EQ(character.GetCount(CharacterData::CLOTH), 2);
    EXPECT_EQ(character.GetContainerElement(CharacterData::CLOTH, 0), present);
    EXPECT_EQ(character.GetContainerElement(CharacterData::CLOTH, 1), last);
    EXPECT_EQ(character.GetCount(CharacterData::POSES), 1);
    // Dropped cloths and their children no longer resolve by unique, while the kept cloth keeps
    // both its unique and its id.
    EXPECT_EQ(Data2::GetIdOfUnique(directoryUnique), nullptr);
    EXPECT_EQ(Data2::GetIdOfUnique(materialUnique), nullptr);
    EXPECT_STREQ(Data2::GetIdOfUnique(presentUnique), L"c2");
    EXPECT_EQ(Data2::GetUnique(present), presentUnique);

    // A character without a folder keeps none of its cloths, and nothing fails.
    CharacterData homeless;
    AddCloth(homeless, L"c2", L"b");
    homeless.ValidateCloths();
    EXPECT_EQ(homeless.GetCount(CharacterData::CLOTH), 0);

    // A preview is looked for only in the character's previews folder: an id that leads out of it
    // names none, even where the disk holds the file, beside the repository or inside it. One whose
    // path climbs and comes back down inside the folder is there.
    TempFolder outside;
    // A real preview file outside the repository, for a climbing id to reach.
    outside.WriteFile("preview_p.png", "png");
    // preview_up exists, so an id that starts "up\.." climbs from a real folder back into
    // previews.
    temp.MakeFolder("anna/previews/preview_up");
    // c5.png lies in anna, beside previews, so the id "x\..\..\c5" reaches it only by leaving
    // previews.
    temp.WriteFile("anna/c5.png", "png");
    std::wstring climbing = L"up";
    // Forty ".." steps climb past the root before the outside folder's full path is appended.
    for (int i = 0; i < 40; ++i)
        climbing += L"\\..";
    CharacterData climber;
    climber.SetData(L"folder", (repository + L"\\anna").c_str());
    AddCloth(climber, (climbing + (outside.Path() / "preview_p").wstring()).c_str(), L"a");
    // Climbs one step inside previews and comes back, naming preview_c2, which exists.
    AddCloth(climber, L"up\\..\\preview_c2", L"b");
    AddCloth(climber, L"c4", L"c");
    AddCloth(climber, L"x\\..\\..\\c5", L"d");
    climber.ValidateCloths();
    // Only the climb that stays inside previews and the plain c4 survive, in that order.
    ASSERT_EQ(climber.GetCount(CharacterData::CLOTH), 2);
    bool found = false;
    EXPECT_STREQ(climber.GetContainerElement(CharacterData::CLOTH, 0)->GetData(L"id", &found),
                 L"up\\..\\preview_c2");
    EXPECT_STREQ(climber.GetContainerElement(CharacterData::CLOTH, 1)->GetData(L"id", &found), L"c4");
}
