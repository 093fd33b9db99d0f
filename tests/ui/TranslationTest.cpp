// The program in German: every window's texts come from the German translation (no English text
// that has a German one is left), Qt's standard buttons too, and the translation is complete.
#include "AccessibleTree.h"
#include "DialogTestSupport.h"
#include "MainWindowFixture.h"
#include "TsFile.h"
#include "platform/PathRules.h"
#include "platform/UserFolders.h"
#include "ui/qt/AboutBox.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/Messages.h"
#include "ui/qt/PropertiesDialog.h"
#include "ui/qt/RestoreWindow.h"
#include "ui/qt/SettingsDialog.h"
#include "ui/qt/Translations.h"
#include "ui_SettingsDialog.h"

#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <fstream>

using namespace sweepora;

namespace {

using Message = test::TsMessage;
using test::ReadTs;

QString Plain(QString text) {
    return text.remove(QRegularExpression("&(?!&)")).trimmed();
}

// An English text that German replaces, as a pattern ("%1" stands for anything).
QRegularExpression EnglishPattern(const QString& source) {
    QString pattern = QRegularExpression::escape(Plain(source));
    pattern.replace(QRegularExpression("%\\d"), ".*");
    return QRegularExpression("^" + pattern + "$");
}

// Installs German before the forms are made (the base class makes them).
struct GermanFirst {
    GermanFirst() {
        test::TestApp();
        loaded = InstallTranslations(QLocale(QLocale::German, QLocale::Germany));
    }
    ~GermanFirst() { RemoveTranslations(); }
    QStringList loaded;
};

class German : public GermanFirst, public test::MainForms {
protected:
    German() { w->PumpInterval = std::chrono::milliseconds(0); }

    // Every text a person reads or hears in the window: the accessible names and descriptions,
    // the title, the tooltips and the items of its menus.
    static QStringList TextsOf(QWidget* window) {
        QStringList texts{window->windowTitle()};
        for (const test::AccessibleNode& node : test::WalkAccessible(window))
            texts << QString::fromStdString(node.name) << QString::fromStdString(node.description);
        for (const QWidget* child : window->findChildren<QWidget*>())
            texts << child->toolTip();
        for (const QMenu* menu : window->findChildren<QMenu*>())
            for (const QAction* action : menu->actions())
                texts << action->text();
        return texts;
    }

    // The texts still in English although the translation has them in German.
    std::vector<std::string> EnglishLeft(const QStringList& texts) const {
        std::vector<std::string> left;
        for (const QString& text : texts) {
            if (Plain(text).isEmpty())
                continue;
            for (const Message& m : messages)
                if (Plain(m.translation) != Plain(m.source) &&
                    EnglishPattern(m.source).match(Plain(text)).hasMatch())
                    left.push_back(text.toStdString() + "  (" + m.source.toStdString() + ")");
        }
        return left;
    }

    void ExpectGerman(QWidget* window, const std::string& what) {
        const QStringList texts = TextsOf(window);
        const auto left = EnglishLeft(texts);
        std::string listing;
        for (const std::string& line : left)
            listing += "  " + line + "\n";
        EXPECT_TRUE(left.empty()) << what << ", English left:\n" << listing;
    }

    std::vector<Message> messages = ReadTs(SWEEPORA_TRANSLATIONS "/sweepora_de.ts");
};

TEST(GermanTranslation, IsCompleteAndKeepsEveryPlaceholder) {
    const auto messages = ReadTs(SWEEPORA_TRANSLATIONS "/sweepora_de.ts");
    ASSERT_GT(messages.size(), 100u);
    const QRegularExpression placeholder("%\\d");
    for (const Message& m : messages) {
        EXPECT_TRUE(m.finished && !m.translation.isEmpty()) << m.source.toStdString();
        QStringList in, out;
        for (auto it = placeholder.globalMatch(m.source); it.hasNext();)
            in << it.next().captured();
        for (auto it = placeholder.globalMatch(m.translation); it.hasNext();)
            out << it.next().captured();
        in.sort();
        out.sort();
        EXPECT_EQ(in, out) << m.source.toStdString();
        // The status bar's texts begin with a space in every language.
        EXPECT_EQ(m.source.startsWith(' '), m.translation.startsWith(' '))
            << m.source.toStdString();
    }
}

TEST_F(German, EveryWindowSpeaksGerman) {
    ASSERT_EQ(loaded.size(), 2) << "the program's and Qt's German: "
                                << loaded.join(", ").toStdString();
    box.File("data/a.tmp", "x");
    Target(WithoutFinalSeparator(box.Path("data")));
    w->StartClick();
    QTreeWidget* targets = w->Controls().TargetList;
    targets->setCurrentItem(targets->topLevelItem(1)); // T:, for the drive panel
    QApplication::processEvents();
    EXPECT_EQ(w->StatusText(0), " Bereit!");
    EXPECT_EQ(w->StatusText(1), " 1 Objekte gefunden.  Größe: 1 b"); // sizes as ever
    ExpectGerman(w, "main window");

    DuringScan([&] {
        ExpectGerman(ProgressForm, "progress window");
        return true;
    });
    w->StartClick();

    QTabWidget* pages = SettingsForm->Controls().SettingsPages;
    SettingsForm->show();
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        ExpectGerman(SettingsForm, "settings page " + std::to_string(page));
    }
    SettingsForm->hide();
    AboutForm->show();
    ExpectGerman(AboutForm, "About box");
    AboutForm->hide();
    HelpWindow* help = ShowHelp(w);
    ExpectGerman(help, "help window");
    help->close();
    const auto item = ReadItemProperties(box.Path("data/a.tmp"));
    ASSERT_TRUE(item);
    PropertiesDialog sheet(*item, w);
    ExpectGerman(&sheet, "properties dialog");

