/*
 * Finishes or undoes the cross-volume moves of passes that broke off, working from the copies file
 * kept beside each journal. JournalsWithCopies finds the journals that have such a file.
 * SettleBrokenPasses compares each noted copy and its source with the record to choose an outcome,
 * appends the outcomes, and then drops the copies file. RemoveCopy takes a copy back through a
 * folder handle.
 */
#include "disposal/SettlePasses.h"

#include "disposal/FileOperations.h"
#include "disposal/Journal.h"
#include "disposal/Restore.h"
#include "platform/FolderListing.h"
#include "platform/PathRules.h"

#include <vector>

namespace sweepora {
namespace {

// The copies files of the folder, by their journal file's path.
std::vector<std::string> JournalsWithCopies(const std::string& folder) {
    // A match needs at least one character before ".journal" plus the copies suffix. The journal
    // path is the name with only the copies suffix cut off, so it still ends in ".journal".
    const std::string suffix = ".journal" + std::string(JournalCopiesSuffix);
    std::vector<std::string> journals;
    FolderListing listing;
    FindData entry;
    if (!listing.FindFirst(JoinPath(folder, "*"), entry))
        return journals;
    do {
        const std::string& name = entry.name;
        if ((entry.attributes & faDirectory) == 0 && name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            journals.push_back(
                JoinPath(folder, name.substr(0, name.size() - JournalCopiesSuffix.size())));
    } while (listing.FindNext(entry));
    return journals;
}

// Takes a copy back: it is a second of a file whose source stays.
bool RemoveCopy(const std::string& path) {
    FolderHandle folder;
    return folder.Open(FolderOf(path)) && RemoveFrom(folder, NameOf(path));
}

} // namespace

SettleSummary SettleBrokenPasses(const std::string& journalFolder) {
    SettleSummary summary;
    for (const std::string& journal : JournalsWithCopies(journalFolder)) {
        const std::string copiesFile = journal + std::string(JournalCopiesSuffix);
        const JournalPass pass = ReadJournalFile(journal);
        std::string text;
        if (!pass.readable || pass.finished || !ReadWholeFile(copiesFile, text)) {
            // A finished pass has every outcome already; an unreadable or missing journal has
            // nothing to settle against.
            if (pass.finished || GetFileKind(journal) == FileKind::Missing)
                DeleteFile(copiesFile);
            continue;
        }
        ++summary.passes;
        std::string lines;
        for (const JournalCopy& copy : ParseJournalCopies(text)) {
            // Copies that name an index beyond the journal's files are ignored.
            if (copy.index >= pass.files.size())
                continue;
            const JournalFile& file = pass.files[copy.index];
            if (file.outcome != JournalOutcome::Unknown)
                continue; // its outcome reached the journal
            // Both ends are compared with the record: copyWhole for the copy, sourceWhole for the
            // original.
            const bool copyWhole = MatchesRecord(file, GetFileStamp(copy.destination));
            const FileStamp source = GetFileStamp(file.original);
            const bool sourceWhole = MatchesRecord(file, source);
            // Finish when the copy is whole and the source is either gone or whole and removable.
            // If the source cannot be removed, the next branch takes the copy back instead; if the
            // source exists but is not whole, nothing is touched.
            if (copyWhole && (source.kind == FileKind::Missing ||
                              (sourceWhole && RemoveCopiedSource(file.original)))) {
                lines += OutcomeLine(copy.index, JournalOutcome::Moved, copy.destination);
                ++summary.finished;
            } else if (sourceWhole) {
                // The copy is taken back whether whole or partial, and Kept is written whatever
                // RemoveCopy returns.
                if (GetFileKind(copy.destination) != FileKind::Missing)
                    RemoveCopy(copy.destination);
                lines += OutcomeLine(copy.index, JournalOutcome::Kept);
                ++summary.undone;
            }
        }
        // The copies file goes when the append succeeds or there is nothing to write, including
        // when every noted copy was left untouched. If the append fails, the file stays for the
        // next settle.
        if (lines.empty() || AppendToJournal(journal, lines))
            DeleteFile(copiesFile);
    }
    return summary;
}

} // namespace sweepora
