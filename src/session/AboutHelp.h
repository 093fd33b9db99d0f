#pragma once
// What the About box and Help show, for either window: the About box's texts and the addresses
// its three links hand to the shell, the program's version, the user guide's file for the
// language in force, and the line that names the config folder in use.
#include "settings/ConfigPaths.h"

#include <string>
#include <string_view>
#include <vector>

namespace sweepora {

struct AboutLink {
    std::string caption; // "Home page"
    std::string text;    // what the link label shows ("www.qsw.example")
    std::string address; // what the shell is handed ("https://...", "mailto:...")
};

// The maker's addresses (reserved names: no real address is implied).
inline constexpr const char* HomePageAddress = "https://www.qsw.example/";
inline constexpr const char* SupportAddress = "mailto:help@qsw.example";
inline constexpr const char* FeedbackAddress = "mailto:ideas@qsw.example";

struct AboutFacts {
    std::string title;            // "About" (the box has no title bar; a window list shows it)
    std::string maker;            // "Quonel® Software in WWW"
    std::string pictureHint;      // the picture's tooltip
    std::vector<AboutLink> links; // home page, technical support, feedback
    std::string copyright;
    std::string okButton; // "&Ok"
    std::string version;  // "1.0"
};
// In the user's language (the About box's own context).
AboutFacts About();

// Where the About box opens over the main window's outer bounds (screen pixels): centred the
// first time, never at a negative coordinate; every later time its top-left corner at left +
// width div 2 - 170, top + height div 2 - 105, those two lengths at the screen's dots per inch
// (96 at 100%).
struct AboutBounds {
    int left = 0, top = 0, width = 0, height = 0;
};
struct AboutPlace {
    int left = 0, top = 0;
};
AboutPlace AboutBoxPlace(const AboutBounds& mainWindow, int boxWidth, int boxHeight,
                         bool shownBefore, int dpi = 96);

// The program's version ("1.0").
std::string ProgramVersion();

// The user guide's file among the program's resources for a language code ("de", "de_AT";
// "" for English): its translation when there is one, else the English "user-guide.md".
std::string UserGuideFileFor(std::string_view language);
// The languages the guide is translated into ("de").
std::vector<std::string> UserGuideLanguages();

struct HelpFacts {
    std::string title;       // "Sweepora Lite Help"
    std::string guideName;   // the guide's accessible name, "User guide"
    std::string guideFile;   // UserGuideFileFor the language in force
    std::string configPlace; // the line naming the config folder in use, above the guide
};
// The line that names the config folder (its own bytes): portable copy or the user's own.
std::string ConfigPlaceText(const ConfigLocation& location);
// Help as it opens now: the language in force and the config folder in use.
HelpFacts Help();

} // namespace sweepora
