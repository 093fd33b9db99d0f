/*
 * Sets one environment variable on construction and puts back its earlier value on destruction;
 * Apply hides the platform calls, and a variable that was unset before is unset again.
 */
#include "support/ScopedEnv.h"

#include <cstdlib>

namespace sweepora::test {
namespace {

void Apply(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    ::_putenv_s(name.c_str(), value ? value->c_str() : ""); // "" removes the variable
#else
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
#endif
}

} // namespace

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
    // A null getenv result means the variable was unset, so saved_ stays empty and the destructor
    // removes it.
    if (const char* old = std::getenv(name_.c_str()))
        saved_ = old;
    Apply(name_, value);
}

ScopedEnv::~ScopedEnv() {
    Apply(name_, saved_);
}

} // namespace sweepora::test
