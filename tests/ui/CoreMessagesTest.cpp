// The messages of the layers below the forms in the user's language: German with the German
// translation, the system's error texts too; with English, or with no translation, exactly the
// English texts the core has always made. Every listed text has its German entry, and every
// pattern the core formats is listed.
#include "ui/qt/CoreMessages.h"
#include "TsFile.h"
#include "UiTest.h"
#include "disposal/FileOperations.h"
#include "disposal/Journal.h"
#include "disposal/Restore.h"
#include "engine/Mask.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/SysErrorText.h"
#include "settings/ConfigPaths.h"
#include "settings/LineList.h"
#include "support/ProgramSandbox.h"
#include "ui/qt/Translations.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <cerrno>
#include <functional>
#include <set>

using namespace sweepora;

namespace {

// None installs no translation at all; the order of the values must match the table in Name, which
// indexes by them.
enum class Language { None, English, German };

// Used only in failure output, indexed by the enum value 0 to 2.
const char* Name(Language language) {
    static const char* const names[] = {"no translation", "English", "German"};
    return names[static_cast<int>(language)];
}

// Translations are removed first so each language starts from none, and None stops there; only the
// German install must report a non-empty result, while English's result is not checked.
void Use(Language language) {
    RemoveTranslations();
    if (language == Language::English) {
        InstallTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
    } else if (language == Language::German) {
        ASSERT_FALSE(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)).isEmpty());
    }
}

// Its destructor removes the translations when the test ends, also after an ASSERT returns early,
// so later tests meet the English texts again.
struct EnglishAgain {
    ~EnglishAgain() { RemoveTranslations(); }
};

// Returns what() of an Exception the action throws, or "(no error)" so that an action which does
// not fail shows up as an unequal string; other exception types are not caught.
std::string Failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no error)";
}

// The %s and %d of a pattern, in their order.
QStringList Placeholders(const QString& text) {
    // For "Cannot open file \"%s\". %s" this gives {"%s", "%s"}; other specifiers are not matched.
    QStringList out;
    for (auto it = QRegularExpression("%[sd]").globalMatch(text); it.hasNext();)
        out << it.next().captured();
    return out;
}

// Each case makes the core really fail and compares the thrown text, including the system's
// reason, with English under no translation and English, and with German under German.
TEST(CoreMessages, RealFailuresSpeakTheInstalledLanguage) {
    test::TestApp();
    EnglishAgain english;
    test::ProgramSandbox box; // prog/config/ holds no ext.ini
    // A folder under the list file's name makes LoadLines meet a directory instead of a file.
    box.Folder("prog/config/folders.ini");
    const std::string ext = box.Path("prog/config/ext.ini");
    const std::string folder = box.Path("prog/config/folders.ini");
    const std::string gone = box.Path("gone.tmp");
    const struct {
        const char* what;
        std::function<void()> action;
        std::string english, german;
    } cases[] = {
        {"a missing ext.ini", [] { LoadLines(ExtIniPath()); },
         "Cannot open file \"" + ext + "\". No such file or directory",
         "Die Datei \xE2\x80\x9E" + ext +
             "\xE2\x80\x9C kann nicht ge\xC3\xB6"
             "ffnet werden. Datei oder Verzeichnis nicht "
             "gefunden"},
        {"a folder read as a list", [&] { LoadLines(folder); },
         "Cannot open file \"" + folder + "\". Is a directory",
         "Die Datei \xE2\x80\x9E" + folder +
             "\xE2\x80\x9C kann nicht ge\xC3\xB6"
             "ffnet werden. Ist ein Verzeichnis"},
        {"a line break in a list", [] { SaveLines(ExtIniPath(), {"*.tmp;\n*.bak;"}); },
         "Cannot create file \"" + ext + "\". An item holds a line break or NUL",
         "Die Datei \xE2\x80\x9E" + ext +
             "\xE2\x80\x9C kann nicht erstellt werden. Ein Eintrag enth\xC3\xA4lt einen "
             "Zeilenumbruch oder NUL"},
        {"an invalid mask", [] { CompiledMask("*.["); }, "'*.[' is an invalid mask at (4)",
         "'*.[' ist eine ung\xC3\xBCltige Maske an Stelle (4)"},
        {"a copy whose source is gone", [&] { CopyFileContents(gone, box.Path("copy.tmp")); },
         "Cannot open file " + gone,
         "Die Datei " + gone +
             " kann nicht ge\xC3\xB6"
             "ffnet werden"},
    };
    // The same cases run under every language in turn, with Use resetting what is installed before
    // each pass.
    for (const Language language : {Language::None, Language::English, Language::German}) {
        Use(language);
        for (const auto& c : cases)
            EXPECT_EQ(Failure(c.action), language == Language::German ? c.german : c.english)
                << c.what << ", " << Name(language);
    }
}

