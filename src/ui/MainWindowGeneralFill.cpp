/*
 * Helpers the tab pages use while they fill. They read an element's field as text, turn wide
 * strings into QString, and test for a file under the repository path taken from Settings. They
 * also form and test the path of a cloth's mesh for a pose, and join a pose's url with a cloth id
 * into a buy link. ClothMeshTests remembers the last mesh path it tested and its result, so
 * elements that ask about the same mesh test the file only once.
 */
#include "ui/MainWindowGeneralFill.h"

#include "repository/DataContainer.h"
#include "repository/RepositoryFiles.h"
#include "repository/RepositoryLayout.h"
#include "repository/Settings.h"

#include <utility>

namespace ZANRET::MainWindowGeneralFill
{
std::wstring Field(const DataContainer* element, const wchar_t* name)
{
    if (!element)
    {
        return {};
    }
    bool found = false;
    const wchar_t* value = element->GetData(name, &found);
    // A field that is found but holds a null value also reads as empty.
    return found && value ? std::wstring(value) : std::wstring();
}

QString ToQString(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

QString ToQString(const std::wstring& text)
{
    // The length is passed, so embedded null characters are kept instead of ending the text.
    return QString::fromWCharArray(text.c_str(), static_cast<qsizetype>(text.size()));
}

bool FileExists(const std::wstring& path)
{
    const wchar_t* repository = Settings::GetPath();
    // When no repository path is loaded, every file reads as missing.
    return repository && RepositoryFiles::FileExists(repository, path);
}

std::wstring RepositoryPath()
{
    const wchar_t* path = Settings::GetPath();
    return path ? std::wstring(path) : std::wstring();
}

namespace
{
// Empty when there is no cloth, cloth id or pose to form it from.
std::wstring ClothMeshFile(const std::wstring& characterFolder, const DataContainer* cloth,
                           const wchar_t* clothId, const DataContainer* pose)
{
    if (!cloth || !clothId || !pose)
    {
        return {};
    }
    return RepositoryLayout::ClothMeshFile(characterFolder, Field(cloth, L"folder"), clothId,
                                           Field(pose, L"id"));
}
} // namespace

bool ClothMeshExists(const std::wstring& characterFolder, const DataContainer* cloth, const wchar_t* clothId,
                     const DataContainer* pose)
{
    const std::wstring path = ClothMeshFile(characterFolder, cloth, clothId, pose);
    // An empty path stands for a missing cloth, id or pose, and reads as no mesh without a file
    // test.
    return !path.empty() && FileExists(path);
}

bool ClothMeshTests::Exists(const std::wstring& characterFolder, const DataContainer* cloth,
                            const wchar_t* clothId, const DataContainer* pose)
{
    std::wstring path = ClothMeshFile(characterFolder, cloth, clothId, pose);
    // An empty path returns without touching the remembered path or result.
    if (path.empty())
    {
        return false;
    }
    // Only a path that differs from the last one tested reaches the file test. For example, ten
    // elements asking about the same mesh test it once.
    if (path != m_path)
    {
        m_exists = FileExists(path);
        m_path = std::move(path);
    }
    return m_exists;
}

QString BuyLink(const DataContainer* pose, const wchar_t* clothId)
{
    // When the pose has no "url" field, the link starts with "&gid=".
    return ToQString(Field(pose, L"url")) + QStringLiteral("&gid=") + ToQString(clothId);
}
} // namespace ZANRET::MainWindowGeneralFill
