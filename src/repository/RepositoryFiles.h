#pragma once
// The existence tests that the catalogue reader, validation and the window share. A file or folder
// outside the repository is not there, whatever the disk holds, and is not even looked for: a
// catalogue must not make the system probe the user's disk.

#include <string>
#include <string_view>

namespace ZANRET::RepositoryFiles
{
// An existing file that is no folder, whose path stays in the folder: the repository, or a folder
// known to lie in it. Never for an empty folder.
bool FileExists(std::wstring_view folder, const std::wstring& path);
// An existing folder whose path stays in the repository; never for a null repository path.
bool FolderExists(const wchar_t* repositoryPath, const std::wstring& path);
} // namespace ZANRET::RepositoryFiles
