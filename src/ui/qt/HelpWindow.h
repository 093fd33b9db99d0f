#pragma once
// Help: the user guide (docs/user-guide.md, or its translation such as docs/user-guide.de.md when
// the program speaks that language; compiled in as resources) in a window of its own, rendered by
// Qt's own Markdown support; no browser is needed. Above the guide, one line names the config
// folder that this run uses.
#include "session/AboutHelp.h"
#include "settings/ConfigPaths.h"
#include "ui/qt/Translations.h"

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace sweepora {

// Where the guide lives among the program's resources (English); a translation of it beside it
// is named by its language, as :/help/user-guide.de.md.
inline constexpr const char* UserGuideResource = ":/help/user-guide.md";

// The guide's resource in language: the session's UserGuideFileFor it, when that is compiled in,
// else the English.
QString UserGuideResourceFor(QLocale::Language language);

// The guide's Markdown as compiled in, by default in the language of the program's installed
// texts; empty when the resource is missing.
QString UserGuideMarkdown(QLocale::Language language = TranslationLanguage());

// The line that names the config folder in use (the session's ConfigPlaceText), as the help
// window shows it.
QString ConfigPlaceLine(const ConfigLocation& location);

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // A top-level window (it stays a window of its own even with an owner, which only ties its
    // lifetime to the owner's). The guide is loaded at once; ShowConfigPlace adds the line that
    // names the config folder.
    explicit HelpWindow(QWidget* owner = nullptr);

    // Names location above the guide.
    void ShowConfigPlace(const ConfigLocation& location);
    QTextBrowser* Text() const { return text_; }

private:
    QTextBrowser* text_;
};

// HelpClick: shows the help window for owner, which must not be null (created at the first call
// as owner's child window, then reused), with the config folder in use named at its top, and brings
// it to the front. Returns the window, which owner owns.
HelpWindow* ShowHelp(QWidget* owner);

} // namespace sweepora
