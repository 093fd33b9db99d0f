#include "ui/ShellHelpers.h"

#include "platform/Shell.h"

namespace sweepora {
namespace {

ShellOpenFunction& Replacement() {
    static ShellOpenFunction replacement;
    return replacement;
}

} // namespace

int ShellOpen(const std::string& file, const std::string& parameters, const std::string& folder,
              int showCommand) {
    if (const ShellOpenFunction& replacement = Replacement())
        return replacement(file, parameters, folder, showCommand);
    return ShellExecute(file, parameters, folder, showCommand);
}

void InstallShellOpen(ShellOpenFunction replacement) {
    Replacement() = std::move(replacement);
}

} // namespace sweepora
