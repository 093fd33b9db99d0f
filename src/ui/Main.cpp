/*
 * Builds the main window: it loads the layout, attaches a ResultModel to the result list, creates
 * the two context menus, renders the SVG images and sets sizes and styles. It then connects each
 * action and list signal to its handler, with every handler running through RunHandler. The
 * constructor ends with FormCreate, which restores the window's geometry from the settings file.
 * FormDestroy, run from the destructor, writes that geometry back and then saves the scan targets.
 * A close during a scan is refused and recorded in closeRequested_.
 */
#include "ui/Main.h"

#include "ui/Sett.h"
#include "ui/abt.h"

#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/ScanSettings.h"
#include "ui/CheckLists.h"
#include "ui/Messages.h"
#include "ui/Splitter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>

// Resources of a static library must be registered by name from outside any namespace.
static void InitUiResources() {
    // Registers the compiled "icons" resource collection; without it every ":/icons/..." path used
    // below finds nothing.
    Q_INIT_RESOURCE(icons);
}

namespace sweepora {

TGeneral* General = nullptr;

namespace {

// The caption and starting pixel width of one result column.
struct ColumnSpec {
    const char* caption;
    int width;
};

// Order matters: SetupResultColumns gives caption i and width i to header section i.
constexpr ColumnSpec ResultColumns[] = {{"File", 120},    {"Path", 280},     {"Size", 70},
                                        {"Creation", 70}, {"Modiefied", 70}, {"Attributes", 60}};
// Pixel widths for the drive list's three header sections, in order.
constexpr int DiskColumnWidths[] = {330, 75, 85};

// Paints result rows with grid lines and lets the window choose a row's background first.
class ResultRowDelegate : public QStyledItemDelegate {
public:
    // The owner is also the Qt parent, so the window deletes the delegate.
    ResultRowDelegate(TGeneral* owner) : QStyledItemDelegate(owner), owner_(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QColor background; // invalid: the list's own colours
        owner_->ResultViewCustomDrawItem(index.row(), background);
        // Selected rows keep the selection colour. The custom fill goes down before the base
        // paint, so text and the focus frame are drawn on top of it.
        if (background.isValid() && !(option.state & QStyle::State_Selected))
            painter->fillRect(option.rect, background);
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        // The right and bottom edge of every cell, in a lightened mid tone, form the grid lines.
        painter->setPen(option.palette.color(QPalette::Mid).lighter(130));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

private:
    TGeneral* owner_;
};

// The forms name Windows fonts; elsewhere the metric-compatible Liberation fonts stand in, so
// captions fit the widths the layout gives them.
void InstallFontSubstitutes() {
    const QStringList sans = {"Liberation Sans", "Arial", "Nimbus Sans", "DejaVu Sans"};
    // Qt tries each listed family in order when the named font is not installed.
    QFont::insertSubstitutions("MS Sans Serif", sans);
    QFont::insertSubstitutions("Microsoft Sans Serif", sans);
    QFont::insertSubstitutions("Times New Roman",
                               {"Liberation Serif", "Nimbus Roman", "DejaVu Serif"});
}

// Sets each action whose layout gives it an imageIndex property to the icon at that index. Actions
// without the property keep their icon, and an index out of range gives an empty icon.
void ApplyImages(const QList<QAction*>& actions, const TImageList& images) {
    for (QAction* action : actions) {
        const QVariant index = action->property("imageIndex");
        if (index.isValid())
            action->setIcon(images.Icon(index.toInt()));
    }
}

} // namespace

TGeneral::TGeneral(QWidget* parent) : QMainWindow(parent) {
    // Resources and font substitutes are set up before setupUi, so the widgets it creates already
    // find them.
    InitUiResources();
    InstallFontSubstitutes();
    setupUi(this);
    // The model is a child of the window, so Qt deletes it with the window.
    Results = new ResultModel(this);
    ResultView->setModel(Results);
    // Menus outside a menu bar cannot live in the layout file; their items do.
    DiskMenu = new QMenu(this);
    DiskMenu->setObjectName("DiskMenu");
    DiskMenu->addActions({SelectAll1, DeselectAll1, Reverse1, AddFolder1, Remove1, Properties1});
    ListMenu = new QMenu(this);
    ListMenu->setObjectName("ListMenu");
    ListMenu->addActions({OpenFolder1, OpenFile1, Properies1});
    // SetUpImages needs the menus just built, and Wire connects actions once the layout exists.
    // FormCreate runs last, when every widget is in place.
    SetUpImages();
    SetUpLayout();
    Wire();
    RunHandler([this] { FormCreate(); });
}

TGeneral::~TGeneral() {
    // FormDestroy reads the widgets while they still exist, since QMainWindow deletes its children
    // only after this body.
    RunHandler([this] { FormDestroy(); });
}

void TGeneral::SetUpImages() {
    // The order of each image list fixes the imageIndex the layout's actions name: help 0,
    // settings 1, exit 2, about 3. In the list menu, l0-delete is 0 up to l7-folder at 7.
    for (const char* name : {"help", "settings", "exit", "about"})
        MainMenuIcon.AddSvg(QString(":/icons/%1.svg").arg(name));
    for (const char* name : {"l0-delete", "l1-info", "l2-checkall", "l3-invert", "l4-start",
                             "l5-find", "l6-uncheck", "l7-folder"})
        ListMenuIcon.AddSvg(QString(":/icons/%1.svg").arg(name));
    for (const char* name : {"page-disk", "page-inet", "page-clean"})
        PageIcon.AddSvg(QString(":/icons/%1.svg").arg(name));
    DriveIcon.AddSvg(":/icons/folder32.svg");

    ApplyImages(ToolBar1->actions(), MainMenuIcon);
    ApplyImages(ToolBar2->actions(), ListMenuIcon);
    ApplyImages(DiskMenu->actions(), ListMenuIcon);
    ApplyImages(ListMenu->actions(), ListMenuIcon);
    // PageIcon images 0 and 1 go to the Disk and Inet tabs.
    Menu->setTabIcon(Menu->indexOf(Disk), PageIcon.Icon(0));
    Menu->setTabIcon(Menu->indexOf(Inet), PageIcon.Icon(1));
    Image1->setPixmap(RenderSvg(":/icons/pie.svg", QSize(48, 48)));

    QPalette band = CoolBar1->palette();
    // The band image becomes a texture brush for the cool bar's Window role, so the bar's
    // background repeats it.
    band.setBrush(QPalette::Window, QBrush(RenderSvg(":/icons/band.svg", QSize(30, 30))));
    CoolBar1->setPalette(band);

    QIcon program;
    for (int size : {16, 24, 32, 48, 64})
        program.addPixmap(RenderSvg(":/icons/sweepora.svg", QSize(size, size)));
    setWindowIcon(program);
}

void TGeneral::SetUpLayout() {
    // Upper toolbar: an 8-pixel gap, then buttons 51 x 52 with the caption under the image.
    auto* gap = new QWidget(ToolBar1);
    gap->setObjectName("ToolButton1");
    gap->setFixedWidth(8);
    // The gap widget goes in before SetBtn's button.
    ToolBar1->insertWidget(SetBtn, gap);
    ToolBar1->setStyleSheet("QToolBar { background: transparent; border: none; spacing: 0; }");
    for (QAction* action : ToolBar1->actions())
        if (auto* button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(action)))
            button->setFixedSize(51, 52);

