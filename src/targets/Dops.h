#pragma once
// Volume information lines and the tick routines shared by both lists of the main window.
#include <string>
#include <vector>

namespace sweepora {

// Appends five lines for the volume at root ("C:\"): label; serial as 8 upper-case hex digits;
// "CompLen = " and the longest name component; "Flags = $" and the flags in upper-case hex (at
// least 4 digits); the file-system name. The caller's earlier lines stay in front. A volume that
// cannot be queried gives empty texts and zeros ("", "00000000", "CompLen = 0", "Flags = $0000",
// ""), never stale data.
void GetVolumeInfoLines(const std::string& root, std::vector<std::string>& lines);

// A list of rows with tick boxes, as the tick routines see it.
class CheckList {
public:
    virtual ~CheckList() = default;
    virtual int Count() const = 0;
    virtual bool Checked(int row) const = 0;
    // Sets the tick of one row and raises the list's change notification for it at once (the
    // caller only calls it for a real change).
    virtual void SetChecked(int row, bool checked) = 0;
};

// Each reads the row count once and visits the rows from first to last, changing a tick only
// where it differs, so every changed row raises exactly one change notification.
// CheckAllItems ticks every unticked row; UncheckAllItems unticks every ticked row;
// InvertChecks turns every row's tick over.
void CheckAllItems(CheckList& list);
void UncheckAllItems(CheckList& list);
void InvertChecks(CheckList& list);

} // namespace sweepora
