/*
 * Words the texts about held files: a row's mark, the held part of the question before Delete, and
 * the summary of the files a pass left. Every text is translated under the "sweepora::HeldTexts"
 * context, with its numbers and names filled in by Format. HeldSummary reads the clock once and
 * passes that time to HeldMarkText, so all of its lines count from the same instant.
 */
#include "session/HeldTexts.h"

#include "platform/PathRules.h"
#include "platform/TimeLocale.h"
#include "session/Texts.h"

#include <set>

namespace sweepora {
namespace {

// 60 seconds times 10,000,000 ticks of 100 ns each.
constexpr std::uint64_t TicksPerMinute = 600000000ull; // 100 ns units
// How many left files the summary names one by one.
constexpr std::size_t SummaryNamed = 10;

} // namespace

std::string HeldMarkText(LeftFor reason, const FileHolder& holder, FileTime modified,
                         FileTime now) {
    if (reason == LeftFor::InUse)
        return Format(Tr("sweepora::HeldTexts", "In use by %1 (%2)"),
                      {DisplayText(holder.program), Num(holder.pid)});
    // A modification time at or after now gives 0 minutes, so the unsigned subtraction cannot
    // wrap.
    const std::uint64_t minutes = now > modified ? (now - modified) / TicksPerMinute : 0;
    // Minutes are shown below two hours: 119 minutes gives "Changed 119 min ago", while 150
    // minutes gives 150 / 60 = 2, "Changed 2 hours ago", with the hours truncated.
    if (minutes < 120)
        return Format(Tr("sweepora::HeldTexts", "Changed %1 min ago"),
                      {Num(static_cast<long long>(minutes))});
    return Format(Tr("sweepora::HeldTexts", "Changed %1 hours ago"),
                  {Num(static_cast<long long>(minutes / 60))});
}

std::string HeldMarkText(LeftFor reason, const FileHolder& holder, FileTime modified) {
    return HeldMarkText(reason, holder, modified, NowFileTime());
}

std::string HeldQuestionPart(const std::vector<LeftFile>& held, int freshHours) {
    // The set keeps each program once, sorted, while inUse counts files, so two files held by vim
    // count 2 but name vim once.
    std::set<std::string> programs;
    long long inUse = 0, fresh = 0;
    for (const LeftFile& file : held) {
        if (file.reason == LeftFor::InUse) {
            ++inUse;
            programs.insert(file.holder.program);
        } else {
            ++fresh;
        }
    }
    std::string names;
    for (const std::string& program : programs)
        names += (names.empty() ? "" : ", ") + DisplayText(program);
    std::string text;
    if (inUse > 0)
        text = Format(Tr("sweepora::HeldTexts", "%1 in use by %2"), {Num(inUse), names});
    // "; " joins the two parts only when both are present; an empty held list returns "".
    if (fresh > 0)
        text += (text.empty() ? "" : "; ") +
                Format(Tr("sweepora::HeldTexts", "%1 changed in the last %2 hour(s)"),
                       {Num(fresh), Num(freshHours)});
    return text;
}

std::string HeldSummary(const std::vector<LeftFile>& left) {
    std::string text = Format(Tr("sweepora::HeldTexts", "%1 file(s) left where they are:"),
                              {Num(static_cast<long long>(left.size()))});
    // One clock read, so every named file's age counts from the same instant.
    const FileTime now = NowFileTime();
    // Names at most SummaryNamed files: with 13 left, 10 lines follow and then "... and 3 more."
    for (std::size_t i = 0; i < left.size() && i < SummaryNamed; ++i) {
        const LeftFile& file = left[i];
        text += "\n" + DisplayText(file.path) + ": " +
                HeldMarkText(file.reason, file.holder, file.modified, now);
    }
    if (left.size() > SummaryNamed)
        text += "\n" + Format(Tr("sweepora::HeldTexts", "... and %1 more."),
                              {Num(static_cast<long long>(left.size() - SummaryNamed))});
    return text;
}

} // namespace sweepora
