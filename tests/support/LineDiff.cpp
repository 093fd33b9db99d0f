/*
 * Compares two line lists and, when they differ, builds a gtest failure that reads as a diff. A
 * longest-common-subsequence table is filled from the ends backwards, then a forward walk prints
 * shared lines with two spaces and the others with "+" or "-".
 */
#include "support/LineDiff.h"

#include <algorithm>

namespace sweepora::test {

testing::AssertionResult SameLines(const std::vector<std::string>& actual,
                                   const std::vector<std::string>& expected) {
    if (actual == expected)
        return testing::AssertionSuccess();
    // Longest common subsequence, then a walk that prints the lines outside it.
    const size_t n = expected.size(), m = actual.size();
    // common[i][j] is the longest common subsequence length of expected from i and actual from j;
    // the extra row and column stay zero for the empty tails.
    std::vector<std::vector<size_t>> common(n + 1, std::vector<size_t>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = expected[i] == actual[j] ? common[i + 1][j + 1] + 1
                                                    : std::max(common[i + 1][j], common[i][j + 1]);
    testing::AssertionResult result = testing::AssertionFailure();
    result << "lines differ (- expected, + actual):\n";
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == actual[j]) {
            result << "  " << expected[i++] << "\n";
            ++j;
        } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
            result << "+ " << actual[j++] << "\n";
        } else {
            result << "- " << expected[i++] << "\n";
        }
    }
    return result;
}

} // namespace sweepora::test
