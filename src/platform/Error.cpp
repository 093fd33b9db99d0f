#include "platform/Error.h"

#include <string_view>

namespace sweepora {
namespace {

// Replaces each %s / %d in order; "%%" is a literal percent sign.
std::string Substitute(std::string_view pattern, const std::string* texts, int textCount,
                       const long long* number) {
    std::string out;
    int nextText = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        const char kind = pattern[++i];
        if (kind == 's' && nextText < textCount) {
            out += texts[nextText++];
        } else if (kind == 'd' && number) {
            out += std::to_string(*number);
        } else if (kind == '%') {
            out += '%';
        } else {
            out += '%';
            out += kind;
        }
    }
    return out;
}

} // namespace

std::string Format(const char* pattern, const std::string& a) {
    return Substitute(pattern, &a, 1, nullptr);
}

std::string Format(const char* pattern, const std::string& a, const std::string& b) {
    const std::string texts[] = {a, b};
    return Substitute(pattern, texts, 2, nullptr);
}

std::string Format(const char* pattern, const std::string& a, long long n) {
    return Substitute(pattern, &a, 1, &n);
}

} // namespace sweepora
