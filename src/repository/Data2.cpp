/*
 * Keeps one process-wide store of characters and global assets, held as raw pointers the store
 * owns, and hands out numeric unique ids that map back to elements. Adders append a new element
 * and return its index, and lookups go by index or by the "id" field. GetUnique registers an
 * element lazily, stamping it with the current generation so that later calls return the same id.
 * Reset deletes everything, bumps the generation and restarts the numbering, which turns every
 * earlier registration stale. ForgetElement clears a slot, so the unique id of a removed element
 * then resolves to null.
 */
#include "repository/Data2.h"

#include "repository/Debug.h"
#include "repository/Fields.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace ZANRET::Data2
{
namespace
{
// Unique ids are kFirstCounter plus a positive multiple of kUniqueStep, so 1010, 1020, 1030 and so
// on; 0 and anything at or below 1000 name nothing.
constexpr std::int32_t kFirstCounter = 1000;
constexpr std::int32_t kUniqueStep = 10;

struct Store
{
    std::vector<CharacterData*> characters;
    std::vector<DataContainer*> globalAssets;
    // The element of each unique id handed out since the last Reset, null once it is forgotten;
    // every element knows its own id (DataContainer::Registration).
    std::vector<DataContainer*> uniqueToElement;
    // Each Reset bumps this, and an element whose registration carries an older generation counts
    // as unregistered.
    std::uint32_t generation = 1;
    // The last id given out by GetUnique or NextUnique; the next id is this plus kUniqueStep.
    std::int32_t uniqueCounter = kFirstCounter;
    bool dataValid = false;

    ~Store();
};

// Elements may outlive the store at process exit (a static element, say); they must not touch it then.
bool storeDestroyed = false;

// The flag is set before the deletions below, so ForgetElement returns at once for the rest of the
// process, including for anything destroyed in these loops.
Store::~Store()
{
    storeDestroyed = true;
    // Normally Reset has emptied the store already (the plug-in's stop runs it).
    for (CharacterData* character : characters)
        delete character;
    for (DataContainer* asset : globalAssets)
        delete asset;
}

Store& TheStore()
{
    // A function-local static, built on first use; every function here reaches the store through
    // TheStore.
    static Store store;
    return store;
}

// Where a unique id's element is kept, or -1 for a number that is no unique id.
std::ptrdiff_t SlotOf(std::int32_t unique)
{
    // Example: 1030 gives (1030 - 1000) / 10 - 1 = slot 2. 1025 fails the step test and 1000 the
    // floor test. A well-formed id past the vector's end, such as one from NextUnique after the
    // last registration, also yields -1.
    if (unique <= kFirstCounter || (unique - kFirstCounter) % kUniqueStep != 0)
        return -1;
    const auto slot = static_cast<std::size_t>((unique - kFirstCounter) / kUniqueStep - 1);
    return slot < TheStore().uniqueToElement.size() ? static_cast<std::ptrdiff_t>(slot) : -1;
}

DataContainer* ElementOfUnique(std::int32_t unique)
{
    const std::ptrdiff_t slot = SlotOf(unique);
    // Null both for a number that is no unique id and for a slot that was cleared or never filled.
    return slot < 0 ? nullptr : TheStore().uniqueToElement[static_cast<std::size_t>(slot)];
}

// Appends an element the store then owns; its index.
template <typename Element>
std::int32_t Append(std::vector<Element*>& elements, std::unique_ptr<Element> element)
{
    // The pointer is pushed before release, so if push_back throws, the unique_ptr still owns the
    // element and frees it.
    elements.push_back(element.get());
    element.release();
    return static_cast<std::int32_t>(elements.size()) - 1;
}

// Taken out of the store before it is destroyed, as Reset does.
template <typename Element> void DiscardLast(std::vector<Element*>& elements)
{
    if (elements.empty())
        return;
    Element* last = elements.back();
    elements.pop_back();
    delete last;
}

// Characters and global assets are looked up alike; only the messages differ.
template <typename Element>
Element* ElementAt(const std::vector<Element*>& elements, std::int32_t index, const wchar_t* outOfRange)
{
    if (index < 0 || index >= static_cast<std::int32_t>(elements.size()))
    {
        Debug::AddDebugMessage(DEBUG_ERROR, outOfRange);
        return nullptr;
    }
    return elements[static_cast<std::size_t>(index)];
}

template <typename Element>
Element* ElementWithId(const std::vector<Element*>& elements, const wchar_t* id,
                       const wchar_t* invalidArgument)
{
    if (!id)
    {
        Debug::AddDebugMessage(DEBUG_ERROR, invalidArgument);
        return nullptr;
    }
    for (Element* element : elements)
    {
        // This is a linear scan, and the first element whose id field matches wins; no match
        // returns null without a message.
        if (Fields::Same(Fields::Value(element, L"id"), id))
            return element;
    }
    return nullptr;
}
} // namespace

std::int32_t AddCharacter()
{
    // nothrow new lets an allocation failure be reported as -1 instead of an exception.
    std::unique_ptr<CharacterData> character(new (std::nothrow) CharacterData());
    if (!character)
    {
        Debug::AddDebugMessage(DEBUG_ERROR, L"Could not get memory for CharacterData!");
        return -1;
    }
    // Unlike AddCharacterWithId, the new character gets no unique id until something calls
    // GetUnique on it.
    return Append(TheStore().characters, std::move(character));
}

std::int32_t AddCharacterWithId(const wchar_t* name, const wchar_t* id, const wchar_t* url)
{
    std::unique_ptr<CharacterData> character(new (std::nothrow) CharacterData());
    if (!character)
    {
        Debug::AddDebugMessage(DEBUG_ERROR, L"Could not get memory for CharacterData!");
        return -1;
    }
    character->SetData(L"id", id);
    character->SetData(L"name", name);
    character->SetData(L"url", url);
    // The pointer is taken before the move, since the unique_ptr is empty afterwards.
    CharacterData* added = character.get();
    const std::int32_t index = Append(TheStore().characters, std::move(character));
    // Registers the character at once, so its unique id is fixed from the moment it is added.
    GetUnique(added);
    return index;
}

std::int32_t AddGlobalAsset()
{
    std::unique_ptr<DataContainer> asset(new (std::nothrow) DataContainer());
    if (!asset)
    {
        Debug::AddDebugMessage(DEBUG_ERROR, L"Could not get memory for GlobalAsset!");
        return -1;
    }
    return Append(TheStore().globalAssets, std::move(asset));
}

void DiscardLastCharacter()
{
    DiscardLast(TheStore().characters);
}

void DiscardLastGlobalAsset()
{
    DiscardLast(TheStore().globalAssets);
}

DataContainer* AddMaterialToGlobalaAsset(DataContainer* asset)
{
    if (!asset)
    {
        Debug::AddDebugMessage(DEBUG_ERROR, L"Data2::AddMaterialToGlobalaAsset: could not get asset element");
        return nullptr;
    }
    auto* material = new DataContainer();
    asset->AddChild(material);
    return material;
}

void RegisterID(DataContainer* element)
{
    if (!element)
    {
        Debug::AddDebugMessage(DEBUG_ERROR, L"Data2::RegisterID: invalid argument");
        return;
    }
    GetUnique(element);
}

std::int32_t GetCharacterCount()
{
    return static_cast<std::int32_t>(TheStore().characters.size());
}

CharacterData* GetCharacter(std::int32_t index)
{
    return ElementAt(TheStore().characters, index, L"Data2::GetCharacter: index out of range");
}

CharacterData* GetCharacter(const wchar_t* id)
{
    return ElementWithId(TheStore().characters, id, L"Data2::GetCharacter: invalid argument");
}

std::int32_t GetGlobalAssetCount()
{
    return static_cast<std::int32_t>(TheStore().globalAssets.size());
}

DataContainer* GetGlobalAsset(std::int32_t index)
{
    return ElementAt(TheStore().globalAssets, index, L"Data2::GetGlobalAsset: index out of range");
}

DataContainer* GetGlobalAssetById(const wchar_t* id)
{
    return ElementWithId(TheStore().globalAssets, id, L"Data2::GetGlobalAssetById: invalid argument");
}

DataContainer* GetGlobalAssetOf(const DataContainer* element)
{
    if (!element)
        return nullptr;
    // An element refers to its global asset through its globalID field, which is resolved by
    // searching the global assets' id fields.
    const wchar_t* globalId = Fields::Value(element, L"globalID");
    return globalId ? GetGlobalAssetById(globalId) : nullptr;
}

bool CheckAssetGlobal(const DataContainer* element)
{
    return element && Fields::Same(Fields::Value(element, L"type"), L"global");
}

bool GetGlobalAssetAndMaterial(std::int32_t unique, DataContainer** asset, DataContainer** material)
{
    for (DataContainer* globalAsset : TheStore().globalAssets)
    {
        // GetUnique registers each asset and material it passes that has no id in this generation,
        // so a search also assigns ids. An asset's own id is checked before its materials' ids,
        // and a material match reports its owner as the asset.
        if (GetUnique(globalAsset) == unique)
        {
            if (asset)
                *asset = globalAsset;
            if (material)
                *material = nullptr;
            return true;
        }
        for (std::int32_t i = 0; i < globalAsset->GetChildCount(); ++i)
        {
            DataContainer* child = globalAsset->GetChild(i);
            if (GetUnique(child) == unique)
            {
                if (asset)
                    *asset = globalAsset;
                if (material)
                    *material = child;
                return true;
            }
        }
    }
    return false;
}

std::int32_t GetUnique(DataContainer* element)
{
    if (!element)
    {
        Debug::AddDebugMessage(DEBUG_ERROR, L"Data2::GetUnique: invalid argument");
        return 0;
    }
    Store& store = TheStore();
    DataContainer::Registration& registration = element->registration;
    // Already registered in this generation, so the element gets the same id every time.
    if (registration.generation == store.generation)
        return registration.unique;
    // Stops before uniqueCounter + kUniqueStep could overflow int32; 0 then signals failure, since
    // SlotOf rejects it.
    if (store.uniqueCounter > std::numeric_limits<std::int32_t>::max() - kUniqueStep)
    {
        Debug::AddDebugMessage(DEBUG_ERROR, L"Data2::GetUnique: no unique id left");
        return 0;
    }
    const std::int32_t unique = store.uniqueCounter + kUniqueStep;
    // Ids that NextUnique handed out name no element.
    store.uniqueToElement.resize(static_cast<std::size_t>((unique - kFirstCounter) / kUniqueStep - 1),
                                 nullptr);
    // After the resize, the vector's size equals the new slot, so push_back lands exactly there.
    // Example: counter 1010, then NextUnique to 1020, makes the next id 1030; the resize to 2
    // leaves slot 1 null and the element goes to slot 2.
    store.uniqueToElement.push_back(element);
    store.uniqueCounter = unique;
    // Stamps the element with its id and the current generation, which the check above reads on
    // the next call.
    registration = {unique, store.generation};
    return unique;
}

const wchar_t* GetIdOfUnique(std::int32_t unique)
{
    const DataContainer* element = ElementOfUnique(unique);
    return element ? Fields::Value(element, L"id") : nullptr;
}

bool IsGlobalAssetUnique(std::int32_t unique)
{
    // Only a global asset itself counts; a material under one gives false, even though it has an
    // id.
    const DataContainer* element = ElementOfUnique(unique);
    if (!element)
        return false;
    for (const DataContainer* asset : TheStore().globalAssets)
    {
        if (asset == element)
            return true;
    }
    return false;
}

std::int32_t NextUnique()
{
    // Uses up an id without mapping any element to it; GetUnique later pads that id's slot with
    // null.
    if (TheStore().uniqueCounter > std::numeric_limits<std::int32_t>::max() - kUniqueStep)
    {
        Debug::AddDebugMessage(DEBUG_ERROR, L"Data2::NextUnique: no unique id left");
        return 0;
    }
    TheStore().uniqueCounter += kUniqueStep;
    return TheStore().uniqueCounter;
}

void ForgetElement(const DataContainer* element)
{
    if (storeDestroyed || !element)
        return;
    Store& store = TheStore();
    // An element registered in an earlier generation is left alone, since its old slot number may
    // now belong to another element.
    if (element->registration.generation != store.generation)
        return;
    const std::ptrdiff_t slot = SlotOf(element->registration.unique);
    if (slot >= 0)
        store.uniqueToElement[static_cast<std::size_t>(slot)] = nullptr;
    element->registration = {};
}

void Reset()
{
    Store& store = TheStore();
    // Taken out of the store first, so that the destructors see a consistent store.
    std::vector<CharacterData*> characters;
    characters.swap(store.characters);
    for (CharacterData* character : characters)
        delete character;
    std::vector<DataContainer*> globalAssets;
    globalAssets.swap(store.globalAssets);
    for (DataContainer* asset : globalAssets)
        delete asset;
    store.uniqueToElement.clear();
    // The bumped generation makes every surviving registration stale. Because the counter
    // restarts, ids repeat across Resets and are unique only within one generation.
    ++store.generation;
    store.uniqueCounter = kFirstCounter;
    store.dataValid = false;
}

bool IsValid()
{
    return TheStore().dataValid;
}

void SetValid(bool valid)
{
    // Validate runs before the flag is set, so IsValid keeps its old value while Validate runs.
    if (valid)
        Validate();
    TheStore().dataValid = valid;
}
} // namespace ZANRET::Data2