// Disposal's texts that are no failures: why a journal file cannot be read, the Restore summary
// with the system's reason in it.
TEST(CoreMessages, DisposalTextsSpeakTheInstalledLanguage) {
    test::TestApp();
    // The expected English reason is the C library's wording, so when the system describes errors
    // otherwise the summary cannot match and the test is skipped.
    if (SysErrorMessage(ENOSPC) != "No space left on device")
        GTEST_SKIP() << "the system describes errors in another language here";
    EnglishAgain english;
    RestoreSummary summary;
    summary.restored = 2;
    summary.gone = 1;
    summary.unmarked = true;
    const struct {
        const char* what;
        std::function<std::string()> text;
        std::string english, german;
    } cases[] = {
        {"an empty journal file", [] { return ParseJournal("").problem; }, "empty", "leer"},
        {"a foreign file", [] { return ParseJournal("garbage\n").problem; }, "not a journal file",
         "keine Journaldatei"},
        {"a damaged record",
         [] {
             // The first line is JournalFirstLine, so the text passes the foreign-file check and
             // the parser reaches the malformed file record.
             return ParseJournal(std::string(JournalFirstLine) +
                                 "\nstarted\t1\nmethod\tmove\nfile\tx\t1\t1\ta\t\n")
                 .problem;
         },
         "a damaged file record",
         "ein besch\xC3\xA4"
         "digter Dateieintrag"},
        {"a summary",
         [&] {
             // The reason is fetched inside the lambda, so it comes in whatever language is
             // installed when the case runs.
             summary.unmarkedWhy = ErrorDescription(ENOSPC);
             return RestoreSummaryText(summary);
         },
         "2 file(s) restored. 1 file(s) not restored: no longer where they were kept. The "
         "journal could not be marked: No space left on device",
         "2 Datei(en) wiederhergestellt. 1 Datei(en) nicht wiederhergestellt: nicht mehr dort, "
         "wo sie aufbewahrt wurden. Das Journal konnte nicht vermerkt werden: Kein Platz mehr "
         "auf dem Ger\xC3\xA4t"},
    };
    for (const Language language : {Language::None, Language::English, Language::German}) {
        Use(language);
        for (const auto& c : cases)
            EXPECT_EQ(c.text(), language == Language::German ? c.german : c.english)
                << c.what << ", " << Name(language);
    }
}

// For both lists, each text must have an entry in its context in the German .ts file, be marked
// finished with a non-empty translation, keep the same %s and %d sequence, and equal what
// TranslateMessage answers at run time.
TEST(CoreMessages, EveryListedTextHasAFinishedGermanTranslation) {
    test::TestApp();
    EnglishAgain english;
    Use(Language::German);
    const auto messages = test::ReadTs(SWEEPORA_TRANSLATIONS "/sweepora_de.ts");
    const struct {
        const char* context;
        MessageSource source;
        std::span<const char* const> texts;
    } lists[] = {{CoreMessagesContext, MessageSource::Program, CoreMessagePatterns()},
                 {SystemErrorsContext, MessageSource::System, SystemErrorTexts()}};
    for (const auto& list : lists) {
        EXPECT_FALSE(list.texts.empty()) << list.context;
        for (const char* text : list.texts) {
            const QString source = QString::fromUtf8(text);
            // An entry counts only when both context and source match, so the same source in
            // another context does not satisfy the list.
            const auto entry = std::find_if(messages.begin(), messages.end(), [&](const auto& m) {
                return m.context == QLatin1String(list.context) && m.source == source;
            });
            ASSERT_NE(entry, messages.end()) << list.context << ": " << text;
            EXPECT_TRUE(entry->finished && !entry->translation.isEmpty())
                << list.context << ": " << text;
            // Comparing the placeholder order means a translation cannot drop, add or swap an
            // argument.
            EXPECT_EQ(Placeholders(entry->translation), Placeholders(source)) << text;
            // The compiled-in translation is the one the core's messages get.
            EXPECT_EQ(QString::fromStdString(TranslateMessage(list.source, text)),
                      entry->translation)
                << text;
        }
    }
}

