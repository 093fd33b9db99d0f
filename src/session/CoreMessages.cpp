/*
 * Holds two lists of English texts marked with TrNoop: the core's message patterns, and the system
 * error descriptions that appear inside those messages. It also holds the translator that the
 * core's Format is pointed at. InstallCoreMessageTranslator registers Translate through
 * SetMessageTranslator, and the remove call hands nullptr to the same hook. For every message,
 * Translate chooses a context by the message's source and looks the English text up with Tr. The
 * two accessors expose the arrays as spans, for instance to tests that compare them with the
 * core's sources.
 */
#include "session/CoreMessages.h"

#include "platform/Error.h"
#include "session/Texts.h"

namespace sweepora {
namespace {

// Each pattern as the core spells it: a new Format pattern below the windows belongs here too
// (CoreMessagesTest reads the core's sources for them).
constexpr const char* Patterns[] = {
    TrNoop("CoreMessages", "Cannot open file \"%s\". %s"),
    TrNoop("CoreMessages", "Cannot create file \"%s\". %s"),
    TrNoop("CoreMessages", "Cannot create folder \"%s\". %s"),
    TrNoop("CoreMessages", "An item holds a line break or NUL"),
    TrNoop("CoreMessages", "Unable to write to %s. The value of %s holds a line break or NUL"),
    TrNoop("CoreMessages", "Unable to write to %s"),
    TrNoop("CoreMessages", "List index out of bounds (%d)"),
    TrNoop("CoreMessages", "'%s' is an invalid mask at (%d)"),
    TrNoop("CoreMessages", "Cannot open file %s"),
    TrNoop("CoreMessages", "Cannot create file %s"),
    TrNoop("CoreMessages", "Cannot read file %s"),
    TrNoop("CoreMessages", "Cannot write file %s"),
    // Disposal: the question when the journal cannot be written, the Restore summary
    TrNoop("CoreMessages", "The journal of disposals cannot be written in %s (%s). "
                           "Dispose of the files without a record?"),
    TrNoop("CoreMessages", "%s file(s) restored."),
    TrNoop("CoreMessages", " %s of them took a free name, as another file now has theirs."),
    TrNoop("CoreMessages", " %s file(s) not restored: changed since they were disposed of."),
    TrNoop("CoreMessages", " %s file(s) not restored: no longer where they were kept."),
    TrNoop("CoreMessages", " %s file(s) could not be moved back; they stay where they were kept."),
    TrNoop("CoreMessages", " %s file(s) cannot be restored (deleted for good, never "
                           "disposed of, or not in a known place)."),
    TrNoop("CoreMessages", " %s file(s) had been restored before."),
    TrNoop("CoreMessages", " The journal could not be marked: %s"),
    // Why a journal file cannot be read
    TrNoop("CoreMessages", "empty"),
    TrNoop("CoreMessages", "not a journal file"),
    TrNoop("CoreMessages", "written by another version"),
    TrNoop("CoreMessages", "a start time that is no number"),
    TrNoop("CoreMessages", "a record count that does not match its records"),
    TrNoop("CoreMessages", "a line before the records were complete"),
    TrNoop("CoreMessages", "no start time or method"),
    TrNoop("CoreMessages", "an unknown method"),
    TrNoop("CoreMessages", "a damaged file record"),
    TrNoop("CoreMessages", "an unknown line"),
    TrNoop("CoreMessages", "a line for a file that was not recorded"),
    TrNoop("CoreMessages", "a damaged destination"),
    TrNoop("CoreMessages", "a damaged restore mark"),
    TrNoop("CoreMessages", "a damaged reason"),
};

// Linux and Windows descriptions share one list and one context, so a single Translate lookup
// serves messages from either system.
constexpr const char* SystemErrors[] = {
    // Linux (glibc's strerror)
    TrNoop("SystemErrors", "Operation not permitted"),
    TrNoop("SystemErrors", "No such file or directory"),
    TrNoop("SystemErrors", "Input/output error"),
    TrNoop("SystemErrors", "No such device or address"),
    TrNoop("SystemErrors", "Bad file descriptor"),
    TrNoop("SystemErrors", "Resource temporarily unavailable"),
    TrNoop("SystemErrors", "Cannot allocate memory"),
    TrNoop("SystemErrors", "Permission denied"),
    TrNoop("SystemErrors", "Device or resource busy"),
    TrNoop("SystemErrors", "File exists"),
    TrNoop("SystemErrors", "Invalid cross-device link"),
    TrNoop("SystemErrors", "No such device"),
    TrNoop("SystemErrors", "Not a directory"),
    TrNoop("SystemErrors", "Is a directory"),
    TrNoop("SystemErrors", "Invalid argument"),
    TrNoop("SystemErrors", "Too many open files in system"),
    TrNoop("SystemErrors", "Too many open files"),
    TrNoop("SystemErrors", "Text file busy"),
    TrNoop("SystemErrors", "File too large"),
    TrNoop("SystemErrors", "No space left on device"),
    TrNoop("SystemErrors", "Read-only file system"),
    TrNoop("SystemErrors", "Too many links"),
    TrNoop("SystemErrors", "File name too long"),
    TrNoop("SystemErrors", "Directory not empty"),
    TrNoop("SystemErrors", "Too many levels of symbolic links"),
    TrNoop("SystemErrors", "Value too large for defined data type"),
    TrNoop("SystemErrors", "Operation not supported"),
    TrNoop("SystemErrors", "Stale file handle"),
    TrNoop("SystemErrors", "Disk quota exceeded"),
    TrNoop("SystemErrors", "Transport endpoint is not connected"),
    TrNoop("SystemErrors", "Interrupted system call"),
    TrNoop("SystemErrors", "Function not implemented"),
    TrNoop("SystemErrors", "Bad address"),
    TrNoop("SystemErrors", "Connection timed out"),
    TrNoop("SystemErrors", "No medium found"),
    TrNoop("SystemErrors", "Operation canceled"),
    // Windows (FormatMessage in English, without the final period)
    TrNoop("SystemErrors", "The system cannot find the file specified"),
    TrNoop("SystemErrors", "The system cannot find the path specified"),
    TrNoop("SystemErrors", "Access is denied"),
    TrNoop("SystemErrors", "The process cannot access the file because it is being "
                           "used by another process"),
    TrNoop("SystemErrors", "There is not enough space on the disk"),
    TrNoop("SystemErrors", "The file exists"),
    TrNoop("SystemErrors", "Cannot create a file when that file already exists"),
    TrNoop("SystemErrors", "The directory is not empty"),
    TrNoop("SystemErrors", "The media is write protected"),
    TrNoop("SystemErrors", "The filename, directory name, or volume label syntax is incorrect"),
    TrNoop("SystemErrors", "The system cannot move the file to a different disk drive"),
    TrNoop("SystemErrors", "The device is not ready"),
    TrNoop("SystemErrors", "The filename or extension is too long"),
    TrNoop("SystemErrors", "The directory name is invalid"),
    TrNoop("SystemErrors", "The network path was not found"),
};

// Does no caching: each call goes through Tr, so the result follows whichever language the
// session's texts use at that moment, and a language switch needs no reinstall.
std::string Translate(MessageSource source, const std::string& english) {
    // Only System picks the system-error context; every other source is looked up among the core's
    // messages.
    const char* context =
        source == MessageSource::System ? SystemErrorsContext : CoreMessagesContext;
    // An unknown text comes back as the very pointer given: then the bytes stay exactly as they
    // were (a system text need not be UTF-8).
    const char* translated = Tr(context, english.c_str());
    // The pointers are compared rather than the text. On a miss the original string is returned
    // whole, keeping every byte, including any after an embedded NUL that the c_str copy would cut
    // off.
    return translated == english.c_str() ? english : std::string(translated);
}

} // namespace

// The span covers the whole static array and takes its length from it, so a new entry needs no
// other change, and the span stays valid for the program's lifetime.
std::span<const char* const> CoreMessagePatterns() {
    return Patterns;
}

// Like CoreMessagePatterns, a span over the static array, counted from its length.
std::span<const char* const> SystemErrorTexts() {
    return SystemErrors;
}

// Registers the same stateless function each time.
void InstallCoreMessageTranslator() {
    SetMessageTranslator(&Translate);
}

// Hands nullptr to the hook Install sets, so Translate is no longer the registered function.
void RemoveCoreMessageTranslator() {
    SetMessageTranslator(nullptr);
}

} // namespace sweepora
