/*
 * Both tests check that the path stays in the repository before making any disk call, so a path
 * outside it is never looked up.
 */
#include "repository/RepositoryFiles.h"

#include "repository/Data2.h"
#include "repository/RepositoryLayout.h"

#include "win32/fileapi.h"

namespace ZANRET::RepositoryFiles
{
bool FileExists(std::wstring_view folder, const std::wstring& path)
{
    if (!RepositoryLayout::StaysInRepository(folder, path))
        return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES covers a missing or unreadable path, and the directory bit keeps
    // folders out.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const wchar_t* repositoryPath, const std::wstring& path)
{
    return repositoryPath && RepositoryLayout::StaysInRepository(repositoryPath, path) &&
           Data2::DirectoryExists(path.c_str());
}
} // namespace ZANRET::RepositoryFiles
