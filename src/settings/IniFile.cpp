/*
 * Reads and writes single keys of one INI file through the platform profile calls, converting
 * integers and booleans to and from text. The key-table overloads only forward a key's section,
 * name and default to the plain ones.
 */
#include "settings/IniFile.h"

#include "platform/Error.h"
#include "platform/Profile.h"
#include "settings/IniValue.h"

#include <utility>

namespace sweepora {

IniFile::IniFile(std::string fileName) : fileName_(std::move(fileName)) {}

IniFile::~IniFile() {
    FlushPrivateProfile();
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    // The key is read with an empty default, so a missing key and a value that does not parse both
    // reach IniTextToInt, which falls back to def.
    return IniTextToInt(ReadString(section, key, ""), def);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    // The default goes through as 1 or 0, so a missing key gives def itself.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
    return GetPrivateProfileString(section, key, def, fileName_);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, IniIntToText(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
    // The three-character string includes the NUL. A plain literal would stop at it, and only CR
    // and LF would be checked.
    if (value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        throw Exception(Format("Unable to write to %s. The value of %s holds a line break or NUL",
                               fileName_, key));
    if (!WritePrivateProfileString(section, key, value, fileName_))
        throw Exception(Format("Unable to write to %s", fileName_));
}

int IniFile::ReadInteger(const IntKey& key) const {
    return ReadInteger(key.section, key.name, key.defaultValue);
}

bool IniFile::ReadBool(const BoolKey& key) const {
    return ReadBool(key.section, key.name, key.defaultValue);
}

std::string IniFile::ReadString(const TextKey& key) const {
    return ReadString(key.section, key.name, key.defaultValue);
}

void IniFile::WriteInteger(const IntKey& key, int value) {
    WriteInteger(key.section, key.name, value);
}

void IniFile::WriteBool(const BoolKey& key, bool value) {
    WriteBool(key.section, key.name, value);
}

void IniFile::WriteString(const TextKey& key, const std::string& value) {
    WriteString(key.section, key.name, value);
}

} // namespace sweepora
