#include "platform/FolderListing.h"

#include "platform/DriveMap.h"
#include "platform/win32/Win32.h"

namespace sweepora {

struct FolderListing::Impl {
    HANDLE find = INVALID_HANDLE_VALUE;
    std::string folder; // native folder with a final "\"
    WIN32_FIND_DATAA data{};
    bool pending = false; // data holds an entry not yet returned
    std::string current;  // native name of the entry last returned
    bool isLink = false;  // the entry last returned is a link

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
    impl->find = ::FindFirstFileA((*native + "*").c_str(), &impl->data);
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
