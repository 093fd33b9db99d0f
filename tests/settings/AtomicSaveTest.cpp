// Saving any of the three files either replaces it whole or leaves it exactly as it was: a full
// disk, a failed flush, a refused rename or a folder that cannot be written never cuts a file
// short, and the error names the file that could not be saved.
#include "platform/Error.h"
#include "platform/Files.h"
#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/LineList.h"
#include "settings/SettingsKeys.h"
#include "support/ProgramSandbox.h"
#include "support/SystemErrors.h"
#include "support/Unprivileged.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

// Paths as a user's files hold them, outside any sandbox: only their bytes matter here.
#ifdef _WIN32
const std::string Hold = "C:\\Hold", Root = "C:", Data = "C:\\Data", New = "C:\\New";
#else
const std::string Hold = "/hold", Root = "/", Data = "/data", New = "/new";
#endif

// A config.ini of 4,095 bytes whose last key is AutoSel=0, as a user's file may be.
std::string LongConfigIni() {
    std::string text = "[MethDel]\r\nSel=0\r\nTo=" + Hold + "\r\n[WPos]\r\n";
    const std::string tail = "[Settings]\r\nRemSel=1\r\nSinSub=1\r\nRemFold=1\r\nAutoSel=0";
    for (int i = 0; text.size() + tail.size() + 50 < 4095; ++i)
        text += "k" + std::to_string(i) + "=" + std::string(40, 'v') + "\r\n";
    const size_t room = 4095 - tail.size() - text.size(); // a comment line fills it exactly
    text += ";" + std::string(room - 3, '-') + "\r\n";
    return text + tail;
}

const std::string OldExt = "*.tmp;\r\n*.bak;\r\n";
const std::string OldFolders = Root + "\r\n1\r\n" + Data + "\r\n1\r\n";

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Fails one step of every write: the data, the flush or the rename.
struct FailingStep : FileIoHook {
    int write = 0, flush = 0, rename = 0;
    int BeforeWrite(std::size_t) override { return write; }
    int BeforeFlush() override { return flush; }
    int BeforeRename() override { return rename; }
};

struct HookInstalled {
    explicit HookInstalled(FileIoHook* hook) { SetFileIoHook(hook); }
    ~HookInstalled() { SetFileIoHook(nullptr); }
};

std::string ErrorOf(const std::function<void()>& save) {
    try {
        save();
    } catch (const Exception& e) {
        return e.what();
    }
    return "no error";
}

struct FailureCase {
    const char* what;
    int FailingStep::*step;
    int code;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.what;
}

class FailedSave : public testing::TestWithParam<FailureCase> {
protected:
    FailedSave() {
        box.File("prog/config/config.ini", LongConfigIni());
        box.File("prog/config/ext.ini", OldExt);
        box.File("prog/config/folders.ini", OldFolders);
        before = Names(box.Native("prog/config"));
        failing.*GetParam().step = GetParam().code;
    }

    void ExpectEverythingAsItWas() {
        EXPECT_EQ(box.Read("prog/config/config.ini"), LongConfigIni());
        EXPECT_EQ(box.Read("prog/config/ext.ini"), OldExt);
        EXPECT_EQ(box.Read("prog/config/folders.ini"), OldFolders);
        EXPECT_EQ(Names(box.Native("prog/config")), before) << "a temporary file was left";
    }

    test::ProgramSandbox box;
    std::set<std::string> before;
    FailingStep failing;
};

TEST_P(FailedSave, LeavesTheOldFileByteForByteAndNamesIt) {
    const std::string reason = test::ErrorText(GetParam().code);
    {
        HookInstalled hook(&failing);
        EXPECT_EQ(ErrorOf([] { SaveLines(ExtIniPath(), {"*.new;"}); }),
                  "Cannot create file \"" + box.Path("prog/config/ext.ini") + "\". " + reason);
        EXPECT_EQ(ErrorOf([] {
                      SaveLines(FoldersIniPath(), {Root, "0"});
                  }),
                  "Cannot create file \"" + box.Path("prog/config/folders.ini") + "\". " + reason);
        EXPECT_EQ(ErrorOf([] { IniFile(ConfigIniPath()).WriteBool(keys::AutoSel, false); }),
                  "Unable to write to " + box.Path("prog/config/config.ini"));
        EXPECT_EQ(LastError(), GetParam().code);
        ExpectEverythingAsItWas();
    }
    // The next start reads what was there, and the next save, with room again, goes through.
    EXPECT_FALSE(IniFile(ConfigIniPath()).ReadBool(keys::AutoSel));
    SaveLines(ExtIniPath(), {"*.new;"});
    IniFile(ConfigIniPath()).WriteBool(keys::AutoSel, true);
    EXPECT_EQ(box.Read("prog/config/ext.ini"), "*.new;\r\n");
    EXPECT_EQ(box.Read("prog/config/config.ini"),
              LongConfigIni().substr(0, 4094) + "1"); // only the value changed
    EXPECT_EQ(Names(box.Native("prog/config")), before);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedSave,
    testing::Values(FailureCase{"disk full", &FailingStep::write, test::DiskFull},
                    FailureCase{"flush fails", &FailingStep::flush, test::IoFailed},
                    FailureCase{"rename refused", &FailingStep::rename, test::InUse}));

