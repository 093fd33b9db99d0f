// The guide's Markdown as the Help window's rich text: what each mark becomes.
#include "ui/win32/GuideText.h"

#include <gtest/gtest.h>

namespace sweepora::test {
namespace {

// Each snippet must become a complete RTF group that contains the expected rich text and, past the
// header line, no longer shows the Markdown mark.
TEST(GuideText, EachMarkBecomesItsRichText) {
    const struct {
        const char* markdown;
        const char* has;
        const char* hasNot;
    } cases[] = {
        {"# Title\n", "{\\b\\fs32 Title}\\par", "#"},
        {"## Part\n", "{\\b\\fs26 Part}\\par", "#"},
        {"A **bold** word\n", "A {\\b bold} word", "**"},
        {"The mask `*.tmp` here\n", "The mask {\\f1 *.tmp} here", "`"},
        {"See [the guide](docs/x.md).\n", "See the guide.", "docs/x.md"},
        {"- one\n  two\n", "\\bullet\\tab one two\\par", "- one"},
        {"1. first\n", "1.\\tab first\\par", "1. "},
        {"| Key | Does |\n|---|---|\n| F5 | Start |\n", "{F5 \\emdash  Start}\\par", "---"},
        {"Text\n\n    code line\n", "{\\f1 code line}\\par", "    code"},
        {"```\n# not a title\n```\n", "{\\f1 # not a title}\\par", "\\fs32"},
        {"{braces} and \\ back\n", "\\{braces\\} and \\\\ back", "{braces}"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e\n",
         "Gr\\u246?\\u223?e", "\xC3"},
        {"\xE2\x80\x9E"
         "x"
         "\xE2\x80\x9C\n",
         "\\u8222?x\\u8220?", "\xE2"},
        {"an \xF0\x9F\x98\x80 face\n", "an \\u-10179?\\u-8704? face", "\xF0"},
    };
    for (const auto& k : cases) {
        const std::string rtf = win32ui::GuideRtf(k.markdown);
        EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
        EXPECT_EQ(rtf.back(), '}');
        EXPECT_NE(rtf.find(k.has), std::string::npos) << k.markdown << "\n" << rtf;
        // hasNot is searched for only from the first newline on, so the header line is not
        // checked.
        EXPECT_EQ(rtf.find(k.hasNot, rtf.find('\n')), std::string::npos) << k.markdown << "\n"
                                                                         << rtf;
    }
}

// Consecutive lines are joined with a space into one paragraph and a blank line starts the next;
// each paragraph opens with \pard\sa120.
TEST(GuideText, LinesOfOneParagraphJoinAndABlankLineEndsIt) {
    const std::string rtf = win32ui::GuideRtf("one\ntwo\n\nthree\n");
    EXPECT_NE(rtf.find("\\pard\\sa120 one two\\par"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\pard\\sa120 three\\par"), std::string::npos) << rtf;
}

} // namespace
} // namespace sweepora::test
