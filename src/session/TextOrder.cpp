#include "session/TextOrder.h"

#include <algorithm>
#include <string>

namespace sweepora {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

unsigned char FoldCase(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

void AppendCount(std::size_t count, std::string& key) {
    for (int shift = 24; shift >= 0; shift -= 8)
        key += static_cast<char>((count >> shift) & 0xFF);
}

// A text's sort key: bytes whose plain order (on a common start the shorter first) is the
// text's order. In natural order letters are folded and a digit run becomes '0', the count of
// its significant digits, the digits and the count of its leading zeros: against any other byte
// the run then stands as a digit does, and two runs compare by value, then by leading zeros,
// as NaturalCompare has it.
void MakeKey(std::string_view text, bool natural, std::string& key) {
    key.clear();
    if (!natural) {
        key.assign(text);
        return;
    }
    for (std::size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i])) {
            key += static_cast<char>(FoldCase(text[i++]));
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] == '0')
            ++i;
        const std::size_t significant = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        key += '0';
        AppendCount(i - significant, key);
        key.append(text.substr(significant, i - significant));
        AppendCount(significant - start, key);
    }
}

// Sorts by the keys sixteen bytes at a time: every number's entry holds the sixteen key bytes
// at the depth being sorted, and only the runs that tie there are taken on to the next sixteen.
// Comparisons never touch the texts, which lie scattered in memory once rows have been sorted
// before; each text is read once per depth its run reaches.
class KeySorter {
public:
    static constexpr std::size_t ChunkBytes = 16;
    // The key bytes [16 * depth, 16 * depth + 16), big-endian in two halves, zero-padded.
    struct Entry {
        std::uint64_t high;
        std::uint64_t low;
        std::uint32_t number; // the text's number
        std::uint32_t rest;   // key bytes from 16 * depth on, at most 17 ("more than sixteen")
    };

    KeySorter(const std::function<std::string_view(std::uint32_t)>& text, bool natural,
              bool ascending)
        : text_(text), natural_(natural), ascending_(ascending) {}

    void Fill(Entry& entry, std::size_t depth) {
        MakeKey(text_(entry.number), natural_, key_);
        const std::size_t from = ChunkBytes * depth;
        entry.high = Bytes(from);
        entry.low = Bytes(from + 8);
        entry.rest =
            static_cast<std::uint32_t>(std::min<std::size_t>(key_.size() - from, ChunkBytes + 1));
    }

    void Sort(Entry* first, Entry* last, std::size_t depth) {
        const auto less = [this](const Entry& x, const Entry& y) {
            if (x.high != y.high)
                return ascending_ ? x.high < y.high : x.high > y.high;
            if (x.low != y.low)
                return ascending_ ? x.low < y.low : x.low > y.low;
            if (x.rest != y.rest)
                return ascending_ ? x.rest < y.rest : x.rest > y.rest;
            return x.number < y.number;
        };
        // A run that ties on its next bytes too is already in order: no sort needed.
        if (!std::is_sorted(first, last, less))
            std::sort(first, last, less);
        for (Entry* run = first; run != last;) {
            Entry* end = run + 1;
            while (end != last && end->high == run->high && end->low == run->low &&
                   end->rest == run->rest)
                ++end;
            if (end - run > 1 && run->rest > ChunkBytes) {
                for (Entry* e = run; e != end; ++e)
                    Fill(*e, depth + 1);
                Sort(run, end, depth + 1);
            }
            run = end;
        }
    }

private:
    std::uint64_t Bytes(std::size_t from) const {
        std::uint64_t bytes = 0;
        for (std::size_t k = from; k < from + 8; ++k)
            bytes = bytes << 8 | (k < key_.size() ? static_cast<unsigned char>(key_[k]) : 0u);
        return bytes;
    }

    const std::function<std::string_view(std::uint32_t)>& text_;
    bool natural_;
    bool ascending_;
    std::string key_;
};

} // namespace

int NaturalCompare(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            // Numbers by value: fewer significant digits is smaller, then digit by digit; with
            // equal values the one with fewer leading zeros comes first.
            std::size_t si = i;
            std::size_t sj = j;
            while (si < a.size() && a[si] == '0')
                ++si;
            while (sj < b.size() && b[sj] == '0')
                ++sj;
            std::size_t ei = si;
            std::size_t ej = sj;
            while (ei < a.size() && IsDigit(a[ei]))
                ++ei;
            while (ej < b.size() && IsDigit(b[ej]))
                ++ej;
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            if (const int c = a.substr(si, ei - si).compare(b.substr(sj, ej - sj)); c != 0)
                return c < 0 ? -1 : 1;
            if (ei - i != ej - j)
                return ei - i < ej - j ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        const unsigned char ca = FoldCase(a[i]);
        const unsigned char cb = FoldCase(b[j]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

std::vector<std::uint32_t> TextOrder(std::uint32_t count,
                                     const std::function<std::string_view(std::uint32_t)>& text,
                                     bool natural, bool ascending) {
    KeySorter sorter(text, natural, ascending);
    std::vector<KeySorter::Entry> entries(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        entries[i].number = i;
        sorter.Fill(entries[i], 0);
    }
    sorter.Sort(entries.data(), entries.data() + entries.size(), 0);
    std::vector<std::uint32_t> order(count);
    for (std::uint32_t i = 0; i < count; ++i)
        order[i] = entries[i].number;
    return order;
}

} // namespace sweepora
