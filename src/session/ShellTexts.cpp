/*
 * Builds the error box's text when the shell shows no properties for a path.
 */
#include "session/ShellTexts.h"

#include "session/Texts.h"

namespace sweepora {

std::string PropertiesFailedText(const std::string& path) {
    return Format(Tr("ShellTexts", "The properties of \"%1\" cannot be shown"), {path});
}

} // namespace sweepora
