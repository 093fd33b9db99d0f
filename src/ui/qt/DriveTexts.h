#pragma once
// The drive panel's lines as Qt draws them: the session splits and translates them
// (session/DriveInfoPanel.h); here a translated caption is padded to the widest one's width in
// the labels' font, so that the values line up.
#include "session/DriveInfoPanel.h"

#include <QFont>
#include <QString>
#include <vector>

namespace sweepora {

// The lines as they are shown: untouched while nothing is translated, else each caption padded
// with blanks so that the values line up in the font.
std::vector<QString> AlignedPanelTexts(const DriveInfoPanel& panel, const QFont& font);

} // namespace sweepora
