#include "ui/qt/Translations.h"

#include "session/CoreMessages.h"
#include "session/Texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace sweepora {
namespace {

std::vector<std::unique_ptr<QTranslator>>& Installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

// Our own translation decides the language (see InstallTranslations), so only its is kept.
QLocale::Language& OwnLanguage() {
    static QLocale::Language language = QLocale::English;
    return language;
}

} // namespace

QStringList InstallTranslations(const QLocale& locale) {
    RemoveTranslations();
    QStringList loaded;
    // The program's own texts decide the language; Qt's follow it, so that a language we do not
    // speak never gets standard buttons in it beside English texts.
    auto own = std::make_unique<QTranslator>();
    if (!own->load(locale, QStringLiteral("sweepora"), QStringLiteral("_"),
                   QStringLiteral(":/translations")))
        return loaded;
    const QLocale language(own->language());
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        loaded << qt->filePath();
        QCoreApplication::installTranslator(qt.get());
        Installed().push_back(std::move(qt));
    }
    loaded << own->filePath();
    OwnLanguage() = language.language();
    // The session's texts (and through them the core's messages) speak the same language.
    SetTextLanguage(own->language().toStdString());
    QCoreApplication::installTranslator(own.get());
    Installed().push_back(std::move(own));
    InstallCoreMessageTranslator();
    return loaded;
}

void RemoveTranslations() {
    RemoveCoreMessageTranslator();
    for (const auto& translator : Installed())
        QCoreApplication::removeTranslator(translator.get());
    Installed().clear();
    OwnLanguage() = QLocale::English;
    SetTextLanguage("");
}

QLocale::Language TranslationLanguage() {
    return OwnLanguage();
}

} // namespace sweepora
