#include "ui/qt/AboutBox.h"

#include "platform/Shell.h"
#include "ui/qt/HandlerWiring.h"
#include "ui/qt/ImageList.h"
#include "ui/qt/Jpeg.h"
#include "ui/qt/ShellHelpers.h"
#include "ui_AboutBox.h"

#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <algorithm>

// The resources live in a static library: nothing would pull them in without this.
static void InitDialogResources() {
    Q_INIT_RESOURCE(dialogs);
}

namespace sweepora {
namespace {

constexpr int LinkRightEdge = 318;
// The title keeps this much room to the box's right edge, as the picture keeps to its left.
constexpr int TitleRightMargin = 8;
constexpr qreal SmallestTitlePoints = 8;

// The design font is rarely installed here, and the usual stand-in is much wider: prefer sans
// serif families with metrics near it, so that the link labels keep clear of their captions.
void PreferNarrowStandIns(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->testAttribute(Qt::WA_SetFont) || widget->font().family() != "MS Sans Serif")
            continue;
        QFont font = widget->font();
        font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo",
                          "Nimbus Sans", "Arial", "Helvetica"});
        widget->setFont(font);
    }
}

QImage DecodeJpegFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? DecodeJpeg(file.readAll()) : QImage();
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

AboutBox::AboutBox(QWidget* parent, const QString& picturePath)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::AboutBox>()) {
    InitDialogResources();
    ui_->setupUi(this);
    setFixedSize(335, 182);
    setModal(true);
    PreferNarrowStandIns(this);
    for (QLabel* link : {ui_->SupportLink, ui_->HomePageLink, ui_->FeedbackLink}) {
        SetTextColour(link, LinkColour());
        link->installEventFilter(this);
    }
    SetTextColour(ui_->CopyrightText, Qt::black);
    FitLabelsToTexts();
    LoadPicture(picturePath);
    WireHandler(ui_->OkButton, &QPushButton::clicked, this, &AboutBox::OkButtonClick);
}

AboutBox::~AboutBox() = default;

// Labels size themselves to their texts; the link labels keep their right edges in line.
void AboutBox::FitLabelsToTexts() {
    for (QLabel* label : {ui_->MakerText, ui_->HomePageCaption, ui_->SupportCaption,
                          ui_->FeedbackCaption, ui_->CopyrightText})
        label->adjustSize();
    for (QLabel* link : {ui_->SupportLink, ui_->HomePageLink, ui_->FeedbackLink}) {
        link->adjustSize();
        link->move(LinkRightEdge - link->width(), link->y());
    }
    // The box keeps its size: a title wider than its room (the stand-in font, another
    // language, a scale's rounding) is set a little smaller rather than cut at the edge.
    QLabel* title = ui_->MakerText;
    const int room = width() - TitleRightMargin - title->x();
    QFont font = title->font();
    while (title->width() > room && font.pointSizeF() > SmallestTitlePoints) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        title->setFont(font);
        title->adjustSize();
    }
}

void AboutBox::LoadPicture(const QString& path) {
    QImage picture = DecodeJpegFile(path);
    if (picture.isNull())
        return;
    // On a screen with more pixels per point, the drawing made for it, so nothing is blurred.
    if (ScreenPixelRatio() > 1) {
        QImage sharp = DecodeJpegFile(DoubleResolutionPath(path));
        if (sharp.size() == picture.size() * 2) {
            sharp.setDevicePixelRatio(2);
            picture = std::move(sharp);
        }
    }
    ui_->Picture->setPixmap(QPixmap::fromImage(picture));
    ui_->Picture->resize(picture.deviceIndependentSize().toSize());
}

QString DoubleResolutionPath(const QString& path) {
    const qsizetype dot = path.lastIndexOf('.');
    const qsizetype slash = path.lastIndexOf('/');
    return dot > slash + 1 ? path.left(dot) + "@2x" + path.mid(dot) : path + "@2x";
}

QPoint AboutBox::Placement(const QRect& main) const {
    const AboutPlace place = AboutBoxPlace({main.x(), main.y(), main.width(), main.height()},
                                           width(), height(), shownBefore_);
    return {place.left, place.top};
}

void AboutBox::ShowOver(const QRect& mainWindowBounds) {
    move(Placement(mainWindowBounds));
    shownBefore_ = true;
    exec();
}

void AboutBox::ShowOver(QWidget* mainWindow) {
    ShowOver(mainWindow->frameGeometry());
}

void AboutBox::OkButtonClick() {
    accept();
}

const std::string* AboutBox::LinkAddress(const QLabel* link) const {
    // The labels in the order of the session's links: home page, support, feedback.
    const QLabel* const labels[] = {ui_->HomePageLink, ui_->SupportLink, ui_->FeedbackLink};
    for (std::size_t i = 0; i < std::size(labels) && i < facts_.links.size(); ++i)
        if (labels[i] == link)
            return &facts_.links[i].address;
    return nullptr;
}

void AboutBox::LinkClick(const QLabel* link) {
    if (const std::string* address = LinkAddress(link))
        ShellOpen(*address, "", "", SW_SHOW);
}

void AboutBox::LinkMouseEnter(QLabel* link) {
    SetTextColour(link, palette().color(QPalette::Highlight));
}

void AboutBox::LinkMouseLeave(QLabel* link) {
    SetTextColour(link, LinkColour());
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    auto* link = qobject_cast<QLabel*>(watched);
    if (!link || !LinkAddress(link))
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        LinkMouseEnter(link);
        break;
    case QEvent::Leave:
        LinkMouseLeave(link);
        break;
    case QEvent::MouseButtonPress:
        // Taken, so that the release comes back to this label.
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease: {
        // A click: the left button released over the label it went down on.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint()))
            LinkClick(link);
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// The box closes by its button only: Esc is not a way out (Enter presses the default button).
void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace sweepora
