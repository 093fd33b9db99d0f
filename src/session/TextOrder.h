#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace sweepora {

// Compares two names case-insensitively (ASCII letters) with runs of digits taken as numbers:
// "a2" < "a10", "File" == "file"; equal numbers with fewer leading zeros first. Negative, 0 or
// positive like strcmp.
int NaturalCompare(std::string_view a, std::string_view b);

// The numbers 0 .. count-1 ordered by their texts, stably in either direction (equal texts keep
// their numbers' order). natural: the order of NaturalCompare; otherwise byte order. text(i) is
// asked a few times per number, never per comparison.
std::vector<std::uint32_t> TextOrder(std::uint32_t count,
                                     const std::function<std::string_view(std::uint32_t)>& text,
                                     bool natural, bool ascending);

} // namespace sweepora
