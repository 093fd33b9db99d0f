/*
 * Turns the last system error into a message fragment by stripping its tail, so "Access is
 * denied.\r\n" becomes "Access is denied".
 */
#include "settings/SysErrorText.h"

#include "platform/Files.h"

namespace sweepora {

std::string TrimErrorTail(std::string text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

std::string LastErrorDescription() {
    return TrimErrorTail(SysErrorMessage(LastError()));
}

} // namespace sweepora
