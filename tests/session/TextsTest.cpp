/*
 * Tests the session's text layer: choosing a language from locale codes, looking up translations
 * by context, source and optional comment, filling numbered placeholders, and translating the
 * core's messages. The chosen language is process-wide state, so every test that changes it holds
 * an EnglishAfter that resets it when the test ends. Tr falls back to the source text whenever no
 * translation matches. That fallback is what lets the last test detect missing German entries.
 */
#include "session/Texts.h"

#include "platform/Error.h"
#include "session/CoreMessages.h"

#include <gtest/gtest.h>

namespace sweepora {
namespace {

struct EnglishAfter {
    ~EnglishAfter() { SetTextLanguage(""); }
};

// Only the part before "_", "-" or "." counts, without case, so "de_AT.UTF-8" and "DE" both choose
// German. "deu" does not, and English or an unknown language returns false with the language left
// empty.
TEST(Texts, LanguageChosenByItsLanguagePart) {
    const EnglishAfter english;
    const struct {
        const char* code;
        bool translated;
        const char* language;
    } cases[] = {{"de", true, "de"},    {"de_AT.UTF-8", true, "de"},
                 {"de-DE", true, "de"}, {"DE", true, "de"},
                 {"en_GB", false, ""},  {"", false, ""},
                 {"fr_FR", false, ""},  {"C", false, ""},
                 {"deu", false, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(SetTextLanguage(c.code), c.translated) << c.code;
        EXPECT_EQ(TextLanguage(), c.language) << c.code;
    }
}

// The first entry whose language part has a table wins. "en" counts as a wanted language, so
// "en_US" ahead of "de" settles on English, shown as "".
TEST(Texts, FirstWantedLanguageWithATableWins) {
    EXPECT_EQ(ChooseTextLanguage({"fr", "de_CH", "en"}), "de");
    EXPECT_EQ(ChooseTextLanguage({"en_US", "de"}), ""); // English asked for first
    EXPECT_EQ(ChooseTextLanguage({"fr", "it"}), "");
    EXPECT_EQ(ChooseTextLanguage({}), "");
}

TEST(Texts, TranslationOrTheSourceItself) {
    const EnglishAfter english;
    EXPECT_STREQ(Tr("AboutBox", "About"), "About");
    SetTextLanguage("de");
    // The literal is split because a hex escape would also swallow the following 'b', which is a
    // hex digit.
    EXPECT_STREQ(Tr("AboutBox", "About"), "\xC3\x9C"
                                          "ber");
    // Unknown source, or a known source in another context: the source as written.
    EXPECT_STREQ(Tr("AboutBox", "No such text"), "No such text");
    EXPECT_STREQ(Tr("NoSuchContext", "About"), "About");
    // TrIn looks up a named language without changing the current one; "en" has no table and gives
    // the source.
    EXPECT_STREQ(TrIn("en", "AboutBox", "About"), "About");
}

// Each %n takes the n-th argument, counting from 1. Placeholders without an argument and lone
// percent signs stay as written. Replacement is one pass over the pattern, so a "%2" inside an
// argument is not expanded again.
TEST(Texts, FormatReplacesNumberedPlaceholdersOnce) {
    const struct {
        const char* pattern;
        std::initializer_list<std::string_view> args;
        const char* expected;
    } cases[] = {
        {"%1 of %2", {"3", "5"}, "3 of 5"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1 and %1", {"x"}, "x and x"},
        {"%1%", {"50"}, "50%"},
        {"keeps %3 without an argument", {"a"}, "keeps %3 without an argument"},
        {"an argument's %2 is not replaced: %1",
         {"%2", "no"},
         "an argument's no is not replaced: %2"},
        {"100% sure, %1", {"yes"}, "100% sure, yes"},
        {"%", {}, "%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.pattern, c.args), c.expected) << c.pattern;
}

// The third argument picks a translation of its own for the same source and context.
TEST(Texts, ACommentTellsTwoUsesOfOneSourceApart) {
    const EnglishAfter english;
    const char* context = "sweepora::RestoreWindow";
    EXPECT_STREQ(Tr(context, "gone from %1", "a place in the trash"), "gone from %1");
    SetTextLanguage("de");
    EXPECT_STREQ(Tr(context, "gone from %1"), "verschwunden aus %1");
    EXPECT_STREQ(Tr(context, "gone from %1", "a place in the trash"), "nicht mehr im %1");
    // A comment without its own translation falls back to the plain one.
    EXPECT_STREQ(Tr(context, "gone from %1", "no such comment"), "verschwunden aus %1");
}

// The core's messages follow the session's language without any toolkit.
TEST(CoreMessages, TheCoreSpeaksTheSessionsLanguage) {
    const EnglishAfter english;
    struct Uninstall {
        ~Uninstall() { RemoveCoreMessageTranslator(); }
    } uninstall;
    // While installed, TranslateMessage renders program patterns and system error texts in the
    // current language and returns unknown text unchanged. The Uninstall guard removes the
    // translator even if the test stops early.
    InstallCoreMessageTranslator();
    const std::string notUtf8 = "Fehler \xFF";
    const struct {
        const char* language;
        MessageSource source;
        std::string english, shown;
    } cases[] = {
        {"", MessageSource::Program, "Cannot open file %s", "Cannot open file %s"},
        {"de", MessageSource::Program, "Cannot open file %s",
         "Die Datei %s kann nicht ge\xC3\xB6"
         "ffnet werden"},
        {"de", MessageSource::System, "Permission denied", "Zugriff verweigert"},
        {"de", MessageSource::System, notUtf8, notUtf8}, // unknown: the bytes as they were
        {"", MessageSource::System, "Permission denied", "Permission denied"},
    };
    for (const auto& c : cases) {
        SetTextLanguage(c.language);
        EXPECT_EQ(TranslateMessage(c.source, c.english), c.shown) << c.language << c.english;
    }
    // Once removed, messages stay in English even with German chosen.
    RemoveCoreMessageTranslator();
    SetTextLanguage("de");
    EXPECT_EQ(TranslateMessage(MessageSource::System, "Permission denied"), "Permission denied");
}

// Both lists must be non-empty, and each entry's German lookup must differ from its source; since
// Tr falls back to the source, an unchanged result means a missing translation.
TEST(CoreMessages, EveryListedTextHasAGermanTranslation) {
    for (const auto& [context, texts] : {std::pair{CoreMessagesContext, CoreMessagePatterns()},
                                         std::pair{SystemErrorsContext, SystemErrorTexts()}}) {
        EXPECT_FALSE(texts.empty()) << context;
        for (const char* text : texts)
            EXPECT_STRNE(TrIn("de", context, text), text) << context << ": " << text;
    }
}

} // namespace
} // namespace sweepora
