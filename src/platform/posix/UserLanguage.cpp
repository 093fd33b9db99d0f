/*
 * Collects the user's preferred language codes in order: each non-empty entry of the
 * colon-separated LANGUAGE list, then one code from the first set variable among LC_ALL,
 * LC_MESSAGES and LANG.
 */
#include "platform/UserLanguage.h"

#include <algorithm>
#include <cstdlib>

namespace sweepora {

std::vector<std::string> UserLanguages() {
    std::vector<std::string> codes;
    // LANGUAGE is a list ("de:en"); the locale variables name one ("de_DE.UTF-8").
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string rest = list;
        for (std::size_t start = 0; start <= rest.size();) {
            const std::size_t end = std::min(rest.find(':', start), rest.size());
            if (end > start)
                codes.push_back(rest.substr(start, end - start));
            // Example: "de::en" gives "de" and "en"; the empty run between the colons is skipped.
            start = end + 1;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) {
            std::string code = value;
            // Example: "de_DE.UTF-8@euro" becomes "de_DE".
            code = code.substr(0, code.find_first_of(".@"));
            if (code != "C" && code != "POSIX")
                codes.push_back(code);
            // The first set variable decides even when it is C or POSIX; later ones are never
            // read.
            break;
        }
    }
    return codes;
}

} // namespace sweepora
