// The profile (INI) reader and writer on any file content: never crashes, and a plain value
// written is the value read back.
#include "platform/ProfileText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Letters and digits of the text, at most limit of them; "k" when there are none.
std::string Plain(std::string_view text, std::size_t limit) {
    std::string out;
    for (const char c : text)
        if (out.size() < limit &&
            ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            out += c;
    return out.empty() ? "k" : out;
}

const std::string& FilePath() {
    static const std::string path = [] {
        // In memory where the machine has it: every write of a value is flushed to the disk.
        const char* dir = std::getenv("TMPDIR");
        const std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                                 : dir && dir[0] == '/'          ? dir
                                                                 : "/tmp";
        return base + "/sweepora-fuzz-profile-" + std::to_string(::getpid()) + ".ini";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string& path = FilePath();
    // A plain write: the atomic replacement would flush to the disk at every input.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
        std::fclose(file) != 0)
        std::abort();
    // Names from the first line, so that they often meet a section of the text.
    const std::string_view head = text.substr(0, text.find('\n'));
    const std::string section = Plain(head.substr(0, head.size() / 2), 12);
    const std::string key = Plain(head.substr(head.size() / 2), 12);
    (void)sweepora::profile::ReadValue(section, key, "default", path);
    (void)sweepora::profile::ReadValue(std::string(head), "a", "", path);
    const std::string value = Plain(text.substr(text.size() / 2), 40);
    if (sweepora::profile::WriteValue(section, key, value, path, 87) &&
        sweepora::profile::ReadValue(section, key, "", path) != value)
        std::abort();
    std::remove(path.c_str()); // libFuzzer's timed end skips exit handlers: nothing stays behind
    return 0;
}
