#pragma once
// The settings dialog without a toolkit: a plain record of what its pages show, what it loads
// from the config folder, the rules of its list commands, and what Ok writes, in which order,
// with which errors. A window shows Fields(), hands the controls' values back before Apply, and
// shows every error text in its error box.
//
// Ok's order: the schedule's timer (nothing at all is written when the system refuses it), then
// ext.ini, protect.ini (each unless it could not be read), then config.ini key by key (MethDel
// Sel and To, Settings RemSel, SinSub, RemFold, AutoSel, Confirm, Fresh), and last [Schedule].
// The first error stops there: what was written before it stays written, and the window stays
// open.
#include "session/FormResult.h"
#include "session/ScheduleModel.h"

#include <string>
#include <vector>

namespace sweepora {

struct SettingsFields {
    // ext.ini's lines, as their own bytes, in the list's order (sorted by their bytes).
    std::vector<std::string> masks;
    int method = -1; // 0 move, 1 Recycle Bin / Trash, 2 delete, -1 none chosen
    // As stored (its own bytes); empty stands for holdingDefault, which the empty edit shows
    // greyed, and is stored empty unless a folder is chosen.
    std::string holdingFolder;
    std::string holdingDefault;
    bool rememberTicks = false;      // Settings/RemSel
    bool scanSubfolders = false;     // Settings/SinSub
    bool rememberFolders = false;    // Settings/RemFold
    bool autoTickResults = false;    // Settings/AutoSel
    bool askBeforeDisposing = false; // Settings/Confirm
    int freshHours = 0;              // Settings/Fresh: 0 off
    // protect.ini's lines (native paths, as their own bytes), in their order.
    std::vector<std::string> protectedFolders;
    ScheduleSettings schedule;
};

// The first page's captions that the window builds rather than takes from its layout.
struct SettingsTexts {
    std::string trashMethod; // "Move to Trash" / "Move to Recycle Bin", as this system says it
    std::string pickerTitle; // "Select the Folder:"
};
SettingsTexts SettingsDialogTexts();

class SettingsModel {
public:
    // Reads ext.ini, config.ini with the schedule, and protect.ini, each on its own. Returns the
    // errors in that order, for the error box. A mask list that cannot be read is left empty and
    // not editable (Ok keeps the file); a missing one is reported too but stays editable and Ok
    // creates it. A missing protect.ini is an empty list without a word; an unreadable one is
    // left empty and not editable. Fields not reached keep the designed state (nothing chosen or
    // ticked, empty lists).
    std::vector<std::string> Load();

    SettingsFields& Fields() { return fields_; }
    const SettingsFields& Fields() const { return fields_; }
    bool MasksEditable() const { return masksSaveable_; }
    bool ProtectedEditable() const { return protectedSaveable_; }
    ScheduleModel& Schedule() { return schedule_; }
    const ScheduleModel& Schedule() const { return schedule_; }

    // Add: the text as typed (no trimming, no test for an empty or repeated text, no ";" added)
    // into its sorted place. Returns its row.
    int AddMask(const std::string& text);
    // Remove: takes out the row; none selected (-1) or out of range, nothing. Returns whether a
    // row went (no row stays selected afterwards).
    bool RemoveMask(int row);
    // The holding folder picked; "" (the picker cancelled) keeps the one shown.
    void ChooseHoldingFolder(const std::string& folder);
    // Adds a picked protected folder at the end and returns the row to select: the folder's
    // own row when it is listed already; -1 with nothing changed when cancelled (""), or with
    // the refusal's text when the path holds a line break.
    struct Added {
        int row = -1;
        std::string error;
    };
    Added AddProtectedFolder(const std::string& folder);
    bool RemoveProtectedFolder(int row);

    // Ok: writes Fields() in the order above. The window closes only when it succeeds.
    FormResult Apply();

private:
    SettingsFields fields_;
    ScheduleModel schedule_;
    bool masksSaveable_ = false;
    bool protectedSaveable_ = false;
};

} // namespace sweepora
