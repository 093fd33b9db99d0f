#pragma once
// Profile (INI) files: read and write one value of a section, by the private-profile rules.
//
// Rules kept on every platform:
// - Section and key names match without regard to ASCII case; blanks (spaces, tabs) around
//   names and values are ignored; one pair of matching single or double quotes around a value
//   is removed; lines beginning with ";" are comments.
// - A section may appear more than once: keys are looked up through all of them in file order,
//   and the first match wins (for reading and for replacing).
// - A UTF-8 byte-order mark at the start of the file is skipped when parsing and kept on writing.
// - Lines end at CR LF, a lone CR or a lone LF; the last line needs no line end.
#include <cstddef>
#include <string>

namespace sweepora {

// The longest value a reader sees, in bytes (the 2048-byte buffer less its terminator).
inline constexpr std::size_t MaxProfileValue = 2047;

// The value of key in section of the profile file fileName (a path, resolved against
// the current directory when relative). A missing or unreadable file, section or key gives
// defaultValue with its trailing blanks removed. The result stops at the first NUL and holds at
// most MaxProfileValue bytes. Never fails.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& fileName);

// Sets key in section to value. Creates the file when it is missing (never its folder), appends
// a missing section at the end of the file and a missing key after the section's last key, and
// replaces the value of an existing key; every other byte of the file stays as it was. New lines
// end in CR LF. The value is written as given, except that a value which reading would change
// (blanks at either end, or a matching pair of quotes around it) is put between double quotes so
// that it reads back unchanged.
// Each write replaces the whole file atomically (ReplaceFileContents), so a write that fails
// (full disk, folder not writable, refused rename) leaves the file exactly as it was.
// Returns false, with the cause in LastError(), when the file cannot be read or written, and
// also (with the invalid-argument code, nothing written) when the section, key or value holds a
// CR, LF or NUL, the section or key is empty, the section holds "]" or the key holds "=".
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& fileName);

// Writes any cached profile data to disk. Every write above already reaches the file, so this
// does nothing here; callers still call it when they are done with a file, as Windows needs.
void FlushPrivateProfile();

} // namespace sweepora
