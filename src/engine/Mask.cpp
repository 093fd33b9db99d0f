/*
 * Compiles a file-name mask into a list of tokens plus a table of character ranges, then matches
 * whole names against it. The constructor decodes the mask with DecodeName and turns each run of
 * stars into one Star token and each "?" into Any. Each bracket set becomes a Set or NotSet token
 * that indexes sets_, and every other character becomes an upper-cased Literal. It then records
 * how many tokens come before the first star and after the last. Matching checks those fixed head
 * and tail tokens against the start and end of the name first, then walks the middle with star
 * backtracking.
 */
#include "engine/Mask.h"

#include "platform/Text.h"

#include <algorithm>

namespace sweepora {
namespace {

// A mask may hold at most this many star runs, a trailing one included; one more raises
// MaskException. Adjacent stars form one run, so "a**b" counts once.
constexpr int MaxSkippingSteps = 30;

// Only a to z are folded, so letters outside ASCII match only in the same case.
char32_t Upper(char32_t c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

// The position is 1-based; len + 1 points just past the end of the mask.
[[noreturn]] void Invalid(std::string_view mask, size_t position) {
    throw MaskException(Format("'%s' is an invalid mask at (%d)", std::string(mask),
                               static_cast<long long>(position)));
}

} // namespace

void DecodeName(std::string_view text, std::vector<char32_t>& out) {
    out.resize(text.size());
    // Copies leading ASCII bytes one to one; a name that is all ASCII returns without any UTF-8
    // decoding.
    size_t ascii = 0;
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) {
        out[ascii] = static_cast<unsigned char>(text[ascii]);
        ++ascii;
    }
    if (ascii == text.size())
        return;
    // Drops the slots sized for the rest, since multi-byte sequences yield fewer code points than
    // bytes.
    out.resize(ascii);
    for (size_t i = ascii; i < text.size();) {
        char32_t cp = 0;
        const size_t len = DecodeUtf8(text, i, cp);
        if (len == 0) {
            // A stray byte: a unit of its own (never valid text).
            out.push_back(0xDC00 + static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
}

CompiledMask::CompiledMask(std::string_view mask) {
    std::vector<char32_t> m;
    DecodeName(mask, m);
    const size_t len = m.size();
    bool nextSkipping = false;
    int skipping = 0;

    // Adds one step; `position` is the 1-based place of the character that makes it.
    auto add = [&](Token token, size_t position) {
        // A pending star is pushed only before the next token, so a run of stars becomes one Star
        // token.
        if (nextSkipping) {
            if (++skipping > MaxSkippingSteps)
                Invalid(mask, position);
            tokens_.push_back({Kind::Star});
            nextSkipping = false;
        }
        tokens_.push_back(token);
    };

    size_t pos = 0;
    while (pos < len) {
        const char32_t c = m[pos];
        if (c == '*') {
            nextSkipping = true;
            ++pos;
        } else if (c == '?') {
            if (!nextSkipping) // "?" right after "*" adds nothing: "*?" is "*"
                add({Kind::Any}, pos + 1);
            ++pos;
        } else if (c == '[') {
            ++pos;
            bool negate = false;
            if (pos < len && m[pos] == '!') {
                negate = true;
                ++pos;
            }
            // A "-" first in a set has no start for its range; "[-a]" fails at position 2.
            if (pos < len && m[pos] == '-')
                Invalid(mask, pos + 1);
            Ranges members;
            char32_t lastSingle = 0;
            for (;;) {
                if (pos >= len)
                    Invalid(mask, len + 1); // never closed
                const char32_t s = m[pos];
                if (s == ']') {
                    // An empty set, as in "[]" or "[!]", is invalid.
                    if (members.empty())
                        Invalid(mask, pos + 1);
                    break;
                }
                // A range starts at the last single character: "[a-c]" adds (A,A), then (A,C). A
                // reversed "[c-a]" keeps only (C,C).
                if (s == '-') {
                    if (++pos >= len)
                        Invalid(mask, len + 1);
                    const char32_t from = Upper(lastSingle), to = Upper(m[pos]);
                    if (to >= from)
                        members.emplace_back(from, to);
                    ++pos;
                    continue;
                }
                members.emplace_back(Upper(s), Upper(s));
                lastSingle = s;
                ++pos;
            }
            sets_.push_back(std::move(members));
            add({negate ? Kind::NotSet : Kind::Set, 0, static_cast<unsigned>(sets_.size() - 1)},
                pos + 1);
            ++pos; // past "]"
        } else {
            add({Kind::Literal, Upper(c)}, pos + 1);
            ++pos;
        }
    }
    if (nextSkipping) { // the end-of-name step is a skipping one
        if (++skipping > MaxSkippingSteps)
            Invalid(mask, len + 1);
        tokens_.push_back({Kind::Star});
    }
    const auto isStar = [](const Token& t) { return t.kind == Kind::Star; };
    const auto firstStar = std::find_if(tokens_.begin(), tokens_.end(), isStar);
    hasStar_ = firstStar != tokens_.end();
    // With no star, head_ is the token count. For "a*b.tmp" the tokens A, Star, B, ., T, M, P give
    // head_ 1 and tail_ 5.
    head_ = static_cast<size_t>(firstStar - tokens_.begin());
    if (hasStar_) {
        const auto lastStar = std::find_if(tokens_.rbegin(), tokens_.rend(), isStar);
        tail_ = static_cast<size_t>(lastStar - tokens_.rbegin());
    }
}

inline bool CompiledMask::TokenMatches(const Token& token, char32_t c) const {
    if (token.kind == Kind::Literal)
        return token.ch == Upper(c);
    if (token.kind == Kind::Any)
        return true;
    const char32_t u = Upper(c);
    const Ranges& set = sets_[token.setIndex];
    const bool in = std::any_of(set.begin(), set.end(),
                                [u](const auto& r) { return u >= r.first && u <= r.second; });
    // NotSet accepts exactly the characters outside every range.
    return in == (token.kind == Kind::Set);
}

// Compares from the last token back: name endings (".tmp") differ soonest there.
template <typename Char>
bool CompiledMask::RunMatches(size_t firstToken, size_t count, const Char* name) const {
    for (size_t i = count; i-- > 0;)
        if (!TokenMatches(tokens_[firstToken + i], name[i]))
            return false;
    return true;
}

// Head and tail are anchored. Between them, a greedy match with one resume point, the last star
// seen: since every other token takes exactly one character, resuming at the last star only is
// exact, and the cost stays linear in practice.
template <typename Char> bool CompiledMask::MatchesChars(const Char* name, size_t length) const {
    const size_t count = tokens_.size();
    // Without a star each token takes one character, so "a?c" needs a name of exactly three.
    if (!hasStar_)
        return length == count && RunMatches(0, count, name);
    // A name too short for head and tail fails before any comparison.
    if (length < head_ + tail_ || !RunMatches(0, head_, name) ||
        !RunMatches(count - tail_, tail_, name + length - tail_))
        return false;
    const size_t end = count - tail_; // tokens [head_, end) start and end with a star
    const size_t nameEnd = length - tail_;
    size_t t = head_, n = head_;
    size_t starToken = SIZE_MAX, starName = 0;
    // Example "a*b*c" against "axbyc": the head and tail match a and c. The star records n 1, and
    // 'x' fails B, so the walk resumes at n 2. Then 'b' matches and the second star is met, so t
    // reaches end and the name matches.
    while (n < nameEnd) {
        if (t == end)
            return true; // the middle ends with a star, which takes the rest
        if (tokens_[t].kind == Kind::Star) {
            starToken = t++;
            starName = n;
        } else if (TokenMatches(tokens_[t], name[n])) {
            ++t;
            ++n;
        } else if (starToken != SIZE_MAX) {
            t = starToken + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, each taking nothing, may remain.
    while (t < end && tokens_[t].kind == Kind::Star)
        ++t;
    return t == end;
}

bool CompiledMask::Matches(const char32_t* name, size_t length) const {
    return MatchesChars(name, length);
}

bool CompiledMask::MatchesAscii(const char* name, size_t length) const {
    // Read as unsigned char so that each byte widens to its own non-negative code point.
    return MatchesChars(reinterpret_cast<const unsigned char*>(name), length);
}

bool CompiledMask::Matches(std::string_view name) const {
    // Decodes again on every call; the char32_t and ASCII overloads skip that step.
    std::vector<char32_t> decoded;
    DecodeName(name, decoded);
    return Matches(decoded.data(), decoded.size());
}

bool NameMatchesMask(std::string_view name, std::string_view mask) {
    // Compiles the mask on each call, so an invalid mask raises every time.
    return CompiledMask(mask).Matches(name);
}

} // namespace sweepora
