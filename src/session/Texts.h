#pragma once
// Every text a window shows, in the user's language, for both windows from one source: the
// translation files (resources/translations/sweepora_LL.ts), compiled into tables at build time.
// A text is found by its context (the window or class that shows it) and its English source,
// exactly as Qt's translator finds it, so the Qt window may go on reading the same files through
// QTranslator.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sweepora {

// Chooses the language of Tr by its code ("de", "de_AT", "de-DE": the language part counts).
// English, an empty code or a language without a translation table all give the English
// sources. Returns whether a translation is in force afterwards.
bool SetTextLanguage(std::string_view code);
// The first of the codes (most wanted first) that has a translation, as SetTextLanguage takes
// it; "" when none has (English).
std::string ChooseTextLanguage(const std::vector<std::string>& codes);
// The language in force: "" for English, else the code of its table ("de").
std::string_view TextLanguage();
// The languages that have a translation table ("de").
std::vector<std::string> TextLanguages();

// The text in the language in force: the translation of source in context, or source itself
// (English, or no translation of it). The pointer stays valid for the program's life.
const char* Tr(const char* context, const char* source);
// The same for a source that a comment tells apart from its other uses in the context (as Qt's
// translate with a disambiguation); without a translation of its own, the plain one's.
const char* Tr(const char* context, const char* source, const char* comment);
// Marks a text for the translators where it is listed, to be translated later with Tr.
constexpr const char* TrNoop(const char* /*context*/, const char* source) {
    return source;
}
// A translation table's entry: for tests that check a language is complete.
const char* TrIn(std::string_view language, const char* context, const char* source);

// The pattern with %1 .. %9 replaced by the arguments in one pass (an argument's own "%2" is not
// replaced again); a number without an argument stays as written.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);
// A number as Format's argument.
std::string Num(long long value);

} // namespace sweepora