    // Lower toolbar: buttons 101 wide with the image left of the caption, no hints.
    for (QAction* action : ToolBar2->actions()) {
        // Every lower toolbar action starts disabled.
        action->setEnabled(false);
        if (QWidget* button = ToolBar2->widgetForAction(action)) {
            button->setFixedWidth(101);
            // The window filters these buttons' events so that eventFilter can swallow their
            // tooltips.
            button->installEventFilter(this);
        }
    }
    ResultView->viewport()->installEventFilter(this);

    // Tab pages: only Disk shows; Inet's tab stays hidden. No hints on the tabs.
    Menu->setCurrentWidget(Disk);
    Menu->setTabVisible(Menu->indexOf(Inet), false);
    Menu->tabBar()->installEventFilter(this);
    Disk->installEventFilter(this);

    // On resize the upper pane keeps its height and the lower pane takes all the growth.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setStyleSheet("QSplitter::handle { background: rgb(240, 202, 166); }");

    // Header clicks do nothing and the last section does not stretch, so the widths set below
    // hold.
    DiskView->header()->setSectionsClickable(false);
    DiskView->header()->setStretchLastSection(false);
    for (int i = 0; i < 3; ++i)
        DiskView->header()->resizeSection(i, DiskColumnWidths[i]);

    ResultView->header()->setSectionsClickable(false);
    ResultView->header()->setStretchLastSection(false);
    ResultView->setItemDelegate(new ResultRowDelegate(this));

