#pragma once
// The scan-target list as saved in config\folders.ini: two lines per row, the caption and "1"
// for a ticked row or "0" for an unticked one.
#include "targets/CheckList.h"

#include <string>
#include <vector>

namespace sweepora {

// What saving and restoring need of the target list. The user interface implements it over its
// list view; each change raises the list's change notification as a user's change would.
class TargetRows : public CheckList {
public:
    virtual std::string Caption(int row) const = 0;
    // Appends a row with the caption and the folder picture, unticked, with no type text yet.
    // Returns its index.
    virtual int AppendFolderRow(const std::string& caption) = 0;
    // Sets the row's type text ("My Folder").
    virtual void SetTypeText(int row, const std::string& text) = 0;
};

inline constexpr const char* MyFolderText = "My Folder";

// The lines that SaveScanTargets writes: caption, then "1" or "0", for every row in order.
std::vector<std::string> ScanTargetLines(const TargetRows& rows);

// Applies saved lines to a list that holds only the drive rows, all unticked. A caption equal to
// a row's caption merges into that row (ticked when rememberSelection is set and its flag is
// "1"); with rememberFolders set, every other caption becomes a My Folder row with its saved
// tick. A caption on the last line has no flag: reading it raises "List index out of bounds
// (%d)", and what was done before stays.
void ApplyScanTargetLines(TargetRows& rows, std::vector<std::string> lines, bool rememberSelection,
                          bool rememberFolders);

} // namespace sweepora
