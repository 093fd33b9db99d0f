#pragma once
// The texts of the layers below the windows (engine, settings, targets, disposal, platform) in the
// user's language: their message patterns and the system's error descriptions, listed once for
// the translators, and the translator that the core's Format consults. Both windows use it.
#include <span>

namespace sweepora {

// The translation contexts of the two lists below.
inline constexpr const char* CoreMessagesContext = "CoreMessages";
inline constexpr const char* SystemErrorsContext = "SystemErrors";

// The core's message patterns and fixed texts ("Cannot open file %s"). A translation keeps the
// %s and %d placeholders in their order.
std::span<const char* const> CoreMessagePatterns();
// The system's error descriptions as they appear inside messages (trimmed of a final period):
// Linux's for the error codes file work meets, and Windows' English ones.
std::span<const char* const> SystemErrorTexts();

// Makes the core's messages follow the language of the session's texts (SetTextLanguage), now
// and after every later switch; RemoveCoreMessageTranslator goes back to English, byte for byte.
void InstallCoreMessageTranslator();
void RemoveCoreMessageTranslator();

} // namespace sweepora
