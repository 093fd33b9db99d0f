/*
 * Writes and reads the journal of one disposal pass. The journal is a text file of tab-separated
 * lines: a header, started, method, one file line per ticked file, a recorded count, outcome and
 * kept lines, end, and later restored or emptied marks. JournalWriter::Begin creates a new file
 * named by time and flushes the records. Outcome and Kept buffer their lines and write them in
 * chunks, and Finish adds end and flushes. Copied keeps a side file of finished copies that Finish
 * deletes once the journal is closed. ParseJournal feeds the lines through Reader, which enforces
 * their order, and any fault marks the pass unreadable.
 */
#include "disposal/Journal.h"

#include "platform/Error.h"
#include "platform/FolderListing.h"
#include "platform/PathRules.h"
#include "platform/SysErrorText.h"
#include "platform/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace sweepora {
namespace {

// Buffered lines are written out once the buffer reaches this size (64 KiB).
constexpr std::size_t WriteChunk = 1 << 16;
constexpr std::string_view Suffix = ".journal";

// Any value other than Move and Trash is written as "delete".
const char* MethodWord(JournalMethod method) {
    switch (method) {
    case JournalMethod::Move:
        return "move";
    case JournalMethod::Trash:
        return "trash";
    default:
        return "delete";
    }
}

// The fields of a line, at most MaxFields (more count as one too many: no line has them).
constexpr std::size_t MaxFields = 7;
struct Fields {
    std::string_view f[MaxFields];
    std::size_t n = 0;
    std::size_t size() const { return n; }
    std::string_view operator[](std::size_t i) const { return f[i]; }
};

// The last allowed field takes the rest of the line, tabs included. A line with too many tabs
// therefore ends in a field that holds a tab and matches no accepted shape. An empty line yields
// one empty field.
Fields SplitFields(std::string_view line) {
    Fields fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (fields.n == MaxFields - 1 || tab == std::string_view::npos) {
            fields.f[fields.n++] = line.substr(start);
            return fields;
        }
        fields.f[fields.n++] = line.substr(start, tab - start);
        start = tab + 1;
    }
}

// The text must be digits only, so a sign, a space, an empty field or trailing text is refused.
// from_chars reports an overflow of Number as an error. Leading zeros such as "007" are accepted.
template <typename Number> std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    if (text.empty() || text.size() > 20 || text[0] < '0' || text[0] > '9')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Days since 1970-01-01 -> year, month, day (the proleptic Gregorian calendar).
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    // Subtracting before the division makes it round down for negative day counts, so earlier days
    // fall into the era before.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    // The month index counts from March, so January and February belong to the following year, as
    // added on the next line.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2));
}

// "20261213T071509Z" for a time in seconds since 1970 (UTC).
std::string TimeName(std::int64_t seconds) {
    // The division rounds down for times before 1970. For seconds = -1: days = (-1 - 86399) /
    // 86400 = -1 and inDay = -1 + 86400 = 86399, which prints as 23:59:59 of the day before.
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const std::int64_t inDay = seconds - days * 86400;
    int year = 0, month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", year, month, day,
                  static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
                  static_cast<int>(inDay % 60));
    return text;
}

// The parser's state while it reads lines in order.
class Reader {
public:
    // The Reader writes into pass through a reference, so pass must outlive it.
    explicit Reader(JournalPass& pass) : pass_(pass) {}

    // False (problem set) for a line that does not belong where it stands.
    bool Line(std::string_view line) {
        const Fields f = SplitFields(line);
        const std::string_view word = f[0];
        // Only one start line is accepted, and only before any file record. When the number fails
        // to parse, haveStarted_ stays false and the line fails.
        if (word == "started" && f.size() == 2 && !haveStarted_ && pass_.files.empty()) {
            const auto seconds = ParseNumber<std::int64_t>(f[1]);
            haveStarted_ = seconds.has_value();
            pass_.started = seconds.value_or(0);
            return haveStarted_ || Fail("a start time that is no number");
        }
        if (word == "method" && f.size() == 2 && !haveMethod_ && pass_.files.empty())
            return Method(f[1]);
        // File records are accepted only after both header lines and before the recorded count.
        if (word == "file" && f.size() == 6 && haveStarted_ && haveMethod_ && !pass_.recorded)
            return File(f);
        if (word == "recorded" && f.size() == 2 && haveStarted_ && haveMethod_ && !pass_.recorded) {
            const auto count = ParseNumber<std::size_t>(f[1]);
            // The count must equal the records read so far, so records lost from the middle are
            // caught here.
            if (!count || *count != pass_.files.size())
                return Fail("a record count that does not match its records");
            pass_.recorded = true;
            return true;
        }
        // Every line from here on needs the records to be complete.
        if (!pass_.recorded)
            return Fail("a line before the records were complete");
        if (word == "end" && f.size() == 1 && !pass_.finished) {
            pass_.finished = true;
            return true;
        }
        return Mark(word, f);
    }

