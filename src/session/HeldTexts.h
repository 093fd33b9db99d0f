#pragma once
// The texts that explain held files (in use by a running program, changed lately): a row's mark,
// the part of the question before Delete, and the summary of the files a pass left.
#include "disposal/DisposeTickedFiles.h"
#include "platform/FileTime.h"
#include "platform/FilesInUse.h"

#include <string>
#include <vector>

namespace sweepora {

// The translation context of these texts.
inline constexpr const char* HeldTextsContext = "sweepora::HeldTexts";

// "In use by vim (12723)" for a file held, else "Changed 12 min ago" / "Changed 3 hours ago"
// for a file last written at modified (now: the time to count from).
std::string HeldMarkText(LeftFor reason, const FileHolder& holder, FileTime modified, FileTime now);
// The same, counted from the time now.
std::string HeldMarkText(LeftFor reason, const FileHolder& holder, FileTime modified);

// The part of the question before Delete about the ticked files a pass would leave: "2 in use
// by bash, vim; 1 changed in the last 24 hour(s)" (programs sorted, each once). Empty for none.
std::string HeldQuestionPart(const std::vector<LeftFile>& held, int freshHours);

// After a pass: the files left and why, one line each (the first ten, then how many more).
std::string HeldSummary(const std::vector<LeftFile>& left);

} // namespace sweepora
