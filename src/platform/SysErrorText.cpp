/*
 * Builds error text from a system error code: the system's own message, trimmed at its end, then
 * passed to the message translator as a system message.
 */
#include "platform/SysErrorText.h"

#include "platform/Error.h"
#include "platform/Files.h"

namespace sweepora {

std::string TrimErrorTail(std::string text) {
    // Example: "Access is denied.\r\n" ends as "Access is denied".
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

std::string ErrorDescription(int code) {
    return TranslateMessage(MessageSource::System, TrimErrorTail(SysErrorMessage(code)));
}

std::string LastErrorDescription() {
    return ErrorDescription(LastError());
}

} // namespace sweepora
