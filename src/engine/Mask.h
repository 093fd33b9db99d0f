#pragma once
// File-name masks: "*", "?", "[set]", "[!set]"; ASCII letters match either case.
#include "platform/Error.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sweepora {

// Raised for a mask that breaks the grammar: "'%s' is an invalid mask at (%d)".
class MaskException : public Exception {
public:
    using Exception::Exception;
};

// A mask compiled once and matched against many names. A value type.
class CompiledMask {
public:
    // Compiles the mask; raises MaskException when it is invalid.
    explicit CompiledMask(std::string_view mask);

    // True when the whole name (UTF-8, without folder) matches the whole mask.
    bool Matches(std::string_view name) const;
    // The same for a name already decoded into characters (code points).
    bool Matches(const char32_t* name, size_t length) const;
    // The same for a name known to be plain ASCII (each byte one character).
    bool MatchesAscii(const char* name, size_t length) const;

private:
    enum class Kind : unsigned char { Star, Literal, Any, Set, NotSet };
    struct Token {
        Kind kind;
        char32_t ch = 0;       // Literal: upper-cased character
        unsigned setIndex = 0; // Set / NotSet: index into sets_
    };
    using Ranges = std::vector<std::pair<char32_t, char32_t>>;

    bool TokenMatches(const Token& token, char32_t c) const;
    template <typename Char>
    bool RunMatches(size_t firstToken, size_t count, const Char* name) const;
    template <typename Char> bool MatchesChars(const Char* name, size_t length) const;

    std::vector<Token> tokens_; // "*" runs as Star tokens; the end of the name is implicit
    std::vector<Ranges> sets_;
    // Tokens before the first star and after the last one match at fixed places: they are
    // checked first, which rejects most names in a few comparisons.
    size_t head_ = 0;
    size_t tail_ = 0;
    bool hasStar_ = false;
};

// Decodes UTF-8 into code points; a byte that is not part of valid UTF-8 becomes a character of
// its own, so nothing is ever split or lost.
void DecodeName(std::string_view text, std::vector<char32_t>& out);

// True when the whole name matches the whole mask; raises MaskException for an invalid mask.
bool NameMatchesMask(std::string_view name, std::string_view mask);

} // namespace sweepora
