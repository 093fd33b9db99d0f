/*
 * Translates the windows' texts through compiled tables. SetTextLanguage stores one table in the
 * shared current pointer. Tr passes that table to Lookup, which binary-searches it with Find by
 * context, source and comment, and falls back to the source itself. FindTable matches a code's
 * language part against Tables for SetTextLanguage, ChooseTextLanguage and TrIn, and Format and
 * Num build messages from the returned patterns.
 */
#include "session/Texts.h"

#include "session/TextTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace sweepora {

extern const TextTable TextTable_de;

namespace {

const TextTable* const Tables[] = {&TextTable_de};

// The table in force, shared by every Tr call and by TextLanguage; null means English.
const TextTable*& Current() {
    static const TextTable* table = nullptr;
    return table;
}

// The language part of a code: "de" of "de_AT.UTF-8", "de-DE" or "de".
std::string_view LanguagePart(std::string_view code) {
    // With no separator, find_first_of gives npos and substr keeps the whole code. A code that
    // starts with a separator gives an empty part, which FindTable turns down.
    const std::size_t end = code.find_first_of("_-.@");
    return code.substr(0, end);
}

const TextTable* FindTable(std::string_view code) {
    const std::string_view language = LanguagePart(code);
    if (language.empty())
        return nullptr;
    // Setting bit 0x20 lowers ASCII capitals, so "DE_at" finds "de". The table's own code is
    // compared as stored, after the lengths agree.
    for (const TextTable* table : Tables)
        if (language.size() == std::strlen(table->language) &&
            std::equal(language.begin(), language.end(), table->language,
                       [](char a, char b) { return (a | 0x20) == b; }))
            return table;
    return nullptr;
}

// The entry of context and source with the comment; without one (nullptr), the first of the
// source's entries, which is the plain one when there is one.
const TextEntry* Find(const TextTable* table, const char* context, const char* source,
                      const char* comment) {
    const TextEntry* first = table->entries;
    const TextEntry* last = first + table->count;
    struct Key {
        const char* context;
        const char* source;
        const char* comment;
    };
    // A null comment compares as "", which sorts before every other comment, so lower_bound lands
    // on the source's first entry. Of (W, Open, "") and (W, Open, menu), a null comment finds the
    // first and "menu" the second.
    const auto before = [](const TextEntry& entry, const Key& key) {
        int c = std::strcmp(entry.context, key.context);
        if (c == 0)
            c = std::strcmp(entry.source, key.source);
        if (c == 0)
            c = std::strcmp(entry.comment, key.comment ? key.comment : "");
        return c < 0;
    };
    const TextEntry* found = std::lower_bound(first, last, Key{context, source, comment}, before);
    // lower_bound only gives the first entry not before the key. It is a hit only when context,
    // source and any given comment all match.
    if (found == last || std::strcmp(found->context, context) != 0 ||
        std::strcmp(found->source, source) != 0)
        return nullptr;
    if (comment && std::strcmp(found->comment, comment) != 0)
        return nullptr;
    return found;
}

const char* Lookup(const TextTable* table, const char* context, const char* source,
                   const char* comment = nullptr) {
    // Without a table (English) the source comes back unchanged. With a comment, its own entry is
    // tried before the plain one.
    if (!table)
        return source;
    // A comment without its own translation falls back to the plain one, as Qt's translator does.
    const TextEntry* found = comment ? Find(table, context, source, comment) : nullptr;
    if (!found)
        found = Find(table, context, source, nullptr);
    return found ? found->translation : source;
}

} // namespace

bool SetTextLanguage(std::string_view code) {
    Current() = FindTable(code);
    return Current() != nullptr;
}

std::string ChooseTextLanguage(const std::vector<std::string>& codes) {
    for (const std::string& code : codes) {
        // English ends the search even when a later code has a table, so ["en", "de"] gives "".
        if (LanguagePart(code) == "en" || LanguagePart(code) == "C")
            return {}; // English is wanted before any translation we have
        if (const TextTable* table = FindTable(code))
            return table->language;
    }
    return {};
}

std::string_view TextLanguage() {
    return Current() ? Current()->language : "";
}

std::vector<std::string> TextLanguages() {
    std::vector<std::string> languages;
    for (const TextTable* table : Tables)
        languages.emplace_back(table->language);
    return languages;
}

const char* Tr(const char* context, const char* source) {
    return Lookup(Current(), context, source);
}

const char* Tr(const char* context, const char* source, const char* comment) {
    return Lookup(Current(), context, source, comment);
}

const char* TrIn(std::string_view language, const char* context, const char* source) {
    return Lookup(FindTable(language), context, source);
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only one digit is read, so "%10" is %1 then "0", and "%0" stays as written. Example: "%1
        // of %2" with {"3", "5"} gives "3 of 5"; with one argument it gives "3 of %2".
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += *std::next(args.begin(), static_cast<std::ptrdiff_t>(n));
                // Skips the digit. The argument is appended as it is, so its own %N stays
                // unexpanded.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string Num(long long value) {
    return std::to_string(value);
}

} // namespace sweepora
