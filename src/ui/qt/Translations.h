#pragma once
// The program in the user's language: its own texts (compiled in) and Qt's for the standard
// buttons and dialogs (from the system's Qt translations), as the system's language asks.
// Numbers, sizes and dates keep the program's own formats whatever the language.
#include <QLocale>
#include <QStringList>

namespace sweepora {

// Installs the translations for the locale's languages, in their order of preference; a
// language without a translation of the program's texts keeps the English ones. The messages of
// the layers below the forms follow (see CoreMessages.h). Returns the
// translation files loaded (for the record; empty for English). Call before the forms exist.
QStringList InstallTranslations(const QLocale& locale = QLocale());

// Takes the installed translations away again (tests switch languages).
void RemoveTranslations();

// The language of the program's texts as installed: the translation's, or English when none is.
// What else speaks to the user (the help window's guide) follows it.
QLocale::Language TranslationLanguage();

} // namespace sweepora