    // Two sunken panels: panel 0 is fixed at 202 pixels and panel 1 takes the rest. SetStatusText
    // and StatusText index them, so their panel argument must be 0 or 1.
    for (int panel = 0; panel < 2; ++panel) {
        statusPanels_[panel] = new QLabel(Status);
        statusPanels_[panel]->setFrameShape(QFrame::Panel);
        statusPanels_[panel]->setFrameShadow(QFrame::Sunken);
    }
    statusPanels_[0]->setFixedWidth(202);
    Status->addWidget(statusPanels_[0]);
    Status->addWidget(statusPanels_[1], 1);
    Status->setFixedHeight(19);
}

void TGeneral::Wire() {
    // Connects an action's triggered signal to a member handler that runs through RunHandler. The
    // member pointer is captured by value.
    auto on = [this](QAction* action, void (TGeneral::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
    };
    on(SetBtn, &TGeneral::SetBtnClick);
    on(AboutBtn, &TGeneral::AboutBtnClick);
    on(ExitBtn, &TGeneral::ExitBtnClick);
    // HelpBtn has no action.
    on(Start, &TGeneral::StartClick);
    on(DelBtn, &TGeneral::DelBtnClick);
    on(InfBtn, &TGeneral::InfBtnClick);
    on(SelectAll, &TGeneral::SelectAllClick);
    on(UnSelAll, &TGeneral::UnSelAllClick);
    on(Invert, &TGeneral::InvertClick);
    on(SelectAll1, &TGeneral::SelectAll1Click);
    on(DeselectAll1, &TGeneral::DeselectAll1Click);
    on(Reverse1, &TGeneral::Reverse1Click);
    on(AddFolder1, &TGeneral::AddFolder1Click);
    on(Remove1, &TGeneral::Remove1Click);
    on(Properties1, &TGeneral::Properties1Click);
    on(OpenFolder1, &TGeneral::OpenFolder1Click);
    on(OpenFile1, &TGeneral::OpenFile1Click);
    on(Properies1, &TGeneral::Properies1Click);

    // A row's change notification covers its caption, image and tick, its selection and focus.
    connect(DiskView, &QTreeWidget::itemChanged, this,
            [this] { RunHandler([this] { DiskViewChange(); }); });
    connect(DiskView, &QTreeWidget::currentItemChanged, this,
            [this] { RunHandler([this] { DiskViewChange(); }); });
    // A selection change runs DiskViewSelectItem first, then DiskViewChange, as two separate
    // RunHandler calls.
    connect(DiskView, &QTreeWidget::itemSelectionChanged, this, [this] {
        RunHandler([this] { DiskViewSelectItem(); });
        RunHandler([this] { DiskViewChange(); });
    });
    connect(DiskView, &QTreeWidget::itemDoubleClicked, this,
            [this] { RunHandler([this] { DiskViewDblClick(); }); });
    connect(DiskView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { DiskMenu->popup(DiskView->viewport()->mapToGlobal(pos)); });
    connect(ResultView, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The result list's menu appears only while listMenuAutoPopup_ is set.
        if (listMenuAutoPopup_)
            ListMenu->popup(ResultView->viewport()->mapToGlobal(pos));
    });
}

bool TGeneral::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip)
        return true; // the lower toolbar, the result list and the tabs show no hints
    // Non-spontaneous Show events arrive each time the page becomes visible inside the program,
    // for example on a tab switch. Spontaneous ones from the window system are skipped, so
    // DiskShow does not run again then.
    if (watched == Disk && event->type() == QEvent::Show && !event->spontaneous())
        RunHandler([this] { DiskShow(); });
    // Every other event goes on to the base filter.
    return QMainWindow::eventFilter(watched, event);
}

