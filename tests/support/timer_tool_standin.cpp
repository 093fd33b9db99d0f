// A stand-in for the system's timer tool (schtasks.exe) in tests: appends its arguments as
// "[arg][arg]..." and a line end to the file that SWEEPORA_STANDIN_RECORD names, and the bytes
// of the file after "/XML" to that name plus ".xml". Exits with SWEEPORA_STANDIN_EXIT (0).
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    const char* record = std::getenv("SWEEPORA_STANDIN_RECORD");
    if (!record)
        return 99;
    std::ofstream calls(record, std::ios::app | std::ios::binary);
    for (int i = 1; i < argc; ++i) {
        calls << '[' << argv[i] << ']';
        if (std::strcmp(argv[i], "/XML") == 0 && i + 1 < argc) {
            std::ifstream xml(argv[i + 1], std::ios::binary);
            std::ofstream copy(std::string(record) + ".xml", std::ios::binary);
            copy << std::string(std::istreambuf_iterator<char>(xml), {});
        }
    }
    calls << '\n';
    const char* status = std::getenv("SWEEPORA_STANDIN_EXIT");
    return status ? std::atoi(status) : 0;
}
