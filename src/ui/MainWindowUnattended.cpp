// The main window's word on the scheduled clean: at start, what the unattended passes took
// since the window last told, with the way to the Restore window.
#include "ui/MainWindow.h"

#include "disposal/UnattendedPasses.h"
#include "engine/DisplayTexts.h"
#include "platform/UserFolders.h"
#include "settings/Schedule.h"
#include "ui/Messages.h"

#include <QDateTime>
#include <QLocale>

namespace sweepora {
namespace {

constexpr std::size_t PassesNamed = 10;

} // namespace

void MainWindow::ReportUnattendedPasses() {
    const std::string journal = UserJournalFolder();
    if (journal.empty())
        return;
    const std::vector<PassTaken> passes = UnattendedPassesAfter(journal, LoadToldPass());
    if (passes.empty())
        return;
    // Told once: the next start does not ask again, whatever the answer.
    SaveToldPass(passes.back().name);
    QString lines;
    const std::size_t first = passes.size() > PassesNamed ? passes.size() - PassesNamed : 0;
    for (std::size_t i = first; i < passes.size(); ++i) {
        const PassTaken& pass = passes[i];
        const QString when =
            QLocale().toString(QDateTime::fromSecsSinceEpoch(pass.started), QLocale::ShortFormat);
        lines +=
            "\n" +
            tr("%1: %2 file(s), %3")
                .arg(when)
                .arg(pass.files)
                .arg(QString::fromStdString(FormatSizeText(static_cast<std::int64_t>(pass.bytes))));
    }
    const QString question =
        tr("The scheduled clean took files while the window was closed:%1\n\nOpen Restore to see "
           "them or put them back?")
            .arg(lines);
    if (Messages().AskYesNo(question.toStdString()))
        RestoreClick();
}

} // namespace sweepora
