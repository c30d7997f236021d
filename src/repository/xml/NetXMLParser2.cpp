/*
 * Reads the repository's catalogue file into the Data2 store. ParseRepositoryXML loads and parses
 * the whole file first, with the AssetMatrix "matrix" elements kept as field records. It then
 * passes each child of the "zanret" root to ParseRepositoryElement, which sends "character" to
 * ParseCharacter and "globalAssets" to ParseGlobalAssets. A character is added only after its
 * "previews" and "skin" subfolders are found. Its attributes are copied and its ids registered
 * through CopyAllAttributes, ParseXmlElement dispatches its sections, and cloth availability,
 * validation and sorting follow. Running out of memory drops only the character or global asset
 * being read.
 */
#include "repository/xml/NetXMLParser2.h"

#include "repository/AssetMatrixFields.h"
#include "repository/Data2.h"
#include "repository/Debug.h"
#include "repository/RepositoryFiles.h"
#include "repository/RepositoryLayout.h"
#include "repository/xml/XmlAttributeFields.h"
#include "repository/xml/XmlDocument.h"
#include "win32/text.h"

#include <new>
#include <string>
#include <string_view>

namespace ZANRET
{
namespace
{
// The "matrix" elements of a character's "AssetMatrix" are many: the document keeps them as records
// of the fields an entry takes.
constexpr const char* kMatrixPath[] = {"zanret", "character", "AssetMatrix", "matrix"};
// Passed to LoadFile, so the matrix entries arrive as XmlRecord lists that HandleAssetMatrix
// walks.
constexpr XmlRecordRule kMatrixRecords{kMatrixPath, AssetMatrixFields::kNames};

// The field's text, or empty when the element lacks it (without the missing-field warnings).
std::wstring FieldOrEmpty(const DataContainer* element, const wchar_t* field)
{
    bool found = false;
    const wchar_t* value = element->CheckDatafield(field) ? element->GetData(field, &found) : nullptr;
    // Text is returned only when the field was found and its value is not null. Otherwise the
    // result is an empty string.
    return found && value ? std::wstring(value) : std::wstring();
}

// One message text serves both a failed whole-file load and a dropped character or global asset.
const wchar_t* const kNoMemory = L"ParseRepositoryXML: could not get memory";

// A character or global asset that memory ran out for is left out, as one that the store cannot
// make: if it was added to its list (which held countBefore), it is taken back out, and reading
// goes on with the next.
bool LeftOut(std::int32_t countBefore, std::int32_t (*count)(), void (*discardLast)())
{
    // A list that grew past countBefore shows the add got that far. For example, with 3 before and
    // 4 now, the last entry is discarded, bringing it back to 3. It always returns false.
    if (count() > countBefore)
        discardLast();
    Debug::AddDebugMessage(DEBUG_ERROR, kNoMemory);
    return false;
}

// Checks the node itself first, so it returns a node that already has the name. It returns null
// when no later sibling matches.
const XmlNode* NextElementNamed(const XmlNode* node, const char* name)
{
    while (node && !Xml::HasName(node, name))
        node = Xml::NextSiblingElement(node);
    return node;
}

// The child elements of a node that have exactly this name, in document order.
const XmlNode* FirstChildNamed(const XmlNode* node, const char* name)
{
    return NextElementNamed(Xml::FirstChildElement(node), name);
}

const XmlNode* NextSiblingNamed(const XmlNode* node, const char* name)
{
    // Starts from the next sibling, so the naming loops move forward and do not return the same
    // node again.
    return NextElementNamed(Xml::NextSiblingElement(node), name);
}

// Appends a new element with the node's attributes to a list; its index, or -1 when none was made.
std::int32_t AddListElement(CharacterData* character, CharacterData::CONTAINER list, const XmlNode* node)
{
    // When GetContainerElement gives no element for the new index, -1 is reported and no
    // attributes are copied.
    const std::int32_t index = character->AddContainerElement(list);
    DataContainer* element = character->GetContainerElement(list, index);
    if (!element)
        return -1;
    NetXMLParser2::CopyAllAttributes(element, node);
    return index;
}

// The sub-list of a cloth that an element below "clothing" goes to; -1 for any other name.
int ClothChildOf(const XmlNode* entry)
{
    // HandleCloth casts the result to CLOTH_CHILD. The -1 lets it skip every other element name.
    if (Xml::HasName(entry, "material"))
        return CharacterData::MATERIAL;
    if (Xml::HasName(entry, "exclude"))
        return CharacterData::EXCLUDE;
    if (Xml::HasName(entry, "select"))
        return CharacterData::SELECT;
    return -1;
}
} // namespace

bool NetXMLParser2::ParseRepositoryXML(const wchar_t* folder)
{
    // A null folder is refused before anything is logged or loaded.
    if (!folder)
    {
        Debug::AddDebugMessage(DEBUG_ERROR, L"ParseRepositoryXML: invalid argument");
        return false;
    }
    Debug::AddDebugMessage(DEBUG_INFO, L"Parse Folder:");
    Debug::AddDebugMessage(DEBUG_INFO, folder);
    // The whole document is parsed before anything is taken over. A file that cannot be read is
    // answered like a malformed one.
    XmlDocument document;
    XmlDocument::Outcome loaded;
    try
    {
        const std::wstring path = RepositoryLayout::CatalogueFile(folder);
        // A missing catalogue is reported at info level and ends the read before any loading.
        if (!RepositoryFiles::FileExists(folder, path))
        {
            Debug::AddDebugMessage(
                DEBUG_INFO, L"ParseRepositoryXML: XML file \"zanret.xml\" does not exist in this folder:");
            Debug::AddDebugMessage(DEBUG_INFO, folder);
            return false;
        }
        // The matrix rule makes LoadFile store the AssetMatrix entries as records rather than as
        // plain nodes.
        loaded = document.LoadFile(path.c_str(), &kMatrixRecords);
    }
    catch (const std::bad_alloc&)
    {
        // No memory for the catalogue's path.
        loaded = XmlDocument::Outcome::NoMemory;
    }
    if (loaded == XmlDocument::Outcome::NoMemory)
    {
        Debug::AddDebugMessage(DEBUG_ERROR, kNoMemory);
        return false;
    }
    if (loaded == XmlDocument::Outcome::Malformed)
    {
        Debug::AddDebugMessage(DEBUG_INFO, L"ParseRepositoryXML: invalid character.xml");
        return false;
    }
    // The document's root must be named "zanret". Any other root leaves the store untouched.
    const XmlNode* root = document.SelectRoot("zanret");
    if (!root)
    {
        Debug::AddDebugMessage(DEBUG_INFO, L"ParseRepositoryXML: invalid XML structure (zanret)");
        return false;
    }
    // Each character and global asset leaves out whatever it could not make.
    for (const XmlNode* child = Xml::FirstChildElement(root); child; child = Xml::NextSiblingElement(child))
        ParseRepositoryElement(child, folder);
    return true;
}

bool NetXMLParser2::ParseRepositoryElement(const XmlNode* node, const wchar_t* folder)
{
    if (!node || !folder)
        return false;
    if (Xml::HasName(node, "character"))
        return ParseCharacter(node, folder);
    if (Xml::HasName(node, "globalAssets"))
        return ParseGlobalAssets(node);
    // Any other element name gives false, and the caller ignores it.
    return false;
}

bool NetXMLParser2::ParseGlobalAssets(const XmlNode* node)
{
    if (!node)
        return false;
    // Each child goes to ParseGlobalAsset, and its result is not checked.
    for (const XmlNode* child = Xml::FirstChildElement(node); child; child = Xml::NextSiblingElement(child))
        ParseGlobalAsset(child);
    return true;
}

bool NetXMLParser2::ParseGlobalAsset(const XmlNode* node)
{
    if (!node)
        return false;
    // Children that are not "asset" are skipped without counting as a failure.
    if (!Xml::HasName(node, "asset"))
        return true;
    // The count is taken before the try block so that LeftOut can tell whether AddGlobalAsset
    // added an entry.
    const std::int32_t count = Data2::GetGlobalAssetCount();
    try
    {
        const std::int32_t index = Data2::AddGlobalAsset();
        if (index == -1)
            return false;
        DataContainer* asset = Data2::GetGlobalAsset(index);
        if (!asset)
            return false;
        CopyAllAttributes(asset, node);
        for (const XmlNode* child = Xml::FirstChildElement(node); child;
             child = Xml::NextSiblingElement(child))
        {
            // Every child element becomes a material, whatever its name. A null material is
            // skipped.
            if (DataContainer* material = Data2::AddMaterialToGlobalaAsset(asset))
                CopyAllAttributes(material, child);
        }
    }
    catch (const std::bad_alloc&)
    {
        return LeftOut(count, &Data2::GetGlobalAssetCount, &Data2::DiscardLastGlobalAsset);
    }
    return true;
}

bool NetXMLParser2::ParseCharacter(const XmlNode* node, const wchar_t* folder)
{
    if (!node || !folder || !Xml::HasName(node, "character"))
        return false;
    // This count is taken before anything is added, for the same rollback through LeftOut.
    const std::int32_t count = Data2::GetCharacterCount();
    try
    {
        std::wstring relativeFolder;
        // The "folder" attribute is required. Without it no character is added.
        if (!Xml::GetAttribute(node, "folder", relativeFolder))
        {
            Debug::AddDebugMessage(DEBUG_INFO, L"ParseCharacter: invalid XML structure (folder)");
            return false;
        }
        // Both subfolders are checked before AddCharacter, so a character missing either is never
        // added. For example, "repo" with "anna" is checked as "repo\anna\previews".
        if (!RepositoryFiles::FolderExists(folder,
                                           RepositoryLayout::CharacterPreviewsFolder(folder, relativeFolder)))
        {
            Debug::AddDebugMessage(DEBUG_INFO, L"ParseCharacter: subfolder \"previews\" does not exist");
            return false;
        }
        if (!RepositoryFiles::FolderExists(folder,
                                           RepositoryLayout::CharacterSkinFolder(folder, relativeFolder)))
        {
            Debug::AddDebugMessage(DEBUG_INFO, L"ParseCharacter: subfolder \"skin\" does not exist");
            return false;
        }
        const std::int32_t index = Data2::AddCharacter();
        if (index == -1)
        {
            Debug::AddDebugMessage(DEBUG_WARNING, L"ParseCharacter: could not get new CharacterData");
            return false;
        }
        CharacterData* character = Data2::GetCharacter(index);
        if (!character)
        {
            Debug::AddDebugMessage(DEBUG_WARNING, L"ParseXML: could not get new CharacterData (2)");
            return false;
        }
        // The character takes its unique id before any of its elements.
        CopyAllAttributes(character, node);
        // Overwrites the copied relative "folder" with the full character folder.
        // SetClothAvailability and the layout paths read this value.
        character->SetData(L"folder", RepositoryLayout::CharacterFolder(folder, relativeFolder).c_str());
        // Sections are handled in document order. A repeated section adds more elements, and its
        // caption replaces the earlier one.
        for (const XmlNode* child = Xml::FirstChildElement(node); child;
             child = Xml::NextSiblingElement(child))
            ParseXmlElement(child, character);
        // Availability is written before ValidateCloths and the alphabetical sort, so both of
        // those steps see it.
        SetClothAvailability(character, folder);
        character->ValidateCloths();
        character->SortClothsAlphabetically();
    }
    catch (const std::bad_alloc&)
    {
        return LeftOut(count, &Data2::GetCharacterCount, &Data2::DiscardLastCharacter);
    }
    return true;
}

void NetXMLParser2::CopyAllAttributes(DataContainer* element, const XmlNode* node)
{
    // A null element is ignored, which lets callers pass the result of an Add call straight in.
    if (!element)
        return;
    const XmlAttributeFields attributes(node);
    element->SetData(attributes.Fields(), attributes.Count());
    // The id is registered after the fields are set, so the element already holds its attributes.
    Data2::RegisterID(element);
}

void NetXMLParser2::SetBaseCategoryName(const XmlNode* node, CharacterData* character,
                                        CharacterData::CONTAINER list)
{
    if (!node || !character)
        return;
    // Only the skins, cloth and poses lists take a caption. Any other list is left unchanged.
    if (list != CharacterData::SKINS && list != CharacterData::CLOTH && list != CharacterData::POSES)
        return;
    std::wstring name;
    // A section without a "name" attribute keeps any caption set earlier.
    if (!Xml::GetAttribute(node, "name", name))
        return;
    // A repeated section replaces the caption rather than running two names together.
    character->ClearContainerName(list);
    character->SetContainerName(list, name.c_str());
}

void NetXMLParser2::ParseXmlElement(const XmlNode* node, CharacterData* character)
{
    if (!node || !character)
        return;
    struct Section
    {
        const char* name;
        const wchar_t* message;
        void (*handle)(const XmlNode*, CharacterData*);
    };
    // Built once. The first entry whose name matches handles the node, and unknown sections are
    // skipped without a message.
    static const Section sections[] = {
        {"skins", L"handle skins", &HandleSkins},
        {"cloth", L"handle cloth", &HandleCloth},
        {"poses", L"handle poses", &HandlePoses},
        {"categories", L"handle categories", &HandleCategories},
        {"assets", L"handle assets", &HandleAssets},
        {"AssetMatrix", L"handle AssetMatrix", &HandleAssetMatrix},
    };
    for (const Section& section : sections)
    {
        if (Xml::HasName(node, section.name))
        {
            Debug::AddDebugMessage(DEBUG_INFO, section.message);
            section.handle(node, character);
            return;
        }
    }
}

void NetXMLParser2::HandleSkins(const XmlNode* node, CharacterData* character)
{
    if (!node || !character)
        return;
    SetBaseCategoryName(node, character, CharacterData::SKINS);
    // Only "skin" children are read, and each becomes one element of the skins list.
    for (const XmlNode* skin = FirstChildNamed(node, "skin"); skin; skin = NextSiblingNamed(skin, "skin"))
        AddListElement(character, CharacterData::SKINS, skin);
}

void NetXMLParser2::HandleCloth(const XmlNode* node, CharacterData* character)
{
    if (!node || !character)
        return;
    SetBaseCategoryName(node, character, CharacterData::CLOTH);
    for (const XmlNode* clothing = FirstChildNamed(node, "clothing"); clothing;
         clothing = NextSiblingNamed(clothing, "clothing"))
    {
        const std::int32_t index = AddListElement(character, CharacterData::CLOTH, clothing);
        // When the cloth could not be made, its material, exclude and select children are skipped
        // too.
        if (index < 0)
            continue;
        for (const XmlNode* entry = Xml::FirstChildElement(clothing); entry;
             entry = Xml::NextSiblingElement(entry))
        {
            const int list = ClothChildOf(entry);
            if (list < 0)
                continue;
            const auto which = static_cast<CharacterData::CLOTH_CHILD>(list);
            // The new child goes straight to CopyAllAttributes, which ignores a null child.
            CopyAllAttributes(character->AddChildToClothContainer(index, which), entry);
        }
    }
}

void NetXMLParser2::SetClothAvailability(CharacterData* character, const wchar_t* folder)
{
    // After all sections, as only the character knows the repository folder. A cloth without a
    // folder has nothing on disk to find; one whose folder climbs out of the repository is not there.
    const std::wstring characterFolder = FieldOrEmpty(character, L"folder");
    // Every cloth gets the field, and only clothing that made it into the list is checked.
    for (std::int32_t i = 0; i < character->GetCount(CharacterData::CLOTH); ++i)
    {
        DataContainer* cloth = character->GetContainerElement(CharacterData::CLOTH, i);
        // A cloth without a "folder" field is marked not available without touching the disk. For
        // example, "repo\anna" with "coat" is checked as "repo\anna\coat".
        const bool available =
            cloth->CheckDatafield(L"folder") &&
            RepositoryFiles::FolderExists(
                folder, RepositoryLayout::ElementFolder(characterFolder, FieldOrEmpty(cloth, L"folder")));
        cloth->SetData(L"available", available ? L"available" : L"notavailable");
    }
}

void NetXMLParser2::HandlePoses(const XmlNode* node, CharacterData* character)
{
    if (!node || !character)
        return;
    SetBaseCategoryName(node, character, CharacterData::POSES);
    // Each "pose" becomes a poses element. Every child element of a pose, whatever its name,
    // becomes a mandatory element.
    for (const XmlNode* pose = FirstChildNamed(node, "pose"); pose; pose = NextSiblingNamed(pose, "pose"))
    {
        const std::int32_t index = AddListElement(character, CharacterData::POSES, pose);
        if (index < 0)
            continue;
        for (const XmlNode* entry = Xml::FirstChildElement(pose); entry;
             entry = Xml::NextSiblingElement(entry))
            CopyAllAttributes(character->AddMandatoryElement(index), entry);
    }
}

void NetXMLParser2::HandleCategories(const XmlNode* node, CharacterData* character)
{
    if (!node || !character)
        return;
    // Categories take no caption: only "category" children are read, each as one element.
    for (const XmlNode* category = FirstChildNamed(node, "category"); category;
         category = NextSiblingNamed(category, "category"))
        AddListElement(character, CharacterData::CATEGORIES, category);
}

void NetXMLParser2::HandleAssets(const XmlNode* node, CharacterData* character)
{
    if (!node || !character)
        return;
    for (const XmlNode* asset = FirstChildNamed(node, "asset"); asset;
         asset = NextSiblingNamed(asset, "asset"))
    {
        const std::int32_t index = AddListElement(character, CharacterData::ASSETS, asset);
        if (index < 0)
            continue;
        // Every child element of an asset, whatever its name, becomes one of its materials.
        for (const XmlNode* entry = Xml::FirstChildElement(asset); entry;
             entry = Xml::NextSiblingElement(entry))
            CopyAllAttributes(character->AddMaterialToAsset(index), entry);
    }
}

void NetXMLParser2::HandleAssetMatrix(const XmlNode* node, CharacterData* character)
{
    if (!node || !character)
        return;
    using namespace AssetMatrixFields;
    // Kept over the records, so that converting their ids takes no new memory.
    std::wstring pose;
    std::wstring asset;
    // The records come from the matrix rule that LoadFile was given, so node's child elements are
    // not walked here.
    for (const XmlRecord* record = Xml::FirstRecord(node); record; record = record->next)
    {
        bool given[FIELD_COUNT];
        for (int field = 0; field < FIELD_COUNT; ++field)
            given[field] = record->Given(field);
        // A record that AnnounceAndAccept rejects is skipped and adds no entry.
        if (!AnnounceAndAccept(given))
            continue;
        float values[kValueCount] = {};
        // The value fields follow XPOS in order. A value not given stays 0 rather than taking a
        // default.
        for (int i = 0; i < kValueCount; ++i)
        {
            if (given[XPOS + i])
                values[i] = Number(record->Text(XPOS + i));
        }
        // The id text of each record is converted into the reused strings before the entry is
        // added.
        win32::Utf8ToWide(record->Text(POSE_ID), pose);
        win32::Utf8ToWide(record->Text(ASSET_ID), asset);
        character->AddAssetMatrixEntry(pose.c_str(), asset.c_str(), values[0], values[1], values[2],
                                       values[3], values[4], values[5]);
    }
}
} // namespace ZANRET
