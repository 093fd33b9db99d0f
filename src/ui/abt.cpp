#include "ui/abt.h"

#include "platform/Shell.h"
#include "ui/Jpeg.h"
#include "ui/ShellHelpers.h"
#include "ui_abt.h"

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

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

TAbout::TAbout(QWidget* parent, const QString& picturePath)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TAbout>()) {
    InitDialogResources();
    ui_->setupUi(this);
    setFixedSize(335, 182);
    setModal(true);
    PreferNarrowStandIns(this);
    for (QLabel* link : {ui_->Label1, ui_->Label2, ui_->Label6}) {
        SetTextColour(link, LinkColour());
        link->installEventFilter(this);
    }
    SetTextColour(ui_->Label3, Qt::black);
    FitLabelsToTexts();
    LoadPicture(picturePath);
    connect(ui_->Button1, &QPushButton::clicked, this, &TAbout::Button1Click);
}

TAbout::~TAbout() = default;

// Labels size themselves to their texts; the link labels keep their right edges in line.
void TAbout::FitLabelsToTexts() {
    for (QLabel* label : {ui_->Label4, ui_->Label8, ui_->Label5, ui_->Label7, ui_->Label3})
        label->adjustSize();
    for (QLabel* link : {ui_->Label1, ui_->Label2, ui_->Label6}) {
        link->adjustSize();
        link->move(LinkRightEdge - link->width(), link->y());
    }
}

void TAbout::LoadPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QImage picture = DecodeJpeg(file.readAll());
    if (picture.isNull())
        return;
    ui_->Image1->setPixmap(QPixmap::fromImage(picture));
    ui_->Image1->resize(picture.size());
}

QPoint TAbout::Placement(const QRect& main) const {
    if (!shownBefore_) {
        // The window layer centres the box over its owner at the first showing only.
        return {std::max(0, main.x() + (main.width() - width()) / 2),
                std::max(0, main.y() + (main.height() - height()) / 2)};
    }
    return {main.x() + main.width() / 2 - 170, main.y() + main.height() / 2 - 105};
}

void TAbout::ShowOver(const QRect& mainWindowBounds) {
    move(Placement(mainWindowBounds));
    shownBefore_ = true;
    exec();
}

void TAbout::ShowOver(QWidget* mainWindow) {
    ShowOver(mainWindow->frameGeometry());
}

void TAbout::Button1Click() {
    accept();
}

void TAbout::Label1Click() {
    ShellOpen(SupportAddress, "", "", SW_SHOW);
}
void TAbout::Label2Click() {
    ShellOpen(HomePageAddress, "", "", SW_SHOW);
}
void TAbout::Label6Click() {
    ShellOpen(FeedbackAddress, "", "", SW_SHOW);
}

void TAbout::Label1MouseEnter() {
    SetTextColour(ui_->Label1, palette().color(QPalette::Highlight));
}
void TAbout::Label2MouseEnter() {
    SetTextColour(ui_->Label2, palette().color(QPalette::Highlight));
}
void TAbout::Label6MouseEnter() {
    SetTextColour(ui_->Label6, palette().color(QPalette::Highlight));
}
void TAbout::Label1MouseLeave() {
    SetTextColour(ui_->Label1, LinkColour());
}
void TAbout::Label2MouseLeave() {
    SetTextColour(ui_->Label2, LinkColour());
}
void TAbout::Label6MouseLeave() {
    SetTextColour(ui_->Label6, LinkColour());
}

bool TAbout::eventFilter(QObject* watched, QEvent* event) {
    struct Link {
        QLabel* label;
        void (TAbout::*click)();
        void (TAbout::*enter)();
        void (TAbout::*leave)();
    };
    const Link links[] = {
        {ui_->Label1, &TAbout::Label1Click, &TAbout::Label1MouseEnter, &TAbout::Label1MouseLeave},
        {ui_->Label2, &TAbout::Label2Click, &TAbout::Label2MouseEnter, &TAbout::Label2MouseLeave},
        {ui_->Label6, &TAbout::Label6Click, &TAbout::Label6MouseEnter, &TAbout::Label6MouseLeave},
    };
    for (const Link& link : links) {
        if (watched != link.label)
            continue;
        switch (event->type()) {
        case QEvent::Enter:
            (this->*link.enter)();
            break;
        case QEvent::Leave:
            (this->*link.leave)();
            break;
        case QEvent::MouseButtonPress:
            // Taken, so that the release comes back to this label.
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        case QEvent::MouseButtonRelease: {
            // A click: the left button released over the label it went down on.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                link.label->rect().contains(mouse->position().toPoint()))
                (this->*link.click)();
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The box closes by its button only: Esc is not a way out (Enter presses the default button).
void TAbout::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace sweepora
