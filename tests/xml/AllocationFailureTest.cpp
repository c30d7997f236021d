// Reading and validating a catalogue when memory runs out. Without memory for the document the read
// answers false and says so, and adds nothing. Once the document is there, a character, global asset
// or list element that memory runs out for is left out with its message and the rest is read. No
// exception escapes, the store holds only whole elements, and nothing leaks (which the sanitizer
// build checks at exit). This program replaces the allocation functions, its own and libxml2's, so
// that a chosen one fails.

#include "repository/Data2.h"
#include "repository/MessageLog.h"
#include "repository/Parser2.h"
#include "repository/Settings.h"

#include "TempFolder.h"
#include "TestCatalogue.h"
#include "repository/LocalAppData.h"

#include <libxml/xmlmemory.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct AllocationFailure
{
    // Every allocation is counted; the one with this number fails. Negative: none.
    long counted = 0;
    long failAt = -1;
    // While set, allocations are neither counted nor failed: the test's own bookkeeping.
    bool paused = false;
    // Else the nothrow allocation of this size, after this many others of the size, fails.
    std::size_t size = 0;
    int sizedBefore = -1;
};
AllocationFailure g_failure;

bool Fails(std::size_t size, bool nothrow)
{
    if (g_failure.paused)
        return false;
    const long number = g_failure.counted++;
    if (nothrow && size == g_failure.size && g_failure.sizedBefore >= 0 && g_failure.sizedBefore-- == 0)
        return true;
    return number == g_failure.failAt;
}

void* Allocate(std::size_t size, bool nothrow)
{
    return Fails(size, nothrow) ? nullptr : std::malloc(size ? size : 1);
}

void* XmlMalloc(std::size_t size)
{
    return Allocate(size, true);
}

void* XmlRealloc(void* memory, std::size_t size)
{
    return Fails(size, true) ? nullptr : std::realloc(memory, size);
}

char* XmlStrdup(const char* text)
{
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(Allocate(size, true));
    return copy ? static_cast<char*>(std::memcpy(copy, text, size)) : nullptr;
}

// libxml2's allocations count from the start of the program.
const bool g_xmlCounted = xmlMemSetup(&std::free, &XmlMalloc, &XmlRealloc, &XmlStrdup) == 0;
} // namespace

// Every allocation below comes from malloc, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (void* memory = Allocate(size, false))
        return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, true);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, true);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

// What a constructor that throws under the nothrow form of new gives back.
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

using namespace ZANRET;

namespace
{
// The messages of a read, recorded without counting or failing allocations.
class PausedLog
{
public:
    PausedLog()
    {
        Debug::SetMessageHook(
            [this](DEBUG_TYPE type, const wchar_t* text)
            {
                g_failure.paused = true;
                m_messages.push_back({type, text});
                g_failure.paused = false;
            });
    }
    ~PausedLog() { Debug::SetMessageHook({}); }

