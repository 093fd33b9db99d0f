#pragma once
#include <cstdint>
#include <string>

namespace sweepora {

// One row of the result list. Path always ends with "\"; Path + File is the file's full path.
struct ResultEntry {
    std::string File;
    std::string Path;
    std::string Size;
    std::string Creation;
    std::string Modified; // shown under the caption "Modiefied"
    std::string Attributes;
    bool Checked = false;
    // The file's size in bytes, the number behind Size (for sums of ticked rows).
    std::int64_t SizeBytes = 0;
};

// Where a search puts its rows. The user interface implements it over the result list.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    // Appends a row at the end of the list, unticked.
    virtual void AppendResult(const ResultEntry& row) = 0;
    // Lets the user interface handle pending window messages; called once per folder searched.
    virtual void ProcessMessages() {}
};

} // namespace sweepora
