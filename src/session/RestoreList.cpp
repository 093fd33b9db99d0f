/*
 * Builds the restore window's texts and carries out its actions over the journal of Delete passes.
 * RestoreRowsOf turns each pass into a row with one sub-row per file, locating each file to tell
 * where it is now. The actions take indices into that same journal and skip any that are out of
 * range. They ask through RunView before emptying or restoring, and report outcomes as messages.
 * PassWhenText, PassMethodText and PassCaption give the wording that rows and messages share.
 */
#include "session/RestoreList.h"

#include "engine/DisplayTexts.h"
#include "platform/PathRules.h"
#include "platform/TimeLocale.h"
#include "platform/Trash.h"
#include "session/Texts.h"

#include <cstdio>

namespace sweepora {
namespace {

// The trash as each system calls it: both systems' words are in the translations.
[[maybe_unused]] constexpr const char* TrashWords[] = {
    TrNoop("sweepora::RestoreWindow", "Move to Trash"),
    TrNoop("sweepora::RestoreWindow", "Move to Recycle Bin"),
    TrNoop("sweepora::RestoreWindow", "the Trash"),
    TrNoop("sweepora::RestoreWindow", "the Recycle Bin")};

// FormatSizeText takes a signed count, so the unsigned size is cast.
std::string Size(std::uint64_t bytes) {
    return FormatSizeText(static_cast<std::int64_t>(bytes));
}

std::string TrashPlace() {
    return Tr(RestoreWindowContext, TrashPlaceText);
}

// Where a trashed item is, as a user finds it again: "the Trash: " and its path there; on
// Windows "the Recycle Bin of C:" for an item in a drive's bin, which lists its items under
// their original names.
std::string TrashItemText(const std::string& item) {
    const std::string drive = RecycleBinDriveOf(item);
    return drive.empty()
               ? Format(Tr("sweepora::RestoreWindow", "%1: %2"), {TrashPlace(), DisplayText(item)})
               : Format(Tr("sweepora::RestoreWindow", "%1 of %2"),
                        {TrashPlace(), DisplayText(drive)});
}

int Restorable(const std::vector<FileWhere>& where) {
    int count = 0;
    for (const FileWhere& file : where)
        count += file.state == FileState::Held ? 1 : 0;
    return count;
}

int Restorable(const JournalPass& pass) {
    return Restorable(LocateFiles(pass));
}

void Add(RestoreSummary& total, const RestoreSummary& one) {
    total.restored += one.restored;
    total.renamed += one.renamed;
    total.restoredBefore += one.restoredBefore;
    total.changed += one.changed;
    total.gone += one.gone;
    total.failed += one.failed;
    total.notRestorable += one.notRestorable;
    // Any unmarked pass marks the total unmarked. When several are, the reason of the last one
    // added is kept.
    if (one.unmarked) {
        total.unmarked = true;
        total.unmarkedWhy = one.unmarkedWhy;
    }
}

bool InJournal(const std::vector<JournalPass>& journal, int pass) {
    // A pass index is used only when it names an entry of the journal.
    return pass >= 0 && static_cast<std::size_t>(pass) < journal.size();
}

} // namespace

std::array<std::string, 5> RestoreListColumns() {
    return {Tr("sweepora::RestoreWindow", "Disposed of / File"),
            Tr("sweepora::RestoreWindow", "Method"), Tr("sweepora::RestoreWindow", "Files"),
            Tr("sweepora::RestoreWindow", "Size"),
            Tr("sweepora::RestoreWindow", "Can be restored / Where now")};
}

std::string HoldingFolderText(const std::string& holdingFolder) {
    return Format(Tr("sweepora::RestoreWindow", "Holding folder: %1 (%2)"),
                  {DisplayText(holdingFolder), Size(FolderTreeSize(holdingFolder))});
}

std::string PassWhenText(std::int64_t started) {
    // started counts seconds from 1970, while FileTime counts 100 ns steps from 1601. So the
    // offset is added before scaling by 10,000,000: a started of 0 gives SecondsFrom1601To1970 ×
    // 10,000,000.
    const FileTime utc =
        static_cast<FileTime>(started + SecondsFrom1601To1970) * static_cast<FileTime>(10000000);
    const std::optional<LocalTime> local =
        started >= -SecondsFrom1601To1970 ? FileTimeToLocalTime(utc) : std::nullopt;
    if (!local)
        return {};
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", local->hour, local->minute, local->second);
    return FormatDate(ShortDatePattern(), local->date.year, local->date.month, local->date.day) +
           " " + time;
}

std::string PassMethodText(JournalMethod method) {
    switch (method) {
    case JournalMethod::Move:
        return Tr("sweepora::RestoreWindow", "Move To");
    case JournalMethod::Trash:
        return Tr(RestoreWindowContext, TrashMethodText);
    // Every method other than Move and Trash reads as a delete from disk.
    default:
        return Tr("sweepora::RestoreWindow", "Delete from disk");
    }
}

std::string PassCaption(const JournalPass& pass) {
    return Format(Tr("sweepora::RestoreWindow", "the Delete of %1 (%2 file(s), %3)"),
                  {DisplayText(PassWhenText(pass.started)),
                   Num(static_cast<long long>(pass.files.size())), PassMethodText(pass.method)});
}

std::string FileWhereText(const JournalPass& pass, const FileWhere& where) {
    // A trashed file's place is named the way the trash names it. Other methods show the path
    // itself.
    const bool trashed = pass.method == JournalMethod::Trash;
    const std::string path = DisplayText(where.path);
    switch (where.state) {
    case FileState::InPlace:
        return Tr("sweepora::RestoreWindow", "still in place");
    case FileState::Held:
        return trashed ? Format(Tr("sweepora::RestoreWindow", "in %1"), {TrashItemText(where.path)})
                       : Format(Tr("sweepora::RestoreWindow", "held: %1"), {path});
    case FileState::Changed:
        return trashed ? Format(Tr("sweepora::RestoreWindow", "changed since, in %1"),
                                {TrashItemText(where.path)})
                       : Format(Tr("sweepora::RestoreWindow", "changed since: %1"), {path});
    case FileState::Gone:
        return trashed
                   ? Format(Tr("sweepora::RestoreWindow", "gone from %1", "a place in the trash"),
                            {TrashItemText(where.path)})
                   : Format(Tr("sweepora::RestoreWindow", "gone from %1"), {path});
    case FileState::Restored:
        return Format(Tr("sweepora::RestoreWindow", "restored to %1"), {path});
    case FileState::Deleted:
        return Tr("sweepora::RestoreWindow", "deleted for good");
    case FileState::Emptied:
        return Tr("sweepora::RestoreWindow", "emptied (deleted for good)");
    default:
        // For any other state, a file of a finished Trash pass is taken to be in the trash, to be
        // restored from there. Otherwise its whereabouts are reported as not known.
        return trashed && pass.finished
                   ? Format(Tr("sweepora::RestoreWindow", "in %1 (restore it from there)"),
                            {TrashPlace()})
                   : Tr("sweepora::RestoreWindow", "not known");
    }
}

std::vector<RestorePassRow> RestoreRowsOf(const std::vector<JournalPass>& journal) {
    std::vector<RestorePassRow> rows;
    rows.reserve(journal.size());
    for (const JournalPass& pass : journal) {
        RestorePassRow& row = rows.emplace_back();
        // An unreadable pass shows its journal file's name and the problem, and gets no file rows.
        // Its counts and other cells are left as RestorePassRow sets them.
        if (!pass.readable) {
            row.readable = false;
            row.when = DisplayText(NameOf(pass.path));
            row.method = Format(Tr("sweepora::RestoreWindow", "unreadable: %1"),
                                {DisplayText(pass.problem)});
            continue;
        }
        // where is read by file index below, so where[f] must describe pass.files[f].
        const std::vector<FileWhere> where = LocateFiles(pass);
        std::uint64_t bytes = 0;
        for (const JournalFile& file : pass.files)
            bytes += file.size;
        row.restorableCount = Restorable(where);
        row.when = DisplayText(PassWhenText(pass.started));
        // A pass that did not finish shows "(broken off)" after its method.
        row.method = pass.finished ? PassMethodText(pass.method)
                                   : Format(Tr("sweepora::RestoreWindow", "%1 (broken off)"),
                                            {PassMethodText(pass.method)});
        row.files = Num(static_cast<long long>(pass.files.size()));
        row.size = Size(bytes);
        row.restorable = Num(row.restorableCount);
        for (std::size_t f = 0; f < pass.files.size(); ++f)
            row.fileRows.push_back({f, DisplayText(pass.files[f].original),
                                    Size(pass.files[f].size), FileWhereText(pass, where[f]),
                                    where[f].state});
    }
    return rows;
}

void RestoreChosen(RunView& view, std::vector<JournalPass>& journal, const RestoreChoice& chosen) {
    // With nothing chosen, the user is asked to choose, and nothing is restored.
    if (chosen.empty()) {
        view.ShowMessage(
            Tr("sweepora::RestoreWindow", "Please select the passes or files to restore!"));
        return;
    }
    RestoreSummary total;
    // Each valid pass restores only its chosen files. Their summaries add up into one message for
    // the whole choice.
    for (const auto& [pass, files] : chosen)
        if (InJournal(journal, pass))
            Add(total, RestoreFiles(journal[static_cast<std::size_t>(pass)], files));
    view.ShowMessage(RestoreSummaryText(total));
}

void EmptyChosen(RunView& view, std::vector<JournalPass>& journal, const std::vector<int>& passes) {
    for (const int p : passes) {
        if (!InJournal(journal, p))
            continue;
        JournalPass& pass = journal[static_cast<std::size_t>(p)];
        // Only readable Move passes are emptied. Passes of any other method, and unreadable ones,
        // are skipped without a message.
        if (!pass.readable || pass.method != JournalMethod::Move)
            continue;
        const int held = Restorable(pass);
        if (held == 0)
            continue;
        // Each pass is confirmed on its own, and a No skips just that pass.
        if (!view.AskYesNo(
                Format(Tr("sweepora::RestoreWindow", "Delete for good the %1 held file(s) of %2?"),
                       {Num(held), PassCaption(pass)})))
            continue;
        const int deleted = EmptyPass(pass);
        std::string done =
            Format(Tr("sweepora::RestoreWindow", "%1 file(s) deleted for good."), {Num(deleted)});
        // If 5 files were held and 3 were deleted, the message adds that 2 file(s) could not be
        // deleted.
        if (deleted < held)
            done += Format(Tr("sweepora::RestoreWindow", " %1 file(s) could not be deleted."),
                           {Num(held - deleted)});
        view.ShowMessage(done);
    }
}

void ForgetChosen(RunView& view, const std::vector<JournalPass>& journal,
                  const std::vector<int>& passes) {
    for (const int p : passes) {
        if (!InJournal(journal, p))
            continue;
        const JournalPass& pass = journal[static_cast<std::size_t>(p)];
        // A pass that CanForget refuses is reported and kept, and the loop moves on to the others.
        if (!CanForget(pass)) {
            view.ShowMessage(
                Format(Tr("sweepora::RestoreWindow",
                          "%1 still has files that can be restored: restore or empty them first."),
                       {PassCaption(pass)}));
            continue;
        }
        // A failure to forget names the pass's journal file in an error, and the loop goes on.
        if (!ForgetPass(pass))
            view.ShowError(Format(Tr("sweepora::RestoreWindow", "Cannot delete file %1"),
                                  {DisplayText(pass.path)}));
    }
}

void RestoreLastPass(RunView& view, const std::string& journalFolder) {
    // The journal is read afresh from the folder, and its front entry is taken as the last Delete.
    std::vector<JournalPass> passes = ReadJournal(journalFolder);
    if (passes.empty()) {
        view.ShowMessage(
            Tr("sweepora::RestoreWindow", "Nothing to restore: no Delete has been recorded."));
        return;
    }
    JournalPass& last = passes.front();
    if (!last.readable) {
        view.ShowMessage(Format(
            Tr("sweepora::RestoreWindow", "The record of the last Delete cannot be read: %1"),
            {DisplayText(last.problem)}));
        return;
    }
    // Counted before asking, so the question can give the number of held files.
    const int restorable = Restorable(last);
    if (restorable == 0) {
        view.ShowMessage(Format(Tr("sweepora::RestoreWindow", "Nothing of %1 can be restored."),
                                {PassCaption(last)}));
        return;
    }
    if (!view.AskYesNo(Format(Tr("sweepora::RestoreWindow", "Restore %1 file(s) of %2?"),
                              {Num(restorable), PassCaption(last)})))
        return;
    // RestorePass restores the whole pass, and its summary is shown as the result.
    view.ShowMessage(RestoreSummaryText(RestorePass(last)));
}

} // namespace sweepora
