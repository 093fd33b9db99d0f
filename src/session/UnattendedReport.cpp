/*
 * Builds and asks the start-up question about scheduled passes. ReportUnattendedPasses loads the
 * passes after the one last told and marks the last one as told. It then shows
 * UnattendedReportText, which formats one line per pass through Tr and Format and puts the lines
 * into the question's pattern.
 */
#include "session/UnattendedReport.h"

#include "engine/DisplayTexts.h"
#include "platform/FileTime.h"
#include "platform/TimeLocale.h"
#include "session/Texts.h"
#include "settings/Schedule.h"

#include <cstdio>

namespace sweepora {
namespace {

constexpr std::size_t PassesNamed = 10;

// The short date and the time to the minute, local.
std::string WhenText(std::int64_t started) {
    // Times before 1601 cannot be a file time. Seconds since 1970 are shifted to 1601 and scaled
    // by 10,000,000 to the file time's 100-nanosecond ticks.
    if (started < -SecondsFrom1601To1970)
        return {};
    const std::optional<LocalTime> local = FileTimeToLocalTime(
        static_cast<FileTime>(started + SecondsFrom1601To1970) * static_cast<FileTime>(10000000));
    if (!local)
        return {};
    // Room for "HH:MM" and its NUL.
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", local->hour, local->minute);
    return FormatDate(ShortDatePattern(), local->date.year, local->date.month, local->date.day) +
           " " + time;
}

} // namespace

std::string UnattendedReportText(const std::vector<PassTaken>& passes) {
    if (passes.empty())
        return {};
    std::string lines;
    // Only the last PassesNamed passes get a line: with 13 passes, indices 3 to 12.
    const std::size_t first = passes.size() > PassesNamed ? passes.size() - PassesNamed : 0;
    for (std::size_t i = first; i < passes.size(); ++i) {
        const PassTaken& pass = passes[i];
        // Each line starts with a newline, so the list begins below the sentence that %1 follows.
        lines += "\n" + Format(Tr("sweepora::MainWindow", "%1: %2 file(s), %3"),
                               {WhenText(pass.started), Num(pass.files),
                                FormatSizeText(static_cast<std::int64_t>(pass.bytes))});
    }
    return Format(Tr("sweepora::MainWindow",
                     "The scheduled clean took files while the window was closed:%1\n\nOpen "
                     "Restore to see them or put them back?"),
                  {lines});
}

bool ReportUnattendedPasses(RunView& view, const std::string& journalFolder) {
    if (journalFolder.empty())
        return false;
    const std::vector<PassTaken> passes = UnattendedPassesAfter(journalFolder, LoadToldPass());
    if (passes.empty())
        return false;
    // Told once: the next start does not ask again, whatever the answer.
    SaveToldPass(passes.back().name);
    return view.AskYesNo(UnattendedReportText(passes));
}

} // namespace sweepora
