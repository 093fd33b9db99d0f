#pragma once
// Compares two lists of lines (result rows, target rows, file lines) and, when they differ,
// explains it as a diff: "-" for a line expected but missing, "+" for a line not expected.
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sweepora::test {

testing::AssertionResult SameLines(const std::vector<std::string>& actual,
                                   const std::vector<std::string>& expected);

} // namespace sweepora::test
