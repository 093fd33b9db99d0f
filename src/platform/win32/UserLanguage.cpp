#include "platform/UserLanguage.h"

#include "platform/win32/Win32.h"

namespace sweepora {

std::vector<std::string> UserLanguages() {
    // The interface language, not the formats' locale: a German Windows set to English dates
    // still speaks German.
    const LANGID language = ::GetUserDefaultUILanguage();
    char name[LOCALE_NAME_MAX_LENGTH] = {};
    if (::GetLocaleInfoA(MAKELCID(language, SORT_DEFAULT), LOCALE_SISO639LANGNAME, name,
                         sizeof name) <= 0)
        return {};
    return {name};
}

} // namespace sweepora
