#pragma once
// A compiled translation: entries sorted by context, then source, then comment (byte order), for
// a binary search. Made from a .ts file by cmake/ts_to_table.py.
#include <cstddef>

namespace sweepora {

struct TextEntry {
    const char* context;
    const char* source;
    const char* translation;
    const char* comment; // the disambiguation of a source used twice in a context; "" when none
};

struct TextTable {
    const char* language;
    const TextEntry* entries;
    std::size_t count;
};

} // namespace sweepora
