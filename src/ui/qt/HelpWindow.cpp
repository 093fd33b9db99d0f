#include "ui/qt/HelpWindow.h"

#include <QFile>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>

// The resources live in a static library: nothing would pull them in without this.
static void InitHelpResources() {
    Q_INIT_RESOURCE(help);
}

namespace sweepora {

QString UserGuideResourceFor(QLocale::Language language) {
    InitHelpResources();
    const std::string code =
        language == QLocale::English ? std::string() : QLocale(language).name().toStdString();
    const QString chosen =
        QStringLiteral(":/help/") + QString::fromStdString(UserGuideFileFor(code));
    return QFile::exists(chosen) ? chosen : QString::fromLatin1(UserGuideResource);
}

QString UserGuideMarkdown(QLocale::Language language) {
    InitHelpResources();
    QFile file(UserGuideResourceFor(language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString ConfigPlaceLine(const ConfigLocation& location) {
    return QString::fromStdString(ConfigPlaceText(location));
}

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window), text_(new QTextBrowser(this)) {
    setObjectName("HelpWindow");
    const HelpFacts help = Help();
    setWindowTitle(QString::fromStdString(help.title));
    text_->setObjectName("HelpText");
    text_->setAccessibleName(QString::fromStdString(help.guideName));
    text_->setOpenLinks(false); // the guide has no links to follow; nothing leaves the window
    text_->setMarkdown(UserGuideMarkdown());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    resize(760, 620);
}

void HelpWindow::ShowConfigPlace(const ConfigLocation& location) {
    // The line is plain text in a block of its own before the guide, so that a path is shown
    // exactly, never read as Markdown. A second call replaces it.
    text_->setMarkdown(UserGuideMarkdown());
    QTextCursor cursor(text_->document());
    cursor.movePosition(QTextCursor::Start);
    // The guide's first block (its title) moves down with its own formats; the new first block
    // is a plain paragraph.
    cursor.insertBlock(cursor.blockFormat(), cursor.blockCharFormat());
    cursor.movePosition(QTextCursor::Start);
    cursor.setBlockFormat(QTextBlockFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(ConfigPlaceLine(location), bold);
    text_->moveCursor(QTextCursor::Start);
}

HelpWindow* ShowHelp(QWidget* owner) {
    auto* window = owner->findChild<HelpWindow*>("HelpWindow", Qt::FindDirectChildrenOnly);
    if (!window)
        window = new HelpWindow(owner);
    window->ShowConfigPlace(ConfigFolder());
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace sweepora
