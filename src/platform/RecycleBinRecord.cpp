#include "platform/RecycleBinRecord.h"

#include "platform/Text.h"

namespace sweepora {
namespace {

constexpr std::size_t HeaderSize = 24;         // version, size, deletion time
constexpr std::size_t Version1PathUnits = 260; // MAX_PATH, its NUL included

std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// UTF-16LE units up to the first NUL as UTF-8; nothing for a missing NUL, an empty path, a lone
// surrogate, or (when the NUL must end them) units after the NUL.
std::optional<std::string> PathOf(std::string_view units, bool nulEnds) {
    std::string path;
    for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
        const auto unit = static_cast<char32_t>(LittleEndian(units, i, 2));
        if (unit == 0) {
            if (path.empty() || (nulEnds && i + 2 != units.size()))
                return std::nullopt;
            return path;
        }
        char32_t cp = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 3 >= units.size())
                return std::nullopt;
            const auto low = static_cast<char32_t>(LittleEndian(units, i + 2, 2));
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return std::nullopt;
        }
        AppendUtf8(path, cp);
    }
    return std::nullopt;
}

} // namespace

std::optional<RecycleBinRecord> ParseRecycleBinRecord(std::string_view bytes) {
    if (bytes.size() < HeaderSize)
        return std::nullopt;
    const std::uint64_t version = LittleEndian(bytes, 0, 8);
    std::string_view units;
    if (version == 1) {
        if (bytes.size() != HeaderSize + 2 * Version1PathUnits)
            return std::nullopt;
        units = bytes.substr(HeaderSize);
    } else if (version == 2) {
        if (bytes.size() < HeaderSize + 4)
            return std::nullopt;
        const std::uint64_t count = LittleEndian(bytes, HeaderSize, 4);
        // The count names the record's whole length: anything before or past it is no record.
        if (count == 0 || bytes.size() - (HeaderSize + 4) != 2 * count)
            return std::nullopt;
        units = bytes.substr(HeaderSize + 4);
    } else {
        return std::nullopt;
    }
    std::optional<std::string> path = PathOf(units, version == 2);
    if (!path)
        return std::nullopt;
    RecycleBinRecord record;
    record.original = std::move(*path);
    record.size = LittleEndian(bytes, 8, 8);
    record.deleted = LittleEndian(bytes, 16, 8);
    return record;
}

} // namespace sweepora
