/*
 * Receives each row of a search, drops rows modified at or after the cutoff, counts the rest by
 * files and bytes, keeps a copy when a disposal will follow, and either hands the row to a Summary
 * or formats and writes it to the output. Between folders the search asks FolderPass whether to go
 * on; it says no once Ctrl+C was seen or the output failed, and it redraws the progress line when
 * due. Finish flushes the output after the last row.
 */
#include "cli/Listing.h"

#include "cli/Paths.h"
#include "cli/RowFormat.h"
#include "cli/Summary.h"
#include "engine/DisplayTexts.h"
#include "platform/FolderListing.h"
#include "platform/PathRules.h"

namespace sweepora::cli {

std::string SummaryText(long long count, std::int64_t bytes) {
    return std::to_string(count) + (count == 1 ? " file, " : " files, ") + FormatSizeText(bytes);
}

Listing::Listing(const Options& options, Io& io, Progress& progress, std::uint64_t modifiedBefore)
    : options_(options), io_(io), progress_(progress), modifiedBefore_(modifiedBefore),
      keepRows_(options.disposeMethod.has_value()) {
    // Only the JSON format prints in_use_by, so the holders are looked up for it alone.
    if (options.format == OutputFormat::Json)
        inUse_ = std::make_unique<InUseLook>();
}

void Listing::Report(const std::string& text) {
    progress_.Clear();
    io_.err.Write("sweepora-cli: " + text + "\n");
    failed_ = true;
}

void Listing::OutputFailed() {
    outputDone_ = true;
    if (io_.console.InterruptRequested())
        interrupted_ = true; // Ctrl+C broke off a write that had to wait: no fault of the output
    else if (!io_.out.ReaderGone())
        Report("cannot write the list: " + io_.out.Failure());
}

void Listing::AppendResult(const ResultEntry& row) {
    // A row from after the cutoff, or any row once the output has failed, is neither counted nor
    // kept.
    if (row.ModifiedTime >= modifiedBefore_ || outputDone_)
        return;
    ++count_;
    bytes_ += row.SizeBytes;
    if (keepRows_)
        rows_.push_back({row.File, row.Path, row.SizeBytes, row.Id});
    if (summary_) {
        summary_->Add(row);
        return;
    }
    PrintablePath(row.Path, row.File, native_);
    record_.clear();
    std::optional<FileHolder> holder;
    // When the search did not learn the file's id, the holder is looked up by the full path
    // instead.
    if (inUse_)
        holder = inUse_->HolderOf(row.Id, row.Id.Known() ? std::string() : row.Path + row.File);
    AppendRow(record_, options_.format, options_.print0, row, native_, holder ? &*holder : nullptr);
    // Erasing the progress line first keeps the row from being written after a half-drawn progress
    // text.
    progress_.Clear();
    if (!io_.out.Write(record_))
        OutputFailed();
}

bool Listing::Stopping() {
    if (io_.console.InterruptRequested())
        interrupted_ = true;
    return interrupted_ || outputDone_;
}

bool Listing::FolderPass(std::string_view path) {
    if (Stopping())
        return false;
    if (progress_.Due()) {
        PrintablePath(std::string(path), {}, native_);
        progress_.Show(SummaryText(count_, bytes_) + "  " + native_);
    }
    return true;
}

void Listing::FolderNotListed(std::string_view path) {
    // Left out on purpose when it lies on another volume: then it can be listed on its own.
    const std::string folder(path);
    FolderListing listing;
    FindData entry;
    // When the folder can be opened on this second try, nothing is reported.
    if (listing.FindFirst(folder + "*.*", entry))
        return;
    PrintablePath(WithoutFinalSeparator(folder), {}, native_);
    Report("cannot read folder '" + native_ + "'");
}

void Listing::Finish() {
    // After a failed write the output is not flushed again, so the failure is reported once.
    if (!outputDone_ && !io_.out.Flush())
        OutputFailed();
}

} // namespace sweepora::cli
