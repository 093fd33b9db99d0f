/*
 * Counts search rows into lines, either one per mask, made up front in the masks' order, or one
 * per folder key, made when first met, and prints them as aligned text or JSON Lines. BeginRoot
 * must come before each root's rows, since FolderKey measures depth from root_. folderLines_ maps
 * a key to its index in lines_, which keeps folders in first-met order.
 */
#include "cli/Summary.h"

#include "cli/Paths.h"
#include "cli/RowFormat.h"
#include "engine/DisplayTexts.h"
#include "platform/PathRules.h"

#include <algorithm>

namespace sweepora::cli {

Summary::Summary(SummaryRequest request, std::vector<std::string> masks) : request_(request) {
    // Every mask gets a zero line here, so masks that caught nothing still print.
    if (!request_.byFolder)
        for (std::string& mask : masks)
            lines_.push_back(Line{std::move(mask), 0, 0});
}

void Summary::BeginRoot(const std::string& root) {
    root_ = WithFinalSeparator(root);
}

std::string Summary::FolderKey(const std::string& path) const {
    // Rows of the root's own files count under the root; deeper ones under the folder
    // request_.depth levels below it. Paths outside the root (its real place, reached through
    // a link) count from their own place, as the rows name it.
    if (!path.starts_with(root_) || root_.empty())
        return path;
    // With separator "/", root "/r/" and depth 1, path "/r/a/b/" finds "/" at 4, so the key is
    // "/r/a/"; the root's own path "/r/" finds none and keys as the root.
    std::size_t end = root_.size();
    for (int level = 0; level < request_.depth; ++level) {
        const std::size_t separator = path.find(PathSeparator, end);
        if (separator == std::string::npos)
            break;
        end = separator + 1;
    }
    return path.substr(0, end);
}

void Summary::Add(const ResultEntry& row) {
    std::size_t at = 0;
    if (request_.byFolder) {
        const std::string key = FolderKey(row.Path);
        const auto [found, added] = folderLines_.try_emplace(key, lines_.size());
        if (added)
            lines_.push_back(Line{WithoutFinalSeparator(key), 0, 0});
        at = found->second;
    } else {
        // Such a row is counted nowhere.
        if (row.MaskIndex < 0 || static_cast<std::size_t>(row.MaskIndex) >= lines_.size())
            return; // a row of no mask of the list: none is made by a search
        at = static_cast<std::size_t>(row.MaskIndex);
    }
    lines_[at].count += 1;
    lines_[at].bytes += row.SizeBytes;
}

std::string Summary::Text(OutputFormat format) const {
    std::string out;
    std::string native;
    const auto shown = [&](const Line& line) {
        if (!request_.byFolder)
            return line.name;
        // Folder names go out as PrintablePath gives them; the lambda returns a copy, so reusing
        // native is harmless.
        PrintablePath(line.name, {}, native);
        return native;
    };
    if (format == OutputFormat::Json) {
        for (const Line& line : lines_) {
            const std::string name = shown(line);
            out += request_.byFolder ? "{\"path\":\"" : "{\"mask\":\"";
            // Invalid UTF-8 keeps the U+FFFD text and adds the raw bytes in hex.
            const bool valid = AppendJsonString(out, name);
            out += "\"";
            if (!valid) {
                out += request_.byFolder ? ",\"path_bytes\":\"" : ",\"mask_bytes\":\"";
                AppendHex(out, name);
                out += "\"";
            }
            out += ",\"count\":" + std::to_string(line.count);
            out += ",\"bytes\":" + std::to_string(line.bytes) + "}\n";
        }
        return out;
    }
    // First pass finds the widest count and size; counts 7 and 120 give width 3, so 7 prints as "
    // 7".
    std::size_t countWidth = 0, sizeWidth = 0;
    for (const Line& line : lines_) {
        countWidth = std::max(countWidth, std::to_string(line.count).size());
        sizeWidth = std::max(sizeWidth, FormatSizeText(line.bytes).size());
    }
    for (const Line& line : lines_) {
        const std::string count = std::to_string(line.count);
        const std::string size = FormatSizeText(line.bytes);
        out += std::string(countWidth - count.size(), ' ') + count + "  ";
        out += std::string(sizeWidth - size.size(), ' ') + size + "  ";
        out += shown(line) + "\n";
    }
    return out;
}

} // namespace sweepora::cli