void TGeneral::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Like DiskShow, FormShow runs only for Show events the program itself causes.
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
}

void TGeneral::closeEvent(QCloseEvent* event) {
    if (scanning_) { // the scan ends first; StartClick closes the window then
        closeRequested_ = true;
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    // FormClose leads to ExitBtnClick, which queues the quit.
    RunHandler([this] { FormClose(); });
    event->accept();
}

void TGeneral::SetStatusText(int panel, const std::string& text) {
    // There is no range check here: panel must be 0 or 1.
    statusPanels_[panel]->setText(QString::fromStdString(text));
}

std::string TGeneral::StatusText(int panel) const {
    return statusPanels_[panel]->text().toStdString();
}

void TGeneral::FormCreate() {
    // Reads the window's last position, size and splitter height, applying the position with move
    // before the size with resize.
    const TIniFile ini(ConfigIniPath());
    const int left = ini.ReadInteger(keys::WPosX);
    const int top = ini.ReadInteger(keys::WPosY);
    const int height = ini.ReadInteger(keys::WPosH);
    const int width = ini.ReadInteger(keys::WPosW);
    const int split = ini.ReadInteger(keys::WPosSplit);
    move(left, top);
    resize(width, height);
    Splitter1->SetUpperHeight(split);
}

void TGeneral::DiskShow() {
    SetStatusText(0, " Select drive for scaning.");
    SetupResultColumns(ResultView);
}

void TGeneral::FormShow() {
    // The drive list is filled before the saved settings and targets are loaded.
    FillDriveList(DiskView);
    LoadScanSettings();
    RestoreScanTargets();
}

void TGeneral::FormClose() {
    ExitBtnClick();
}

void TGeneral::ExitBtnClick() {
    // Queued, so that the run loop ends once the messages already waiting are handled.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

void TGeneral::FormDestroy() {
    {
        TIniFile ini(ConfigIniPath());
        ini.WriteInteger(keys::WPosX, x());
        ini.WriteInteger(keys::WPosY, y());
        ini.WriteInteger(keys::WPosH, height());
        ini.WriteInteger(keys::WPosW, width());
        ini.WriteInteger(keys::WPosSplit, Splitter1->UpperHeight());
    } // closed and flushed here, before the targets are saved
    SaveScanTargets();
}

void TGeneral::SetBtnClick() {
    // Does nothing while the settings form pointer is null.
    if (SetFrm)
        SetFrm->ShowOver(this);
}

void TGeneral::AboutBtnClick() {
    // Does nothing while the About form pointer is null.
    if (About)
        About->ShowOver(this);
}

void SetupResultColumns(QTreeView* list) {
    // The view's model must be a ResultModel, because the cast result is used without a check.
    auto* model = qobject_cast<ResultModel*>(list->model());
    QStringList captions;
    for (const ColumnSpec& c : ResultColumns)
        captions << c.caption;
    model->SetColumns(captions);
    // Section i gets ResultColumns[i].width; for example, Path is section 1 at 280 pixels.
    for (int i = 0; i < captions.size(); ++i)
        list->header()->resizeSection(i, ResultColumns[i].width);
}

} // namespace sweepora
