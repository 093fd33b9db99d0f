/*
 * Marks the core's English message patterns and the platform's system error texts for Qt's
 * translation tools. It also installs a hook that looks each English text up at run time.
 * QT_TRANSLATE_NOOP only marks a string for extraction and leaves it unchanged, so both arrays
 * hold plain English texts under their context. Translate picks the context from the message
 * source and falls back to the untouched bytes when nothing matches. InstallCoreMessageTranslator
 * and RemoveCoreMessageTranslator set and clear that hook through SetMessageTranslator. The two
 * span functions give read-only views of the arrays.
 */
#include "ui/CoreMessages.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <iterator>

namespace sweepora {
namespace {

// Each pattern as the core spells it: a new Format pattern below the forms belongs here too
// (CoreMessagesTest reads the core's sources for them).
constexpr const char* Patterns[] = {
    QT_TRANSLATE_NOOP("CoreMessages", "Cannot open file \"%s\". %s"),
    QT_TRANSLATE_NOOP("CoreMessages", "Cannot create file \"%s\". %s"),
    QT_TRANSLATE_NOOP("CoreMessages", "Cannot create folder \"%s\". %s"),
    QT_TRANSLATE_NOOP("CoreMessages", "An item holds a line break or NUL"),
    QT_TRANSLATE_NOOP("CoreMessages",
                      "Unable to write to %s. The value of %s holds a line break or NUL"),
    QT_TRANSLATE_NOOP("CoreMessages", "Unable to write to %s"),
    QT_TRANSLATE_NOOP("CoreMessages", "List index out of bounds (%d)"),
    QT_TRANSLATE_NOOP("CoreMessages", "'%s' is an invalid mask at (%d)"),
    QT_TRANSLATE_NOOP("CoreMessages", "Cannot open file %s"),
    QT_TRANSLATE_NOOP("CoreMessages", "Cannot create file %s"),
    QT_TRANSLATE_NOOP("CoreMessages", "Cannot read file %s"),
    QT_TRANSLATE_NOOP("CoreMessages", "Cannot write file %s"),
    // Disposal: the question when the journal cannot be written, the Restore summary
    QT_TRANSLATE_NOOP("CoreMessages", "The journal of disposals cannot be written in %s (%s). "
                                      "Dispose of the files without a record?"),
    QT_TRANSLATE_NOOP("CoreMessages", "%s file(s) restored."),
    QT_TRANSLATE_NOOP("CoreMessages",
                      " %s of them took a free name, as another file now has theirs."),
    QT_TRANSLATE_NOOP("CoreMessages",
                      " %s file(s) not restored: changed since they were disposed of."),
    QT_TRANSLATE_NOOP("CoreMessages", " %s file(s) not restored: no longer where they were kept."),
    QT_TRANSLATE_NOOP("CoreMessages",
                      " %s file(s) could not be moved back; they stay where they were kept."),
    QT_TRANSLATE_NOOP("CoreMessages", " %s file(s) cannot be restored (deleted for good, never "
                                      "disposed of, or not in a known place)."),
    QT_TRANSLATE_NOOP("CoreMessages", " %s file(s) had been restored before."),
    QT_TRANSLATE_NOOP("CoreMessages", " The journal could not be marked: %s"),
    // Why a journal file cannot be read
    QT_TRANSLATE_NOOP("CoreMessages", "empty"),
    QT_TRANSLATE_NOOP("CoreMessages", "not a journal file"),
    QT_TRANSLATE_NOOP("CoreMessages", "written by another version"),
    QT_TRANSLATE_NOOP("CoreMessages", "a start time that is no number"),
    QT_TRANSLATE_NOOP("CoreMessages", "a record count that does not match its records"),
    QT_TRANSLATE_NOOP("CoreMessages", "a line before the records were complete"),
    QT_TRANSLATE_NOOP("CoreMessages", "no start time or method"),
    QT_TRANSLATE_NOOP("CoreMessages", "an unknown method"),
    QT_TRANSLATE_NOOP("CoreMessages", "a damaged file record"),
    QT_TRANSLATE_NOOP("CoreMessages", "an unknown line"),
    QT_TRANSLATE_NOOP("CoreMessages", "a line for a file that was not recorded"),
    QT_TRANSLATE_NOOP("CoreMessages", "a damaged destination"),
    QT_TRANSLATE_NOOP("CoreMessages", "a damaged restore mark"),
    QT_TRANSLATE_NOOP("CoreMessages", "a damaged reason"),
};

// System error texts as the platform libraries word them, marked under the SystemErrors context. A
// lookup only succeeds when a text here matches the library's wording character for character; any
// difference leaves the English in place.
constexpr const char* SystemErrors[] = {
    // Linux (glibc's strerror)
    QT_TRANSLATE_NOOP("SystemErrors", "Operation not permitted"),
    QT_TRANSLATE_NOOP("SystemErrors", "No such file or directory"),
    QT_TRANSLATE_NOOP("SystemErrors", "Input/output error"),
    QT_TRANSLATE_NOOP("SystemErrors", "No such device or address"),
    QT_TRANSLATE_NOOP("SystemErrors", "Bad file descriptor"),
    QT_TRANSLATE_NOOP("SystemErrors", "Resource temporarily unavailable"),
    QT_TRANSLATE_NOOP("SystemErrors", "Cannot allocate memory"),
    QT_TRANSLATE_NOOP("SystemErrors", "Permission denied"),
    QT_TRANSLATE_NOOP("SystemErrors", "Device or resource busy"),
    QT_TRANSLATE_NOOP("SystemErrors", "File exists"),
    QT_TRANSLATE_NOOP("SystemErrors", "Invalid cross-device link"),
    QT_TRANSLATE_NOOP("SystemErrors", "No such device"),
    QT_TRANSLATE_NOOP("SystemErrors", "Not a directory"),
    QT_TRANSLATE_NOOP("SystemErrors", "Is a directory"),
    QT_TRANSLATE_NOOP("SystemErrors", "Invalid argument"),
    QT_TRANSLATE_NOOP("SystemErrors", "Too many open files in system"),
    QT_TRANSLATE_NOOP("SystemErrors", "Too many open files"),
    QT_TRANSLATE_NOOP("SystemErrors", "Text file busy"),
    QT_TRANSLATE_NOOP("SystemErrors", "File too large"),
    QT_TRANSLATE_NOOP("SystemErrors", "No space left on device"),
    QT_TRANSLATE_NOOP("SystemErrors", "Read-only file system"),
    QT_TRANSLATE_NOOP("SystemErrors", "Too many links"),
    QT_TRANSLATE_NOOP("SystemErrors", "File name too long"),
    QT_TRANSLATE_NOOP("SystemErrors", "Directory not empty"),
    QT_TRANSLATE_NOOP("SystemErrors", "Too many levels of symbolic links"),
    QT_TRANSLATE_NOOP("SystemErrors", "Value too large for defined data type"),
    QT_TRANSLATE_NOOP("SystemErrors", "Operation not supported"),
    QT_TRANSLATE_NOOP("SystemErrors", "Stale file handle"),
    QT_TRANSLATE_NOOP("SystemErrors", "Disk quota exceeded"),
    QT_TRANSLATE_NOOP("SystemErrors", "Transport endpoint is not connected"),
    QT_TRANSLATE_NOOP("SystemErrors", "Interrupted system call"),
    QT_TRANSLATE_NOOP("SystemErrors", "Function not implemented"),
    QT_TRANSLATE_NOOP("SystemErrors", "Bad address"),
    QT_TRANSLATE_NOOP("SystemErrors", "Connection timed out"),
    QT_TRANSLATE_NOOP("SystemErrors", "No medium found"),
    QT_TRANSLATE_NOOP("SystemErrors", "Operation canceled"),
    // Windows (FormatMessage in English, without the final period)
    QT_TRANSLATE_NOOP("SystemErrors", "The system cannot find the file specified"),
    QT_TRANSLATE_NOOP("SystemErrors", "The system cannot find the path specified"),
    QT_TRANSLATE_NOOP("SystemErrors", "Access is denied"),
    QT_TRANSLATE_NOOP("SystemErrors", "The process cannot access the file because it is being "
                                      "used by another process"),
    QT_TRANSLATE_NOOP("SystemErrors", "There is not enough space on the disk"),
    QT_TRANSLATE_NOOP("SystemErrors", "The file exists"),
    QT_TRANSLATE_NOOP("SystemErrors", "Cannot create a file when that file already exists"),
    QT_TRANSLATE_NOOP("SystemErrors", "The directory is not empty"),
    QT_TRANSLATE_NOOP("SystemErrors", "The media is write protected"),
    QT_TRANSLATE_NOOP("SystemErrors",
                      "The filename, directory name, or volume label syntax is incorrect"),
    QT_TRANSLATE_NOOP("SystemErrors", "The system cannot move the file to a different disk drive"),
    QT_TRANSLATE_NOOP("SystemErrors", "The device is not ready"),
    QT_TRANSLATE_NOOP("SystemErrors", "The filename or extension is too long"),
    QT_TRANSLATE_NOOP("SystemErrors", "The directory name is invalid"),
    QT_TRANSLATE_NOOP("SystemErrors", "The network path was not found"),
};

// The function given to SetMessageTranslator. It maps one English message to the user's language
// through the loaded Qt translators, keyed by context and the exact English text.
std::string Translate(MessageSource source, const std::string& english) {
    // System texts and core patterns sit in separate contexts, so the same English in both may be
    // translated differently.
    const char* context =
        source == MessageSource::System ? SystemErrorsContext : CoreMessagesContext;
    // QCoreApplication::translate returns the key text itself when no loaded translator has an
    // entry for it. For example, "Access is denied" from the System source comes back unchanged
    // when no translation is loaded.
    const QString translated = QCoreApplication::translate(context, english.c_str());
    // An unknown text comes back as it went in: then the bytes stay exactly as they were (a
    // system text need not be UTF-8).
    if (translated == QString::fromStdString(english))
        return english;
    // A real translation goes back to the core as UTF-8 bytes.
    return translated.toStdString();
}

} // namespace

// The view stays valid for the whole run, as the array has static storage.
std::span<const char* const> CoreMessagePatterns() {
    return Patterns;
}

// The span's length follows the array's initializer, so adding a text needs no other change here.
std::span<const char* const> SystemErrorTexts() {
    return SystemErrors;
}

// Passes a plain function pointer. From then on the messages handed to the core's hook go through
// Translate.
void InstallCoreMessageTranslator() {
    SetMessageTranslator(&Translate);
}

// Passing nullptr undoes InstallCoreMessageTranslator.
void RemoveCoreMessageTranslator() {
    SetMessageTranslator(nullptr);
}

} // namespace sweepora
