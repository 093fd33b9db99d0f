#pragma once
// Runs a check where permission bits hold. Tests run as root in CI, and root passes every
// permission bit, so a folder made read-only with chmod is still writable to it. The check
// therefore runs in a child process (a gtest death-test statement) that, when started as root,
// first drops to the unprivileged user nobody (65534); the sandbox's root folder is opened to
// others for reading and listing so that the child still reaches it.
#include "support/Sandbox.h"

#include <functional>
#include <string>

namespace sweepora::test {

// Never returns: exits 0 when check gives "", else prints its text to stderr and exits 1. Use as
//   EXPECT_EXIT(ExitWithoutPrivileges(box, [&] { ...; return failure; }),
//               testing::ExitedWithCode(0), "");
[[noreturn]] void ExitWithoutPrivileges(const Sandbox& box,
                                        const std::function<std::string()>& check);

// Expects check to give "" where permission bits hold: as root, in such a child, after the
// sandbox's files are given to nobody; otherwise in this process.
void ExpectWithoutPrivileges(const Sandbox& box, const std::function<std::string()>& check);

} // namespace sweepora::test