    // Does not require the recorded line. A journal that ends among its records parses as
    // readable, with recorded still false.
    bool Complete() {
        if (!haveStarted_ || !haveMethod_)
            return Fail("no start time or method");
        return true;
    }

private:
    // why is a message pattern without placeholders: the user reads it in the Restore window.
    bool Fail(const char* why) {
        pass_.problem = TranslateMessage(MessageSource::Program, why);
        return false;
    }

    bool Method(std::string_view word) {
        haveMethod_ = true;
        if (word == "move")
            pass_.method = JournalMethod::Move;
        else if (word == "trash")
            pass_.method = JournalMethod::Trash;
        else if (word == "delete")
            pass_.method = JournalMethod::Delete;
        else
            return Fail("an unknown method");
        return true;
    }

    // The fields, in order, are the kind ("f" or "l"), size, modified time, original path and
    // planned folder. The original path must not be empty; the planned folder may be.
    bool File(const Fields& f) {
        JournalFile file;
        const auto size = ParseNumber<std::uint64_t>(f[2]);
        const auto modified = ParseNumber<std::uint64_t>(f[3]);
        auto original = UnescapeJournalField(f[4]);
        auto planned = UnescapeJournalField(f[5]);
        if ((f[1] != "f" && f[1] != "l") || !size || !modified || !original || original->empty() ||
            !planned)
            return Fail("a damaged file record");
        file.link = f[1] == "l";
        file.size = *size;
        file.modified = *modified;
        file.original = std::move(*original);
        file.plannedFolder = std::move(*planned);
        pass_.files.push_back(std::move(file));
        return true;
    }

    // The outcome lines of the pass and the marks that follow it.
    bool Mark(std::string_view word, const Fields& f) {
        if (f.size() < 2)
            return Fail("an unknown line");
        const auto index = ParseNumber<std::size_t>(f[1]);
        // The index must name one of the recorded files.
        if (!index || *index >= pass_.files.size())
            return Fail("a line for a file that was not recorded");
        JournalFile& file = pass_.files[*index];
        // An outcome can be set only once per file and only before end. The restored and emptied
        // marks below are accepted at any later point, and a later restored mark replaces
        // restoredTo.
        const bool fresh = file.outcome == JournalOutcome::Unknown && !pass_.finished;
        if (word == "kept" && f.size() == 2 && fresh) {
            file.outcome = JournalOutcome::Kept;
            return true;
        }
        if (word == "kept" && f.size() == 3 && f[2] == "fresh" && fresh) {
            file.outcome = JournalOutcome::Kept;
            file.keptFor = JournalKeptReason::Fresh;
            return true;
        }
        if (word == "kept" && f.size() == 5 && f[2] == "in-use" && fresh) {
            auto program = UnescapeJournalField(f[3]);
            const auto pid = ParseNumber<std::uint32_t>(f[4]);
            if (!program || !pid)
                return Fail("a damaged reason");
            file.outcome = JournalOutcome::Kept;
            file.keptFor = JournalKeptReason::InUse;
            file.holder = std::move(*program);
            file.holderPid = *pid;
            return true;
        }
        if (word == "deleted" && f.size() == 2 && fresh) {
            file.outcome = JournalOutcome::Deleted;
            return true;
        }
        if (word == "moved" && f.size() == 3 && fresh) {
            auto destination = UnescapeJournalField(f[2]);
            if (!destination)
                return Fail("a damaged destination");
            file.outcome = JournalOutcome::Moved;
            file.destination = std::move(*destination);
            return true;
        }
        if (word == "trashed" && f.size() == 4 && fresh) {
            auto destination = UnescapeJournalField(f[2]);
            auto info = UnescapeJournalField(f[3]);
            if (!destination || !info)
                return Fail("a damaged destination");
            file.outcome = JournalOutcome::Trashed;
            file.destination = std::move(*destination);
            file.info = std::move(*info);
            return true;
        }
        if (word == "restored" && f.size() == 3) {
            auto path = UnescapeJournalField(f[2]);
            if (!path || path->empty())
                return Fail("a damaged restore mark");
            file.restoredTo = std::move(*path);
            return true;
        }
        if (word == "emptied" && f.size() == 2) {
            file.emptied = true;
            return true;
        }
        return Fail("an unknown line");
    }

