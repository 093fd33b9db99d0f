#pragma once
// A sandbox for journal and restore tests: HOME and the XDG data folder inside it, so that the
// journal, the holding folder and the trash are the sandbox's own; result rows as a vector.
#include "disposal/DisposeTickedFiles.h"
#include "disposal/Journal.h"
#include "platform/PathRules.h"
#include "platform/UserFolders.h"
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sweepora::test {

// The result list as a plain vector of full paths, every row ticked.
class TickedRows : public ResultRows {
public:
    explicit TickedRows(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    int RowCount() const override { return static_cast<int>(paths_.size()); }
    bool IsChecked(int) const override { return true; }
    std::string File(int row) const override { return NameOf(paths_.at(row)); }
    std::string Path(int row) const override { return FolderOf(paths_.at(row)); }
    void RemoveRow(int row) override { paths_.erase(paths_.begin() + row); }
    const std::vector<std::string>& Paths() const { return paths_; }

private:
    std::vector<std::string> paths_;
};

inline constexpr std::int32_t MoveMethod = 0;
inline constexpr std::int32_t TrashMethod = 1;
inline constexpr std::int32_t DeleteMethod = 2;

struct JournalSandbox {
    Sandbox box;
    std::filesystem::path real = std::filesystem::canonical(box.Root());
    ScopedEnv home{"HOME", (real / "home").string()};
    ScopedEnv data{"XDG_DATA_HOME", (real / "data").string()};
    ScopedEnv localAppData{"LOCALAPPDATA", (real / "data").string()};

    std::string Journal() const { return UserJournalFolder(); }
    // The journal folder as the test's own file calls take it.
    std::filesystem::path JournalNative() const {
#ifdef _WIN32
        return NativeOf(Journal());
#else
        return Journal();
#endif
    }
    // The native path of a path the program uses inside the sandbox (on Windows "T:\..." lies
    // on an injected drive).
    std::filesystem::path NativeOf(const std::string& programPath) const {
        return box.Native(programPath.substr(box.Path("").size()));
    }
    std::string Holding() const {
        return WithFinalSeparator(box.Path("held"));
    }

    // Disposes of the sandbox files (relative paths) by the method, journaled; the pass read back.
    JournalPass Dispose(const std::vector<std::string>& relatives, std::int32_t method,
                        const std::string& holding = {}) const {
        std::vector<std::string> paths;
        for (const std::string& relative : relatives)
            paths.push_back(box.Path(relative));
        TickedRows rows(paths);
        DisposeJournal journal{Journal(), {}};
        const DisposeResult result =
            DisposeTickedFiles(rows, method, holding.empty() ? Holding() : holding, {}, &journal);
        return ReadJournalFile(result.journalFile);
    }
};

} // namespace sweepora::test