    void Clear() { m_messages.clear(); }
    int Count(DEBUG_TYPE type, const std::wstring& text) const
    {
        int count = 0;
        for (const DebugRecord& message : m_messages)
            count += message.type == type && message.text == text ? 1 : 0;
        return count;
    }

private:
    std::vector<DebugRecord> m_messages;
};

const wchar_t* const kNoMemory = L"ParseRepositoryXML: could not get memory";

// Every field of the catalogue's elements: its attribute names and what the reader adds.
std::vector<std::wstring> FieldNames(const std::string& catalogue)
{
    std::set<std::wstring> names = {L"available", L"folder"};
    const std::regex attribute(R"(\s([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*["'])");
    for (auto it = std::sregex_iterator(catalogue.begin(), catalogue.end(), attribute);
         it != std::sregex_iterator(); ++it)
    {
        const std::string name = (*it)[1];
        names.insert(std::wstring(name.begin(), name.end()));
    }
    return {names.begin(), names.end()};
}

std::wstring Describe(const DataContainer* element, const std::vector<std::wstring>& fields)
{
    std::wstring text = std::to_wstring(element->GetDataCount()) + L":";
    bool found = false;
    for (const std::wstring& field : fields)
    {
        if (element->CheckDatafield(field.c_str()))
            text += field + L"=" + element->GetData(field.c_str(), &found) + L";";
    }
    for (std::int32_t i = 0; i < element->GetChildCount(); ++i)
        text += L"{" + Describe(element->GetChild(i), fields) + L"}";
    return text;
}

// A character with its lists and the display names of three, leaving out one element of one list
// when asked.
std::wstring DescribeCharacter(const CharacterData* character, const std::vector<std::wstring>& fields,
                               int skippedList = -1, std::int32_t skipped = -1)
{
    std::wstring text = Describe(character, fields);
    for (int list = CharacterData::SKINS; list <= CharacterData::ASSETS; ++list)
    {
        const auto which = static_cast<CharacterData::CONTAINER>(list);
        text += L"[";
        if (list <= CharacterData::POSES)
            text += std::wstring(character->GetContainerName(which)) + L":";
        for (std::int32_t i = 0; i < character->GetCount(which); ++i)
        {
            if (list != skippedList || i != skipped)
                text += L"{" + Describe(character->GetContainerElement(which, i), fields) + L"}";
        }
        text += L"]";
    }
    return text;
}

// What a read of the whole catalogue holds, and what each element may be when memory runs out.
struct WholeRead
{
    explicit WholeRead(const std::vector<std::wstring>& fieldNames) : fields(fieldNames)
    {
        characters = Data2::GetCharacterCount();
        globalAssets = Data2::GetGlobalAssetCount();
        for (std::int32_t c = 0; c < characters; ++c)
        {
            const CharacterData* character = Data2::GetCharacter(c);
            whole.insert(DescribeCharacter(character, fields));
            // One element of one list may be left out, as a list that cannot make it leaves.
            for (int list = CharacterData::SKINS; list <= CharacterData::ASSETS; ++list)
            {
                for (std::int32_t i = 0; i < character->GetCount(static_cast<CharacterData::CONTAINER>(list));
                     ++i)
                    oneShort.insert(DescribeCharacter(character, fields, list, i));
            }
        }
        for (std::int32_t g = 0; g < globalAssets; ++g)
            whole.insert(L"global " + Describe(Data2::GetGlobalAsset(g), fields));
    }

    // The store after a read whose allocation n failed, against the whole read.
    void Expect(long n, bool read, const PausedLog& log) const
    {
        const std::string context = "allocation " + std::to_string(n) + (read ? ", true" : ", false");
        if (!read)
        {
            // Only the document itself can end a read early: nothing is taken over, and memory is
            // named as the reason.
            EXPECT_EQ(log.Count(DEBUG_ERROR, kNoMemory), 1) << context;
            EXPECT_EQ(log.Count(DEBUG_INFO, L"ParseRepositoryXML: invalid character.xml"), 0) << context;
            EXPECT_EQ(Data2::GetCharacterCount() + Data2::GetGlobalAssetCount(), 0) << context;
            return;
        }
        int shortCharacters = 0;
        for (std::int32_t c = 0; c < Data2::GetCharacterCount(); ++c)
        {
            CharacterData* character = Data2::GetCharacter(c);
            const std::wstring description = DescribeCharacter(character, fields);
            const bool isWhole = whole.count(description) == 1;
            EXPECT_TRUE(isWhole || oneShort.count(description) == 1) << context;
            shortCharacters += isWhole ? 0 : 1;
            // Each unique id still leads to its element.
            bool found = false;
            EXPECT_STREQ(Data2::GetIdOfUnique(Data2::GetUnique(character)), character->GetData(L"id", &found))
                << context;
        }
        for (std::int32_t g = 0; g < Data2::GetGlobalAssetCount(); ++g)
            EXPECT_EQ(whole.count(L"global " + Describe(Data2::GetGlobalAsset(g), fields)), 1u) << context;
        // Whatever is left out was said. What memory ran out for may be what the read would have
        // left out anyway, such as a cloth without its picture.
        EXPECT_LE(shortCharacters,
                  log.Count(DEBUG_ERROR, L"CharacterData::AddContainerElement: could not get memory"))
            << context;
        const int leftOut =
            characters - Data2::GetCharacterCount() + globalAssets - Data2::GetGlobalAssetCount();
        EXPECT_LE(leftOut, log.Count(DEBUG_ERROR, kNoMemory) +
                               log.Count(DEBUG_WARNING, L"ParseCharacter: could not get new CharacterData") +
                               log.Count(DEBUG_ERROR, L"Could not get memory for GlobalAsset!"))
            << context;
    }

    std::vector<std::wstring> fields;
    std::set<std::wstring> whole;
    std::set<std::wstring> oneShort;
    std::int32_t characters = 0;
    std::int32_t globalAssets = 0;
};

// Reads the catalogue once whole, then once with each of its allocations failing. The outcomes, by
// how many reads answered true and false.
std::pair<int, int> FailEachAllocation(const std::wstring& repositoryPath, const std::string& catalogue)
{
    PausedLog log;
    const auto read = [&]
    {
        Data2::Reset();
        log.Clear();
        return Parser2::ParseRepository(repositoryPath.c_str());
    };
    g_failure = {};
    EXPECT_TRUE(read());
    const long allocations = g_failure.counted;
    const WholeRead whole(FieldNames(catalogue));
    EXPECT_GT(whole.characters, 0);

    std::pair<int, int> outcomes;
    for (long n = 0; n < allocations; ++n)
    {
        g_failure = {0, n};
        bool answer = false;
        EXPECT_NO_THROW(answer = read()) << n;
        g_failure.failAt = -1;
        whole.Expect(n, answer, log);
        ++(answer ? outcomes.first : outcomes.second);
    }
    g_failure = {};
    Data2::Reset();
    return outcomes;
}

class ReaderAllocation : public ::testing::Test
{
protected:
    ReaderAllocation()
    {
        TestCatalogue::WriteFolders(repository);
        repository.WriteFile("zanret.xml", TestCatalogue::Full());
    }
    ~ReaderAllocation() override { g_failure = {}; }

    bool Read()
    {
        Data2::Reset();
        return Parser2::ParseRepository(path.c_str());
    }

    CleanModel clean;
    TempFolder repository;
    const std::wstring path = repository.WidePath();
};
} // namespace

TEST_F(ReaderAllocation, ACharacterOrGlobalAssetThatCannotBeMadeIsLeftOut)
{
    ASSERT_TRUE(g_xmlCounted);
    MessageLog log;
    repository.WriteFile("zanret.xml",
                         "<zanret><character id=\"a\" folder=\"anna\"><skins><skin id=\"s\"/></skins>"
                         "</character><character id=\"b\" folder=\"anna\"/>"
                         "<globalAssets><asset id=\"g1\"/><asset id=\"g2\"/></globalAssets></zanret>");

    g_failure.size = sizeof(CharacterData);
    g_failure.sizedBefore = 0;
    EXPECT_TRUE(Read());
    EXPECT_EQ(log.Count(DEBUG_WARNING, L"ParseCharacter: could not get new CharacterData"), 1);
    EXPECT_EQ(log.Count(DEBUG_ERROR, L"Could not get memory for CharacterData!"), 1);
    ASSERT_EQ(Data2::GetCharacterCount(), 1);
    EXPECT_EQ(Data2::GetIdOfUnique(1010), std::wstring(L"b"));
    EXPECT_EQ(Data2::GetGlobalAssetCount(), 2);

    // The skin of character a is the first element of that size, the first global asset the next.
    log.Clear();
    g_failure.size = sizeof(DataContainer);
    g_failure.sizedBefore = 1;
    EXPECT_TRUE(Read());
    EXPECT_EQ(log.Count(DEBUG_ERROR, L"Could not get memory for GlobalAsset!"), 1);
    EXPECT_EQ(Data2::GetCharacterCount(), 2);
    ASSERT_EQ(Data2::GetGlobalAssetCount(), 1);
    EXPECT_EQ(Data2::GetIdOfUnique(Data2::GetUnique(Data2::GetGlobalAsset(0))), std::wstring(L"g2"));
}

TEST_F(ReaderAllocation, EveryAllocationOfAReadAndAValidationMayFail)
{
    ASSERT_TRUE(g_xmlCounted);
    TempFolder appData;
    LocalAppData localAppData(appData.Path());
    ASSERT_TRUE(Settings::LoadSettings());
    Settings::SetPath(repository.WidePath().c_str());

    const auto [trueReads, falseReads] = FailEachAllocation(path, TestCatalogue::Full());
    std::printf("small catalogue: %d allocations failed one at a time: %d reads true, %d false\n",
                trueReads + falseReads, trueReads, falseReads);
    // Memory for the document runs out in some reads, and for its elements in others.
    EXPECT_GT(trueReads, 0);
    EXPECT_GT(falseReads, 0);

    // Validation marks what it could not confirm as not available, and nothing else.
    ASSERT_TRUE(Read());
    ASSERT_EQ(Data2::GetCharacterCount(), 2);
    g_failure.counted = 0;
    Data2::Validate();
    const long validationAllocations = g_failure.counted;
    g_failure.failAt = -1;
    const auto available = [] { return Data2::GetCharacter(0)->GetFastFlag(DataContainer::AVAILABLE); };
    ASSERT_TRUE(available());
    const DataContainer* summer = Data2::GetCharacter(0)->GetCloth(L"summer");
    ASSERT_TRUE(summer->GetFastFlag(DataContainer::AVAILABLE));
    for (long n = 0; n < validationAllocations; ++n)
    {
        ASSERT_TRUE(Read());
        g_failure = {0, n};
        ASSERT_NO_THROW(Data2::Validate()) << n;
        g_failure.failAt = -1;
        // A cloth is offered only under an available character, and only where its folder is.
        if (available())
        {
            EXPECT_TRUE(Data2::GetCharacter(0)->GetCloth(L"summer")->GetFastFlag(DataContainer::AVAILABLE))
                << n;
        }
        EXPECT_FALSE(Data2::GetCharacter(0)->GetCloth(L"autumn")->GetFastFlag(DataContainer::AVAILABLE)) << n;
    }
    Data2::Reset();
    Settings::FreeSettings();
}

TEST(SampleAllocation, EveryAllocationOfALoadOfTheSampleMayFail)
{
    namespace fs = std::filesystem;
    const char* samples = std::getenv("ZANRET_SAMPLES");
    if (!samples || !fs::is_regular_file(fs::path(samples) / "zanret.xml"))
        GTEST_SKIP() << "the build wrote no sample repository";
    ASSERT_TRUE(g_xmlCounted);
    CleanModel clean;
    TempFolder repository;
    fs::copy(samples, repository.Path(), fs::copy_options::recursive);
    const auto [trueReads, falseReads] =
        FailEachAllocation(repository.WidePath(), repository.ReadFile("zanret.xml"));
    std::printf("sample: %d allocations failed one at a time: %d reads true, %d false\n",
                trueReads + falseReads, trueReads, falseReads);
    EXPECT_GT(trueReads, 0);
    EXPECT_GT(falseReads, 0);
}
