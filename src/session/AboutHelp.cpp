/*
 * Gathers what the About box and Help show, translated at the moment of the call. About fills
 * AboutFacts from the "AboutBox" context and adds the version. AboutBoxPlace computes where the
 * box opens over the main window. Help pairs the guide file for the language now in force with the
 * line that names the config folder in use.
 */
#include "session/AboutHelp.h"

#include "session/Texts.h"

#include <algorithm>

namespace sweepora {
namespace {

// The language part of a code: "de" of "de_AT.UTF-8".
std::string_view LanguagePart(std::string_view code) {
    // When no separator is found, find_first_of returns npos and substr keeps the whole code:
    // "de_AT.UTF-8" gives "de", "fr" stays "fr" and "" stays "".
    return code.substr(0, code.find_first_of("_-.@"));
}

} // namespace

std::string ProgramVersion() {
    return SWEEPORA_VERSION;
}

AboutFacts About() {
    AboutFacts a;
    a.title = Tr("AboutBox", "About");
    a.maker = Tr("AboutBox", "Quonel® Software in WWW");
    a.pictureHint = Tr("AboutBox", "Quonel Software Home page");
    a.links = {
        {Tr("AboutBox", "Home page"), Tr("AboutBox", "www.qsw.example"), HomePageAddress},
        {Tr("AboutBox", "Tech. support"), Tr("AboutBox", "help@qsw.example"), SupportAddress},
        {Tr("AboutBox", "Feedback"), Tr("AboutBox", "ideas@qsw.example"), FeedbackAddress}};
    a.copyright = Tr("AboutBox", "© Quonel Software. All rights reserved.");
    a.okButton = Tr("AboutBox", "&Ok");
    a.version = ProgramVersion();
    return a;
}

AboutPlace AboutBoxPlace(const AboutBounds& main, int boxWidth, int boxHeight, bool shownBefore,
                         int dpi) {
    // For a first showing, main left 100, width 800 and box width 340 give 100 + 230 = 330; a box
    // wider than its owner near the screen edge is kept at 0.
    if (!shownBefore) // the window layer centres it over its owner at the first showing only
        return {std::max(0, main.left + (main.width - boxWidth) / 2),
                std::max(0, main.top + (main.height - boxHeight) / 2)};
    // Integer scaling: at 144 dpi, 170 becomes 255 and 105 becomes 15120 / 96 = 157. This later
    // position is not clamped at 0.
    const auto scaled = [dpi](int length) { return length * dpi / 96; };
    return {main.left + main.width / 2 - scaled(170), main.top + main.height / 2 - scaled(105)};
}

std::vector<std::string> UserGuideLanguages() {
    return {"de"};
}

std::string UserGuideFileFor(std::string_view language) {
    const std::string_view part = LanguagePart(language);
    // Setting bit 0x20 folds ASCII capitals to lower case, so "DE_AT" matches "de"; entries in
    // UserGuideLanguages must therefore be lower case.
    for (const std::string& translated : UserGuideLanguages())
        if (part.size() == translated.size() &&
            std::equal(part.begin(), part.end(), translated.begin(),
                       [](char a, char b) { return (a | 0x20) == b; }))
            return "user-guide." + translated + ".md";
    // Covers "" and every language without a translated guide.
    return "user-guide.md";
}

std::string ConfigPlaceText(const ConfigLocation& location) {
    // The location's folder fills %1 as it stands, so its bytes are not changed.
    return Format(
        location.place == ConfigPlace::Portable
            ? Tr("sweepora::HelpWindow", "Your settings are in the config folder beside the "
                                         "program (a portable copy): %1")
            : Tr("sweepora::HelpWindow", "Your settings are in your own config folder: %1"),
        {location.folder});
}

HelpFacts Help() {
    // The language and config folder are read on each call, so a later switch shows the next time
    // Help opens.
    return {Tr("sweepora::HelpWindow", "Sweepora Lite Help"),
            Tr("sweepora::HelpWindow", "User guide"), UserGuideFileFor(TextLanguage()),
            ConfigPlaceText(ConfigFolder())};
}

} // namespace sweepora
