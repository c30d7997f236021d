/*
 * Holds one selection shared by the whole process: the character, cloth, pose, skin and style ids
 * as text, plus a list of asset unique ids. The getters return null for an empty slot. The setters
 * copy the given text, so a null id and an empty id both clear a slot. Assets keep the order in
 * which they were added, and duplicates are allowed. DeselectCategory and GetAssetCountOfCategory
 * resolve each stored id through the given character to find its category.
 */
#include "repository/Selection2.h"

#include "repository/Debug.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ZANRET::Selection2
{
namespace
{
// An empty string in a text slot means nothing is selected there.
struct Selection
{
    std::wstring character;
    std::wstring cloth;
    std::wstring pose;
    std::wstring skin;
    std::wstring style;
    std::vector<std::int32_t> assets;
};

// A function-local static, made on first use, so every getter and setter works on the same single
// instance.
Selection& TheSelection()
{
    static Selection selection;
    return selection;
}

// Returns a pointer into the stored string. It stays valid only until that slot is set again or
// Clear runs.
const wchar_t* Slot(const std::wstring& slot)
{
    return slot.empty() ? nullptr : slot.c_str();
}

// Clearing first means a null id leaves the slot empty. An empty id also ends up empty, and the
// getters then report it as null.
void SetSlot(std::wstring& slot, const wchar_t* id)
{
    slot.clear();
    if (id)
        slot = id;
}

// The category of the character's asset (or asset material) that the unique id names. found is
// false when the id names nothing of the character's own.
const DataContainer* CategoryOf(std::int32_t unique, const CharacterData* character, bool& found)
{
    DataContainer* asset = nullptr;
    DataContainer* material = nullptr;
    found = character->GetAssetAndMaterial(unique, &asset, &material);
    // The category is looked up only for an id the character owns. For any other id the result is
    // null with found set to false.
    return found ? character->GetCategory(asset) : nullptr;
}
} // namespace

const wchar_t* GetCharacter()
{
    return Slot(TheSelection().character);
}

const wchar_t* GetCloth()
{
    return Slot(TheSelection().cloth);
}

const wchar_t* GetPose()
{
    return Slot(TheSelection().pose);
}

const wchar_t* GetSkin()
{
    return Slot(TheSelection().skin);
}

const wchar_t* GetStyle()
{
    return Slot(TheSelection().style);
}

void SetCharacter(const wchar_t* id)
{
    SetSlot(TheSelection().character, id);
}

void SetCloth(const wchar_t* id)
{
    SetSlot(TheSelection().cloth, id);
}

void SetPose(const wchar_t* id)
{
    SetSlot(TheSelection().pose, id);
}

void SetSkin(const wchar_t* id)
{
    SetSlot(TheSelection().skin, id);
}

void SetStyle(const wchar_t* id)
{
    SetSlot(TheSelection().style, id);
}

// Nothing checks for duplicates. Adding 12 twice stores two entries, and RemoveAsset(12) must then
// run twice to take both out.
void AddAsset(std::int32_t unique)
{
    TheSelection().assets.push_back(unique);
}

void RemoveAsset(std::int32_t unique)
{
    auto& assets = TheSelection().assets;
    // Only the first matching entry is erased. An id that is not stored is ignored.
    if (const auto it = std::find(assets.begin(), assets.end(), unique); it != assets.end())
        assets.erase(it);
}

bool CheckSelectedAsset(std::int32_t unique)
{
    const auto& assets = TheSelection().assets;
    return std::find(assets.begin(), assets.end(), unique) != assets.end();
}

void ClearAssets()
{
    TheSelection().assets.clear();
}

std::int32_t GetAssetCount()
{
    return static_cast<std::int32_t>(TheSelection().assets.size());
}

std::int32_t GetAsset(std::int32_t index)
{
    // An index outside 0..count-1 logs an error and yields 0 instead of reading the vector.
    if (index < 0 || index >= GetAssetCount())
    {
        Debug::AddDebugMessage(DEBUG_ERROR, L"Selection2::GetAsset: index out of range!");
        return 0;
    }
    return TheSelection().assets[static_cast<std::size_t>(index)];
}

void Clear()
{
    // Assigning a fresh Selection empties every text slot and the asset list in one step.
    TheSelection() = Selection();
}

void DeselectCategory(const DataContainer* category, const CharacterData* character)
{
    if (!category || !character)
        return;
    // Only assets of the character that have a different category reach keep. For example, with
    // [5, 7, 9], where 5 is in the category, 7 is in another and 9 is unknown to the character,
    // the result is [7].
    std::vector<std::int32_t> keep;
    for (const std::int32_t unique : TheSelection().assets)
    {
        bool found = false;
        const DataContainer* assetCategory = CategoryOf(unique, character, found);
        if (!found || assetCategory == category)
            continue;
        // An asset of the character without a category: leave the whole selection as it is.
        if (!assetCategory)
            return;
        keep.push_back(unique);
    }
    // The list is replaced only after every id has been checked, so the early return above leaves
    // it untouched.
    TheSelection().assets = std::move(keep);
}

std::int32_t GetAssetCountOfCategory(const DataContainer* category, const CharacterData* character)
{
    // A null argument gives -1, which sets it apart from a real count of zero.
    if (!category || !character)
        return -1;
    std::int32_t count = 0;
    for (const std::int32_t unique : TheSelection().assets)
    {
        bool found = false;
        // Each stored copy of a duplicated id is counted.
        if (CategoryOf(unique, character, found) == category && found)
            ++count;
    }
    return count;
}
} // namespace ZANRET::Selection2
