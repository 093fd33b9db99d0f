#pragma once
// --summary: the rows of a search counted per mask or per folder, printed in place of the rows
// (plain, aligned columns; or one JSON object per line).
#include "cli/Options.h"
#include "engine/ResultEntry.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace sweepora::cli {

class Summary {
public:
    // masks: the search's masks in their order (a row's MaskIndex points into them).
    Summary(SummaryRequest request, std::vector<std::string> masks);

    // The folder being searched (a full path); rows that follow are counted below it.
    void BeginRoot(const std::string& root);
    void Add(const ResultEntry& row);

    struct Line {
        std::string name; // the mask, or the folder's path (the system's bytes, no final
                          // separator but for a root)
        long long count = 0;
        std::int64_t bytes = 0;
    };
    // Masks in their order (every mask, caught files or not); folders in the order first met.
    const std::vector<Line>& Lines() const { return lines_; }

    // The whole output: plain lines "COUNT  SIZE  NAME" with the numbers right-aligned, or
    // JSON Lines {"mask"|"path":...,"count":N,"bytes":N} ("path_bytes" in hex for a path that
    // is not UTF-8).
    std::string Text(OutputFormat format) const;

private:
    // The folder at the requested depth that counts a row of the folder at path.
    std::string FolderKey(const std::string& path) const;

    SummaryRequest request_;
    std::vector<Line> lines_;
    std::unordered_map<std::string, std::size_t> folderLines_;
    std::string root_;
};

} // namespace sweepora::cli
