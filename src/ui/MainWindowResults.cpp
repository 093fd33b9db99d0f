// The main window's result-list commands: ticks, Delete, the shell commands, row stripes.
#include "ui/MainWindow.h"

#include "disposal/DisposeTickedFiles.h"
#include "disposal/PassLock.h"
#include "engine/DisplayTexts.h"
#include "platform/PathRules.h"
#include "platform/Shell.h"
#include "platform/Trash.h"
#include "platform/UserFolders.h"
#include "settings/ScanSettings.h"
#include "session/SearchRun.h"
#include "ui/HeldRows.h"
#include "ui/Messages.h"
#include "ui/ShellHelpers.h"

#include "ui/ProgressWindow.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>
#include <chrono>

namespace sweepora {

void MainWindow::TickAllResultsClick() {
    CheckAllItems(*Results);
}

void MainWindow::UntickAllResultsClick() {
    UncheckAllItems(*Results);
}

void MainWindow::InvertResultTicksClick() {
    InvertChecks(*Results);
}

std::string MainWindow::TickedSummary() const {
    return TickedText(Results->TickedCount(), Results->TickedBytes());
}

std::string MainWindow::DisposalQuestion() const {
    if (!ScanSettings.ConfirmDisposal || Results->TickedCount() == 0)
        return {};
    QString method;
    switch (ScanSettings.DeleteMethod) {
    case 0:
        method = tr("moving to %1").arg(QString::fromStdString(ScanSettings.MoveTarget));
        break;
    case 1: {
        // The trash as this system calls it; both systems' words are in the translations.
        static constexpr const char* TrashPlaces[] = {QT_TR_NOOP("the Trash"),
                                                      QT_TR_NOOP("the Recycle Bin")};
        (void)TrashPlaces;
        method = tr("sending to %1").arg(tr(TrashPlaceText));
        break;
    }
    case 2:
        method = tr("deleting");
        break;
    default:
        return {}; // no method: nothing will be touched
    }
    return tr("Dispose of %1 file(s), %2, by %3?")
        .arg(Results->TickedCount())
        .arg(QString::fromStdString(FormatSizeText(Results->TickedBytes())), method)
        .toStdString();
}

void MainWindow::DisposeTickedClick() {
    if (disposing_)
        return; // one pass at a time; its message passes could start another
    LoadScanSettings();
    // Files in use and fresh ones are left unless the user says otherwise for this pass; with
    // the question turned off they are always left.
    DisposeGuard guard{true, FreshSince(ScanSettings.FreshHours)};
    // Asked before anything is shown or touched; No leaves everything as it is.
    const std::string question = DisposalQuestion();
    if (!question.empty()) {
        std::vector<LeftFile> held;
        {
            const ResultModelRows rows(*Results);
            held = TickedFilesLeftAlone(rows, guard);
        }
        if (held.empty()) {
            if (!Messages().AskYesNo(question))
                return;
        } else {
            const QString text =
                QString::fromStdString(question) + QStringLiteral("\n\n") +
                tr("Of these, %1.").arg(HeldTexts::QuestionPart(held, ScanSettings.FreshHours));
            const int choice =
                Messages().AskChoice(text.toStdString(), {tr("Leave Them").toStdString(),
                                                          tr("Dispose of Them Too").toStdString(),
                                                          tr("Cancel").toStdString()});
            if (choice == 2)
                return;
            if (choice == 1)
                guard = DisposeGuard{false, 0};
        }
    }
    // Never beside a scheduled clean or a sweepora-cli disposal. A lock that cannot be made at
    // all leaves the journal to say why (it lies in the same folder).
    FileLock passLock;
    if (TakePassLock(passLock, UserJournalFolder()) == FileLock::Result::Busy) {
        Messages().ShowMessage(
            tr("Another disposal is running now (a scheduled clean or sweepora-cli). Delete "
               "again when it has ended.")
                .toStdString());
        return;
    }
    const BusyScope busy(this, disposing_);
    disposalStop_ = false;
    ShowProgressWindow();
    // The progress window closes however the disposal ends; a close asked for meanwhile follows.
    struct HideAtEnd {
        MainWindow* window;
        ~HideAtEnd() { window->HideProgressWindow(); }
    } hide{this};
    DisposeTickedRows(guard);
}

void MainWindow::DisposeTickedRows(const DisposeGuard& leave) {
    DisposeResult result;
    // Where the focus goes afterwards: the row after the last ticked one, once the rows before
    // it that went are gone.
    int lastTicked = -1;
    for (int row = Results->RowCount() - 1; row >= 0 && lastTicked < 0; --row)
        if (Results->IsChecked(row))
            lastTicked = row;
    const int rowsBefore = Results->RowCount();
    {
        // The pass lets the window handle messages (so that Stop can be clicked); meanwhile
        // nothing may renumber the rows: no new scan, no second Delete, no sorting.
        struct Guard {
            MainWindow* w;
            bool startWasOn;
            bool deleteWasOn;
            bool sortWasOn;
            ~Guard() {
                w->ui_->Start->setEnabled(startWasOn);
                w->ui_->DisposeTicked->setEnabled(deleteWasOn);
                w->ui_->ResultList->header()->setSectionsClickable(sortWasOn);
            }
        } guard{this, ui_->Start->isEnabled(), ui_->DisposeTicked->isEnabled(),
                ui_->ResultList->header()->sectionsClickable()};
        ui_->Start->setEnabled(false);
        ui_->DisposeTicked->setEnabled(false);
        ui_->ResultList->header()->setSectionsClickable(false);

        // Texts and messages only in paced passes, never per file.
        using Clock = std::chrono::steady_clock;
        Clock::time_point nextPass{}; // the first file shows its texts at once
        const auto progress = [&](const DisposeStep& step) {
            const Clock::time_point start = Clock::now();
            if (PumpInterval.count() <= 0 || start >= nextPass) { // 0: a pass at every file
                if (ProgressForm && ProgressForm->isVisible())
                    ProgressForm->ShowProgress(
                        QString::fromUtf8(step.fullPath.data(),
                                          static_cast<qsizetype>(step.fullPath.size())),
                        tr("%1 of %2").arg(step.done).arg(step.total));
                QCoreApplication::processEvents();
                const Clock::time_point end = Clock::now();
                nextPass = NextPassTime(start, end, PumpInterval);
            }
            return !disposalStop_;
        };
        ResultModelRows rows(*Results);
        // Every pass is recorded first; without a journal, only after the user says so.
        const DisposeJournal journal{
            UserJournalFolder(), [](const std::string& why) { return Messages().AskYesNo(why); }};
        result = DisposeTickedFiles(rows, ScanSettings.DeleteMethod, ScanSettings.MoveTarget,
                                    progress, &journal, &leave);
        rows.Commit();
    }
    if (const int gone = rowsBefore - Results->RowCount(); gone > 0)
        FocusResultRow(lastTicked + 1 - gone);
    if (result.aborted || result.refused)
        return; // ended quietly, or the user chose not to go on: no message, nothing changed
    const bool closing = closeRequested_; // the window goes: no box to answer first
    std::string notDisposed =
        result.notDisposed > 0
            ? tr("%1 file(s) could not be disposed of.").arg(result.notDisposed).toStdString()
            : std::string();
    // The files left on purpose are named, so that nobody wonders why they are still listed.
    if (!result.leftAlone.empty())
        notDisposed += (notDisposed.empty() ? "" : "\n\n") +
                       HeldTexts::Summary(result.leftAlone).toStdString();
    if (!result.anyTicked)
        Messages().ShowMessage(tr("Please select the file(s) for delete!").toStdString());
    else if (result.stopped && !closing)
        Messages().ShowMessage(tr("Stopped: %1 file(s) done, %2 left.")
                                   .arg(result.done)
                                   .arg(result.left)
                                   .toStdString() +
                               (notDisposed.empty() ? "" : " " + notDisposed));
    else if (!notDisposed.empty() && !closing)
        Messages().ShowMessage(notDisposed);
    if (Results->RowCount() == 0)
        EnableResultCommands(false);
}

std::optional<int> MainWindow::SelectedResultRow() const {
    const QModelIndexList selected = ui_->ResultList->selectionModel()->selectedRows();
    std::optional<int> first;
    for (const QModelIndex& index : selected)
        if (!first || index.row() < *first)
            first = index.row();
    return first;
}

void MainWindow::ResultInfoClick() {
    ResultPropertiesClick();
}

void MainWindow::OpenResultFolderClick() {
    RunSilently([this] {
        if (const auto row = SelectedResultRow())
            ShellOpen(std::string(Results->Path(*row)), "", "", SW_SHOW);
    });
}

void MainWindow::OpenResultFileClick() {
    RunSilently([this] {
        if (const auto row = SelectedResultRow())
            ShellOpen(std::string(Results->Path(*row)) + std::string(Results->File(*row)), "", "",
                      SW_SHOW);
    });
}

void MainWindow::ResultPropertiesClick() {
    RunSilently([this] {
        const auto row = SelectedResultRow();
        if (!row)
            return;
        const std::string path =
            std::string(Results->Path(*row)) + std::string(Results->File(*row));
        if (const HeldMark* held = Results->Held(*row); held && held->kind == HeldMark::Kind::InUse)
            ShowPropertiesHeldBy(path, held->program + " (" + std::to_string(held->pid) + ")");
        else
            ShowProperties(path);
    });
}

QColor StripeColour(const QColor& window) {
    return QColor((window.red() + 256 - 15) % 256, (window.green() + 256 - 15) % 256,
                  (window.blue() + 256 - 15) % 256);
}

void MainWindow::ResultListCustomDrawItem(int row, QColor& background) {
    // The colour in force now, so stripes follow palette changes and removed rows.
    const QColor window = ui_->ResultList->palette().color(QPalette::Base);
    background = row % 2 == 0 ? StripeColour(window) : window;
}

} // namespace sweepora
