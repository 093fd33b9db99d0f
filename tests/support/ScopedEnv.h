#pragma once
// Sets or unsets one environment variable for the lifetime of the object, then restores it.
// Tests use it to point HOME and the XDG folders into a sandbox.
#include <optional>
#include <string>

namespace sweepora::test {

class ScopedEnv {
public:
    // nullopt unsets the variable.
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};

} // namespace sweepora::test
