// The Recycle Bin's $I record reader on any bytes: never crashes, and a record it accepts names
// a path that a path of the program can hold (valid UTF-8, no NUL) from a file of a record's
// length.
#include "platform/RecycleBinRecord.h"
#include "platform/Text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto record = sweepora::ParseRecycleBinRecord(bytes);
    if (!record)
        return 0;
    if (size != 544 && (size < 30 || size % 2 != 0))
        std::abort();
    const std::string& path = record->original;
    if (path.empty() || path.find('\0') != std::string::npos)
        std::abort();
    for (std::size_t i = 0; i < path.size();) {
        char32_t cp = 0;
        const std::size_t length = sweepora::DecodeUtf8(path, i, cp);
        if (length == 0)
            std::abort();
        i += length;
    }
    return 0;
}
