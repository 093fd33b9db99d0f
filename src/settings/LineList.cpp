/*
 * Reads and writes line-list files. LoadLines reads the whole file and cuts it with SplitLines.
 * SaveLines checks every item, joins them with JoinLines and hands the text to
 * ReplaceFileContents. Both resolve the name to a full path first, so their messages name the
 * exact file. Both report failure by throwing Exception with the system's reason.
 */
#include "settings/LineList.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/SysErrorText.h"
#include "platform/Text.h"

namespace sweepora {
namespace {

constexpr const char* OpenError = "Cannot open file \"%s\". %s";
constexpr const char* CreateError = "Cannot create file \"%s\". %s";

} // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    // Anything after the first NUL is dropped, so "a\0b" gives the single line "a".
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n')
            ++pos;
        lines.emplace_back(text.substr(start, pos - start));
        // CR is taken before LF, so CR LF counts as one line end. The loop stops at the end of the
        // text, so a final line end adds no empty line.
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> LoadLines(const std::string& fileName) {
    const std::string path = GetFullPathName(fileName);
    std::string text;
    if (!ReadWholeFile(path, text))
        throw Exception(Format(OpenError, path, LastErrorDescription()));
    return SplitLines(text);
}

void SaveLines(const std::string& fileName, const std::vector<std::string>& lines) {
    const std::string path = GetFullPathName(fileName);
    for (const std::string& line : lines) {
        if (HoldsLineBreakOrNul(line))
            throw Exception(Format(
                CreateError, path,
                TranslateMessage(MessageSource::Program, "An item holds a line break or NUL")));
    }
    if (!ReplaceFileContents(path, JoinLines(lines)))
        throw Exception(Format(CreateError, path, LastErrorDescription()));
}

} // namespace sweepora
