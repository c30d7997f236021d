#pragma once
// The existence tests that the catalogue reader, validation and the window share. A file or folder
// outside the repository is not there, whatever the disk holds, and is not even looked for: a
// catalogue must not make the system probe the user's disk.

#include <string>

namespace ZANRET::RepositoryFiles
{
// An existing file that is no folder, whose path stays in the repository; never for a null
// repository path. Any folder known to lie in the repository may stand for it, to keep a path
// within that folder.
bool FileExists(const wchar_t* repositoryPath, const std::wstring& path);
// An existing folder whose path stays in the repository; never for a null repository path.
bool FolderExists(const wchar_t* repositoryPath, const std::wstring& path);
} // namespace ZANRET::RepositoryFiles
