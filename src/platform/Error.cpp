/*
 * Formats the error texts the user sees. Each Format call first passes its pattern through the
 * installed translator, then Substitute fills in the placeholders. The translator pointer is
 * atomic, so threads that format messages may read it while the UI installs one.
 */
#include "platform/Error.h"

#include <atomic>
#include <string_view>

namespace sweepora {
namespace {

std::atomic<MessageTranslator> translator{nullptr};

// Replaces each %s / %d in order; "%%" is a literal percent sign.
std::string Substitute(std::string_view pattern, const std::string* texts, int textCount,
                       const long long* number) {
    std::string out;
    int nextText = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A lone '%' at the very end of the pattern is copied as it is.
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
            // A %s with no text left, a %d with no number, or any other letter after '%' stays in
            // the output unchanged.
            out += '%';
            out += kind;
        }
    }
    return out;
}

} // namespace

void SetMessageTranslator(MessageTranslator hook) {
    translator.store(hook);
}

std::string TranslateMessage(MessageSource source, const std::string& english) {
    const MessageTranslator hook = translator.load();
    return hook ? hook(source, english) : english;
}

std::string Format(const char* pattern, const std::string& a) {
    return Substitute(TranslateMessage(MessageSource::Program, pattern), &a, 1, nullptr);
}

std::string Format(const char* pattern, const std::string& a, const std::string& b) {
    const std::string texts[] = {a, b};
    return Substitute(TranslateMessage(MessageSource::Program, pattern), texts, 2, nullptr);
}

std::string Format(const char* pattern, const std::string& a, long long n) {
    return Substitute(TranslateMessage(MessageSource::Program, pattern), &a, 1, &n);
}

} // namespace sweepora
