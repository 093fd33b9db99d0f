#pragma once
// The folders searched when none is given: the ticked rows of the target list as the window
// restores it (its drive rows, then folders.ini under the settings' two Remember options).
#include "settings/ScanSettings.h"

#include <string>
#include <vector>

namespace sweepora::cli {

// The captions of the ticked rows, in list order, each as a folder ending in "\". Raises the
// open error of folders.ini (and its other errors) as the window's restore does.
std::vector<std::string> TickedTargets(const ScanSettingsRecord& settings);

} // namespace sweepora::cli