    JournalPass& pass_;
    bool haveStarted_ = false;
    bool haveMethod_ = false;
};

} // namespace

// Runs of plain bytes are appended in one piece. A backslash, each control byte and 0x7F are
// escaped, so no tab or newline inside a path can split a line. Byte 0x01 becomes "\x01". Bytes
// from 0x80 up pass unchanged.
void AppendJournalField(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::size_t plain = 0; // start of the run of bytes that stand as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c != '\\' && byte >= 0x20 && byte != 0x7F)
            continue;
        out.append(text.substr(plain, i - plain));
        plain = i + 1;
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    out.append(text.substr(plain));
}

std::string EscapeJournalField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendJournalField(out, text);
    return out;
}

std::optional<std::string> UnescapeJournalField(std::string_view field) {
    // Fast path: with no backslash and no control byte there is nothing to undo.
    const bool plain = std::none_of(field.begin(), field.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '\\' || byte < 0x20 || byte == 0x7F;
    });
    if (plain) // most paths: nothing to undo
        return std::string(field);
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto byte = static_cast<unsigned char>(field[i]);
        // A raw control byte cannot come from AppendJournalField, so the field counts as damaged.
        if (byte < 0x20 || byte == 0x7F)
            return std::nullopt; // never written unescaped
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // A backslash at the very end of the field is refused.
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 'x': {
            // Two characters must follow the x. For the field "\x4", i is 1 and 3 - 1 = 2, so it
            // is refused.
            if (field.size() - i < 3)
                return std::nullopt;
            const int high = HexDigitValue(field[i + 1]);
            const int low = HexDigitValue(field[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Only lines ending in a newline are read, and parsing stops at the first bad one. A first line
// that starts with "sweepora journal " but differs from JournalFirstLine is reported as another
// version.
JournalPass ParseJournal(std::string_view text) {
    JournalPass pass;
    Reader reader(pass);
    std::size_t start = 0;
    bool first = true;
    bool ok = true;
    while (ok) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            break; // a last line without its end was cut short: ignored
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (first) {
            first = false;
            if (line != JournalFirstLine) {
                pass.problem =
                    line.rfind("sweepora journal ", 0) == 0
                        ? TranslateMessage(MessageSource::Program, "written by another version")
                        : TranslateMessage(MessageSource::Program, "not a journal file");
                ok = false;
            }
            continue;
        }
        ok = reader.Line(line);
    }
    // Text without a single complete line is reported as empty.
    if (ok && first) {
        pass.problem = TranslateMessage(MessageSource::Program, "empty");
        ok = false;
    }
    if (ok)
        ok = reader.Complete();
    // On failure the files are dropped, so no caller acts on partial records; problem holds the
    // reason.
    if (!ok) {
        pass.readable = false;
        pass.files.clear();
    }
    return pass;
}

JournalPass ReadJournalFile(const std::string& path) {
    std::string text;
    JournalPass pass;
    if (!ReadWholeFile(path, text)) {
        pass.readable = false;
        // The system's description of the read error becomes the problem; path is set in either
        // case.
        pass.problem = LastErrorDescription();
    } else {
        pass = ParseJournal(text);
    }
    pass.path = path;
    return pass;
}

std::vector<JournalPass> ReadJournal(const std::string& folder) {
    std::vector<std::string> names;
    FolderListing listing;
    FindData entry;
    if (listing.FindFirst(JoinPath(folder, "*"), entry)) {
        do {
            const std::string& name = entry.name;
            // Only non-folder entries whose name is longer than the suffix and ends with it are
            // taken.
            if ((entry.attributes & faDirectory) == 0 && name.size() > Suffix.size() &&
                name.compare(name.size() - Suffix.size(), Suffix.size(), Suffix) == 0)
                names.push_back(name);
        } while (listing.FindNext(entry));
    }
    // The names begin with the time, so the newest sort last.
    std::sort(names.begin(), names.end(), std::greater<>());
    // Sorting in descending order means the result lists the newest pass first.
    std::vector<JournalPass> passes;
    passes.reserve(names.size());
    for (const std::string& name : names)
        passes.push_back(ReadJournalFile(JoinPath(folder, name)));
    return passes;
}

bool AppendToJournal(const std::string& path, std::string_view lines) {
    std::string text;
    if (!ReadWholeFile(path, text))
        return false;
    // An empty file also takes this branch: it is replaced by lines alone.
    if (text.empty() || text.back() != '\n') {
        // A write cut short left half a line: it goes, so the marks stand on lines of their own.
        const std::size_t end = text.find_last_of('\n');
        text.erase(end == std::string::npos ? 0 : end + 1);
        text.append(lines);
        return ReplaceFileContents(path, text);
    }
    FileHandle file;
    if (!file.OpenAppend(path))
        return false;
    std::size_t done = 0;
    // Writes are repeated until every byte is out, because a write may take only part of the
    // buffer.
    while (done < lines.size()) {
        const long long n = file.Write(lines.data() + done, lines.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return file.Close();
}

// These two lines match the restored and emptied shapes that Reader::Mark accepts.
std::string RestoredLine(std::size_t index, const std::string& path) {
    return "restored\t" + std::to_string(index) + "\t" + EscapeJournalField(path) + "\n";
}

std::string EmptiedLine(std::size_t index) {
    return "emptied\t" + std::to_string(index) + "\n";
}

bool JournalWriter::Begin(const std::string& folder, JournalMethod method, std::int64_t started,
                          const std::vector<JournalFile>& files) {
    if (!CreateFolderPath(folder))
        return false;
    FolderHandle place;
    if (!place.Open(folder))
        return false;
    const std::string stem = TimeName(started);
    std::string name;
    // Tries stem + "-001" + suffix, then "-002" and so on up to "-999". Any error other than a
    // taken name, or a taken "-999", gives false.
    for (int n = 1;; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "-%03d", n);
        name = stem + number + std::string(Suffix);
        if (file_.CreateNew(place, name))
            break;
        if (!IsAlreadyExistsError(LastError()) || n >= 999)
            return false;
    }
    path_ = JoinPath(folder, name);
    buffer_ = std::string(JournalFirstLine) + "\nstarted\t" + std::to_string(started) +
              "\nmethod\t" + MethodWord(method) + "\n";
    for (const JournalFile& file : files) {
        buffer_ += file.link ? "file\tl\t" : "file\tf\t";
        buffer_ += std::to_string(file.size);
        buffer_ += '\t';
        buffer_ += std::to_string(file.modified);
        buffer_ += '\t';
        AppendJournalField(buffer_, file.original);
        buffer_ += '\t';
        AppendJournalField(buffer_, file.plannedFolder);
        buffer_ += '\n';
        // After a failed write, failed_ is set and the WriteBuffer call below returns false, so
        // the file is discarded.
        if (buffer_.size() >= WriteChunk && !WriteBuffer())
            break;
    }
    buffer_ += "recorded\t" + std::to_string(files.size()) + "\n";
    if (!WriteBuffer() || !file_.Flush()) {
        const int error = LastError();
        file_.Discard(); // a journal that cannot hold the records is no record at all
        // The saved error is restored over Discard's, so the caller's LastError still names the
        // original cause.
        SetLastError(error);
        path_.clear();
        return false;
    }
    return true;
}

std::string OutcomeLine(std::size_t index, JournalOutcome outcome, const std::string& destination,
                        const std::string& info) {
    // Any outcome other than these three is written as a plain kept line with no reason. Moved
    // adds the destination; Trashed adds the destination and the info.
    const char* const word = outcome == JournalOutcome::Moved     ? "moved\t"
                             : outcome == JournalOutcome::Trashed ? "trashed\t"
                             : outcome == JournalOutcome::Deleted ? "deleted\t"
                                                                  : "kept\t";
    std::string line = word;
    line += std::to_string(index);
    if (outcome == JournalOutcome::Moved || outcome == JournalOutcome::Trashed) {
        line += '\t';
        AppendJournalField(line, destination);
    }
    if (outcome == JournalOutcome::Trashed) {
        line += '\t';
        AppendJournalField(line, info);
    }
    line += '\n';
    return line;
}

// Unlike ParseJournal, this is lenient. A wrong first line yields no copies, and a malformed line
// is skipped rather than ending the read.
std::vector<JournalCopy> ParseJournalCopies(std::string_view text) {
    std::vector<JournalCopy> copies;
    std::size_t start = 0;
    bool first = true;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            break; // a last line without its end was cut short
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (first) {
            first = false;
            if (line != JournalCopiesFirstLine)
                break;
            continue;
        }
        const Fields f = SplitFields(line);
        if (f.size() != 3 || f[0] != "copied")
            continue;
        const auto index = ParseNumber<std::size_t>(f[1]);
        auto destination = UnescapeJournalField(f[2]);
        if (index && destination && !destination->empty())
            copies.push_back({*index, std::move(*destination)});
    }
    return copies;
}

void JournalWriter::Outcome(std::size_t index, JournalOutcome outcome,
                            const std::string& destination, const std::string& info) {
    // After a failed write, outcomes are dropped quietly. Finish then reports false.
    if (failed_ || !file_.IsOpen())
        return;
    buffer_ += OutcomeLine(index, outcome, destination, info);
    if (buffer_.size() >= WriteChunk)
        WriteBuffer();
}

bool JournalWriter::Copied(const std::vector<JournalCopy>& copies) {
    if (!file_.IsOpen() || copies.empty())
        return false;
    std::string text;
    // The side file is created on the first call and starts with its own header line.
    if (!copies_.IsOpen()) {
        if (!copies_.Create(path_ + std::string(JournalCopiesSuffix)))
            return false;
        text = std::string(JournalCopiesFirstLine) + "\n";
    }
    for (const JournalCopy& copy : copies) {
        text += "copied\t";
        text += std::to_string(copy.index);
        text += '\t';
        AppendJournalField(text, copy.destination);
        text += '\n';
    }
    // Whole lines or a cut last one: a reader skips what is not a line.
    for (std::size_t done = 0; done < text.size();) {
        const long long n = copies_.Write(text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    // Each call flushes, so every copy noted is on the disk before this returns true.
    return copies_.Flush();
}

void JournalWriter::Kept(std::size_t index, JournalKeptReason reason, const FileHolder& holder) {
    if (failed_ || !file_.IsOpen())
        return;
    buffer_ += "kept\t";
    buffer_ += std::to_string(index);
    // Any reason other than InUse or Fresh writes a plain "kept" line with no reason.
    if (reason == JournalKeptReason::InUse) {
        buffer_ += "\tin-use\t";
        AppendJournalField(buffer_, holder.program);
        buffer_ += '\t';
        buffer_ += std::to_string(holder.pid);
    } else if (reason == JournalKeptReason::Fresh) {
        buffer_ += "\tfresh";
    }
    buffer_ += '\n';
    if (buffer_.size() >= WriteChunk)
        WriteBuffer();
}

bool JournalWriter::Finish() {
    if (!file_.IsOpen())
        return false;
    // A journal whose writes failed gets no end line, so a reader sees the pass as unfinished.
    if (!failed_)
        buffer_ += "end\n";
    // The outcome is on the disk when the pass is reported done.
    const bool written = !failed_ && WriteBuffer() && file_.Flush();
    const bool closed = file_.Close() && written;
    if (copies_.IsOpen()) {
        copies_.Close();
        // The side file is deleted only when the journal was fully written and closed.
        if (closed) // every copy's outcome is in the journal now
            DeleteFile(path_ + std::string(JournalCopiesSuffix));
    }
    return closed;
}

bool JournalWriter::WriteBuffer() {
    if (failed_)
        return false;
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const long long n = file_.Write(buffer_.data() + done, buffer_.size() - done);
        if (n <= 0) {
            // failed_ stays set, so every later write and Finish fail too.
            failed_ = true; // the rest would stand on a gap
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The buffer is cleared only after all of it has been written.
    buffer_.clear();
    return true;
}

} // namespace sweepora
