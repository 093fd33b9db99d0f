/*
 * Turns the guide's Markdown into one RTF string, line by line. GuideRtf splits the text into
 * lines and sorts each into a fence, code, heading, table row, list item or paragraph line, then
 * writes that block's paragraph codes. Text of headings, cells and paragraphs goes through
 * AppendInline, which finds the inline marks and hands plain runs to AppendPlain for escaping. A
 * paragraph or list item is held in a buffer until a blank line or another block closes it, so
 * marks may span its lines.
 */
#include "ui/win32/GuideText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace sweepora::win32ui {
namespace {

// Font sizes in half points.
constexpr int BodySize = 18;
// Sizes for levels 1, 2 and 3 (16, 13 and 11 points); deeper levels take the last.
constexpr int HeadingSizes[] = {32, 26, 22};

// Appends text as RTF: the control characters escaped, non-ASCII as \uN? (UTF-16 units).
void AppendPlain(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::uint32_t code = byte;
        std::size_t length = 1;
        if (byte >= 0xF0 && i + 3 < text.size()) {
            code = (byte & 0x07u) << 18 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 12 |
                   (static_cast<unsigned char>(text[i + 2]) & 0x3Fu) << 6 |
                   (static_cast<unsigned char>(text[i + 3]) & 0x3Fu);
            length = 4;
        } else if (byte >= 0xE0 && i + 2 < text.size()) {
            code = (byte & 0x0Fu) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6 |
                   (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            length = 3;
        } else if (byte >= 0xC0 && i + 1 < text.size()) {
            code = (byte & 0x1Fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            length = 2;
        } else if (byte >= 0x80) {
            code = 0xFFFD; // a byte that starts no character
        }
        i += length;
        // Backslash and braces are RTF syntax, so each goes out with a backslash before it.
        if (code == '\\' || code == '{' || code == '}') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code < 0x80) {
            out += static_cast<char>(code);
        } else {
            auto unit = [&out](std::uint32_t u) {
                out += "\\u" + std::to_string(static_cast<std::int16_t>(u)) + "?";
            };
            if (code > 0xFFFF) {
                code -= 0x10000;
                unit(0xD800 + (code >> 10));
                unit(0xDC00 + (code & 0x3FF));
            } else {
                unit(code);
            }
        }
    }
}

// Appends a line's text with its inline marks: **bold**, `code`, [text](address) as its text.
void AppendInline(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // An opening mark with no closing one falls through to the later tests and is at last
        // written as plain text.
        if (text[i] == '`') {
            const std::size_t end = text.find('`', i + 1);
            if (end != std::string_view::npos) {
                out += "{\\f1 ";
                AppendPlain(out, text.substr(i + 1, end - i - 1));
                out += "}";
                i = end + 1;
                continue;
            }
        }
        if (text.substr(i, 2) == "**") {
            const std::size_t end = text.find("**", i + 2);
            if (end != std::string_view::npos) {
                out += "{\\b ";
                // Bold text is read again for marks, so code and links may sit inside it; code
                // text is not read again.
                AppendInline(out, text.substr(i + 2, end - i - 2));
                out += "}";
                i = end + 2;
                continue;
            }
        }
        if (text[i] == '[') {
            const std::size_t close = text.find("](", i + 1);
            const std::size_t end =
                close == std::string_view::npos ? close : text.find(')', close + 2);
            if (end != std::string_view::npos) {
                // Only the link text is kept; the address between "](" and ")" is dropped.
                AppendInline(out, text.substr(i + 1, close - i - 1));
                i = end + 1;
                continue;
            }
        }
        // The search starts one past i, so each run takes at least one character, even an unclosed
        // mark, and the loop always advances.
        const std::size_t next = text.find_first_of("`*[", i + 1);
        const std::size_t stop = next == std::string_view::npos ? text.size() : next;
        AppendPlain(out, text.substr(i, stop - i));
        i = stop;
    }
}

std::size_t Indent(std::string_view line) {
    std::size_t spaces = 0;
    while (spaces < line.size() && line[spaces] == ' ')
        ++spaces;
    return spaces;
}

// An empty line counts as blank too, since its indent of 0 equals its length.
bool IsBlank(std::string_view line) {
    return Indent(line) == line.size();
}

// A list item's marker length ("- ", "12. "), or 0.
std::size_t ListMarker(std::string_view text) {
    // Example: "- item" gives 2 and "12. item" gives 4; "12." with nothing after it gives 0.
    if (text.size() > 1 && (text[0] == '-' || text[0] == '*') && text[1] == ' ')
        return 2;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits > 0 && digits + 1 < text.size() && text[digits] == '.' && text[digits + 1] == ' ')
        return digits + 2;
    return 0;
}

std::vector<std::string_view> Cells(std::string_view row) {
    std::vector<std::string_view> cells;
    // Drops the leading bar the caller has checked and an optional trailing one, then splits on
    // the rest with spaces trimmed: "| a | b |" gives "a" and "b".
    row.remove_prefix(1);
    if (!row.empty() && row.back() == '|')
        row.remove_suffix(1);
    while (true) {
        const std::size_t bar = row.find('|');
        std::string_view cell = row.substr(0, bar);
        while (!cell.empty() && cell.front() == ' ')
            cell.remove_prefix(1);
        while (!cell.empty() && cell.back() == ' ')
            cell.remove_suffix(1);
        cells.push_back(cell);
        if (bar == std::string_view::npos)
            return cells;
        row.remove_prefix(bar + 1);
    }
}

