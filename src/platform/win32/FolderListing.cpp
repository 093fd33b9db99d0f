#include "platform/FolderListing.h"

#include "platform/DriveMap.h"
#include "platform/win32/Win32.h"

namespace sweepora {
namespace {

// The volume of a folder as a number that is never 0: its volume serial number with bit 32 set.
// The folder is opened as the path names it (a link on the way is followed, as listing it does).
// 0 when it cannot be opened.
std::uint64_t VolumeOf(const std::string& nativeFolder) {
    const HANDLE h = ::CreateFileA(nativeFolder.c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = ::GetFileInformationByHandle(h, &info) != 0;
    ::CloseHandle(h);
    return ok ? (std::uint64_t{1} << 32) | info.dwVolumeSerialNumber : 0;
}

} // namespace

// Windows opens no folder relative to another by handle here: subfolders go by their paths.
struct FolderHold {};

struct FolderListing::Impl {
    HANDLE find = INVALID_HANDLE_VALUE;
    std::string folder; // native folder with a final "\"
    WIN32_FIND_DATAA data{};
    bool pending = false;     // data holds an entry not yet returned
    std::string current;      // native name of the entry last returned
    bool isLink = false;      // the entry last returned is a link
    bool isFolder = false;    // the entry last returned was listed as a folder
    std::uint64_t volume = 0; // of the listed folder (wildcard patterns only)

    ~Impl() {
        if (find != INVALID_HANDLE_VALUE)
            ::FindClose(find);
    }

    bool Next(FindData& entry) {
        for (;;) {
            if (!pending && !::FindNextFileA(find, &data)) {
                current.clear();
                return false;
            }
            pending = false;
            if (!NameToWindows(data.cFileName, entry.name))
                continue; // a name that the code page cannot carry is not listed
            current = data.cFileName;
            isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                     win32::IsLinkTag(data.dwReserved0);
            // Like the Linux layer, only the directory bit comes with the entry; the rest is
            // read afresh by Details().
            entry.attributes = win32::AttributesOf(data.dwFileAttributes, isLink) & faDirectory;
            isFolder = (entry.attributes & faDirectory) != 0;
            entry.size = 0;
            entry.creationTime = entry.lastWriteTime = 0;
            entry.detailsLoaded = false;
            return true;
        }
    }
};

FolderListing::FolderListing() = default;
FolderListing::~FolderListing() = default;

bool FolderListing::FindFirst(const std::string& pattern, FindData& entry) {
    return Open(pattern, nullptr, nullptr, entry);
}

bool FolderListing::FindFirstOnVolume(const std::string& pattern, std::uint64_t volume,
                                      FindData& entry) {
    return Open(pattern, &volume, nullptr, entry);
}

bool FolderListing::FindFirstOnVolume(const std::string& pattern, std::uint64_t volume,
                                      FindData& entry, const FolderHold* parent) {
    return Open(pattern, &volume, parent, entry);
}

std::shared_ptr<const FolderHold> FolderListing::Hold() {
    return nullptr;
}

std::uint64_t FolderListing::Volume() const {
    return impl_ ? impl_->volume : 0;
}

bool FolderListing::Open(const std::string& pattern, const std::uint64_t* volume,
                         const FolderHold* parent, FindData& entry) {
    (void)parent;
    FindClose();
    std::string folder = pattern;
    if (folder.ends_with("*.*"))
        folder.resize(folder.size() - 3);
    else if (folder.ends_with("*"))
        folder.resize(folder.size() - 1);
    else
        return FindOne(pattern, entry);
    auto native = ToNativePath(folder);
    if (!native)
        return false;
    if (native->back() != '\\')
        *native += '\\';
    auto impl = std::make_unique<Impl>();
    impl->folder = *native;
    // A mounted folder is a reparse point, which a walk never enters (it is listed as a link);
    // the volume check catches a folder that lies on another volume all the same.
    impl->volume = VolumeOf(*native);
    if (volume && impl->volume != *volume) {
        ::SetLastError(ERROR_NOT_SAME_DEVICE);
        return false;
    }
    // The basic information leaves out the short 8.3 name, which nobody here reads, and the
    // large fetch asks for many entries per call: both spare round trips on a big folder.
    impl->find = ::FindFirstFileExA((*native + "*").c_str(), FindExInfoBasic, &impl->data,
                                    FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (impl->find == INVALID_HANDLE_VALUE)
        return false;
    impl->pending = true;
    impl_ = std::move(impl);
    return impl_->Next(entry);
}

// A pattern without a wildcard names one entry, and FindFirstFileA lists that entry alone.
bool FolderListing::FindOne(const std::string& path, FindData& entry) {
    const size_t cut = path.find_last_of('\\');
    if (cut == std::string::npos || cut + 1 == path.size())
        return false;
    const auto native = ToNativePath(path);
    if (!native)
        return false;
    auto impl = std::make_unique<Impl>();
    impl->folder = native->substr(0, native->find_last_of('\\') + 1);
    impl->find = ::FindFirstFileA(native->c_str(), &impl->data);
    if (impl->find == INVALID_HANDLE_VALUE)
        return false;
    impl->pending = true;
    impl_ = std::move(impl);
    return impl_->Next(entry);
}

bool FolderListing::FindNext(FindData& entry) {
    return impl_ && impl_->find != INVALID_HANDLE_VALUE && impl_->Next(entry);
}

bool FolderListing::Details(FindData& entry) {
    if (!impl_ || impl_->current.empty())
        return false;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA((impl_->folder + impl_->current).c_str(), GetFileExInfoStandard,
                                &data))
        return false;
    // A file that became a folder (or a device) since it was listed is no longer that entry.
    const bool folderNow = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                           !win32::IsLink(impl_->folder + impl_->current, data.dwFileAttributes);
    if ((!impl_->isLink && folderNow != impl_->isFolder) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE))
        return false;
    entry.attributes = win32::AttributesOf(data.dwFileAttributes, impl_->isLink);
    entry.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    entry.creationTime = win32::FromFiletime(data.ftCreationTime);
    entry.lastWriteTime = win32::FromFiletime(data.ftLastWriteTime);
    entry.detailsLoaded = true;
    return true;
}

void FolderListing::FindClose() {
    impl_.reset();
}

} // namespace sweepora
