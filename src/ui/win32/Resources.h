#pragma once
// Files compiled into the program as resources (RCDATA): their bytes, and pictures among them
// decoded by the Windows Imaging Component.
#include "ui/win32/Windows.h"

#include <string_view>

namespace sweepora::win32ui {

// The bytes of the resource (RCDATA) with the id; empty when the program has none. They live as
// long as the program.
std::string_view ResourceBytes(int resourceId);

// The picture (a JPEG or any format WIC reads) of the resource, decoded into a 32-bit bitmap of
// width by height pixels (scaled when its own size differs); nullptr when it cannot be read. The
// caller deletes it.
HBITMAP DecodePicture(int resourceId, int width, int height);

} // namespace sweepora::win32ui
