/*
 * Draws one progress line on stderr. Due allows a redraw at most every 250 ms, Show rewrites the
 * line from its start and erases what is left of it, and Clear wipes it before other output. A
 * disabled Progress writes nothing.
 */
#include "cli/Progress.h"

#include <string_view>

namespace sweepora::cli {
namespace {

constexpr std::size_t Columns = 79;

// Counts characters as UTF-8 lead bytes, so a name is never cut inside a character.
std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string Shortened(const std::string& text) {
    if (Characters(text) <= Columns)
        return text;
    std::size_t cut = 0;
    // extra is the number of characters to drop plus three for the "...". An 85-character text
    // drops 9 and keeps 76, so 3 + 76 = 79; cut skips continuation bytes so it always lands on a
    // lead byte.
    for (std::size_t extra = Characters(text) - Columns + 3; extra > 0;) {
        ++cut;
        while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            ++cut;
        --extra;
    }
    return "..." + text.substr(cut);
}

} // namespace

bool Progress::Due() {
    if (!enabled_)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (now < next_)
        return false;
    // next_ starts at the clock's epoch, so the first call is always due.
    next_ = now + std::chrono::milliseconds(250);
    return true;
}

void Progress::Show(const std::string& text) {
    if (!enabled_)
        return;
    std::string line = "\r";
    for (const char c : Shortened(text)) // no control character may move the cursor
        line += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    line += "\x1b[K";
    err_.Write(line);
    shown_ = true;
}

void Progress::Clear() {
    if (!shown_)
        return;
    err_.Write("\r\x1b[K");
    shown_ = false;
}

} // namespace sweepora::cli
