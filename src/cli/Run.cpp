#include "cli/Run.h"

#include "cli/Disposal.h"
#include "cli/History.h"
#include "cli/Listing.h"
#include "cli/Options.h"
#include "cli/Paths.h"
#include "cli/Progress.h"
#include "cli/Scheduled.h"
#include "cli/Summary.h"
#include "cli/Targets.h"
#include "disposal/PassLock.h"
#include "engine/JunkSearch.h"
#include "engine/Mask.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/TimeLocale.h"
#include "platform/UserFolders.h"
#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/ScanSettings.h"

#include <limits>
#include <optional>

namespace sweepora::cli {
static_assert(MaxThreadsOption == MaxSearchThreads, "--threads takes what the search takes");

namespace {

constexpr int Done = 0;
constexpr int SomeFailed = 1;
constexpr int UsageError = 2;
constexpr int Interrupted = 130;

// A failure that ends the run before anything is searched.
struct Stop {
    std::string text;
    bool withUsage = false;
};

std::string Printable(const std::string& path) {
    std::string out;
    PrintablePath(path, {}, out);
    return out;
}

// A folder argument as a full path; stops with text when the core cannot name it or it is
// no folder.
std::string FolderArgument(const std::string& argument, const char* what) {
    const auto path = ArgumentToPath(argument);
    const std::string full = path ? GetFullPathName(*path) : std::string();
    if (!path || GetFileKind(full) != FileKind::Folder)
        throw Stop{std::string("no ") + what + " '" + argument + "'"};
    return full;
}

// The settings as the window's scan reads them; with masks given, ext.ini is not needed.
ScanSettingsRecord LoadSettings(const Options& o) {
    if (!o.masks) {
        LoadScanSettings();
        return ScanSettings;
    }
    ScanSettingsRecord settings = LoadProtectionSettings();
    const IniFile ini(ConfigIniPath());
    settings.ScanSubfolders = ini.ReadBool(keys::SinSub);
    settings.RememberSelection = ini.ReadBool(keys::RemSel);
    settings.RememberFolders = ini.ReadBool(keys::RemFold);
    settings.FilterText = *o.masks;
    return settings;
}

// An invalid mask stops the run before any folder is read, so no disposal ever acts on a
// partial list. The message is the window's.
void CheckMasks(const std::string& filterText) {
    std::vector<std::string> masks;
    SplitText(filterText, ";", masks);
    for (const std::string& mask : masks)
        (void)CompiledMask(mask);
}

// Checks a root before its search, which passes over a missing one without a word.
bool RootReadable(const std::string& root, Listing& listing) {
    FileKind kind = GetFileKind(root);
    if (kind == FileKind::Link) { // searched at its real place, when it has one
        const auto real = ResolveLinks(root);
        kind = real ? GetFileKind(*real) : FileKind::Missing;
    }
    if (kind == FileKind::Folder)
        return true;
    if (kind == FileKind::RegularFile || kind == FileKind::Special)
        listing.Report("'" + Printable(root) + "' is not a folder");
    else
        listing.Report("cannot read '" + Printable(root) + "': " + SysErrorMessage(LastError()));
    return false;
}

std::uint64_t ModifiedBefore(const Options& o) {
    if (!o.olderThanSeconds)
        return std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t now = NowFileTime();
    const auto age = static_cast<std::uint64_t>(*o.olderThanSeconds);
    return age >= now / 10000000 ? 0 : now - age * 10000000;
}

int Run(const Options& given, Io& io) {
    Options o = given;
    const bool canAsk = io.console.IsTerminal(StandardStream::Input) &&
                        io.console.IsTerminal(StandardStream::Error);
    if (o.disposeMethod && !o.yes && !canAsk)
        throw Stop{"--dispose asks first, and there is no terminal to ask on; add --yes"};
    // The journal lies in the user's data folder whatever the config folder: no settings needed.
    if (o.history)
        return ShowHistory(io);
    if (o.restorePass) {
        if (!o.yes && !canAsk)
            throw Stop{"--restore asks first, and there is no terminal to ask on; add --yes"};
        return RestoreFromJournal(*o.restorePass, o.yes, io);
    }
    if (o.configFolder)
        UseConfigFolder(FolderArgument(*o.configFolder, "config folder"));
    else
        PrepareConfigFolder();
    if (o.scheduled && !ApplySchedule(o, io))
        return Done;
    const ScanSettingsRecord settings = LoadSettings(o);
    CheckMasks(settings.FilterText);
    // One disposal at a time (the window's Delete, a scheduled clean), held from the search on.
    FileLock passLock;
    if (o.disposeMethod && TakePassLock(passLock, UserJournalFolder()) == FileLock::Result::Busy) {
        io.err.Write("sweepora-cli: another disposal is running now (the window's Delete or a "
                     "scheduled clean); nothing done\n");
        return o.scheduled ? Done : SomeFailed; // a scheduled one comes again at its next time
    }

    std::string moveTarget = settings.MoveTarget;
    std::vector<std::string> protectedFolders = settings.ProtectedFolders;
    if (o.holdingFolder) {
        moveTarget = WithFinalSeparator(FolderArgument(*o.holdingFolder, "holding folder"));
        if (!settings.MoveTarget.empty())
            protectedFolders.push_back(settings.MoveTarget); // the usual one stays protected
    } else if (o.disposeMethod == 0 && moveTarget.empty()) {
        throw Stop{"no holding folder can be named (no home folder); give --holding-folder"};
    }

    Progress progress(io.err, io.console.IsTerminal(StandardStream::Error));
    Listing listing(o, io, progress, ModifiedBefore(o));
    std::vector<std::string> roots;
    if (o.folders.empty()) {
        roots = TickedTargets(settings);
        if (roots.empty())
            throw Stop{"no folder given, and none is ticked in '" + Printable(FoldersIniPath()) +
                       "'"};
    }
    for (const std::string& folder : o.folders) {
        if (const auto path = ArgumentToPath(folder))
            roots.push_back(GetFullPathName(*path));
        else
            listing.Report("cannot read '" + folder + "'");
    }

    const ProtectedFolderSet protectedSet = ScanProtectedFolders(moveTarget, protectedFolders);
    std::optional<Summary> summary;
    if (o.summary) {
        std::vector<std::string> masks;
        SplitText(settings.FilterText, ";", masks);
        summary.emplace(*o.summary, std::move(masks));
        listing.CountInto(&*summary);
    }
    TotalFoundSize = 0;
    for (const std::string& root : roots) {
        if (!RootReadable(root, listing))
            continue;
        if (summary) // the rows name the root's real place
            summary->BeginRoot(ResolveLinks(root).value_or(root));
        if (!FindJunkFiles(root, settings.FilterText, listing,
                           settings.ScanSubfolders && !o.noSubfolders, protectedSet, o.threads))
            break;
    }
    if (summary && !listing.Interrupted() && !io.out.Write(summary->Text(o.format)) &&
        !io.out.ReaderGone())
        listing.Report("cannot write the list: " + io.out.Failure());
    listing.Finish();
    if (listing.ReaderGone())
        return o.disposeMethod ? SomeFailed : Done;
    progress.Clear();
    io.err.Write(SummaryText(listing.Count(), listing.Bytes()) + "\n");
    if (listing.Interrupted())
        return Interrupted;
    bool failed = listing.Failed();
    // A folder that could not be read leaves out only its own files: the rest is disposed of,
    // as the window would. A list that could not be written is not.
    if (o.disposeMethod && !listing.OutputLost()) {
        const DisposalOutcome outcome = DisposeRows(listing.Rows(), *o.disposeMethod, moveTarget,
                                                    o.yes, o.includeInUse, io, progress);
        if (outcome.declined)
            io.err.Write("Nothing disposed of.\n");
        else if (listing.Count() > 0)
            io.err.Write(SummaryText(outcome.disposed, outcome.disposedBytes) + " disposed of, " +
                         MethodText(*o.disposeMethod, moveTarget) + "\n");
        // Leaving a file a program holds is what was asked for: said, but no failure.
        if (outcome.leftInUse > 0)
            io.err.Write(std::to_string(outcome.leftInUse) +
                         (outcome.leftInUse == 1 ? " file" : " files") +
                         " left in use (--include-in-use disposes of them too)\n");
        if (o.scheduled)
            ReportScheduledPass(outcome, *o.disposeMethod, io);
        if (outcome.interrupted)
            return Interrupted;
        failed = failed || outcome.failed;
    } else if (o.disposeMethod) {
        io.err.Write("Nothing disposed of.\n");
    }
    return failed ? SomeFailed : Done;
}

} // namespace

int RunCli(const std::vector<std::string>& args, Io& io) {
    const ParsedOptions parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        io.err.Write("sweepora-cli: " + parsed.error + "\n" + UsageText());
        return UsageError;
    }
    if (parsed.options.help || parsed.options.version) {
        io.out.Write(parsed.options.help ? HelpText() : VersionText());
        return io.out.Flush() || io.out.ReaderGone() ? Done : SomeFailed;
    }
    try {
        return Run(parsed.options, io);
    } catch (const Stop& stop) {
        io.err.Write("sweepora-cli: " + stop.text + "\n");
    } catch (const Exception& e) { // an invalid mask, a settings file that cannot be read
        io.err.Write(std::string("sweepora-cli: ") + e.what() + "\n");
    }
    return UsageError;
}

} // namespace sweepora::cli
