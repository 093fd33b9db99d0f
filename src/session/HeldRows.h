#pragma once
// Rows held from the tick commands: files a running program holds, files changed lately. The
// search's side (the files' identities, kept while it runs) and the marks at its end.
#include "engine/ResultEntry.h"
#include "platform/FileId.h"

#include <cstdint>
#include <vector>

namespace sweepora {

class ResultTable;

// Passes a search's rows on to the table and keeps each row's file identity beside it, for the
// one look at the processes when the search ends (the table itself keeps no identities).
class IdentityRecorder : public ResultSink {
public:
    explicit IdentityRecorder(ResultTable& table);
    void AppendResult(const ResultEntry& row) override;
    void ProcessMessages() override;
    bool FolderPass(std::string_view path) override;
    void FolderNotListed(std::string_view path) override;
    // The identities of the rows appended, in their order, after the rows the table had before.
    const std::vector<FileId>& Ids() const { return ids_; }
    int FirstRow() const { return first_; }

private:
    ResultTable& table_;
    int first_;
    std::vector<FileId> ids_;
};

// Marks the rows from firstRow on: in use (one look at the processes, by ids where known, else
// by the rows' paths) and, with freshHours above 0, changed within that many hours of now.
// Returns how many rows were marked.
int MarkHeldRows(ResultTable& table, int firstRow, const std::vector<FileId>& ids, int freshHours);

// The earliest modification time (100 ns units since 1601) that counts as fresh for freshHours
// (0 when freshHours is 0 or less: nothing is).
std::uint64_t FreshSince(int freshHours);

} // namespace sweepora
