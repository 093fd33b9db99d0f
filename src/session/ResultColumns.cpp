#include "session/ResultColumns.h"

#include "session/Texts.h"

namespace sweepora {
namespace {

// Listed for the translators (lupdate reads TrNoop as QT_TRANSLATE_NOOP).
[[maybe_unused]] constexpr const char* Captions[] = {
    TrNoop("ResultColumns", "File"),      TrNoop("ResultColumns", "Path"),
    TrNoop("ResultColumns", "Size"),      TrNoop("ResultColumns", "Creation"),
    TrNoop("ResultColumns", "Modiefied"), TrNoop("ResultColumns", "Attributes"),
    TrNoop("ResultColumns", "Mask")};

} // namespace

std::string ResultColumnCaption(int column) {
    return Tr(ResultColumnsContext, ResultColumnSpecs[column].caption);
}

} // namespace sweepora
