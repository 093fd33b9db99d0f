#pragma once
// The output formats of one result row: a plain path, a long line, a JSON Lines record.
#include "cli/Options.h"
#include "engine/ResultEntry.h"
#include "platform/FilesInUse.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sweepora::cli {

// A time in 100 ns units since 1601 (UTC) in ISO 8601, UTC, to the second:
// "2026-12-13T07:15:00Z".
std::string IsoTime(std::uint64_t fileTime);

// text as the contents of a JSON string: quotes, backslashes and control characters escaped,
// every byte that is not part of valid UTF-8 as U+FFFD. Returns false when such a byte was met.
bool AppendJsonString(std::string& out, std::string_view text);
// The bytes as lower-case hex digits, two per byte.
void AppendHex(std::string& out, std::string_view bytes);

// Appends the record of a row whose file is at nativePath (see PrintablePath):
// - Plain: the path;
// - Long: size in bytes (right-aligned), modification time, attribute letters ("-" for none),
//   path, in columns;
// - Json: {"path":...,"size":...,"created":...,"modified":...,"attributes":...,
//   "in_use_by":...}, with "path_bytes" (the path's bytes in hex) when the path is not valid
//   UTF-8; in_use_by is {"program":...,"pid":...} for a file a running program holds (holder),
//   else null.
// Each record ends with a new line, or with NUL when print0 is set (not for Json).
void AppendRow(std::string& out, OutputFormat format, bool print0, const ResultEntry& row,
               std::string_view nativePath, const FileHolder* holder = nullptr);

} // namespace sweepora::cli
