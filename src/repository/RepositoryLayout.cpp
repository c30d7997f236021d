/*
 * Builds every repository path by plain concatenation, with the backslashes written into the
 * pieces, and decides whether a path stays inside the repository. StaysInRepository first tries a
 * fast textual prefix check. It then falls back to comparing segments, once with the repository
 * path as written and once with its ".." segments resolved. In every case the remainder may never
 * climb above the repository through "..". Most builders take a character folder and append fixed
 * names such as previews, skin or materials.mat.
 */
#include "repository/RepositoryLayout.h"

#include "repository/PathSegments.h"

#include <initializer_list>
#include <vector>

namespace ZANRET::RepositoryLayout
{
namespace
{
// Carries its own leading backslash, so joins append it directly after a folder.
constexpr std::wstring_view kPreviews = L"\\previews";

// Adds no separators of its own; each builder supplies them in its pieces.
std::wstring Join(std::initializer_list<std::wstring_view> pieces)
{
    std::wstring path;
    for (std::wstring_view piece : pieces)
        path.append(piece);
    return path;
}

bool IsParent(std::wstring_view segment)
{
    return segment == L"..";
}

// Whether the path begins with the repository path's own text up to a separator, as nearly every
// path does, and what follows.
bool BeginsWithSameText(std::wstring_view repositoryPath, std::wstring_view path, std::wstring_view& rest)
{
    // The comparison is exact and case-sensitive. Only the separator check below keeps C:\repo
    // from matching C:\repository\x, whose rest "sitory\x" does not start with a separator.
    if (!path.starts_with(repositoryPath))
        return false;
    rest = path.substr(repositoryPath.size());
    // A repository path that ends in a separator has its boundary built in. The caller has already
    // rejected an empty repositoryPath, so back() is valid.
    return IsPathSeparator(repositoryPath.back()) || rest.empty() || IsPathSeparator(rest.front());
}

using Segments = std::vector<std::wstring_view>;

// The path's segments as they are written.
Segments Written(std::wstring_view path)
{
    Segments written;
    PathSegments segments(path);
    std::wstring_view segment;
    while (segments.Next(segment))
        written.push_back(segment);
    return written;
}

// The segments with each ".." taking back the name before it; one with no name before it stays.
Segments Resolved(const Segments& written)
{
    Segments resolved;
    for (std::wstring_view segment : written)
    {
        // Example: C:, a, b, .., c resolves to C:, a, c. A leading "..", or one that follows
        // another kept "..", has nothing to cancel and stays.
        if (IsParent(segment) && !resolved.empty() && !IsParent(resolved.back()))
            resolved.pop_back();
        else
            resolved.push_back(segment);
    }
    return resolved;
}

// Whether the path's segments, taken as written, begin with the repository's, and what follows.
bool BeginsWith(const Segments& repository, std::wstring_view path, std::wstring_view& rest)
{
    PathSegments segments(path);
    std::wstring_view ours;
    for (std::wstring_view theirs : repository)
    {
        // Segments compare exactly, but runs of separators and "." segments count for nothing, so
        // C:\\a\.\b matches the repository C:\a\b.
        if (!segments.Next(ours) || ours != theirs)
            return false;
    }
    // Rest is the text after the last matched segment and its separator.
    rest = segments.Rest();
    return true;
}

// Whether no ".." in what follows the repository takes the path above it, even for a while.
bool NeverClimbsAbove(std::wstring_view rest)
{
    // Only a ".." segment climbs, and most paths hold none.
    if (rest.find(L"..") == std::wstring_view::npos)
        return true;
    // A name such as "..." passes the quick test, but it is not a parent segment, so the walk
    // below counts it as one step down.
    std::size_t depth = 0;
    PathSegments segments(rest);
    std::wstring_view segment;
    // Example: a\..\..\b goes to depth 1, then 0, and the second ".." finds depth 0 and fails,
    // even though later segments would go down again.
    while (segments.Next(segment))
    {
        if (!IsParent(segment))
            ++depth;
        else if (depth-- == 0)
            return false;
    }
    return true;
}
} // namespace

bool StaysInRepository(std::wstring_view repositoryPath, std::wstring_view path)
{
    // Both paths must start with a separator or both must not, so a path of one kind is never
    // taken as inside a path of the other; an empty path on either side gives false.
    if (repositoryPath.empty() || path.empty() ||
        IsPathSeparator(repositoryPath.front()) != IsPathSeparator(path.front()))
        return false;
    std::wstring_view rest;
    if (BeginsWithSameText(repositoryPath, path, rest) && NeverClimbsAbove(rest))
        return true;
    // A path spelled otherwise than the repository, or a repository path that holds "..": both are
    // compared segment by segment, with the repository as written and as resolved.
    const Segments written = Written(repositoryPath);
    // Both lists are tried, because the path may be written against either spelling of a
    // repository path such as C:\r\x\..\y.
    for (const Segments& repository : {written, Resolved(written)})
    {
        if (BeginsWith(repository, path, rest) && NeverClimbsAbove(rest))
            return true;
    }
    return false;
}

std::wstring CatalogueFile(std::wstring_view repositoryPath)
{
    return Join({repositoryPath, L"\\zanret.xml"});
}

std::wstring CharacterFolder(std::wstring_view repositoryPath, std::wstring_view folderAttribute)
{
    return Join({repositoryPath, L"\\", folderAttribute});
}

std::wstring CharacterPreviewsFolder(std::wstring_view repositoryPath, std::wstring_view folderAttribute)
{
    return Join({repositoryPath, L"\\", folderAttribute, kPreviews});
}

std::wstring CharacterSkinFolder(std::wstring_view repositoryPath, std::wstring_view folderAttribute)
{
    return Join({repositoryPath, L"\\", folderAttribute, L"\\skin"});
}

std::wstring ElementFolder(std::wstring_view characterFolder, std::wstring_view elementFolder)
{
    return Join({characterFolder, L"\\", elementFolder});
}

std::wstring_view PreviewsFolderOf(std::wstring_view characterFolder, std::wstring_view picture)
{
    // Takes the first characterFolder.size() plus the length of \previews characters of the
    // picture, assuming it begins as ClothPreviewFile builds it. For example, folder R\c and
    // picture R\c\previews\preview_k.png give R\c\previews.
    return picture.substr(0, characterFolder.size() + kPreviews.size());
}

std::wstring ClothPreviewFile(std::wstring_view characterFolder, std::wstring_view clothId)
{
    // Example: folder R\c and cloth id k give R\c\previews\preview_k.png.
    return Join({characterFolder, kPreviews, L"\\preview_", clothId, L".png"});
}

std::wstring GlobalAssetFolder(std::wstring_view repositoryPath, std::wstring_view globalAssetFolder)
{
    return Join({repositoryPath, L"\\global_assets\\", globalAssetFolder});
}

std::wstring GeneralTextureFolder(std::wstring_view characterFolder)
{
    // Ends with a backslash, as GlobalMapsFolder's result does, so a file name can be appended
    // directly as RepointedTextureFile does.
    return Join({characterFolder, L"\\maps\\"});
}

std::wstring GlobalMapsFolder(std::wstring_view repositoryPath)
{
    // The one join with no separator of its own: a path kept without its trailing backslash (a
    // hand-written settings file) would otherwise name a sibling folder "<repository>maps".
    const bool endsWithSeparator = !repositoryPath.empty() && IsPathSeparator(repositoryPath.back());
    return Join({repositoryPath, endsWithSeparator ? L"maps\\" : L"\\maps\\"});
}

std::wstring PoseMeshFile(std::wstring_view characterFolder, std::wstring_view poseFolder)
{
    return Join({characterFolder, L"\\", poseFolder, L"\\pose.vrmesh"});
}

std::wstring ClothMeshFile(std::wstring_view characterFolder, std::wstring_view clothFolder,
                           std::wstring_view clothId, std::wstring_view poseId)
{
    // Example: folder R\c, cloth folder cl, cloth k and pose p give R\c\cl\k_p.vrmesh.
    return Join({characterFolder, L"\\", clothFolder, L"\\", clothId, L"_", poseId, L".vrmesh"});
}

std::wstring AssetMeshFile(std::wstring_view characterFolder, std::wstring_view assetFolder)
{
    return Join({characterFolder, L"\\", assetFolder, L"\\asset.vrmesh"});
}

std::wstring SpecificAssetMeshFile(std::wstring_view characterFolder, std::wstring_view assetFolder,
                                   std::wstring_view poseId)
{
    // The file is named by the pose alone, unlike AssetMeshFile's fixed asset.vrmesh.
    return Join({characterFolder, L"\\", assetFolder, L"\\", poseId, L".vrmesh"});
}

std::wstring GlobalAssetMeshFile(std::wstring_view repositoryPath, std::wstring_view globalAssetFolder)
{
    return Join({repositoryPath, L"\\global_assets\\", globalAssetFolder, L"\\asset.vrmesh"});
}

std::wstring SkinLibraryFile(std::wstring_view characterFolder)
{
    return Join({characterFolder, L"\\skin\\skin.mat"});
}

std::wstring ClothLibraryFile(std::wstring_view characterFolder, std::wstring_view clothFolder)
{
    return Join({characterFolder, L"\\", clothFolder, L"\\materials.mat"});
}

std::wstring AssetLibraryFile(std::wstring_view characterFolder, std::wstring_view assetFolder)
{
    return Join({characterFolder, L"\\", assetFolder, L"\\materials.mat"});
}

std::wstring GlobalAssetLibraryFile(std::wstring_view repositoryPath, std::wstring_view globalAssetFolder)
{
    return Join({repositoryPath, L"\\global_assets\\", globalAssetFolder, L"\\materials.mat"});
}

std::wstring CharacterMaterialsLibraryFile(std::wstring_view characterFolder)
{
    return Join({characterFolder, L"\\materials.mat"});
}

std::wstring CharacterPropsLibraryFile(std::wstring_view characterFolder)
{
    return Join({characterFolder, L"\\props.mat"});
}

std::wstring GlobalAssetsLibraryFile(std::wstring_view repositoryPath)
{
    return Join({repositoryPath, L"\\global_assets\\materials.mat"});
}

std::wstring RepointedTextureFile(std::wstring_view globalMaps, std::wstring_view fileName,
                                  std::wstring_view extension)
{
    // Adds no separator and no dot: globalMaps must already end in a separator, and the extension
    // is appended exactly as given.
    return Join({globalMaps, fileName, extension});
}

std::wstring ClothOverlayFile(std::wstring_view repositoryPath)
{
    return Join({repositoryPath, L"\\overlay110x330.png"});
}

std::wstring ElementOverlayFile(std::wstring_view repositoryPath)
{
    return Join({repositoryPath, L"\\overlay100x300.png"});
}

std::wstring PosePreviewFile(std::wstring_view characterFolder, std::wstring_view clothId,
                             std::wstring_view poseId)
{
    // Follows the ClothMeshFile pattern inside the previews folder: R\c, cloth k and pose p give
    // R\c\previews\k_p.png.
    return Join({characterFolder, kPreviews, L"\\", clothId, L"_", poseId, L".png"});
}

std::wstring SkinPreviewFile(std::wstring_view characterFolder, std::wstring_view skinPreview)
{
    return Join({characterFolder, L"\\skin\\", skinPreview});
}

std::wstring ClothMaterialPreviewFile(std::wstring_view characterFolder, std::wstring_view clothFolder,
                                      std::wstring_view materialPreview)
{
    return Join({characterFolder, L"\\", clothFolder, L"\\", materialPreview});
}

std::wstring AssetPreviewFile(std::wstring_view characterFolder, std::wstring_view assetFolder)
{
    return Join({characterFolder, L"\\", assetFolder, L"\\preview.png"});
}

std::wstring GlobalAssetPreviewFile(std::wstring_view repositoryPath, std::wstring_view globalAssetFolder)
{
    return Join({repositoryPath, L"\\global_assets\\", globalAssetFolder, L"\\preview.png"});
}

std::wstring AssetMaterialPreviewFile(std::wstring_view characterFolder, std::wstring_view assetFolder,
                                      std::wstring_view materialPreview)
{
    return Join({characterFolder, L"\\", assetFolder, L"\\", materialPreview});
}

std::wstring GlobalAssetMaterialPreviewFile(std::wstring_view repositoryPath,
                                            std::wstring_view globalAssetFolder,
                                            std::wstring_view materialPreview)
{
    return Join({repositoryPath, L"\\global_assets\\", globalAssetFolder, L"\\", materialPreview});
}
} // namespace ZANRET::RepositoryLayout