bool IsTableRule(std::string_view row) {
    // A row of only bars, dashes, colons and spaces, such as "|---|:--:|", is the divider under a
    // header and is not shown.
    return row.find_first_not_of("|-: ") == std::string_view::npos;
}

} // namespace

std::string GuideRtf(std::string_view markdown) {
    std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Segoe UI;}"
                      "{\\f1\\fmodern Consolas;}}\\uc1\\fs" +
                      std::to_string(BodySize) + "\n";
    bool open = false;      // a paragraph or list item takes more lines
    bool afterBlank = true; // the line before was blank (or there was none)
    bool fenced = false;    // inside a ``` block
    bool headerRow = true;  // the next table row is a header
    std::string paragraph;  // the open paragraph's text: marks may span its lines
    const auto close = [&] {
        if (open) {
            AppendInline(out, paragraph);
            out += "\\par\n";
        }
        open = false;
        paragraph.clear();
    };
    const auto codeLine = [&](std::string_view text) {
        out += "\\pard\\li360\\sa0{\\f1 ";
        AppendPlain(out, text);
        out += "}\\par\n";
    };
    std::size_t start = 0;
    // The <= lets a final line without a newline count; text ending in a newline yields one more
    // empty line, which only closes the open block.
    while (start <= markdown.size()) {
        std::size_t end = markdown.find('\n', start);
        if (end == std::string_view::npos)
            end = markdown.size();
        std::string_view line = markdown.substr(start, end - start);
        start = end + 1;
        // Lines ending in CR LF lose the CR here.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A fence toggles code mode from any indent and is not itself shown; any open paragraph is
        // written first.
        if (line.substr(Indent(line), 3) == "```") {
            close();
            fenced = !fenced;
            afterBlank = true;
            continue;
        }
        if (fenced) {
            codeLine(line);
            continue;
        }
        // A blank line also ends a table, so the next row starts bold as a header.
        if (IsBlank(line)) {
            close();
            afterBlank = true;
            headerRow = true;
            continue;
        }
        const std::size_t indent = Indent(line);
        const std::string_view text = line.substr(indent);
        // Four spaces after a blank line start a code line, with exactly four removed; inside an
        // open paragraph the same indent only continues it.
        if (indent >= 4 && afterBlank && !open) { // an indented block: code
            codeLine(line.substr(4));
            continue;
        }
        afterBlank = false;
        // text is never empty here, since blank lines were handled above.
        if (text[0] == '#') {
            close();
            std::size_t level = 0;
            while (level < text.size() && text[level] == '#')
                ++level;
            // level is at least 1 here. Example: "## Setup" has level 2, size 26, and its text
            // from offset 3.
            const int size = HeadingSizes[std::min<std::size_t>(level, 3) - 1];
            out += "\\pard\\sb200\\sa100\\keepn{\\b\\fs" + std::to_string(size) + " ";
            AppendInline(out, text.substr(std::min(level + 1, text.size())));
            out += "}\\par\n";
            continue;
        }
        // Each row becomes one indented paragraph, its cells joined by em dashes.
        if (text[0] == '|') {
            close();
            if (IsTableRule(text))
                continue;
            const std::vector<std::string_view> cells = Cells(text);
            out += "\\pard\\li360\\sa40";
            out += headerRow ? "{\\b " : "{";
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (i > 0)
                    out += " \\emdash  ";
                AppendInline(out, cells[i]);
            }
            out += "}\\par\n";
            headerRow = false;
            continue;
        }
        if (const std::size_t marker = ListMarker(text)) {
            close();
            // Each two spaces of indent add a level of 360 twips. Example: indent 2 gives left
            // 720; \fi-240 starts the marker 240 twips before that, and the tab moves the text to
            // the stop at left.
            const int left = 360 + static_cast<int>(indent / 2) * 360;
            // The text after the marker starts at the item's indent (a tab stop there).
            out += "\\pard\\li" + std::to_string(left) + "\\fi-240\\tx" + std::to_string(left) +
                   "\\sa60 ";
            if (text[0] == '-' || text[0] == '*')
                out += "\\bullet\\tab ";
            else {
                // A numbered marker is written without its trailing space, such as "12.".
                AppendPlain(out, text.substr(0, marker - 1));
                out += "\\tab ";
            }
            // The item's text stays open so the lines after it join it.
            paragraph = text.substr(marker);
            open = true;
            continue;
        }
        if (open) { // the paragraph or item goes on
            paragraph += ' ';
            paragraph += text;
            continue;
        }
        // Starts a plain paragraph; its text is written when it closes.
        out += "\\pard\\sa120 ";
        paragraph = text;
        open = true;
    }
    // Writes any paragraph still open at the end, before the closing brace.
    close();
    out += "}";
    return out;
}

} // namespace sweepora::win32ui
