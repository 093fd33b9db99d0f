// The journal reader on any bytes: never crashes, and what it reads survives a write and a read.
#include "disposal/Journal.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sweepora::JournalPass pass = sweepora::ParseJournal(text);
    if (!pass.readable && !pass.files.empty())
        std::abort(); // an unreadable pass is never half read
    for (const sweepora::JournalFile& file : pass.files) {
        if (file.original.empty())
            std::abort();
        if (sweepora::UnescapeJournalField(sweepora::EscapeJournalField(file.original)) !=
            file.original)
            std::abort();
    }
    if (const auto field = sweepora::UnescapeJournalField(text)) {
        if (sweepora::UnescapeJournalField(sweepora::EscapeJournalField(*field)) != *field)
            std::abort();
    }
    return 0;
}
