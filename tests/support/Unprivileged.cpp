/*
 * Runs a test check where permission bits bind even when the tests run as root. As root,
 * ExpectWithoutPrivileges hands every sandbox file to the user nobody and runs
 * ExitWithoutPrivileges in a gtest death-test child, which drops to that user before running the
 * check; otherwise the check runs in this process.
 */
#include "support/Unprivileged.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <grp.h>
#include <unistd.h>
#endif

namespace sweepora::test {

void ExitWithoutPrivileges(const Sandbox& box, const std::function<std::string()>& check) {
#ifdef _WIN32
    (void)box; // no user passes every permission there
#else
    if (::geteuid() == 0) {
        namespace fs = std::filesystem;
        std::error_code ec;
        // Group and others get read and list rights on the sandbox root, so the child can still
        // reach it after dropping to nobody.
        fs::permissions(box.Root(),
                        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec,
                        fs::perm_options::add, ec);
        constexpr uid_t Nobody = 65534;
        // setgroups and setgid must come before setuid, because once the user id is nobody the
        // process can no longer change its groups; exit code 2 keeps this failure apart from a
        // failed check (1).
        if (ec || ::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) {
            std::fputs("cannot drop to the user nobody\n", stderr);
            std::_Exit(2);
        }
    }
#endif
    // std::_Exit leaves the child at once, without running atexit handlers or static destructors.
    const std::string failure = check();
    if (!failure.empty()) {
        std::fputs((failure + "\n").c_str(), stderr);
        std::_Exit(1);
    }
    std::_Exit(0);
}

void ExpectWithoutPrivileges(const Sandbox& box, const std::function<std::string()>& check) {
#ifdef _WIN32
    (void)box; // the read-only attribute holds for every user there
#else
    if (::geteuid() == 0) {
        constexpr uid_t Nobody = 65534;
        // lchown changes the link itself, not its target, so symbolic links inside the sandbox are
        // handed over too.
        ASSERT_EQ(::lchown(box.Root().c_str(), Nobody, Nobody), 0);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(box.Root()))
            ASSERT_EQ(::lchown(entry.path().c_str(), Nobody, Nobody), 0);
        EXPECT_EXIT(ExitWithoutPrivileges(box, check), testing::ExitedWithCode(0), "");
        return;
    }
#endif
    EXPECT_EQ(check(), "");
}

} // namespace sweepora::test
