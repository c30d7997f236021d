/*
 * Builds and queries one character's catalogue data: five DataContainer lists, three list names
 * and an asset matrix. Add methods append elements with fixed fields, and a cloth element is made
 * together with three sub-containers reached by CLOTH_CHILD. The index-checked operations share
 * CheckedElement and CheckedClothChild, which log a message for the failing step and return null.
 * Lookups by id scan linearly and take the first match. ValidateCloths drops cloths without a
 * preview file, and SortClothsAlphabetically orders the rest by name.
 */
#include "repository/CharacterData.h"

#include "repository/AssetMatrixFields.h"
#include "repository/Debug.h"
#include "repository/Fields.h"
#include "repository/RepositoryFiles.h"
#include "repository/RepositoryLayout.h"
#include "repository/Utf16Order.h"

#include "win32/stdlib.h"

#include <initializer_list>
#include <memory>
#include <new>

namespace ZANRET
{
namespace
{

// The messages of one index-checked operation, by step.
struct StepMessages
{
    // One message per failing step. noSubContainer is used only by the cloth operations, which
    // have a third step.
    const wchar_t* indexOutOfRange;
    const wchar_t* noElement;
    const wchar_t* noSubContainer;
};

// Steps 1 and 2 shared by the index-checked operations: the element at the index of the container.
DataContainer* CheckedElement(const DataContainer& container, std::int32_t index,
                              const StepMessages& messages)
{
    // Only the upper bound is checked here. An index equal to the child count already fails with
    // the operation's own message.
    if (index >= container.GetChildCount())
    {
        Debug::AddDebugMessage(DEBUG_ERROR, messages.indexOutOfRange);
        return nullptr;
    }
    DataContainer* element = container.GetChild(index);
    if (!element)
        Debug::AddDebugMessage(DEBUG_ERROR, messages.noElement);
    return element;
}

// Step 3 for the cloth operations: the sub-container of the cloth at the index.
DataContainer* CheckedClothChild(const DataContainer& cloth, std::int32_t clothIndex, std::int32_t which,
                                 const StepMessages& messages)
{
    DataContainer* element = CheckedElement(cloth, clothIndex, messages);
    if (!element)
        return nullptr;
    // which picks a sub-container by position, in the order AddContainerElement created them.
    DataContainer* subContainer = element->GetChild(which);
    if (!subContainer)
        Debug::AddDebugMessage(DEBUG_ERROR, messages.noSubContainer);
    return subContainer;
}

DataContainer* AppendNewElement(DataContainer* parent)
{
    auto* element = new DataContainer();
    parent->AddChild(element);
    return element;
}

struct FieldValue
{
    const wchar_t* field;
    const wchar_t* value;
};

void AppendElementWithFields(DataContainer* parent, std::initializer_list<FieldValue> fields)
{
    DataContainer* element = AppendNewElement(parent);
    for (const FieldValue& field : fields)
        element->SetData(field.field, field.value);
}

const wchar_t* const kNoMemoryForElement = L"CharacterData::AddContainerElement: could not get memory";
const StepMessages kAddChildToClothContainer = {
    L"CharacterData::AddChildToClothContainer: index out of range",
    L"CharacterData::AddChildToClothContainer: could not get cloth element",
    L"CharacterData::AddChildToClothContainer: could not get subContainerDC"};
// AddMandatoryElement and AddMaterialToAsset stop at step 2, so their third message is null and
// never read.
const StepMessages kAddMandatoryElement = {L"CharacterData::AddMandatoryElement: index out of range",
                                           L"CharacterData::AddMandatoryElement: could not get pose element",
                                           nullptr};
const StepMessages kAddMaterialToAsset = {L"CharacterData::AddMaterialToAsset: index out of range",
                                          L"CharacterData::AddMaterialToAsset: could not get asset element",
                                          nullptr};
const StepMessages kAddMaterialToCloth = {
    L"CharacterData::AddMaterialToCloth: index out of range",
    L"CharacterData::AddMaterialToCloth: could not get cloth element",
    L"CharacterData::AddMaterialToCloth: could not get materials element"};
const StepMessages kGetClothChildCount = {L"CharacterData::GetClothChildCount: index out of range",
                                          L"CharacterData::GetClothChildCount: could not get cloth element",
                                          L"CharacterData::GetClothChildCount: could not get subContainerDC"};
const StepMessages kGetClothChildElement = {
    L"CharacterData::GetClothChildElement: clothIndex out of range",
    L"CharacterData::GetClothChildElement: could not get cloth element",
    L"CharacterData::GetClothChildElement: could not get subContainerDC"};
} // namespace

CharacterData::~CharacterData()
{
    // The matrix, the names and the five containers (with all their elements) go with the members.
}

// Maps a CONTAINER value to its member list. Any other value gives null, which each caller turns
// into its own failure value.
DataContainer* CharacterData::Container(std::int32_t which)
{
    switch (which)
    {
    case SKINS:
        return &skins;
    case CLOTH:
        return &cloth;
    case POSES:
        return &poses;
    case CATEGORIES:
        return &categories;
    case ASSETS:
        return &assets;
    default:
        return nullptr;
    }
}

const DataContainer* CharacterData::Container(std::int32_t which) const
{
    // The const overload reuses the mutable one, which only returns an address and changes
    // nothing.
    return const_cast<CharacterData*>(this)->Container(which);
}

std::int32_t CharacterData::AddContainerElement(CONTAINER which)
{
    DataContainer* container = Container(which);
    if (!container)
        return -1;
    // If making a sub-container throws, the unique_ptr frees the half-built cloth, so the list
    // never holds an incomplete one.
    std::unique_ptr<DataContainer> element(new (std::nothrow) DataContainer());
    if (!element)
    {
        Debug::AddDebugMessage(DEBUG_ERROR, kNoMemoryForElement);
        return -1;
    }
    if (which == CLOTH)
    {
        // MATERIAL, EXCLUDE, SELECT, before the cloth joins its list: it is added whole or not at all.
        for (int i = 0; i < 3; ++i)
            AppendNewElement(element.get());
    }
    container->AddChild(element.release());
    // The new element's position. Example: a list of two elements returns 2. An unknown container
    // or a failed allocation gives -1.
    return container->GetChildCount() - 1;
}

DataContainer* CharacterData::AddChildToClothContainer(std::int32_t clothIndex, CLOTH_CHILD which)
{
    // The new element is appended to the cloth's sub-container. An out-of-range index or a missing
    // element or sub-container logs an error and returns null.
    DataContainer* subContainer = CheckedClothChild(cloth, clothIndex, which, kAddChildToClothContainer);
    return subContainer ? AppendNewElement(subContainer) : nullptr;
}

DataContainer* CharacterData::AddMandatoryElement(std::int32_t poseIndex)
{
    DataContainer* pose = CheckedElement(poses, poseIndex, kAddMandatoryElement);
    return pose ? AppendNewElement(pose) : nullptr;
}

DataContainer* CharacterData::AddMaterialToAsset(std::int32_t assetIndex)
{
    DataContainer* asset = CheckedElement(assets, assetIndex, kAddMaterialToAsset);
    return asset ? AppendNewElement(asset) : nullptr;
}

DataContainer* CharacterData::AddMaterialToCloth(std::int32_t clothIndex)
{
    DataContainer* materials = CheckedClothChild(cloth, clothIndex, MATERIAL, kAddMaterialToCloth);
    return materials ? AppendNewElement(materials) : nullptr;
}

void CharacterData::AddAssetMatrixElement(const DataContainer* source)
{
    if (!source)
        return;
    using namespace AssetMatrixFields;
    bool given[FIELD_COUNT];
    // Field presence is recorded once and drives both the acceptance check and the reading of
    // values.
    for (int field = 0; field < FIELD_COUNT; ++field)
        given[field] = source->CheckDatafield(kWideNames[field]);
    if (!AnnounceAndAccept(given))
        return;
    // Numbers the record lacks stay 0. Example: a record with poseID, assetID and xpos only stores
    // {xpos, 0, 0, 0, 0, 0}.
    float values[kValueCount] = {};
    for (int i = 0; i < kValueCount; ++i)
    {
        if (given[XPOS + i])
            values[i] = GetFloatData(kWideNames[XPOS + i], source);
    }
    // Both ids are known to be present, because AnnounceAndAccept rejects a record that lacks
    // either.
    assetMatrix.Add(Fields::Value(source, kWideNames[POSE_ID]), Fields::Value(source, kWideNames[ASSET_ID]),
                    values);
}

void CharacterData::AddSkin(const wchar_t* id, const wchar_t* name, const wchar_t* preview,
                            const wchar_t* url)
{
    AppendElementWithFields(&skins, {{L"id", id}, {L"name", name}, {L"preview", preview}, {L"url", url}});
}

void CharacterData::AddCloth(const wchar_t* id, const wchar_t* name, const wchar_t* folder,
                             const wchar_t* url)
{
    AppendElementWithFields(&cloth, {{L"id", id}, {L"name", name}, {L"folder", folder}, {L"url", url}});
}

void CharacterData::AddPose(const wchar_t* id, const wchar_t* name, const wchar_t* folder, const wchar_t* url)
{
    AppendElementWithFields(&poses, {{L"id", id}, {L"name", name}, {L"folder", folder}, {L"url", url}});
}

void CharacterData::AddCategory(const wchar_t* id, const wchar_t* name, const wchar_t* selection,
                                const wchar_t* required)
{
    AppendElementWithFields(
        &categories, {{L"id", id}, {L"name", name}, {L"selection", selection}, {L"required", required}});
}

void CharacterData::AddAsset(const wchar_t* id, const wchar_t* name, const wchar_t* type,
                             const wchar_t* folder, const wchar_t* category, const wchar_t* url)
{
    AppendElementWithFields(&assets, {{L"id", id},
                                      {L"name", name},
                                      {L"type", type},
                                      {L"folder", folder},
                                      {L"category", category},
                                      {L"url", url}});
}

void CharacterData::AddAssetMatrixEntry(const wchar_t* poseId, const wchar_t* assetId, float xpos, float ypos,
                                        float zpos, float xrot, float yrot, float zrot)
{
    // A null id is kept as an empty one: lookups never pass an empty id by accident.
    assetMatrix.Add(poseId ? poseId : L"", assetId ? assetId : L"", {xpos, ypos, zpos, xrot, yrot, zrot});
}

std::int32_t CharacterData::GetCount(CONTAINER which) const
{
    const DataContainer* container = Container(which);
    // An unknown container counts as empty.
    return container ? container->GetChildCount() : 0;
}

DataContainer* CharacterData::GetContainerElement(CONTAINER which, std::int32_t index) const
{
    const DataContainer* container = Container(which);
    // Gives null only for an unknown container. The index itself is passed to GetChild unchecked.
    return container ? container->GetChild(index) : nullptr;
}

std::int32_t CharacterData::GetClothChildCount(std::int32_t clothIndex, CLOTH_CHILD which) const
{
    const DataContainer* subContainer = CheckedClothChild(cloth, clothIndex, which, kGetClothChildCount);
    // -1 keeps a failed lookup apart from an empty sub-container, whose count is 0.
    return subContainer ? subContainer->GetChildCount() : -1;
}

DataContainer* CharacterData::GetClothChildElement(std::int32_t clothIndex, CLOTH_CHILD which,
                                                   std::int32_t index) const
{
    const DataContainer* subContainer = CheckedClothChild(cloth, clothIndex, which, kGetClothChildElement);
    if (!subContainer)
        return nullptr;
    // Only the upper bound is checked, with a message of its own after the three shared steps.
    if (index >= subContainer->GetChildCount())
    {
        Debug::AddDebugMessage(DEBUG_ERROR, L"CharacterData::GetClothChildElement: index out of range");
        return nullptr;
    }
    return subContainer->GetChild(index);
}

DataContainer* CharacterData::FindById(const DataContainer* container, const wchar_t* id)
{
    // A null container or id finds nothing. Null children are skipped, and the first child whose
    // id matches is returned.
    if (!container || !id)
        return nullptr;
    for (std::int32_t i = 0; i < container->GetChildCount(); ++i)
    {
        DataContainer* child = container->GetChild(i);
        if (child && Fields::Same(Fields::Value(child, L"id"), id))
            return child;
    }
    return nullptr;
}

DataContainer* CharacterData::GetSkin(const wchar_t* id) const
{
    return FindById(&skins, id);
}

DataContainer* CharacterData::GetCloth(const wchar_t* id) const
{
    return FindById(&cloth, id);
}

DataContainer* CharacterData::GetPose(const wchar_t* id) const
{
    return FindById(&poses, id);
}

DataContainer* CharacterData::GetAsset(const wchar_t* id) const
{
    return FindById(&assets, id);
}

DataContainer* CharacterData::GetCategoryById(const wchar_t* id) const
{
    return FindById(&categories, id);
}

DataContainer* CharacterData::GetStyle(const wchar_t* clothId, const wchar_t* styleId) const
{
    if (!clothId || !styleId)
        return nullptr;
    // The style is looked for only in the MATERIAL sub-container of the first cloth with that id.
    const DataContainer* element = FindById(&cloth, clothId);
    if (!element)
        return nullptr;
    return FindById(element->GetChild(MATERIAL), styleId);
}

DataContainer* CharacterData::GetCategory(const DataContainer* asset) const
{
    if (!asset)
        return nullptr;
    bool found = false;
    const wchar_t* category = asset->GetData(L"category", &found);
    // A category field that is missing is logged as an invalid asset. A present field is looked up
    // among the categories even if it is empty.
    if (!found)
    {
        Debug::AddDebugMessage(DEBUG_WARNING, L"CharacterData::GetCategory: invalid asset");
        return nullptr;
    }
    return FindById(&categories, category);
}

bool CharacterData::IsSpecificAsset(const DataContainer* asset)
{
    // These three tests need the field's exact text. A null element or a missing field gives
    // false.
    return asset && Fields::Same(Fields::Value(asset, L"type"), L"specific");
}

bool CharacterData::IsMultipleSelection(const DataContainer* category)
{
    return category && Fields::Same(Fields::Value(category, L"selection"), L"multiple");
}

bool CharacterData::IsRequired(const DataContainer* category)
{
    return category && Fields::Same(Fields::Value(category, L"required"), L"true");
}

// Only skins, cloth and poses have names. For any other value the getter returns null and the
// setter and clear do nothing.
std::wstring* CharacterData::ContainerName(std::int32_t which)
{
    switch (which)
    {
    case SKINS:
        return &skinsName;
    case CLOTH:
        return &clothName;
    case POSES:
        return &posesName;
    default:
        return nullptr;
    }
}

const std::wstring* CharacterData::ContainerName(std::int32_t which) const
{
    return const_cast<CharacterData*>(this)->ContainerName(which);
}

const wchar_t* CharacterData::GetContainerName(CONTAINER which) const
{
    const std::wstring* name = ContainerName(which);
    return name ? name->c_str() : nullptr;
}

void CharacterData::SetContainerName(CONTAINER which, const wchar_t* text)
{
    std::wstring* name = ContainerName(which);
    if (name && text)
        name->append(text);
}

void CharacterData::ClearContainerName(CONTAINER which)
{
    if (std::wstring* name = ContainerName(which))
        name->clear();
}

const AssetMatrixElement* CharacterData::FindAssetMatrixElement(const wchar_t* poseId,
                                                                const wchar_t* assetId) const
{
    // Null ids are rejected before they become string views.
    if (!poseId || !assetId)
        return nullptr;
    return assetMatrix.Find(poseId, assetId);
}

float CharacterData::GetFloatData(const wchar_t* field, const DataContainer* element)
{
    if (!field || !element)
        return 0.0f;
    const wchar_t* value = Fields::Value(element, field);
    // A missing field gives 0, and so does text that _wtof cannot read as a number.
    return value ? static_cast<float>(_wtof(value)) : 0.0f;
}

void CharacterData::ValidateCloths()
{
    const std::int32_t count = cloth.GetChildCount();
    if (count == 0)
        return;
    // The reader validates only characters whose previews folder lies in the repository, so a
    // preview that stays in that folder does too; an id that leads out of it names no preview and is
    // not looked for. Without a folder field there is no previews folder and no preview.
    const wchar_t* folder = Fields::Value(this, L"folder");
    const std::wstring characterFolder = folder ? folder : L"";
    for (std::int32_t i = 0; i < count; ++i)
    {
        DataContainer* element = cloth.GetChild(i);
        const wchar_t* id = Fields::Value(element, L"id");
        // A cloth without an id is checked with an empty id.
        const std::wstring preview = RepositoryLayout::ClothPreviewFile(characterFolder, id ? id : L"");
        const std::wstring_view previews =
            folder ? RepositoryLayout::PreviewsFolderOf(characterFolder, preview) : std::wstring_view();
        // Cloths are only marked during the loop and removed together afterwards, so the indexes i
        // stay valid while the loop runs.
        if (!RepositoryFiles::FileExists(previews, preview))
            element->Invalidate();
    }
    // Deleting a cloth also drops its unique ids and those of its sub-elements from the store.
    cloth.RemoveInvalidChildren();
}

void CharacterData::SortClothsAlphabetically()
{
    const std::int32_t count = cloth.GetChildCount();
    if (count <= 1)
        return;
    auto name = [](const DataContainer* element)
    {
        const wchar_t* value = Fields::Value(element, L"name");
        return std::wstring_view(value ? value : L"");
    };
    // Passes repeat until one exchanges nothing. Equal names are never swapped, because only a
    // result above zero exchanges. A missing name sorts as empty, so it comes first.
    bool exchanged = true;
    while (exchanged)
    {
        exchanged = false;
        for (std::int32_t i = 0; i + 1 < count; ++i)
        {
            DataContainer* first = cloth.GetChild(i);
            DataContainer* second = cloth.GetChild(i + 1);
            // Example: "b", "a", "c". The first pass swaps the first two into "a", "b", "c", and
            // the second pass finds nothing to exchange and ends the sort.
            if (CompareUtf16(name(first), name(second)) > 0)
            {
                cloth.SetChild(i, second);
                cloth.SetChild(i + 1, first);
                exchanged = true;
            }
        }
    }
}
} // namespace ZANRET
