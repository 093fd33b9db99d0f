/*
 * Builds the question Delete asks before a pass. DisposalSettingsFrom turns the loaded settings
 * into what a pass works with. AsksFirst decides whether to ask at all. DisposalFactsOf counts the
 * ticked files, puts the method into words and, when asked to, lists the ticked files a pass would
 * leave. QuestionOf turns those facts into text, with three buttons when some files would be left.
 */
#include "session/DisposalQuestion.h"

#include "engine/DisplayTexts.h"
#include "platform/PathRules.h"
#include "platform/Trash.h"
#include "platform/UserFolders.h"
#include "session/HeldRows.h"
#include "session/HeldTexts.h"
#include "session/Texts.h"

#include <set>

namespace sweepora {
namespace {

// The trash as each system calls it: both systems' words are in the translations.
[[maybe_unused]] constexpr const char* TrashPlaces[] = {
    TrNoop("sweepora::MainWindow", "the Trash"), TrNoop("sweepora::MainWindow", "the Recycle Bin")};

} // namespace

DisposalSettings DisposalSettingsFrom(const ScanSettingsRecord& settings) {
    DisposalSettings out;
    out.method = settings.DeleteMethod;
    out.holdingFolder = settings.MoveTarget;
    out.confirm = settings.ConfirmDisposal;
    out.freshHours = settings.FreshHours;
    // The journal folder is not taken from the settings record; it comes from the user's folders.
    out.journalFolder = UserJournalFolder();
    return out;
}

std::string DisposalMethodWords(std::int32_t method, const std::string& holdingFolder) {
    // Only 0, 1 and 2 have words; any other method gives "", and AsksFirst never asks for one.
    switch (method) {
    case 0:
        return Format(Tr("sweepora::MainWindow", "moving to %1"), {DisplayText(holdingFolder)});
    case 1:
        // The trash is named with TrashPlaceText in the main window's context, which gives each
        // system's own word.
        return Format(Tr("sweepora::MainWindow", "sending to %1"),
                      {Tr(MainWindowContext, TrashPlaceText)});
    case 2:
        return Tr("sweepora::MainWindow", "deleting");
    default:
        return {};
    }
}

DisposeGuard LeaveHeldFiles(const DisposalSettings& settings) {
    return DisposeGuard{true, FreshSince(settings.freshHours)};
}

DisposalFacts DisposalFactsOf(const ResultRows& rows, int ticked, std::int64_t bytes,
                              const DisposalSettings& settings, bool held) {
    DisposalFacts facts;
    facts.ticked = ticked;
    facts.bytes = bytes;
    facts.methodWords = DisposalMethodWords(settings.method, settings.holdingFolder);
    facts.freshHours = settings.freshHours;
    // Without held, no look at files or processes is made; held, inUse, fresh and programs stay
    // empty or zero.
    if (!held)
        return facts;
    facts.held = TickedFilesLeftAlone(rows, LeaveHeldFiles(settings));
    // The set sorts the names and keeps each once, so two files held by the same program name it
    // once.
    std::set<std::string> programs;
    for (const LeftFile& file : facts.held) {
        if (file.reason == LeftFor::InUse) {
            ++facts.inUse;
            programs.insert(file.holder.program);
        } else {
            // Every left file whose reason is not InUse is counted as fresh.
            ++facts.fresh;
        }
    }
    facts.programs.assign(programs.begin(), programs.end());
    return facts;
}

bool AsksFirst(const DisposalSettings& settings, int ticked) {
    // For example, confirm on with 3 ticked files and method 1 asks; with method 5 or 0 ticked
    // files, nothing is asked.
    return settings.confirm && ticked > 0 && settings.method >= 0 && settings.method <= 2;
}

DisposalQuestion QuestionOf(const DisposalFacts& facts) {
    DisposalQuestion question;
    question.text = Format(Tr("sweepora::MainWindow", "Dispose of %1 file(s), %2, by %3?"),
                           {Num(facts.ticked), FormatSizeText(facts.bytes), facts.methodWords});
    // With no files left, buttons stays empty, which a window treats as Yes and No.
    if (facts.held.empty())
        return question;
    question.text += "\n\n" + Format(Tr("sweepora::MainWindow", "Of these, %1."),
                                     {HeldQuestionPart(facts.held, facts.freshHours)});
    // The order of the buttons matches HeldChoice: 0 leave, 1 dispose too, 2 cancel.
    question.buttons = {Tr("sweepora::MainWindow", "Leave Them"),
                        Tr("sweepora::MainWindow", "Dispose of Them Too"),
                        Tr("sweepora::MainWindow", "Cancel")};
    return question;
}

} // namespace sweepora
