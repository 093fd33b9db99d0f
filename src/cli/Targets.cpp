/*
 * Rebuilds the window's target list without a window: TargetList serves TargetRows over a plain
 * vector that starts with one unticked row per drive, then ApplyScanTargetLines ticks rows and
 * appends folder rows from the folders.ini lines under the two Remember settings. The ticked
 * captions become the search roots.
 */
#include "cli/Targets.h"

#include "platform/PathRules.h"
#include "settings/ConfigPaths.h"
#include "settings/LineList.h"
#include "targets/DrivePanel.h"
#include "targets/ScanTargetFile.h"

namespace sweepora::cli {
namespace {

struct Row {
    std::string caption;
    bool ticked = false;
};

class TargetList : public TargetRows {
public:
    std::vector<Row> rows;

    int RowCount() const override { return static_cast<int>(rows.size()); }
    // at() throws on a row index outside the list instead of reading past it.
    bool IsChecked(int row) const override { return rows.at(static_cast<std::size_t>(row)).ticked; }
    void SetChecked(int row, bool checked) override {
        rows.at(static_cast<std::size_t>(row)).ticked = checked;
    }
    std::string Caption(int row) const override {
        return rows.at(static_cast<std::size_t>(row)).caption;
    }
    int AppendFolderRow(const std::string& caption) override {
        rows.push_back({caption, false});
        // The new row's index, the last one.
        return RowCount() - 1;
    }
    // The type column has nowhere to show, so its text is dropped.
    void SetTypeText(int, const std::string&) override {}
};

} // namespace

std::vector<std::string> TickedTargets(const ScanSettingsRecord& settings) {
    TargetList list;
    for (const DriveRow& drive : DriveRows())
        list.rows.push_back({drive.caption, false});
    ApplyScanTargetLines(list, LoadLines(FoldersIniPath()), settings.RememberSelection,
                         settings.RememberFolders);
    // Drive rows come first, so ticked drives precede ticked folders.
    std::vector<std::string> folders;
    for (const Row& row : list.rows) {
        if (!row.ticked)
            continue;
        // As the window's Start: the caption with one final separator.
        folders.push_back(WithFinalSeparator(row.caption));
    }
    return folders;
}

} // namespace sweepora::cli
