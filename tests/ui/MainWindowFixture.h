#pragma once
// The four forms over a sandbox laid out like an installed program (see ProgramSandbox): two
// drives, the empty sandbox folder c/ (C: on Windows) and the sandbox itself (box.Caption(); T:
// on Windows); the masks are "*.tmp;", subfolders are searched, nothing is ticked automatically.
// HOME and XDG_DATA_HOME point into the sandbox, so a trash is the sandbox's own; the shell and the
// file manager are replaced by recorders.
#include "UiTest.h"
#include "app/FormLifetime.h"
#include "platform/PathRules.h"
#include "support/LineDiff.h"
#include "support/ProgramSandbox.h"
#include "support/ScopedEnv.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/ProgressWindow.h"
#include "ui/qt/ShellHelpers.h"

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sweepora::test {

// Also notes whether the progress window was on screen when a message came, and where.
struct FormsRecorder : MessageRecorder {
    std::vector<bool> splashShown;
    std::vector<QPoint> splashAt;
    void ShowMessage(const std::string& text) override {
        MessageRecorder::ShowMessage(text);
        splashShown.push_back(ProgressForm && ProgressForm->isVisible());
        splashAt.push_back(ProgressForm ? ProgressForm->pos() : QPoint());
    }
};

class MainForms : public testing::Test {
protected:
    MainForms() {
        box.Folder("c");
        box.Folder("home");
        box.Folder("xdg-data");
        InstallDriveTable({TestDrive('C', box.Root() / "c", DriveType::Fixed, "SANDBOX"),
                           TestDrive('T', box.Root(), DriveType::Fixed, "SANDBOX")});
        box.File("prog/config/ext.ini", "*.tmp;\r\n");
        box.File("prog/config/folders.ini"); // saved targets: none
        Settings("[Settings]\r\nSinSub=1\r\nAutoSel=0\r\n");
        InstallShellOpen([this](const std::string& file, const std::string& parameters,
                                const std::string& folder, int show) {
            opened.push_back(file + "|" + parameters + "|" + folder + "|" + std::to_string(show));
            return 42;
        });
        InstallFileManagerProperties([this](const std::string& path) {
            properties.push_back(path);
            return fileManagerAnswers;
        });
        CreateForms();
        w = MainForm;
        w->show();
        QApplication::processEvents();
    }

    ~MainForms() override {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "PropertiesDialog")
                delete top;
        DestroyForms();
        InstallShellOpen(nullptr);
        InstallFileManagerProperties(nullptr);
    }

    // Replaces config.ini of the program folder.
    void Settings(const std::string& ini) { box.File("prog/config/config.ini", ini); }

    // Appends a target row with the caption, ticked or not.
    QTreeWidgetItem* Target(const std::string& caption, bool ticked = true) {
        QTreeWidgetItem* row = w->AddTargetRow(caption);
        row->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
        return row;
    }

    // Ticks the target rows with these captions and unticks all others.
    void TickOnly(const std::vector<std::string>& captions) {
        for (int i = 0; i < w->Controls().TargetList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = w->Controls().TargetList->topLevelItem(i);
            const bool tick = std::find(captions.begin(), captions.end(),
                                        row->text(0).toStdString()) != captions.end();
            row->setCheckState(0, tick ? Qt::Checked : Qt::Unchecked);
        }
    }

    // "Path|File" of every result row, in list order.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (int i = 0; i < w->Results->RowCount(); ++i) {
            const ResultEntry e = w->Results->Entry(i);
            out.push_back(e.Path + "|" + e.File);
        }
        return out;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    // Runs probe at every message pass of the next scan until it returns true.
    void DuringScan(std::function<bool()> probe) {
        QTimer::singleShot(0, w, [this, probe] {
            if (w->Scanning() && !probe())
                DuringScan(probe);
        });
    }

    // The index of the first row with this File, or -1.
    int RowOf(const std::string& file) const {
        for (int i = 0; i < w->Results->RowCount(); ++i)
            if (w->Results->File(i) == file)
                return i;
        return -1;
    }

    // "Path|File" as Rows() gives it for a file in a sandbox folder ("data/", "" for the top).
    std::string Line(const std::string& folder, const std::string& file) const {
        return box.Path(folder) + "|" + file;
    }

    // The sandbox-relative path ("a/b") of a path the program uses.
    std::string Relative(const std::string& path) const {
        std::string out = path.substr(box.Path().size());
        std::replace(out.begin(), out.end(), PathSeparator, '/');
        return out;
    }

    // The holding folder's subfolder for files from a sandbox folder ("data/"), worked out
    // here by hand: the folder's path with every separator (and Windows' ":\") as "_".
    std::string Held(const std::string& folder) const {
        std::string out = box.Path(folder);
#ifdef _WIN32
        out.erase(1, 1); // "T:\data\" -> "T\data\"
#endif
        std::replace(out.begin(), out.end(), PathSeparator, '_');
        return out;
    }

    void AddRow(const std::string& path, const std::string& file) {
        w->Results->AppendResult({file, path, "1 b", "", "", " "});
        w->Results->Flush();
    }

    void SelectRow(int row) {
        w->Controls().ResultList->selectionModel()->select(w->Results->index(row, 0),
                                                           QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
    }

    // The application first: making it points HOME and XDG into a folder of its own.
    QApplication& app = TestApp();
    ProgramSandbox box;
    ScopedEnv home{"HOME", (box.Root() / "home").string()};
    ScopedEnv data{"XDG_DATA_HOME", (box.Root() / "xdg-data").string()};
    FormsRecorder boxes;
    std::vector<std::string> opened;
    std::vector<std::string> properties;
    bool fileManagerAnswers = true;
    MainWindow* w = nullptr;
};

} // namespace sweepora::test
