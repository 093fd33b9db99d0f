/*
 * Asks the system Restart Manager which other processes hold a set of files, behind an interface
 * that tests can replace. Holders opens a session, converts each path to UTF-16, registers them
 * all, then asks for the list, growing its buffer up to four times; a guard object ends the
 * session on every return. The caller's own process is left out of the answer.
 * CurrentRestartManager returns the installed replacement when one is set, else a system instance
 * built on first use.
 */
#include "platform/win32/RestartManager.h"

#include "platform/win32/Win32.h"

#include <restartmanager.h>

namespace sweepora::win32 {
namespace {

std::string Narrow(const wchar_t* text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The size counts the NUL, so 1 means an empty string and 0 a failed conversion; "ab" gives 3,
    // and the NUL is then popped.
    if (size <= 1)
        return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back(); // the NUL
    return out;
}

class SystemRestartManager : public RestartManager {
public:
    std::optional<std::vector<FileHolder>> Holders(const std::vector<std::string>& files) override {
        DWORD session = 0;
        WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
        if (::RmStartSession(&session, 0, key) != ERROR_SUCCESS)
            return std::nullopt;
        // Ends the session on every return below, including each failure.
        struct End {
            DWORD session;
            ~End() { ::RmEndSession(session); }
        } end{session};
        // The wide strings must stay alive until registration, since names only holds pointers
        // into them.
        std::vector<std::wstring> wide;
        wide.reserve(files.size());
        for (const std::string& file : files)
            wide.push_back(Wide(file));
        std::vector<LPCWSTR> names;
        names.reserve(wide.size());
        for (const std::wstring& name : wide)
            names.push_back(name.c_str());
        if (::RmRegisterResources(session, static_cast<UINT>(names.size()), names.data(), 0,
                                  nullptr, 0, nullptr) != ERROR_SUCCESS)
            return std::nullopt;
        std::vector<RM_PROCESS_INFO> found(8);
        for (int tries = 0; tries < 4; ++tries) {
            UINT needed = 0;
            UINT count = static_cast<UINT>(found.size());
            DWORD reasons = 0;
            const DWORD result = ::RmGetList(session, &needed, &count, found.data(), &reasons);
            if (result == ERROR_MORE_DATA) {
                // The list may grow between calls, so eight spare entries are added; after four
                // such answers the result is nothing.
                found.resize(needed + 8); // more may have come meanwhile
                continue;
            }
            if (result != ERROR_SUCCESS)
                return std::nullopt;
            std::vector<FileHolder> holders;
            const DWORD self = ::GetCurrentProcessId();
            // Only the first count entries were filled.
            for (UINT i = 0; i < count; ++i)
                if (found[i].Process.dwProcessId != self)
                    holders.push_back({Narrow(found[i].strAppName), found[i].Process.dwProcessId});
            return holders;
        }
        return std::nullopt;
    }
};

// Null selects the system instance; the caller keeps ownership of any installed one.
RestartManager* installed = nullptr;

} // namespace

RestartManager& CurrentRestartManager() {
    static SystemRestartManager system;
    return installed ? *installed : system;
}

void InstallRestartManager(RestartManager* manager) {
    installed = manager;
}

} // namespace sweepora::win32
