#include "session/SettingsModel.h"

#include "platform/DriveMap.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Trash.h"
#include "session/TargetList.h"
#include "session/Texts.h"
#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/LineList.h"
#include "settings/SettingsKeys.h"

#include <algorithm>

namespace sweepora {
namespace {

bool RemoveRow(std::vector<std::string>& lines, int row) {
    if (row < 0 || row >= static_cast<int>(lines.size()))
        return false;
    lines.erase(lines.begin() + row);
    return true;
}

// Runs one step of Load; its error goes to the list.
template <class Step> void Loading(std::vector<std::string>& errors, Step step) {
    try {
        step();
    } catch (const Exception& e) {
        errors.emplace_back(e.what());
    }
}

} // namespace

SettingsTexts SettingsDialogTexts() {
    return {Tr("SettingsDialog", TrashMethodText), FolderPickerTitle()};
}

std::vector<std::string> SettingsModel::Load() {
    std::vector<std::string> errors;
    fields_ = SettingsFields{};
    fields_.holdingDefault = DefaultHoldingFolder();
    // Each file on its own, so that one that cannot be read leaves the others loaded and is
    // never replaced by what the page shows (nothing of it).
    Loading(errors, [this] {
        // A missing list is reported all the same, but Ok may create it: nothing would be lost.
        masksSaveable_ = GetFileKind(ExtIniPath()) == FileKind::Missing;
        std::vector<std::string> lines = LoadLines(ExtIniPath());
        std::stable_sort(lines.begin(), lines.end());
        fields_.masks = std::move(lines);
        masksSaveable_ = true;
    });
    Loading(errors, [this] {
        const IniFile ini(ConfigIniPath());
        // A holding folder an earlier build stored in the Windows form is shown (and saved)
        // native.
        fields_.holdingFolder = PathFromEarlierForm(ini.ReadString(keys::To));
        fields_.method = std::clamp(ini.ReadInteger(keys::Sel), -1, 2);
        fields_.rememberTicks = ini.ReadBool(keys::RemSel);
        fields_.scanSubfolders = ini.ReadBool(keys::SinSub);
        fields_.rememberFolders = ini.ReadBool(keys::RemFold);
        fields_.autoTickResults = ini.ReadBool(keys::AutoSel);
        fields_.askBeforeDisposing = ini.ReadBool(keys::Confirm);
        fields_.freshHours = std::max(0, ini.ReadInteger(keys::Fresh));
        schedule_.Load();
        fields_.schedule = schedule_.Loaded();
    });
    protectedSaveable_ = false;
    Loading(errors, [this] {
        if (GetFileKind(ProtectIniPath()) != FileKind::Missing)
            for (const std::string& line : LoadLines(ProtectIniPath()))
                fields_.protectedFolders.push_back(PathFromEarlierForm(line));
        protectedSaveable_ = true; // no list yet: Ok creates it
    });
    return errors;
}

int SettingsModel::AddMask(const std::string& text) {
    std::vector<std::string>& masks = fields_.masks;
    const auto row = std::upper_bound(masks.begin(), masks.end(), text) - masks.begin();
    masks.insert(masks.begin() + row, text);
    return static_cast<int>(row);
}

bool SettingsModel::RemoveMask(int row) {
    return RemoveRow(fields_.masks, row);
}

void SettingsModel::ChooseHoldingFolder(const std::string& folder) {
    if (!folder.empty())
        fields_.holdingFolder = folder; // a folder whose name is not UTF-8 is kept as its bytes
}

SettingsModel::Added SettingsModel::AddProtectedFolder(const std::string& folder) {
    if (folder.empty())
        return {};
    if (std::string refusal = ListFolderRefusal(folder); !refusal.empty())
        return {-1, std::move(refusal)};
    std::vector<std::string>& list = fields_.protectedFolders;
    const auto listed = std::find(list.begin(), list.end(), folder);
    if (listed != list.end())
        return {static_cast<int>(listed - list.begin()), {}}; // shown, not added twice
    list.push_back(folder);
    return {static_cast<int>(list.size()) - 1, {}};
}

bool SettingsModel::RemoveProtectedFolder(int row) {
    return RemoveRow(fields_.protectedFolders, row);
}

FormResult SettingsModel::Apply() {
    // The timer first: when the system refuses it, nothing at all has been written.
    if (FormResult timer = schedule_.SetTimer(fields_.schedule); !timer.ok)
        return timer;
    try {
        // A list that could not be read is not replaced by what the page shows (nothing of it).
        if (masksSaveable_)
            SaveLines(ExtIniPath(), fields_.masks);
        if (protectedSaveable_)
            SaveLines(ProtectIniPath(), fields_.protectedFolders);
        IniFile ini(ConfigIniPath());
        ini.WriteInteger(keys::Sel, std::clamp(fields_.method, -1, 2));
        ini.WriteString(keys::To, fields_.holdingFolder);
        ini.WriteBool(keys::RemSel, fields_.rememberTicks);
        ini.WriteBool(keys::SinSub, fields_.scanSubfolders);
        ini.WriteBool(keys::RemFold, fields_.rememberFolders);
        ini.WriteBool(keys::AutoSel, fields_.autoTickResults);
        ini.WriteBool(keys::Confirm, fields_.askBeforeDisposing);
        ini.WriteInteger(keys::Fresh, std::max(0, fields_.freshHours));
    } catch (const Exception& e) {
        return FormResult::Failed(e.what());
    }
    return schedule_.SaveKeys();
}

} // namespace sweepora
