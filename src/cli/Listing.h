#pragma once
// The result sink of a command-line search: prints each row as it is found, counts the rows
// and keeps them for a disposal, names on stderr every folder it could not read, and stops the
// search on Ctrl+C or when the output can no longer be written.
#include "cli/Io.h"
#include "cli/Options.h"
#include "cli/Progress.h"
#include "engine/ResultEntry.h"
#include "platform/FilesInUse.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sweepora::cli {

// A row kept for disposal.
struct KeptRow {
    std::string file;
    std::string path;
    std::int64_t size = 0;
    FileId id{}; // as the search found it
};

class Listing : public ResultSink {
public:
    // modifiedBefore: only rows last written before this time (FILETIME units) are listed.
    Listing(const Options& options, Io& io, Progress& progress, std::uint64_t modifiedBefore);

    void AppendResult(const ResultEntry& row) override;
    bool FolderPass(std::string_view path) override;
    void FolderNotListed(std::string_view path) override;

    // Writes out what is buffered (a failure counts as for a row).
    void Finish();

    long long Count() const { return count_; }
    std::int64_t Bytes() const { return bytes_; }
    std::vector<KeptRow>& Rows() { return rows_; }
    // Something could not be read, or the output could not be written.
    bool Failed() const { return failed_; }
    // The output could not be written: nobody saw the whole list.
    bool OutputLost() const { return outputDone_ && !interrupted_; }
    bool Interrupted() const { return interrupted_; }
    // The reader of the output has gone: the run ends quietly.
    bool ReaderGone() const { return io_.out.ReaderGone(); }

    // Names a failure on stderr ("sweepora-cli: " text) and marks the run failed.
    void Report(const std::string& text);
    // From now on the rows are counted into summary (not owned) instead of being printed.
    void CountInto(class Summary* summary) { summary_ = summary; }

private:
    bool Stopping();
    void OutputFailed();

    const Options& options_;
    Io& io_;
    Progress& progress_;
    const std::uint64_t modifiedBefore_;
    const bool keepRows_;
    long long count_ = 0;
    std::int64_t bytes_ = 0;
    std::vector<KeptRow> rows_;
    std::unique_ptr<InUseLook> inUse_; // JSON: the holders, looked at once before the search
    std::string record_;
    std::string native_;
    bool failed_ = false;
    bool interrupted_ = false;
    bool outputDone_ = false;
    class Summary* summary_ = nullptr;
};

// The summary written to stderr at the end of a listing: "3 files, 1.20 Kb".
std::string SummaryText(long long count, std::int64_t bytes);

} // namespace sweepora::cli
