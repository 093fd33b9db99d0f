#include "ui/qt/MainWindow.h"

#include "ui/qt/AboutBox.h"
#include "ui/qt/SettingsDialog.h"

#include "session/ResultColumns.h"
#include "session/TargetList.h"
#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/ScanSettings.h"
#include "settings/SettingsKeys.h"
#include "ui/qt/Accessibility.h"
#include "ui/qt/FocusFrameStyle.h"
#include "ui/qt/HandlerWiring.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/Messages.h"
#include "ui/qt/Splitter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

// Resources of a static library must be registered by name from outside any namespace.
static void InitUiResources() {
    Q_INIT_RESOURCE(icons);
}

namespace sweepora {
namespace {

constexpr int ResultColumnCount = ResultFieldCount;
// Rows measured when File and Path are fitted: those with the longest texts; a wider text in a
// shorter one is rare, and is elided like any text too wide.
constexpr int FitMeasuredRows = 24;
constexpr int DiskColumnWidths[] = {330, 75, 85};

// Paints result rows with grid lines and lets the window choose a row's background first.
class ResultRowDelegate : public QStyledItemDelegate {
public:
    ResultRowDelegate(MainWindow* owner) : QStyledItemDelegate(owner), owner_(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QColor background; // invalid: the list's own colours
        owner_->ResultListCustomDrawItem(index.row(), background);
        if (background.isValid() && !(option.state & QStyle::State_Selected))
            painter->fillRect(option.rect, background);
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid).lighter(130));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

private:
    MainWindow* owner_;
};

// The forms name Windows fonts; elsewhere the metric-compatible Liberation fonts stand in, so
// captions fit the widths the layout gives them.
void InstallFontSubstitutes() {
    const QStringList sans = {"Liberation Sans", "Arial", "Nimbus Sans", "DejaVu Sans"};
    QFont::insertSubstitutions("MS Sans Serif", sans);
    QFont::insertSubstitutions("Microsoft Sans Serif", sans);
    QFont::insertSubstitutions("Times New Roman",
                               {"Liberation Serif", "Nimbus Roman", "DejaVu Serif"});
}

// The width of a caption as a button shows it (the "&" of the accelerator takes no room).
int CaptionWidth(const QWidget& button, QString caption) {
    return button.fontMetrics().horizontalAdvance(caption.remove(QRegularExpression("&(?!&)")));
}

void ApplyImages(const QList<QAction*>& actions, const ImageList& images) {
    for (QAction* action : actions) {
        const QVariant index = action->property("imageIndex");
        if (index.isValid())
            action->setIcon(images.Icon(index.toInt()));
    }
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::MainWindow>()) {
    InitUiResources();
    InstallFontSubstitutes();
    InstallFocusFrameStyle(); // before any control is polished
    ui_->setupUi(this);
    Results = new ResultModel(this);
    ui_->ResultList->setModel(Results);
    // Menus outside a menu bar cannot live in the layout file; their items do.
    TargetMenu = new QMenu(this);
    TargetMenu->setObjectName("TargetMenu");
    TargetMenu->addActions({ui_->TickAllTargets, ui_->UntickAllTargets, ui_->InvertTargetTicks,
                            ui_->AddMyFolder, ui_->RemoveTarget, ui_->TargetProperties});
    ResultMenu = new QMenu(this);
    ResultMenu->setObjectName("ResultMenu");
    ResultMenu->addActions({ui_->OpenResultFolder, ui_->OpenResultFile, ui_->ResultProperties});
    SetUpImages();
    // Before the layout: the toolbar's style sheet stops the fonts of buttons made after it from
    // following the toolbar's, and the layout, the names and Tab's order take in Restore too.
    SetUpRestoreCommands();
    SetUpLayout();
    SetUpPicture();
    SetUpAccessibility();
    SetUpKeyboard();
    WireToolBar();
    WireTargetList();
    WireResultList();
    RunHandler([this] { FormCreate(); });
}

MainWindow::~MainWindow() {
    RunHandler([this] { FormDestroy(); });
}

void MainWindow::SetUpImages() {
    for (const char* name : {"help", "settings", "exit", "about"})
        ToolBarImages.AddSvg(QString(":/icons/%1.svg").arg(name));
    for (const char* name : {"l0-delete", "l1-info", "l2-checkall", "l3-invert", "l4-start",
                             "l5-find", "l6-uncheck", "l7-folder"})
        CommandImages.AddSvg(QString(":/icons/%1.svg").arg(name));
    for (const char* name : {"page-disk", "page-inet", "page-clean"})
        PageImages.AddSvg(QString(":/icons/%1.svg").arg(name));
    TargetImages.AddSvg(":/icons/folder32.svg");

    ApplyImages(ui_->MainToolBar->actions(), ToolBarImages);
    ApplyImages(ui_->ResultToolBar->actions(), CommandImages);
    ApplyImages(TargetMenu->actions(), CommandImages);
    ApplyImages(ResultMenu->actions(), CommandImages);
    ui_->Pages->setTabIcon(ui_->Pages->indexOf(ui_->DiskPage), PageImages.Icon(0));
    ui_->Pages->setTabIcon(ui_->Pages->indexOf(ui_->InetPage), PageImages.Icon(1));
    ui_->DrivePanelPicture->setPixmap(RenderSvg(":/icons/pie.svg", QSize(48, 48)));

    QPalette band = ui_->CommandBand->palette();
    // A tiled brush: one pixel per point, as a brush's tiles are laid in pixels.
    band.setBrush(QPalette::Window,
                  QBrush(RenderSvg(":/icons/band.svg", QSize(30, 30), Qt::transparent, 1)));
    ui_->CommandBand->setPalette(band);

    QIcon program;
    for (int size : {16, 24, 32, 48, 64})
        program.addPixmap(RenderSvg(":/icons/sweepora.svg", QSize(size, size)));
    setWindowIcon(program);
}

void MainWindow::SetUpLayout() {
    // Upper toolbar: an 8-pixel gap, then buttons 51 x 52 with the caption under the image.
    auto* gap = new QWidget(ui_->MainToolBar);
    gap->setObjectName("ToolButton1");
    gap->setFixedWidth(8);
    ui_->MainToolBar->insertWidget(ui_->MainToolBar->actions().value(0), gap);
    ui_->MainToolBar->setStyleSheet(
        "QToolBar { background: transparent; border: none; spacing: 0; }");
    // A caption longer than the button (another language) widens it rather than being cut.
    for (QAction* action : ui_->MainToolBar->actions())
        if (auto* button = qobject_cast<QToolButton*>(ui_->MainToolBar->widgetForAction(action)))
            button->setFixedSize(std::max(51, CaptionWidth(*button, action->iconText()) + 6), 52);

    // Lower toolbar: buttons 101 wide with the image left of the caption, no hints.
    for (QAction* action : ui_->ResultToolBar->actions()) {
        action->setEnabled(false);
        if (QWidget* button = ui_->ResultToolBar->widgetForAction(action)) {
            button->setFixedWidth(std::max(101, CaptionWidth(*button, action->iconText()) +
                                                    ui_->ResultToolBar->iconSize().width() + 8));
            button->installEventFilter(this);
        }
    }
    ui_->ResultList->viewport()->installEventFilter(this);

    // Tab pages: only Disk shows; Inet's tab stays hidden. No hints on the tabs.
    ui_->Pages->setCurrentWidget(ui_->DiskPage);
    ui_->Pages->setTabVisible(ui_->Pages->indexOf(ui_->InetPage), false);
    ui_->Pages->tabBar()->installEventFilter(this);
    ui_->DiskPage->installEventFilter(this);

    ui_->ListSplitter->setStretchFactor(0, 0);
    ui_->ListSplitter->setStretchFactor(1, 1);
    ui_->ListSplitter->setStyleSheet("QSplitter::handle { background: rgb(240, 202, 166); }");

    ui_->TargetList->header()->setSectionsClickable(false);
    ui_->TargetList->header()->setStretchLastSection(false);
    for (int i = 0; i < 3; ++i)
        ui_->TargetList->header()->resizeSection(i, DiskColumnWidths[i]);

    QHeaderView* resultHeader = ui_->ResultList->header();
    resultHeader->setStretchLastSection(false);
    // A header click sorts as the table's rule has it; no order until then.
    resultHeader->setSortIndicator(-1, Qt::AscendingOrder);
    resultHeader->setSortIndicatorShown(true);
    resultHeader->setSectionsClickable(true);
    connect(resultHeader, &QHeaderView::sectionClicked, this, [this, resultHeader](int column) {
        const SortOrder order = Results->Table().SortByHeader(column);
        resultHeader->setSortIndicator(order.column,
                                       order.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
    connect(resultHeader, &QHeaderView::sectionResized, this, &MainWindow::ResultColumnResized);
    ui_->ResultList->setItemDelegate(new ResultRowDelegate(this));

    const char* panelNames[] = {"StatusState", "StatusSummary", "StatusTicked"};
    for (int panel = 0; panel < 3; ++panel) {
        statusPanels_[panel] = new QLabel(ui_->StatusBar);
        statusPanels_[panel]->setObjectName(panelNames[panel]);
        statusPanels_[panel]->setFrameShape(QFrame::Panel);
        statusPanels_[panel]->setFrameShadow(QFrame::Sunken);
    }
    statusPanels_[0]->setFixedWidth(202);
    ui_->StatusBar->addWidget(statusPanels_[0]);
    ui_->StatusBar->addWidget(statusPanels_[1], 1);
    statusPanels_[2]->setMinimumWidth(180);
    ui_->StatusBar->addWidget(statusPanels_[2]);
    statusPanels_[2]->setText(QString::fromStdString(TickedSummary()));
    connect(Results, &ResultModel::TickedChanged, this,
            [this] { SetStatusText(2, TickedSummary()); });
    ui_->StatusBar->setFixedHeight(19);
}

void MainWindow::WireToolBar() {
    WireHandler(ui_->Settings, &QAction::triggered, this, &MainWindow::SettingsClick);
    WireHandler(ui_->About, &QAction::triggered, this, &MainWindow::AboutClick);
    WireHandler(ui_->Exit, &QAction::triggered, this, &MainWindow::ExitClick);
    WireHandler(ui_->Help, &QAction::triggered, this, &MainWindow::HelpClick);
}

void MainWindow::WireTargetList() {
    const auto trigger = &QAction::triggered;
    WireHandler(ui_->TickAllTargets, trigger, this, &MainWindow::TickAllTargetsClick);
    WireHandler(ui_->UntickAllTargets, trigger, this, &MainWindow::UntickAllTargetsClick);
    WireHandler(ui_->InvertTargetTicks, trigger, this, &MainWindow::InvertTargetTicksClick);
    WireHandler(ui_->AddMyFolder, trigger, this, &MainWindow::AddMyFolderClick);
    WireHandler(ui_->RemoveTarget, trigger, this, &MainWindow::RemoveTargetClick);
    WireHandler(ui_->TargetProperties, trigger, this, &MainWindow::TargetPropertiesClick);

    // A row's change notification covers its caption, image and tick, its selection and focus.
    QTreeWidget* list = ui_->TargetList;
    WireHandler(list, &QTreeWidget::itemChanged, this, &MainWindow::TargetListChange);
    WireHandler(list, &QTreeWidget::currentItemChanged, this, &MainWindow::TargetListChange);
    WireHandler(list, &QTreeWidget::itemSelectionChanged, this, &MainWindow::TargetListSelectItem);
    WireHandler(list, &QTreeWidget::itemSelectionChanged, this, &MainWindow::TargetListChange);
    WireHandler(list, &QTreeWidget::itemDoubleClicked, this, &MainWindow::TargetListDblClick);
    list->viewport()->installEventFilter(this); // a double-click on its empty part, too
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& pos) {
        TargetMenu->popup(list->viewport()->mapToGlobal(pos));
    });
}

void MainWindow::WireResultList() {
    const auto trigger = &QAction::triggered;
    WireHandler(ui_->Start, trigger, this, &MainWindow::StartClick);
    WireHandler(ui_->DisposeTicked, trigger, this, &MainWindow::DisposeTickedClick);
    WireHandler(ui_->ResultInfo, trigger, this, &MainWindow::ResultInfoClick);
    WireHandler(ui_->TickAllResults, trigger, this, &MainWindow::TickAllResultsClick);
    WireHandler(ui_->UntickAllResults, trigger, this, &MainWindow::UntickAllResultsClick);
    WireHandler(ui_->InvertResultTicks, trigger, this, &MainWindow::InvertResultTicksClick);
    WireHandler(ui_->OpenResultFolder, trigger, this, &MainWindow::OpenResultFolderClick);
    WireHandler(ui_->OpenResultFile, trigger, this, &MainWindow::OpenResultFileClick);
    WireHandler(ui_->ResultProperties, trigger, this, &MainWindow::ResultPropertiesClick);
    connect(ui_->ResultList, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (resultMenuAutoPopup_)
            ResultMenu->popup(ui_->ResultList->viewport()->mapToGlobal(pos));
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched->parent() != ui_->ResultToolBar)
        return true; // the result list and the tabs show no hints; the buttons name their keys
    if (event->type() == QEvent::KeyPress &&
        (watched == ui_->TargetList || watched == ui_->ResultList)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Menu ||
            (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            PopUpMenuAtCurrentRow(static_cast<QAbstractItemView*>(watched));
            return true;
        }
    }
    if (watched == ui_->DiskPage && event->type() == QEvent::Show && !event->spontaneous())
        RunHandler([this] { DiskPageShow(); });
    // Below the last row the list has no item to report a double-click for; the focused row
    // takes it, as on a row.
    if (watched == ui_->TargetList->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !ui_->TargetList->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        RunHandler([this] { TargetListDblClick(); });
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
    if (!toldUnattended_) { // once the window is on the screen
        toldUnattended_ = true;
        QTimer::singleShot(0, this, [this] { RunHandler([this] { ReportUnattendedPasses(); }); });
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (scanning_ || disposing_) { // stop the work; its handler closes the window then
        closeRequested_ = true;
        StopAllWork();
        event->ignore();
        return;
    }
    RunHandler([this] { FormClose(); });
    event->accept();
}

void MainWindow::SetStatusText(int panel, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (statusPanels_[panel]->text() == shown)
        return;
    statusPanels_[panel]->setText(shown);
    AnnounceTextChange(statusPanels_[panel]);
}

std::string MainWindow::StatusText(int panel) const {
    return statusPanels_[panel]->text().toStdString();
}

void MainWindow::FormCreate() {
    const IniFile ini(ConfigIniPath());
    const int left = ini.ReadInteger(keys::WPosX);
    const int top = ini.ReadInteger(keys::WPosY);
    const int height = ini.ReadInteger(keys::WPosH);
    const int width = ini.ReadInteger(keys::WPosW);
    const int split = ini.ReadInteger(keys::WPosSplit);
    // A stored geometry that no screen can show (huge, empty, or off every screen) would make
    // the program unusable; values that fit are used as stored.
    QList<QRect> screens;
    int primary = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen())
            primary = static_cast<int>(screens.size());
        screens.append(screen->availableGeometry());
    }
    const QRect placed =
        FitWindowOnScreens(QRect(left, top, width, height), screens, primary, MainWindowMinimum);
    move(placed.topLeft());
    resize(placed.size());
    ui_->ListSplitter->SetUpperHeight(std::clamp(split, 0, MaxUpperHeight(placed.height())));
    for (int i = 0; i < ResultColumnCount; ++i)
        userColumnWidths_[i] = std::max(0, ini.ReadInteger(ResultColumnSpecs[i].widthKey));
}

QRect FitWindowOnScreens(const QRect& wanted, const QList<QRect>& available, int primary,
                         const QSize& minimum) {
    if (available.isEmpty())
        return QRect(wanted.topLeft(), wanted.size().expandedTo(minimum));
    int best = -1;
    long long bestArea = 0;
    const QRect reach(wanted.topLeft(), wanted.size().expandedTo(QSize(1, 1)));
    for (int i = 0; i < available.size(); ++i) {
        const QRect common = available[i].intersected(reach);
        const long long area = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    const QRect screen =
        available[best >= 0 ? best : std::clamp(primary, 0, int(available.size()) - 1)];
    const QSize size(std::clamp(wanted.width(), std::min(minimum.width(), screen.width()),
                                std::max(screen.width(), 1)),
                     std::clamp(wanted.height(), std::min(minimum.height(), screen.height()),
                                std::max(screen.height(), 1)));
    const QPoint at = best >= 0 ? wanted.topLeft() : screen.topLeft();
    return QRect(at, size);
}

int MaxUpperHeight(int windowHeight) {
    // Title toolbar band, lower toolbar, status bar and a few result rows below the splitter.
    return std::max(0, windowHeight - 170);
}

void MainWindow::DiskPageShow() {
    SetStatusText(0, SelectDriveText());
    settingColumns_ = true;
    SetupResultColumns(ui_->ResultList);
    settingColumns_ = false;
    ApplyUserColumnWidths();
}

void MainWindow::ApplyUserColumnWidths() {
    settingColumns_ = true;
    for (int i = 0; i < ResultColumnCount; ++i)
        if (userColumnWidths_[i] > 0 && i < ui_->ResultList->header()->count())
            ui_->ResultList->header()->resizeSection(i, userColumnWidths_[i]);
    settingColumns_ = false;
}

void MainWindow::ResultColumnResized(int column, int, int newWidth) {
    if (!settingColumns_ && column >= 0 && column < ResultColumnCount && newWidth > 0)
        userColumnWidths_[column] = newWidth;
}

void MainWindow::FitResultColumns() {
    QTreeView* list = ui_->ResultList;
    QHeaderView* header = list->header();
    if (header->count() < ResultColumnCount || Results->rowCount() == 0)
        return;
    // File and Path share what the other columns leave of the view: File up to a half.
    int others = 0;
    for (int i = 2; i < ResultColumnCount; ++i)
        others += header->sectionSize(i);
    const int room = std::max(0, list->viewport()->width() - others);
    const int least = header->minimumSectionSize();
    settingColumns_ = true;
    // As resizeColumnToContents, but only the rows with the longest texts are measured: asking
    // the delegate for a thousand rows' sizes took longer than a whole scan's message passes.
    const auto fit = [&](int column, int most) {
        int width = header->isHidden() ? 0 : header->sectionSizeHint(column);
        for (const int row : Results->LongestTexts(column, FitMeasuredRows))
            width = std::max(width, list->sizeHintForIndex(Results->index(row, column)).width());
        header->resizeSection(column, std::clamp(width, least, std::max(least, most)));
    };
    if (userColumnWidths_[0] == 0)
        fit(0, room / 2);
    if (userColumnWidths_[1] == 0)
        fit(1, room - header->sectionSize(0));
    settingColumns_ = false;
}

void MainWindow::FormShow() {
    FillDriveList(ui_->TargetList);
    LoadScanSettings();
    RestoreScanTargets();
}

void MainWindow::FormClose() {
    ExitClick();
}

void MainWindow::StopAllWork() {
    if (disposing_)
        disposalStop_ = true;
    if (scanning_)
        Results->SetStopRequested(true);
}

void MainWindow::ExitClick() {
    StopAllWork(); // the run loop ends once the scan or Delete under way has stopped
    // Queued, so that the run loop ends once the messages already waiting are handled.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

void MainWindow::FormDestroy() {
    {
        IniFile ini(ConfigIniPath());
        ini.WriteInteger(keys::WPosX, x());
        ini.WriteInteger(keys::WPosY, y());
        ini.WriteInteger(keys::WPosH, height());
        ini.WriteInteger(keys::WPosW, width());
        ini.WriteInteger(keys::WPosSplit, ui_->ListSplitter->UpperHeight());
        for (int i = 0; i < ResultColumnCount; ++i) // only the widths the user has set
            if (userColumnWidths_[i] > 0)
                ini.WriteInteger(ResultColumnSpecs[i].widthKey, userColumnWidths_[i]);
    } // closed and flushed here, before the targets are saved
    SaveScanTargets();
}

void MainWindow::SettingsClick() {
    if (SettingsForm)
        SettingsForm->ShowOver(this);
}

void MainWindow::AboutClick() {
    if (AboutForm)
        AboutForm->ShowOver(this);
}

void MainWindow::HelpClick() {
    ShowHelp(this);
}

void SetupResultColumns(QTreeView* list) {
    auto* model = qobject_cast<ResultModel*>(list->model());
    QStringList captions;
    for (int i = 0; i < ResultFieldCount; ++i)
        captions << QString::fromStdString(ResultColumnCaption(i));
    model->SetColumns(captions);
    for (int i = 0; i < captions.size(); ++i)
        list->header()->resizeSection(i, ResultColumnSpecs[i].width);
}

} // namespace sweepora
