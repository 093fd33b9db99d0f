/*
 * Reads and writes single values in INI-style profile files, working on the whole text held in
 * memory. Parse splits the text into Line records of byte offsets and classifies each line as a
 * section header, a key or other. Find then locates a key, or the place a new key should go. A
 * read returns the unquoted value or the default. A write replaces only the value's bytes, or
 * inserts a line or a new section, and then rewrites the whole file. Untouched lines, comments and
 * line endings keep their exact bytes.
 */
#include "platform/Profile.h"

#include "platform/Files.h"
#include "platform/Text.h"

#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

namespace sweepora {
namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr std::string_view Crlf = "\r\n";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Other covers blank lines, comments starting with ';' and lines with neither a header nor an '='.
enum class LineKind { Other, Section, Key };

// One line of the file, as byte offsets into the whole text.
struct Line {
    size_t start = 0; // first byte of the content
    size_t end = 0;   // one past the content; the line end follows
    size_t next = 0;  // one past the line end (== end for a last line without one)
    LineKind kind = LineKind::Other;
    std::string_view name; // section or key name, trimmed
    size_t valueStart = 0; // Key: the trimmed value
    size_t valueEnd = 0;
};

// Fills kind, name and the value span of line from its content. A line that classifies as Other
// keeps its defaults.
void Classify(std::string_view text, Line& line) {
    const std::string_view content = text.substr(line.start, line.end - line.start);
    const std::string_view trimmed = Trim(content);
    if (trimmed.empty() || trimmed.front() == ';')
        return;
    if (trimmed.front() == '[') {
        const size_t close = trimmed.find(']');
        line.kind = LineKind::Section;
        // An unclosed "[name" still counts as a header, and everything after '[' becomes the name.
        // For "[ Main ]" the name is "Main".
        line.name = Trim(trimmed.substr(1, close == std::string_view::npos ? close : close - 1));
        return;
    }
    // The '=' is searched in the untrimmed content, so the offset plus line.start points into
    // text. For "  a = b " the value span covers only "b".
    const size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return;
    line.kind = LineKind::Key;
    line.name = Trim(content.substr(0, equals));
    size_t vs = line.start + equals + 1;
    size_t ve = line.end;
    while (vs < ve && IsBlank(text[vs]))
        ++vs;
    while (ve > vs && IsBlank(text[ve - 1]))
        --ve;
    line.valueStart = vs;
    line.valueEnd = ve;
}

std::vector<Line> Parse(std::string_view text) {
    std::vector<Line> lines;
    // A leading Bom is skipped, so it never becomes part of the first line's content.
    size_t pos = text.substr(0, Bom.size()) == Bom ? Bom.size() : 0;
    while (pos < text.size()) {
        Line line;
        line.start = pos;
        while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n')
            ++pos;
        line.end = pos;
        // A line ends at CR, LF or CRLF. An LF is consumed only if it directly follows the content
        // or a CR, so "\r\n" counts as one break. A lone CR also ends the line by itself.
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n' && (pos == line.end || text[pos - 1] == '\r'))
            ++pos;
        line.next = pos;
        Classify(text, line);
        lines.push_back(line);
    }
    return lines;
}

// Where a key stands, or where a missing one would go.
struct Lookup {
    std::optional<size_t> key;         // index of the key's line
    std::optional<size_t> insertAfter; // last key (or header) of the section's first occurrence
};

// Returns the first matching key in any occurrence of the section, with section and key names
// compared without regard to ASCII case. insertAfter is tracked only within the section's first
// occurrence.
Lookup Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Lookup found;
    bool inSection = false;
    bool inFirst = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind == LineKind::Section) {
            inSection = SameName(line.name, section);
            // A later header with the same name sets inSection again but not inFirst. Its keys can
            // be found, but new keys never go there.
            inFirst = inSection && !found.insertAfter;
            if (inFirst)
                found.insertAfter = i;
        } else if (line.kind == LineKind::Key && inSection) {
            if (SameName(line.name, key)) {
                found.key = i;
                return found;
            }
            if (inFirst)
                found.insertAfter = i;
        }
    }
    return found;
}

