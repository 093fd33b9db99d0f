/*
 * Wraps a report-view list view with tick boxes, reading and writing its cells as UTF-8 through
 * Text and SetText. The image list keeps the folder picture at index 0, and each drive's shell
 * picture is appended after it, with that index stored in the drive's row. FillDrives cuts the
 * image list back to the folder picture alone. SetDpi rebuilds it at the new size and keeps every
 * index.
 */
#include "ui/win32/TargetList.h"

#include "session/Texts.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/Images.h"
#include "ui/win32/ResourceIds.h"
#include "ui/win32/Wide.h"

namespace sweepora::win32ui {
namespace {

struct Column {
    const char* caption;
    int width; // at 96 dots per inch
};
constexpr Column Columns[] = {{"Drive", 330}, {"Type", 75}, {"Label", 85}};

} // namespace

TargetList::TargetList(HWND parent, int id, int dpi) {
    list_ = ::CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0,
        10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        ::GetModuleHandleW(nullptr), nullptr);
    // The check boxes hold the ticks that IsChecked reads and SetChecked writes.
    ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT |
                                                 LVS_EX_DOUBLEBUFFER);
    imageSize_ = Scaled(32, dpi);
    images_ = LoadIconList({IDI_FOLDER}, imageSize_);
    ListView_SetImageList(list_, images_, LVSIL_SMALL);
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = Scaled(Columns[i].width, dpi);
        column.iSubItem = i;
        ListView_InsertColumn(list_, i, &column);
    }
    Retranslate();
}

void TargetList::Retranslate() {
    for (int i = 0; i < 3; ++i) {
        std::wstring caption = Wide(Tr("MainWindow", Columns[i].caption));
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = caption.data();
        ListView_SetColumn(list_, i, &column);
    }
}

void TargetList::SetDpi(int oldDpi, int dpi) {
    for (int i = 0; i < 3; ++i)
        ListView_SetColumnWidth(list_, i, ::MulDiv(ListView_GetColumnWidth(list_, i), dpi, oldDpi));
    // The folder picture drawn afresh, the drives' pictures (the shell's) redrawn at the size.
    imageSize_ = Scaled(32, dpi);
    HIMAGELIST images = LoadIconList({IDI_FOLDER}, imageSize_);
    // Copying starts at 1 because the old folder picture is replaced by the one just loaded. The
    // rest keep their order, so each row's image index still points at its own drive.
    for (int i = 1; i < ::ImageList_GetImageCount(images_); ++i) {
        HICON icon = ::ImageList_GetIcon(images_, i, ILD_NORMAL);
        ::ImageList_AddIcon(images, icon);
        ::DestroyIcon(icon);
    }
    // The new list is set before the old one is destroyed, so the view is never left holding a
    // destroyed list.
    ListView_SetImageList(list_, images, LVSIL_SMALL);
    ::ImageList_Destroy(images_);
    images_ = images;
}

int TargetList::AddDriveImage(const std::string& rootPath) {
    SHFILEINFOW info{};
    const std::wstring path = Wide(rootPath);
    // The shell's own picture of the drive; a drive it does not know (a test's table) gets the
    // picture of a folder.
    if (!::SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_LARGEICON) ||
        !info.hIcon)
        ::SHGetFileInfoW(path.c_str(), FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                         SHGFI_ICON | SHGFI_LARGEICON | SHGFI_USEFILEATTRIBUTES);
    if (!info.hIcon)
        return 0;
    // The image list keeps its own copy, so the shell's icon is destroyed here; a failed add (-1)
    // falls back to the folder picture.
    const int index = ::ImageList_AddIcon(images_, info.hIcon);
    ::DestroyIcon(info.hIcon);
    return index < 0 ? 0 : index;
}

void TargetList::FillDrives(const std::vector<TargetRow>& drives) {
    ListView_DeleteAllItems(list_);
    ::ImageList_SetImageCount(images_, 1); // the folder picture stays
    for (const TargetRow& drive : drives) {
        std::wstring caption = Wide(drive.caption);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        // Inserting at the current count appends, so the rows keep the order of drives.
        item.iItem = ListView_GetItemCount(list_);
        item.pszText = caption.data();
        item.iImage = AddDriveImage(drive.rootPath);
        const int row = ListView_InsertItem(list_, &item);
        SetText(row, 1, TargetTypeText(drive.typeKind));
        SetText(row, 2, drive.label);
    }
}

void TargetList::RemoveRow(int row) {
    ListView_DeleteItem(list_, row);
}

int TargetList::SelectedRow() const {
    // Starting at -1 searches from the first row, and -1 comes back when no row is selected.
    return ListView_GetNextItem(list_, -1, LVNI_SELECTED);
}

std::string TargetList::TypeText(int row) const {
    return Text(row, 1);
}
std::string TargetList::LabelText(int row) const {
    return Text(row, 2);
}

int TargetList::RowCount() const {
    return ListView_GetItemCount(list_);
}

bool TargetList::IsChecked(int row) const {
    return ListView_GetCheckState(list_, row) != 0;
}

void TargetList::SetChecked(int row, bool checked) {
    // The list view raises LVN_ITEMCHANGED for the new state image: the change notification.
    ListView_SetCheckState(list_, row, checked ? TRUE : FALSE);
}

std::string TargetList::Caption(int row) const {
    return Text(row, 0);
}

int TargetList::AppendFolderRow(const std::string& caption) {
    std::wstring text = Wide(caption);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = ListView_GetItemCount(list_);
    item.pszText = text.data();
    // Index 0 is the folder picture, which FillDrives and SetDpi keep in place.
    item.iImage = 0;
    return ListView_InsertItem(list_, &item);
}

void TargetList::SetTypeText(int row, const std::string& text) {
    SetText(row, 1, TargetTypeText(text));
}

std::string TargetList::Text(int row, int column) const {
    // A text of 1024 characters or more comes back cut; n is the count copied, without the closing
    // null.
    std::wstring buffer(1024, L'\0');
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    const auto n = ::SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                  reinterpret_cast<LPARAM>(&item));
    return Utf8(std::wstring_view(buffer.data(), static_cast<std::size_t>(n)));
}

void TargetList::SetText(int row, int column, const std::string& text) {
    std::wstring wide = Wide(text);
    ListView_SetItemText(list_, row, column, wide.data());
}

} // namespace sweepora::win32ui
