#pragma once
// The languages the user wants the program's texts in, most wanted first, as codes ("de-DE",
// "de_AT", "en"). Windows: the user's interface language. Linux: LANGUAGE, then LC_ALL,
// LC_MESSAGES and LANG, the first that is set.
#include <string>
#include <vector>

namespace sweepora {

std::vector<std::string> UserLanguages();

} // namespace sweepora
