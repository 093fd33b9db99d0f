#pragma once
// A held row's mark as the Qt list shows it: its words (the session's, session/HeldTexts.h) and
// its padlock. The marks themselves are the session's (session/HeldRows.h).
#include "session/HeldRows.h"
#include "session/ResultTable.h"

#include <QIcon>
#include <QString>
#include <cstdint>

namespace sweepora {

// "In use by vim (12723)", "Changed 12 min ago".
QString HeldText(const HeldMark& mark, std::uint64_t modified);
QIcon HeldIcon();

} // namespace sweepora
