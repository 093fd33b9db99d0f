#include "session/AboutHelp.h"

#include "session/Texts.h"

#include <algorithm>

namespace sweepora {
namespace {

constexpr const char* Box = "AboutBox";
constexpr const char* HelpContext = "sweepora::HelpWindow";

// The language part of a code: "de" of "de_AT.UTF-8".
std::string_view LanguagePart(std::string_view code) {
    return code.substr(0, code.find_first_of("_-.@"));
}

} // namespace

std::string ProgramVersion() {
    return SWEEPORA_VERSION;
}

AboutFacts About() {
    AboutFacts a;
    a.title = Tr(Box, "About");
    a.maker = Tr(Box, "Quonel® Software in WWW");
    a.pictureHint = Tr(Box, "Quonel Software Home page");
    a.links = {{Tr(Box, "Home page"), "www.qsw.example", HomePageAddress},
               {Tr(Box, "Tech. support"), "help@qsw.example", SupportAddress},
               {Tr(Box, "Feedback"), "ideas@qsw.example", FeedbackAddress}};
    a.copyright = Tr(Box, "© Quonel Software. All rights reserved.");
    a.okButton = Tr(Box, "&Ok");
    a.version = ProgramVersion();
    return a;
}

std::vector<std::string> UserGuideLanguages() {
    return {"de"};
}

std::string UserGuideFileFor(std::string_view language) {
    const std::string_view part = LanguagePart(language);
    for (const std::string& translated : UserGuideLanguages())
        if (part.size() == translated.size() &&
            std::equal(part.begin(), part.end(), translated.begin(),
                       [](char a, char b) { return (a | 0x20) == b; }))
            return "user-guide." + translated + ".md";
    return "user-guide.md";
}

std::string ConfigPlaceText(const ConfigLocation& location) {
    return Format(location.place == ConfigPlace::Portable
                      ? Tr(HelpContext, "Your settings are in the config folder beside the "
                                        "program (a portable copy): %1")
                      : Tr(HelpContext, "Your settings are in your own config folder: %1"),
                  {location.folder});
}

HelpFacts Help() {
    return {Tr(HelpContext, "Sweepora Lite Help"), Tr(HelpContext, "User guide"),
            UserGuideFileFor(TextLanguage()), ConfigPlaceText(ConfigFolder())};
}

} // namespace sweepora
