/*
 * Loads icons from the program's own resources at a given pixel size, singly or gathered into
 * image lists.
 */
#include "ui/win32/Images.h"

namespace sweepora::win32ui {

HICON LoadIconAt(int iconId, int size) {
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId),
                                           IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

HIMAGELIST LoadIconList(std::initializer_list<int> iconIds, int size) {
    HIMAGELIST list =
        ::ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, static_cast<int>(iconIds.size()), 4);
    for (int id : iconIds) {
        HICON icon = LoadIconAt(id, size);
        ::ImageList_AddIcon(list, icon);
        // ImageList_AddIcon copies the icon, so the loaded one is destroyed at once.
        if (icon)
            ::DestroyIcon(icon);
    }
    return list;
}

} // namespace sweepora::win32ui