// Just before the rename: the new content is complete and flushed in a temporary file of the
// same folder, and the old file is still whole.
struct RenameWatcher : FileIoHook {
    fs::path folder;
    std::string target;
    std::vector<std::string> seen; // per rename: the file's content, then each other file's
    int BeforeRename() override {
        seen.push_back("target:" + test::FileContents(folder / target));
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != target && entry.path().filename() != "ext.ini")
                seen.push_back(entry.path().filename().string().substr(0, 12) + ":" +
                               test::FileContents(entry.path()));
        return 0;
    }
};

TEST(AtomicSave, TheNewContentWaitsInATemporaryFileBesideTheOldOne) {
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "x;\r\n");
    box.File("prog/config/folders.ini", OldFolders);
    RenameWatcher watcher;
    watcher.folder = box.Native("prog/config");
    watcher.target = "folders.ini";
    {
        HookInstalled hook(&watcher);
        SaveLines(FoldersIniPath(), {New, "0"});
    }
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"target:" + OldFolders,
                                                      ".folders.ini:" + New + "\r\n0\r\n"}));
    EXPECT_EQ(box.Read("prog/config/folders.ini"), New + "\r\n0\r\n");
}

#ifndef _WIN32 // permission bits as Linux has them
// Permission bits hold only for a user other than root, so the check runs as one (see
// Unprivileged.h). The config folder stays readable but nothing may be created in it.
TEST(AtomicSave, AFolderThatCannotBeWrittenKeepsEveryFileAndSaysWhich) {
    test::ProgramSandbox box;
    box.File("prog/config/config.ini", LongConfigIni());
    box.File("prog/config/ext.ini", OldExt);
    box.File("prog/config/folders.ini", OldFolders);
    fs::permissions(box.Native("prog/config"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EXIT(test::ExitWithoutPrivileges(
                    box,
                    [&box] {
                        std::string failures;
                        const std::string ext =
                            ErrorOf([] { SaveLines(ExtIniPath(), {"*.new;"}); });
                        if (ext != "Cannot create file \"" + box.Path("prog/config/ext.ini") +
                                       "\". Permission denied")
                            failures += "ext.ini: " + ext + "\n";
                        const std::string ini = ErrorOf(
                            [] { IniFile(ConfigIniPath()).WriteBool(keys::AutoSel, true); });
                        if (ini != "Unable to write to " + box.Path("prog/config/config.ini"))
                            failures += "config.ini: " + ini + "\n";
                        if (box.Read("prog/config/ext.ini") != OldExt ||
                            box.Read("prog/config/config.ini") != LongConfigIni())
                            failures += "a file changed\n";
                        return failures;
                    }),
                testing::ExitedWithCode(0), "");
    EXPECT_EQ(box.Read("prog/config/ext.ini"), OldExt);
    EXPECT_EQ(box.Read("prog/config/config.ini"), LongConfigIni());
}
#endif

// As root, too: a config folder that is gone (here a file stands in its place) fails the save
// and the file standing there is untouched.
TEST(AtomicSave, AConfigFolderReplacedByAFileFailsTheSaveAndTouchesNothing) {
    test::ProgramSandbox box;
    fs::remove(box.Native("prog/config"));
    box.File("prog/config", "stands in the way");
    EXPECT_EQ(ErrorOf([] { SaveLines(ExtIniPath(), {"*.new;"}); }),
              "Cannot create file \"" + box.Path("prog/config/ext.ini") + "\". " +
                  test::ErrorText(test::NotAFolder));
    EXPECT_EQ(ErrorOf([] { IniFile(ConfigIniPath()).WriteInteger(keys::WPosX, 5); }),
              "Unable to write to " + box.Path("prog/config/config.ini"));
    EXPECT_EQ(box.Read("prog/config"), "stands in the way");
}

} // namespace
