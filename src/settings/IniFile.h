#pragma once
// One profile (INI) file, read and written key by key through the platform's profile calls.
#include "settings/SettingsKeys.h"

#include <string>

namespace sweepora {

class IniFile {
public:
    // Names the file (a path, normally absolute); nothing is opened yet.
    explicit IniFile(std::string fileName);
    // Flushes the profile cache for the file.
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Readers never fail: a missing file, section or key, or a value that does not parse,
    // gives def. Integers are read by IniTextToInt; a boolean is an integer read with the
    // default 1 (def true) or 0 (def false) and is true when that integer is not 0.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    // At most 2047 bytes of the value are seen.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;

    // Writers raise sweepora::Exception "Unable to write to %s" (the file name as given) when
    // the value cannot be written. A text value holding CR, LF or NUL would break the file: it
    // is refused with "Unable to write to %s. The value of %s holds a line break or NUL" and
    // nothing is written.
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

    // The same through the key table of SettingsKeys.h, with each key's own default.
    int ReadInteger(const IntKey& key) const;
    bool ReadBool(const BoolKey& key) const;
    std::string ReadString(const TextKey& key) const;
    void WriteInteger(const IntKey& key, int value);
    void WriteBool(const BoolKey& key, bool value);
    void WriteString(const TextKey& key, const std::string& value);

    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};

} // namespace sweepora