    // The question before Delete, with Qt's own German buttons.
    const auto question = MakeMessageBox(MessageKind::Question, "?");
    QStringList buttons;
    for (const QAbstractButton* button : question->buttons())
        buttons << Plain(button->text());
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Ja", "Nein"}));
}

// The way back in German: the Restore window's list, headers, buttons and the states of its
// passes and files, the answers of its commands and of Ctrl+Z, the core's summaries included.
TEST_F(German, TheRestoreWindowAndItsAnswersSpeakGerman) {
    box.File("data/a.tmp", "alpha");
    box.File("data/b.tmp", "beta");
    Target(WithoutFinalSeparator(box.Path("data")));
    w->StartClick();
    ASSERT_EQ(w->Results->RowCount(), 2);
    w->TickAllResultsClick();
    w->DisposeTickedClick();
    ASSERT_EQ(w->Results->RowCount(), 0);
    std::ofstream(std::filesystem::path(UserJournalFolder()) / "20000101T000000Z-001.journal")
        << "garbage\n";
    EXPECT_EQ(w->RestoreCommand->text(), "Wiederherstellen");
    EXPECT_EQ(w->RestoreLastCommand->text(), "Das letzte L\u00f6schen wiederherstellen");

    w->RestoreCommand->trigger();
    RestoreWindow* window = w->Restorer;
    ASSERT_NE(window, nullptr);
    QTreeWidget* passes = window->Passes();
    ASSERT_EQ(passes->topLevelItemCount(), 2);
    for (int row = 0; row < passes->topLevelItemCount(); ++row)
        passes->topLevelItem(row)->setExpanded(true); // as a click opens a pass
    EXPECT_EQ(passes->topLevelItem(0)->text(1), "In Ordner verschieben");
    EXPECT_EQ(passes->topLevelItem(1)->text(1), "nicht lesbar: keine Journaldatei");
    ASSERT_EQ(passes->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(passes->topLevelItem(0)->child(0)->text(4).left(12), "aufbewahrt: ");
    // The longer German words are not cut: each column is as wide as its header and the rows
    // shown, an opened pass's files too.
    for (int column = 0; column < passes->columnCount(); ++column) {
        const int width = passes->header()->sectionSize(column);
        EXPECT_GE(width, passes->header()->fontMetrics().horizontalAdvance(
                             passes->headerItem()->text(column)))
            << column;
        for (QTreeWidgetItemIterator it(passes); *it; ++it) {
            // The first column holds the tree's branches: one step per level, the top's too.
            const int branches =
                column == 0 ? passes->indentation() * ((*it)->parent() ? 2 : 1) : 0;
            EXPECT_GE(width,
                      branches + passes->fontMetrics().horizontalAdvance((*it)->text(column)))
                << column << ": " << (*it)->text(column).toStdString();
        }
    }
    QStringList texts = TextsOf(window);
    texts << window->HoldingText()->text();
    for (int column = 0; column < passes->columnCount(); ++column) {
        texts << passes->headerItem()->text(column);
        for (QTreeWidgetItemIterator it(passes); *it; ++it)
            texts << (*it)->text(column);
    }
    // The answers: nothing selected; Forget of a pass that can still be restored; Empty's
    // question (declined); one file restored; Ctrl+Z's question for the rest (declined).
    window->RestoreClick();
    passes->topLevelItem(0)->setSelected(true);
    window->ForgetClick();
    boxes.answer = false;
    passes->topLevelItem(0)->setSelected(true);
    window->EmptyClick();
    passes->topLevelItem(0)->child(0)->setSelected(true);
    window->RestoreClick();
    w->RestoreLastPassClick();
    ASSERT_EQ(boxes.messages.size(), 3u);
    ASSERT_EQ(boxes.questions.size(), 3u); // Delete's own first
    EXPECT_EQ(boxes.messages[2], "1 Datei(en) wiederhergestellt.");
    EXPECT_EQ(boxes.questions[2].rfind("1 Datei(en) aus dem L\u00f6schvorgang vom ", 0), 0u)
        << boxes.questions[2];
    for (const std::vector<std::string>* shown : {&boxes.messages, &boxes.questions})
        for (std::size_t i = shown == &boxes.questions ? 1 : 0; i < shown->size(); ++i)
            texts << QString::fromStdString((*shown)[i]);
    const auto left = EnglishLeft(texts);
    std::string listing;
    for (const std::string& line : left)
        listing += "  " + line + "\n";
    EXPECT_TRUE(left.empty()) << "Restore window, English left:\n" << listing;
    EXPECT_TRUE(boxes.errors.empty());
}

// A failure below the forms reaches the error box in German, the system's reason too.
TEST_F(German, ACoreFailureReachesTheErrorBoxInGerman) {
    box.File("data/a.tmp");
    Target(box.Path("data"));
    std::filesystem::remove(box.Native("prog/config/ext.ini"));
    w->Controls().Start->setEnabled(true); // as the ticked target enables it
    w->Controls().Start->trigger();
    ASSERT_EQ(boxes.errors.size(), 1u);
    EXPECT_EQ(boxes.errors[0], "Die Datei \xE2\x80\x9E" + box.Path("prog/config/ext.ini") +
                                   "\xE2\x80\x9C kann nicht ge\xC3\xB6"
                                   "ffnet werden. Datei oder Verzeichnis nicht gefunden.");

    box.File("prog/config/ext.ini", "*.tmp;*.[;\r\n");
    w->Controls().Start->trigger();
    ASSERT_EQ(boxes.errors.size(), 2u);
    EXPECT_EQ(boxes.errors[1], "'*.[' ist eine ung\xC3\xBCltige Maske an Stelle (4)");
}

} // namespace
