#pragma once
// The search below one folder with several threads reading folders at once.
#include "engine/FileRows.h"
#include "engine/ProtectedFolders.h"
#include "engine/ResultEntry.h"

#include <string>

namespace sweepora {

// Searches the folder (a real place, with its subfolders) as the one-thread search does, reading
// folders on `threads` threads: the calling one and threads - 1 helpers. The sink sees the very
// calls a one-thread search makes, in the same order and only on the calling thread: the rows of
// a folder wait until every folder before it in the walk is done. Adds each row's size to
// TotalFoundSize. False when the sink's FolderPass asked to stop.
bool SearchInParallel(const std::string& folder, const SearchMasks& masks, ResultSink& sink,
                      const ProtectedFolderSet& protectedFolders, unsigned threads);

} // namespace sweepora
