/*
 * Turns the stored schedule into the options of one unattended disposal, and afterwards leaves its
 * traces: the pass's journal noted among the unattended passes and a desktop notification.
 * ApplySchedule must run before the settings are loaded and the search begins, since it sets the
 * method, the age cutoff and --yes; ReportScheduledPass runs only once the disposal outcome is
 * known.
 */
#include "cli/Scheduled.h"

#include "disposal/UnattendedPasses.h"
#include "engine/DisplayTexts.h"
#include "platform/DesktopNotification.h"
#include "platform/SysErrorText.h"
#include "platform/UserFolders.h"
#include "settings/Schedule.h"

namespace sweepora::cli {

bool ApplySchedule(Options& o, Io& io) {
    const ScheduleSettings schedule = LoadSchedule();
    if (schedule.frequency == ScheduleFrequency::Off) {
        io.err.Write("sweepora-cli: no clean is scheduled in the settings; nothing done\n");
        return false;
    }
    o.disposeMethod = schedule.method;
    // Widened to 64 bits before multiplying, so a large day count cannot overflow int; 30 days
    // gives 2,592,000 seconds, which Run turns into a modification-time cutoff.
    o.olderThanSeconds = static_cast<std::int64_t>(schedule.days) * 24 * 60 * 60;
    // No one is there to answer the confirmation, so it is taken as given.
    o.yes = true;
    return true;
}

void ReportScheduledPass(const DisposalOutcome& outcome, std::int32_t method, Io& io) {
    // An empty journal file name means no journal was begun, so nothing is noted; a failure to
    // note is reported but the notification still follows.
    if (!outcome.journalFile.empty() &&
        !NoteUnattendedPass(UserJournalFolder(), outcome.journalFile))
        io.err.Write("sweepora-cli: the list of unattended passes cannot be written: " +
                     LastErrorDescription() + "\n");
    if (outcome.disposed == 0 && !outcome.failed)
        return; // nothing to tell
    std::string body = std::to_string(outcome.disposed) + " file(s), " +
                       FormatSizeText(outcome.disposedBytes) +
                       (method == 0 ? ", moved to the holding folder." : ", sent to the Trash.");
    if (outcome.failed)
        body += " Some files could not be disposed of.";
    if (outcome.disposed > 0)
        body += " Restore puts them back.";
    (void)ShowDesktopNotification("Sweepora Lite: the scheduled clean", body);
}

} // namespace sweepora::cli
