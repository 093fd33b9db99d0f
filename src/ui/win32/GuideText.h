#pragma once
// The user guide's Markdown as rich text (RTF) for the Help window's rich edit control: headings,
// paragraphs, lists, tables as lines, code in a fixed font, **bold** and `code` within a line.
// Enough for the guide; not a whole Markdown reader.
#include <string>
#include <string_view>

namespace sweepora::win32ui {

// The RTF of the Markdown (UTF-8). Every character outside ASCII goes as its \u escape, so the
// rich edit control reads the text whole whatever its code page.
std::string GuideRtf(std::string_view markdown);

} // namespace sweepora::win32ui
