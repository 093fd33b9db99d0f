/*
 * Creates one QApplication for the whole process on the first call, after pointing HOME and the
 * XDG folders at a fresh temporary directory that is removed at exit. The function-local static
 * runs the setup once, and every later call returns the same object.
 */
#include "UiTest.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace sweepora::test {

QApplication& TestApp() {
    static QApplication* app = [] {
        // Keep Qt and the desktop away from the real home folder.
        std::string templ =
            (std::filesystem::temp_directory_path() / "sweepora-home-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated
        // buffer rather than the string's own characters.
        std::vector<char> buffer(templ.begin(), templ.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data()))
            throw std::runtime_error("cannot create a test home folder");
        // home is static so that the atexit callback, a lambda that captures nothing, can still
        // reach it.
        static std::filesystem::path home;
        home = buffer.data();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(home, ec);
        });
        ::setenv("HOME", home.c_str(), 1);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_RUNTIME_DIR", "XDG_STATE_HOME"}) {
            const auto folder = home / name;
            std::filesystem::create_directories(folder);
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
            ::setenv(name, folder.c_str(), 1);
        }
        // argc and argv are static because QApplication keeps references to them for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "sweepora-tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace sweepora::test
