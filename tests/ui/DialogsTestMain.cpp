// The dialog tests need one QApplication, and Qt's own settings (the file dialog keeps some) must
// land in a throw-away home rather than the real one.
#include <QApplication>
#include <QByteArray>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path home =
        fs::temp_directory_path() / ("sweepora-home-" + std::to_string(std::random_device{}()));
    fs::create_directories(home);
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const fs::path dir = std::string(name) == "HOME" ? home : home / name;
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
        qputenv(name, QByteArray::fromStdString(dir.string()));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(home, ec);
    return result;
}
