/*
 * Reads the window's arguments left to right, before Qt sees them. The first --help or --version
 * met fills out and returns at once. Qt's own options are stepped over, with a separate value
 * taken along. Any other argument stops the walk with status 2 and an error naming it, followed by
 * the usage lines. So an error that comes before --help wins: "-x --help" is a usage error.
 */
#include "app/CommandLine.h"

#include <array>
#include <string_view>

namespace sweepora {
namespace {

struct QtOption {
    std::string_view name;
    bool takesValue;
};

// The options that QGuiApplication and QApplication take themselves (with one "-" or two).
constexpr std::array<QtOption, 19> QtOptions{{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
}};

// Strips two dashes or one, then cuts at '=', so "--style=fusion" is looked up as "style". An
// argument without a dash finds nothing, and so does "-" alone, whose name is empty.
const QtOption* FindQtOption(std::string_view arg) {
    if (arg.starts_with("--"))
        arg.remove_prefix(2);
    else if (arg.starts_with("-"))
        arg.remove_prefix(1);
    else
        return nullptr;
    arg = arg.substr(0, arg.find('='));
    for (const QtOption& option : QtOptions)
        if (option.name == arg)
            return &option;
    return nullptr;
}

constexpr const char* Usage = "Usage: sweepora [OPTION]...\n"
                              "Try 'sweepora --help' for more information.\n";

} // namespace

WindowCommandLine ReadWindowCommandLine(const std::vector<std::string>& args) {
    WindowCommandLine result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.out = "Usage: sweepora [OPTION]...\n"
                         "Sweepora Lite: finds junk files by their names and disposes of them, in "
                         "a window.\n"
                         "Without a window, the same search and disposal: sweepora-cli --help.\n\n"
                         "  -h, --help     show this help and exit\n"
                         "  -V, --version  show the version and exit\n\n"
                         "Qt's own options (-platform NAME, -style NAME, -reverse ...) are passed "
                         "to Qt.\n";
            result.exit = true;
            return result;
        }
        if (arg == "--version" || arg == "-V") {
            result.out = std::string("sweepora ") + SWEEPORA_VERSION + "\n";
            result.exit = true;
            return result;
        }
        if (const QtOption* option = FindQtOption(arg)) {
            // "-style fusion" skips "fusion", but "-style=fusion" skips nothing. A valued option
            // as the last argument steps past the end, and the loop simply ends.
            if (option->takesValue && arg.find('=') == std::string::npos)
                ++i; // its value
            continue;
        }
        // This is anything not answered or left for Qt. A leading dash reads as an unknown option;
        // otherwise it is a stray argument.
        result.exit = true;
        result.status = 2;
        result.err = arg.starts_with("-") ? "sweepora: unknown option '" + arg + "'\n"
                                          : "sweepora: unexpected argument '" + arg + "'\n";
        result.err += Usage;
        return result;
    }
    return result;
}

} // namespace sweepora
