#include "ui/Forms.h"

namespace sweepora {

// General and Splash are defined with their units.
TAbout* About = nullptr;
TSetFrm* SetFrm = nullptr;

} // namespace sweepora