std::string FullPath(const std::string& fileName) {
    return GetFullPathName(fileName);
}

// A value that reading would change is quoted, so that it reads back as written.
std::string Encode(const std::string& value) {
    if (value.empty())
        return value;
    const char first = value.front();
    const char last = value.back();
    // For example, "'x'" or a value with a leading space would lose its quotes or blanks on
    // reading, so it is wrapped as "\"'x'\"".
    const bool quoted = value.size() >= 2 && (first == '"' || first == '\'') && last == first;
    if (IsBlank(first) || IsBlank(last) || quoted)
        return '"' + value + '"';
    return value;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && IsBlank(s.back()))
        s.pop_back();
    return s;
}

// Cuts the string at the first NUL, then to at most MaxProfileValue bytes.
std::string Fitted(std::string s) {
    const size_t nul = s.find('\0');
    if (nul != std::string::npos)
        s.resize(nul);
    if (s.size() > MaxProfileValue)
        s.resize(MaxProfileValue);
    return s;
}

} // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& fileName) {
    // The default is trimmed on the right and fitted. It is returned for an empty section or key,
    // an unreadable file or a missing key.
    const std::string fallback = Fitted(TrimRight(defaultValue));
    std::string text;
    if (section.empty() || key.empty() || !ReadWholeFile(FullPath(fileName), text))
        return fallback;
    const std::vector<Line> lines = Parse(text);
    const Lookup found = Find(lines, section, key);
    if (!found.key)
        return fallback;
    const Line& line = lines[*found.key];
    std::string_view value(text.data() + line.valueStart, line.valueEnd - line.valueStart);
    // One pair of matching outer quotes, either double or single, is removed. Writing with Encode
    // adds such a pair when needed.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return Fitted(std::string(value));
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& fileName) {
    // Names and values that would split a line, or make a header or key read back differently, are
    // refused with EINVAL before the file is touched.
    if (section.empty() || key.empty() || HoldsLineBreakOrNul(section) ||
        HoldsLineBreakOrNul(key) || HoldsLineBreakOrNul(value) ||
        section.find(']') != std::string::npos || key.find('=') != std::string::npos) {
        SetLastError(EINVAL);
        return false;
    }
    const std::string path = FullPath(fileName);
    std::string text;
    if (!ReadWholeFile(path, text)) {
        // Only a missing file counts as empty text. Any other read failure ends the write and
        // keeps its error.
        if (LastError() != ENOENT)
            return false;
        text.clear();
    }

    const std::string encoded = Encode(value);
    const std::vector<Line> lines = Parse(text);
    const Lookup found = Find(lines, section, key);
    if (found.key) {
        const Line& line = lines[*found.key];
        // Only the old value's bytes are replaced, so the spacing around '=' and the line's own
        // ending stay as they were.
        text.replace(line.valueStart, line.valueEnd - line.valueStart, encoded);
    } else if (found.insertAfter) {
        const Line& line = lines[*found.insertAfter];
        // If the line after which the key goes has no line end (the file's last line), a CRLF is
        // added first so the new key starts on its own line.
        std::string added = line.next == line.end ? std::string(Crlf) : std::string();
        added += key + "=" + encoded + std::string(Crlf);
        text.insert(line.next, added);
    } else {
        std::string added;
        if (!lines.empty()) {
            const Line& last = lines.back();
            if (last.next == last.end)
                added += Crlf;
            // A blank line separates the new section from the last line, unless that line is
            // already blank.
            if (!Trim(std::string_view(text).substr(last.start, last.end - last.start)).empty())
                added += Crlf; // a blank line between sections
        }
        added += "[" + section + "]" + std::string(Crlf) + key + "=" + encoded + std::string(Crlf);
        text += added;
    }

    FileHandle file;
    // The whole file is rewritten in place with the changed text.
    if (!file.Create(path))
        return false;
    if (file.Write(text.data(), text.size()) != static_cast<long long>(text.size())) {
        file.Close();
        return false;
    }
    return file.Close();
}

// Each write already goes straight to the file, so there is nothing to flush.
void FlushPrivateProfile() {}

} // namespace sweepora