// Every pattern given to Format (or translated on its own) in the layers below the forms, read
// from their sources: a message added there without a listing here fails.
TEST(CoreMessages, EveryPatternTheCoreFormatsIsListed) {
    // Every pattern the scan extracts must be in this set.
    const std::set<std::string> listed(CoreMessagePatterns().begin(), CoreMessagePatterns().end());
    // A call's first argument as one or more string literals, or a named constant's literal.
    // The journal reader's Fail translates the reason it is given.
    const QRegularExpression literalCall(
        R"re((?:Format|TranslateMessage|Fail)\(\s*(?:MessageSource::Program,\s*)?((?:"(?:[^"\\]|\\.)*"\s*)+)[,)])re");
    // Catches patterns held in named constants, which the calls then pass by name.
    const QRegularExpression namedPattern(
        R"re(constexpr const char\* \w+ = ((?:"(?:[^"\\]|\\.)*"\s*)+);)re");
    // Takes each literal's content without its quotes, so adjacent literals can be joined into one
    // text.
    const QRegularExpression piece(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> found;
    // Only these layers under SWEEPORA_SOURCE are read, recursively, their .cpp and .h files only.
    for (const char* layer : {"engine", "settings", "targets", "disposal", "platform"}) {
        QDirIterator files(QString(SWEEPORA_SOURCE "/") + layer, {"*.cpp", "*.h"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QString code = QString::fromUtf8(file.readAll());
            // Each file is scanned twice, first for calls and then for named constants.
            for (const bool named : {false, true}) {
                for (auto call = (named ? namedPattern : literalCall).globalMatch(code);
                     call.hasNext();) {
                    const QString literals = call.next().captured(1);
                    // A named constant counts as a pattern only if it holds a %, so other string
                    // constants are not reported.
                    if (named && !literals.contains('%'))
                        continue; // a constant that is no message pattern
                    QString text;
                    for (auto part = piece.globalMatch(literals); part.hasNext();)
                        text += part.next().captured(1);
                    // Undoing the \" escape lets a source literal such as "Cannot open file
                    // \"%s\". %s" equal the listed string.
                    text.replace("\\\"", "\"");
                    found.push_back(text.toStdString());
                    // Each extracted text is also kept in `found`, so the check after the loop can
                    // prove that the scan finds known patterns.
                    EXPECT_TRUE(listed.count(found.back()))
                        << found.back() << " (" << file.fileName().toStdString()
                        << ") is not listed in CoreMessages.cpp";
                }
            }
        }
    }
    // The reading itself works: these are known to be there.
    for (const std::string known :
         {"'%s' is an invalid mask at (%d)", "Cannot open file \"%s\". %s", "Cannot read file %s",
          "a damaged file record", "%s file(s) restored."})
        EXPECT_NE(std::find(found.begin(), found.end(), known), found.end()) << known;
}

#ifndef _WIN32
// The codes that file work meets give texts that the list holds, so they reach the user in
// German; a change of the system's wording shows here.
TEST(SystemErrorTexts, TheSystemsTextsForFileErrorsAreListedAndGermanWhenInstalled) {
    // The test relies on the system's English wording, so it is skipped when ENOENT is described
    // otherwise.
    if (SysErrorMessage(ENOENT) != "No such file or directory")
        GTEST_SKIP() << "the system describes errors in another language here: "
                     << SysErrorMessage(ENOENT);
    test::TestApp();
    EnglishAgain englishAfterwards;
    const std::set<std::string> listed(SystemErrorTexts().begin(), SystemErrorTexts().end());
    // The errno codes that file work can meet; each must map to a listed text and to a German one.
    const int codes[] = {EPERM,  ENOENT,  EIO,    EACCES, EBUSY,        EEXIST,
                         EXDEV,  ENOTDIR, EISDIR, EINVAL, EMFILE,       ENOSPC,
                         EROFS,  EMLINK,  ELOOP,  EFBIG,  ENAMETOOLONG, ENOTEMPTY,
                         EDQUOT, ESTALE,  ENXIO,  ENODEV, EOPNOTSUPP,   ETXTBSY};
    for (const int code : codes) {
        // With no translation, ErrorDescription must equal the system's text passed through
        // TrimErrorTail, and that text must be listed.
        Use(Language::None);
        const std::string english = ErrorDescription(code);
        EXPECT_EQ(english, TrimErrorTail(SysErrorMessage(code)));
        EXPECT_TRUE(listed.count(english)) << code << ": " << english;
        Use(Language::German);
        const std::string german = ErrorDescription(code);
        // The German text must differ from the English one and equal Qt's own translation of it in
        // SystemErrorsContext.
        EXPECT_NE(german, english) << code;
        EXPECT_EQ(QString::fromStdString(german),
                  QCoreApplication::translate(SystemErrorsContext, english.c_str()));
    }
    // Two spot checks against literal German texts, independent of the .ts lookup above.
    Use(Language::German);
    EXPECT_EQ(ErrorDescription(ENOSPC), "Kein Platz mehr auf dem Ger\xC3\xA4t");
    EXPECT_EQ(ErrorDescription(EACCES), "Zugriff verweigert");
}
#endif

} // namespace
