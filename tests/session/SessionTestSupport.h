#pragma once
// What the session's tests share: a window that records what the runs asked and showed, result
// rows with ticks of their own, and files held by a program (a real child on Linux, the stand-in
// Restart Manager on Windows).
#include "disposal/ResultRows.h"
#include "platform/FilesInUse.h"
#include "platform/PathRules.h"
#include "session/DisposalRun.h"
#include "session/RunView.h"
#include "support/Sandbox.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifdef _WIN32
#include "platform/win32/RestartManager.h"
#else
#include "support/HoldingProcess.h"
#endif

namespace sweepora::test {

// Every call of the runs as one line: "yes/no: text", "choice: text", "message: text",
// "error: text", "begin", "progress: name count", "end: focusRow".
class RecordingView : public DisposalView {
public:
    bool AskYesNo(const std::string& text) override {
        events.push_back("yes/no: " + text);
        return yes;
    }
    int AskChoice(const std::string& text, const std::vector<std::string>& buttons) override {
        std::string line = "choice: " + text + " [";
        for (std::size_t i = 0; i < buttons.size(); ++i)
            line += (i ? "|" : "") + buttons[i];
        events.push_back(line + "]");
        return choice;
    }
    void ShowMessage(const std::string& text) override { events.push_back("message: " + text); }
    void ShowError(const std::string& text) override { events.push_back("error: " + text); }
    void PassBegins() override { events.push_back("begin"); }
    void ShowProgress(std::string_view file, const std::string& count) override {
        progress = count;
        events.push_back("progress: " + NameOf(file) + " " + count);
    }
    void PumpEvents() override {
        if (onPump)
            onPump(*this);
    }
    void PassEnds(int focusRow) override { events.push_back("end: " + std::to_string(focusRow)); }
    bool Closing() const override { return closing; }

    // The events that start with prefix.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& event : events)
            if (event.rfind(prefix, 0) == 0)
                out.push_back(event);
        return out;
    }

    std::vector<std::string> events;
    std::string progress; // the count shown last
    bool yes = true;
    int choice = 0;
    bool closing = false;
    std::function<void(RecordingView&)> onPump;
};

// Result rows: full paths with a tick each.
class Rows : public ResultRows {
public:
    struct Row {
        std::string path;
        bool ticked = true;
    };
    explicit Rows(std::vector<Row> rows) : rows_(std::move(rows)) {}
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    bool IsChecked(int row) const override { return rows_.at(row).ticked; }
    std::string File(int row) const override { return NameOf(rows_.at(row).path); }
    std::string Path(int row) const override { return FolderOf(rows_.at(row).path); }
    void RemoveRow(int row) override { rows_.erase(rows_.begin() + row); }
    // "[x] a.tmp" for every row.
    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        for (const Row& row : rows_)
            out.push_back((row.ticked ? "[x] " : "[ ] ") + NameOf(row.path));
        return out;
    }

private:
    std::vector<Row> rows_;
};

// A sandbox file held by a program named program, for as long as the object lives.
class HeldFile {
public:
#ifdef _WIN32
    HeldFile(const Sandbox& box, const std::string& relative, const std::string& program) {
        Manager().held[box.Path(relative)] = {program, 4242};
    }
    ~HeldFile() {
        Manager().held.clear();
    }

private:
    class StandIn : public win32::RestartManager {
    public:
        StandIn() { win32::InstallRestartManager(this); }
        ~StandIn() override { win32::InstallRestartManager(nullptr); }
        std::optional<std::vector<FileHolder>>
        Holders(const std::vector<std::string>& files) override {
            std::vector<FileHolder> holders;
            for (const std::string& file : files)
                if (const auto found = held.find(file); found != held.end())
                    holders.push_back(found->second);
            return holders;
        }
        std::map<std::string, FileHolder> held;
    };
    static StandIn& Manager() {
        static StandIn manager;
        return manager;
    }
#else
    HeldFile(const Sandbox& box, const std::string& relative, const std::string& program)
        : process_(std::make_unique<HoldingProcess>(box.Native(relative), HoldingProcess::How::Open,
                                                    program)) {}

private:
    std::unique_ptr<HoldingProcess> process_;
#endif
};

} // namespace sweepora::test
