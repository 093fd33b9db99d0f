#include "cli/Disposal.h"

#include "cli/Paths.h"
#include "disposal/DisposeTickedFiles.h"
#include "engine/DisplayTexts.h"
#include "platform/UserFolders.h"

#include <set>

namespace sweepora::cli {

bool IsYes(const std::string& answer) {
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}
namespace {

// The listed rows as disposal sees them: all ticked. Removed rows are summed for the report.
class ListedRows : public ResultRows {
public:
    explicit ListedRows(std::vector<KeptRow>& rows) : rows_(rows) {}
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    bool IsChecked(int) const override { return true; }
    std::string File(int row) const override { return At(row).file; }
    std::string Path(int row) const override { return At(row).path; }
    void RemoveRow(int row) override {
        ++removed;
        removedBytes += At(row).size;
        rows_.erase(rows_.begin() + row); // from the last row up: mostly at the end
    }
    long long removed = 0;
    std::int64_t removedBytes = 0;

private:
    const KeptRow& At(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    std::vector<KeptRow>& rows_;
};

} // namespace

std::string MethodText(std::int32_t method, const std::string& moveTarget) {
    std::string target;
    switch (method) {
    case 0:
        PrintablePath(moveTarget, {}, target);
        return "moving to " + target;
    case 1:
        return "sending to the Trash";
    default:
        return "deleting";
    }
}

std::string HolderText(const FileHolder& holder) {
    return holder.program + " (" + std::to_string(holder.pid) + ")";
}

namespace {

// " 2 of them are in use (vim, bash) and will be left." for the question.
std::string InUseNote(const std::vector<KeptRow>& rows, bool includeInUse) {
    const std::vector<FileInUse> held =
        FindFilesInUse(FilesAsked{rows.size(), [&](std::size_t i) { return rows[i].id; },
                                  [&](std::size_t i) { return rows[i].path + rows[i].file; }});
    if (held.empty())
        return {};
    std::set<std::string> programs;
    for (const FileInUse& file : held)
        programs.insert(file.holder.program);
    std::string names;
    for (const std::string& program : programs)
        names += (names.empty() ? "" : ", ") + program;
    return " " + std::to_string(held.size()) + (held.size() == 1 ? " of them is" : " of them are") +
           " in use (" + names + ") and will be " + (includeInUse ? "disposed of too." : "left.");
}

} // namespace

DisposalOutcome DisposeRows(std::vector<KeptRow>& rows, std::int32_t method,
                            const std::string& moveTarget, bool yes, bool includeInUse, Io& io,
                            Progress& progress) {
    DisposalOutcome outcome;
    if (rows.empty())
        return outcome;
    if (!yes) {
        std::int64_t bytes = 0;
        for (const KeptRow& row : rows)
            bytes += row.size;
        outcome.asked = true;
        progress.Clear();
        io.err.Write("Dispose of " + std::to_string(rows.size()) + " file(s), " +
                     FormatSizeText(bytes) + ", by " + MethodText(method, moveTarget) + "?" +
                     InUseNote(rows, includeInUse) + " [y/N] ");
        const auto answer = io.console.ReadAnswer();
        if (io.console.InterruptRequested()) {
            io.err.Write("\n");
            outcome.declined = outcome.interrupted = true;
            return outcome;
        }
        if (!answer || !IsYes(*answer)) {
            outcome.declined = true;
            return outcome;
        }
    }
    ListedRows listed(rows);
    std::string shown;
    const auto step = [&](const DisposeStep& s) {
        if (io.console.InterruptRequested())
            return false;
        if (progress.Due()) {
            PrintablePath(std::string(s.fullPath), {}, shown);
            progress.Show(std::to_string(s.done) + " of " + std::to_string(s.total) + "  " + shown);
        }
        return true;
    };
    // Recorded in the user's journal, as the window's passes are; without a journal that can be
    // written, nothing is disposed of (a script gets no question to answer).
    std::string why;
    const DisposeJournal journal{UserJournalFolder(), [&](const std::string& reason) {
                                     why = reason;
                                     return false;
                                 }};
    // Files in use are looked for again as the pass begins: a program may have opened one since.
    const DisposeGuard guard{!includeInUse, 0};
    const DisposeResult result =
        DisposeTickedFiles(listed, method, moveTarget, step, &journal, &guard);
    progress.Clear();
    if (result.refused) {
        // The reason without the window's question after it.
        if (const auto cut = why.rfind(". "); cut != std::string::npos && why.ends_with("?"))
            why.resize(cut + 1);
        io.err.Write("sweepora-cli: nothing disposed of: " + why + "\n");
        outcome.failed = true;
        return outcome;
    }
    outcome.journalFile = result.journalFile;
    outcome.disposed = listed.removed;
    outcome.disposedBytes = listed.removedBytes;
    outcome.interrupted = result.stopped;
    if (result.aborted) {
        io.err.Write("sweepora-cli: the disposal ended early with an error\n");
        outcome.failed = true;
        return outcome;
    }
    // What stays: the files left in use and those that could not be disposed of, then (after
    // Ctrl+C) the rows not reached, which were left alone.
    std::set<std::string> leftInUse;
    for (const LeftFile& file : result.leftAlone) {
        std::string path;
        PrintablePath(file.path, {}, path);
        if (leftInUse.insert(file.path).second)
            io.err.Write("sweepora-cli: left '" + path + "': in use by " + HolderText(file.holder) +
                         "\n");
    }
    outcome.leftInUse = static_cast<long long>(leftInUse.size());
    const std::size_t failures = rows.size() - static_cast<std::size_t>(result.left);
    std::set<std::string> named;
    for (std::size_t i = 0; i < failures; ++i) {
        if (leftInUse.contains(rows[i].path + rows[i].file))
            continue; // left on purpose, said above
        std::string path;
        PrintablePath(rows[i].path, rows[i].file, path);
        if (named.insert(path).second)
            io.err.Write("sweepora-cli: could not dispose of '" + path + "'\n");
        outcome.failed = true;
    }
    return outcome;
}

} // namespace sweepora::cli
