/*
 * Turns one result row into a line of output in plain, long or JSON form, with the helpers this
 * needs: FILETIME to ISO 8601 UTC text, attribute letters, JSON string escaping and hex bytes.
 * AppendRow appends to the caller's buffer; plain and long rows end in NUL or a newline according
 * to print0, JSON rows always in a newline.
 */
#include "cli/RowFormat.h"

#include "engine/DisplayTexts.h"
#include "platform/Text.h"

#include <chrono>
#include <cstdio>

namespace sweepora::cli {
namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr std::int64_t EpochOffset = 11644473600;

std::string AttributeLetters(const std::string& text) {
    std::string letters;
    for (const char c : text)
        if (c != ' ')
            letters += c;
    return letters;
}

// The letters without the leading space, from the row's values where its texts are not made.
std::string AttributeLetters(const ResultEntry& row) {
    // When TextsFromValues is set, the attribute text is built from the bits rather than taken
    // from the row.
    return AttributeLetters(row.TextsFromValues ? AttributeText(row.AttributeBits)
                                                : row.Attributes);
}

std::string Or(std::string text, const char* none) {
    return text.empty() ? none : text;
}

} // namespace

std::string IsoTime(std::uint64_t fileTime) {
    using namespace std::chrono;
    // FILETIME counts 100 ns intervals since 1601, so dividing by 10,000,000 gives seconds, and
    // subtracting the offset gives Unix time. 116444736000000000 gives 0, that is
    // "1970-01-01T00:00:00Z"; fractions of a second are dropped.
    const auto seconds = static_cast<std::int64_t>(fileTime / 10000000) - EpochOffset;
    const sys_seconds time{std::chrono::seconds(seconds)};
    // Flooring to days gives the date, and the remainder gives the time of day.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

void AppendHex(std::string& out, std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += Digits[b >> 4];
        out += Digits[b & 15];
    }
}

bool AppendJsonString(std::string& out, std::string_view text) {
    bool valid = true;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            char32_t cp;
            const std::size_t length = DecodeUtf8(text, i, cp);
            if (length == 0) {
                out += "\\ufffd";
                valid = false;
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    return valid;
}

void AppendRow(std::string& out, OutputFormat format, bool print0, const ResultEntry& row,
               std::string_view nativePath, const FileHolder* holder) {
    switch (format) {
    case OutputFormat::Plain:
        out.append(nativePath);
        break;
    case OutputFormat::Long: {
        char columns[80];
        // Size right-aligned in 13 columns, then the time, then the attribute letters in 4
        // columns, with "-" when there are none.
        std::snprintf(columns, sizeof columns, "%13lld  %s  %-4s  ",
                      static_cast<long long>(row.SizeBytes), IsoTime(row.ModifiedTime).c_str(),
                      Or(AttributeLetters(row), "-").c_str());
        out += columns;
        out.append(nativePath);
        break;
    }
    case OutputFormat::Json: {
        out += "{\"path\":\"";
        const bool valid = AppendJsonString(out, nativePath);
        out += "\"";
        // When the path is not valid UTF-8, path_bytes carries its exact bytes in hex (byte 0xFF
        // becomes "ff"), so the escaped path is not the only record of it.
        if (!valid) {
            out += ",\"path_bytes\":\"";
            AppendHex(out, nativePath);
            out += "\"";
        }
        out += ",\"size\":" + std::to_string(row.SizeBytes);
        out += ",\"created\":\"" + IsoTime(row.CreationTime) + "\"";
        out += ",\"modified\":\"" + IsoTime(row.ModifiedTime) + "\"";
        out += ",\"attributes\":\"";
        AppendJsonString(out, AttributeLetters(row));
        out += "\",\"in_use_by\":";
        if (holder) {
            out += "{\"program\":\"";
            AppendJsonString(out, holder->program);
            out += "\",\"pid\":" + std::to_string(holder->pid) + "}";
        } else {
            out += "null";
        }
        out += "}\n";
        // JSON rows end here with their own newline, never with print0's NUL, which
        // CheckCombinations refuses with --json.
        return;
    }
    }
    out += print0 ? '\0' : '\n';
}

} // namespace sweepora::cli
