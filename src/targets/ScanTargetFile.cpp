#include "targets/ScanTargetFile.h"

#include "platform/DriveMap.h"
#include "platform/Error.h"

namespace sweepora {
namespace {

bool IsFlag(const std::string& line) {
    return line == "0" || line == "1";
}

// The line after a caption; like a string list, reading past the end is an error.
const std::string& FlagAfter(const std::vector<std::string>& lines, size_t i) {
    if (i + 1 >= lines.size())
        throw Exception(
            Format("List index out of bounds (%d)", std::string(), static_cast<long long>(i + 1)));
    return lines[i + 1];
}

} // namespace

std::vector<std::string> ScanTargetLines(const TargetRows& rows) {
    std::vector<std::string> lines;
    for (int row = 0; row < rows.RowCount(); ++row) {
        lines.push_back(rows.Caption(row));
        lines.push_back(rows.IsChecked(row) ? "1" : "0");
    }
    return lines;
}

void ApplyScanTargetLines(TargetRows& rows, std::vector<std::string> lines, bool rememberSelection,
                          bool rememberFolders) {
    // Captions an earlier build wrote in the Windows form are read in the system's own.
    for (std::string& line : lines)
        if (!IsFlag(line))
            line = PathFromEarlierForm(line);
    // Merge pass: a used line becomes "0" so that it matches no further row and no folder.
    for (size_t i = 0; i < lines.size(); ++i) {
        for (int row = 0; row < rows.RowCount(); ++row) {
            if (IsFlag(lines[i]) || rows.Caption(row) != lines[i])
                continue;
            if (rememberSelection && FlagAfter(lines, i) == "1")
                rows.SetChecked(row, true);
            lines[i] = "0";
        }
    }
    if (!rememberFolders)
        return;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsFlag(lines[i]))
            continue;
        const int row = rows.AppendFolderRow(lines[i]);
        if (FlagAfter(lines, i) == "1")
            rows.SetChecked(row, true);
        rows.SetTypeText(row, MyFolderText);
    }
}

} // namespace sweepora
