// The mask compiler on any mask and name (split at the first NUL): an invalid mask raises its
// own exception and nothing else; the three ways of matching (UTF-8, decoded, ASCII) agree; and a
// mask of "*", "?" and letters only answers as a plain dynamic-programming matcher does.
#include "engine/Mask.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

char32_t Upper(char32_t c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

// Whole-name match of "*", "?" and literal characters (ASCII letters in either case). A "?" that
// follows a "*" (or "?"s after one) adds nothing: "*?" is "*", as the masks have always read.
bool Reference(const std::vector<char32_t>& rawMask, const std::vector<char32_t>& name) {
    std::vector<char32_t> mask;
    bool afterStar = false;
    for (const char32_t c : rawMask) {
        if (c == '?' && afterStar)
            continue;
        afterStar = c == '*' || (c == '?' && afterStar);
        mask.push_back(c);
    }
    std::vector<char> row(name.size() + 1, 0), next(name.size() + 1, 0);
    row[0] = 1;
    for (const char32_t m : mask) {
        std::fill(next.begin(), next.end(), 0);
        for (std::size_t j = 0; j <= name.size(); ++j) {
            if (m == '*')
                next[j] = row[j] || (j > 0 && next[j - 1]);
            else if (j > 0)
                next[j] = row[j - 1] && (m == '?' || Upper(m) == Upper(name[j - 1]));
        }
        row.swap(next);
    }
    return row[name.size()] != 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\0');
    const std::string_view mask = input.substr(0, cut);
    const std::string_view name =
        cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
    try {
        const sweepora::CompiledMask compiled(mask);
        const bool matches = compiled.Matches(name);
        std::vector<char32_t> decoded, decodedMask;
        sweepora::DecodeName(name, decoded);
        if (compiled.Matches(decoded.data(), decoded.size()) != matches)
            std::abort();
        bool ascii = true;
        for (const char c : name)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii && compiled.MatchesAscii(name.data(), name.size()) != matches)
            std::abort();
        sweepora::DecodeName(mask, decodedMask);
        bool plain = true;
        for (const char32_t c : decodedMask)
            plain = plain && c != '[';
        if (plain && Reference(decodedMask, decoded) != matches)
            std::abort();
    } catch (const sweepora::MaskException&) {
    }
    return 0;
}
