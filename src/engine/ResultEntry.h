#pragma once
#include "platform/FileId.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sweepora {

// One row of the result list. Path always ends with a separator; Path + File is the file's full
// path, in the system's own bytes (shown through DisplayText where they are not UTF-8).
struct ResultEntry {
    std::string File;
    std::string Path;
    std::string Size;
    std::string Creation;
    std::string Modified; // shown under the caption "Modiefied"
    std::string Attributes;
    bool Checked = false;
    // The raw values behind the Size, Creation, Modified and Attributes texts (bytes; 100 ns
    // units since 1601; fa* bits), for sorting and the sums of ticked rows. Rows made by hand
    // may leave them 0.
    std::int64_t SizeBytes = 0;
    std::uint64_t CreationTime = 0;
    std::uint64_t ModifiedTime = 0;
    std::uint16_t AttributeBits = 0;
    // The file's identity as the search found it (Linux), to tell programs' open files by.
    FileId Id{};
    // True when the four texts are left empty, to be made from the values where they are shown
    // (see MakeShownTexts): a search finds far more rows than anyone looks at, and formatting
    // dates and sizes costs more than listing the file.
    bool TextsFromValues = false;
    // Which mask of the search's list (0 the first) caught the file; -1 for rows made by hand. A
    // file caught by several masks has one row per mask, each naming its own.
    int MaskIndex = -1;
};

// Where a search puts its rows. The user interface implements it over the result list.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    // Appends a row at the end of the list, unticked.
    virtual void AppendResult(const ResultEntry& row) = 0;
    // Lets the user interface handle pending window messages; called once per folder searched.
    virtual void ProcessMessages() {}
    // Called by a search once per folder, before the folder is listed, with the folder's Path
    // text (valid during the call only). Runs ProcessMessages. False asks the search to stop:
    // it then lists no further folder and returns, keeping the rows appended so far.
    virtual bool FolderPass(std::string_view path) {
        (void)path;
        ProcessMessages();
        return true;
    }
    // Called when a folder passed to FolderPass could not be listed: missing or refused by
    // now, or (below the root) on another volume, which the search leaves out on purpose.
    virtual void FolderNotListed(std::string_view path) { (void)path; }
};

} // namespace sweepora
