/*
 * Keeps decoded preview pictures in one process-wide store, keyed by path and bounded by a byte
 * budget, and drops the least recently used first. On a hit, Get moves the entry to the front of
 * the use list. On a miss it decodes, records the picture, adds its size and trims the store.
 * While Data2 reports no valid data, the store is emptied and each call decodes again without
 * keeping anything. The decode counter counts every decode, including failed ones and ones not
 * kept, and Clear never resets it.
 */
#include "ui/MainWindowPictures.h"

#include "repository/Data2.h"
#include "ui/MainWindowGeneralFill.h"

#include <win32/textfile.h>

#include <QByteArray>

#include <list>
#include <unordered_map>

namespace ZANRET::MainWindowPictures
{
namespace
{
// No preview comes near this; a larger file is one that cannot be read.
constexpr std::uint64_t kPictureFileLimit = std::uint64_t{256} << 20;

// The stored list iterator lets Get move an entry to the front without searching the list.
struct Kept
{
    QImage picture;
    // Its place in the use order.
    std::list<std::wstring>::iterator use;
};

struct Store
{
    std::unordered_map<std::wstring, Kept> pictures;
    // Most recently used first.
    std::list<std::wstring> uses;
    // The sum of sizeInBytes over the kept pictures; a null picture adds 0.
    qsizetype bytes = 0;
    qsizetype keptBytes = kDefaultKeptBytes;
    std::size_t decoded = 0;
};

Store& TheStore()
{
    static Store store;
    return store;
}

QImage Decode(const std::wstring& path)
{
    ++TheStore().decoded;
    // A picture outside the repository is one that is not there; only regular files are read.
    std::string bytes;
    if (!MainWindowGeneralFill::FileExists(path) ||
        !win32::ReadBinaryFile(path.c_str(), bytes, kPictureFileLimit))
    {
        return QImage();
    }
    // The read limit of 268,435,456 bytes keeps the size within int.
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

void GiveWayToNewest(Store& store)
{
    // Stops at one entry, so the newest picture stays even when it alone is over the budget. With
    // a 1 MB budget, a 4 MB picture is kept and every older one goes.
    while (store.bytes > store.keptBytes && store.uses.size() > 1)
    {
        // The back of the list is the least recently used, and every list entry has a map entry.
        const auto oldest = store.pictures.find(store.uses.back());
        store.bytes -= oldest->second.picture.sizeInBytes();
        store.pictures.erase(oldest);
        store.uses.pop_back();
    }
}
} // namespace

QImage Get(const std::wstring& path)
{
    Store& store = TheStore();
    if (!Data2::IsValid())
    {
        Clear();
        return Decode(path);
    }
    const auto found = store.pictures.find(path);
    if (found != store.pictures.end())
    {
        // splice only relinks the node, so the iterator kept in Kept stays valid.
        store.uses.splice(store.uses.begin(), store.uses, found->second.use);
        return found->second.picture;
    }
    // A failed decode is kept too, as a null picture, so it is not retried until it is cleared or
    // dropped.
    const QImage picture = Decode(path);
    store.uses.push_front(path);
    store.pictures.emplace(path, Kept{picture, store.uses.begin()});
    store.bytes += picture.sizeInBytes();
    GiveWayToNewest(store);
    return picture;
}

void Clear()
{
    Store& store = TheStore();
    store.pictures.clear();
    store.uses.clear();
    store.bytes = 0;
}

void SetKeptBytes(qsizetype bytes)
{
    Store& store = TheStore();
    store.keptBytes = bytes;
    GiveWayToNewest(store);
}

std::size_t DecodeCount()
{
    return TheStore().decoded;
}

std::size_t KeptCount()
{
    return TheStore().pictures.size();
}
} // namespace ZANRET::MainWindowPictures
