/*
 * Runs the settings dialog: builds its controls, fills the tree with the available categories and
 * shows the page of the chosen one. MakeIlCats rebuilds the tree and selects a node; the tree's
 * signal then runs tvCategoryChange, and AttachPage makes the page once and keeps it in CfgPages.
 * Tree positions and page indexes are different numbers, and MasIndCat maps the first to the
 * second. Edits stay in the pages until ApplyPageChanges stores them, so it has to run before
 * anything that makes pages reread the preferences. Two 100 ms timers follow CfgPageIndex for the
 * hot keys and the stacking.
 */
#include "settings/Config.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/CoreHost.h"
#include "core/StatusText.h"
#include "foundation/KeptFiles.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "settings/CodecsIni.h"
#include "settings/NastrFile.h"

namespace qv {

TfrConfig* frConfig = nullptr;

namespace {

constexpr int kClientWidth = 754;
constexpr int kClientHeight = 547;
constexpr int kTreeWidth = 201;

}  // namespace

// The right and bottom checks come last, so they win when the dialog is larger than the work area.
// QRect's bottom is top + height - 1: a dialog 547 high at top 700 ends at 1246, and in a work
// area ending at 1039 it moves up to top 493.
QRect PlaceInWorkArea(const QRect& dialog, const QRect& workArea, const QRect& screen) {
    QRect r = dialog;
    if (r.top() < workArea.top())
        r.moveTop(workArea.top());
    if (r.left() < workArea.left())
        r.moveLeft(workArea.left());
    if (r.right() > workArea.right())
        r.moveRight(workArea.right());
    if (r.bottom() > workArea.bottom())
        r.moveBottom(workArea.bottom());
    // This has to follow the clamping, which can push the title bar off the screen: a frame 580
    // high in a work area ending at 559 gets top -20, and here it returns to 0.
    if (screen.topLeft() == QPoint(0, 0) && screen.height() == 600)
        r.moveTop(0);
    return r;
}

TfrConfig::TfrConfig(TConfigHost& host, const TConfigPageFactories& factories, QWidget* parent)
    : QDialog(parent), FHost(host), FFactories(factories) {
    Log("+TfrConfig.FormCreate");
    frConfig = this;
    setObjectName("frConfig");
    FState.ApplyPageChanges = [this] { ApplyPageChanges(); };
    FState.CloseDialog = [this] { reject(); };
    FState.ShowImport = FHost.Prefs().ReadBool("Nastr.ShowExpertMode");
    ExMd = FHost.Prefs().ReadBool("FrontEnd.Expert");
    BuildForm();
    btnProMode->hide();
    const int active = FHost.Prefs().ReadInteger("Config.ActivePage");
    // A stored position outside 0 to 13 becomes 0. It must be set before MakeIlCats, which falls
    // back on it while the tree has no current node and then clamps it to the real number of
    // nodes.
    FState.SelectedPosition = active >= 0 && active < kCategoryCount ? active : 0;
    MakeIlCats();
    FState.StayOnTopTimer = FHost.MainWindowOnTop();
    if (FState.StayOnTopTimer)
        ConfigPageAlwayOnTop->start();
    btCancel->setFocus();
    Log("-TfrConfig.FormCreate");
}

// The pages are deleted here because QWidget's own destructor would delete them only after FState,
// which they were built with, is gone. The flag is cleared by hand, as no later tick of
// GlobKeysOnTmr will do it.
TfrConfig::~TfrConfig() {
    Log("+TfrConfig.FormDestroy");
    ConfigPageAlwayOnTop->stop();
    tmrDisableGlobalKeys->stop();
    DisableGlobalKeys = false;
    DestroyPages();
    if (frConfig == this)
        frConfig = nullptr;
    Log("-TfrConfig.FormDestroy");
}

void TfrConfig::BuildForm() {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The layout's size at a text line of 12 pixels, grown with the desktop's font.
    const double scale = std::max(1.0, fontMetrics().height() / 12.0);
    // A text line of 18 pixels gives a scale of 1.5 and a dialog of 1131 by 820; fonts below 12
    // pixels keep 754 by 547. The tree's width is not scaled, so the page area gets the extra
    // width.
    setFixedSize(int(kClientWidth * scale), int(kClientHeight * scale));

    tvCategory = new QTreeWidget;
    tvCategory->setObjectName("tvCategory");
    tvCategory->setFixedWidth(kTreeWidth);
    tvCategory->setHeaderHidden(true);
    tvCategory->setRootIsDecorated(false);
    tvCategory->setIndentation(0);
    tvCategory->setIconSize(QSize(32, 32));
    tvCategory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tvCategory->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tvCategory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvCategory->setMouseTracking(true);
    // Mouse events of an item view arrive at its viewport, so a filter on the tree itself would
    // miss the clicks that eventFilter looks for.
    tvCategory->viewport()->installEventFilter(this);
    connect(tvCategory, &QTreeWidget::currentItemChanged, this, [this] { tvCategoryChange(); });

    Panel1 = new QWidget;
    Panel1->setObjectName("Panel1");
    Panel1->setAutoFillBackground(true);
    QPalette header = Panel1->palette();
    header.setColor(QPalette::Window, header.color(QPalette::Base));
    Panel1->setPalette(header);
    imPage = new QLabel;
    imPage->setFixedSize(32, 32);
    lbPage = new QLabel;
    QFont bold = lbPage->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    lbPage->setFont(bold);
    auto* headerRow = new QHBoxLayout(Panel1);
    headerRow->setContentsMargins(8, 4, 8, 4);
    headerRow->addWidget(imPage);
    headerRow->addWidget(lbPage, 1);

    pnModuleForm = new QWidget;
    pnModuleForm->setObjectName("pnModuleForm");
    FStack = new QStackedLayout(pnModuleForm);
    FStack->setContentsMargins(0, 0, 0, 0);
    auto* wait = new QLabel(tr("Please wait..."));
    wait->setAlignment(Qt::AlignCenter);
    // The wait label must stay the first widget of the stack: DetachPage shows it by index 0, and
    // AttachPage adds the pages behind it.
    FStack->addWidget(wait);

    btOK = new QPushButton("OK");
    btCancel = new QPushButton;
    btnDefaults = new QPushButton;
    btnProMode = new QPushButton;
    // An auto-default button takes Enter while it has the focus. The constructor gives the focus
    // to Cancel, so without this Enter would cancel the dialog.
    for (QPushButton* b : {btOK, btCancel, btnDefaults, btnProMode})
        b->setAutoDefault(false);
    // Enter presses OK wherever the focus is, unless the focused control takes Enter itself.
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &TfrConfig::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &TfrConfig::btCancelClick);
    connect(btnDefaults, &QPushButton::clicked, this, &TfrConfig::btnDefaultsClick);
    connect(btnProMode, &QPushButton::clicked, this, &TfrConfig::btnProMode_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnProMode);
    buttons->addStretch(1);
    buttons->addWidget(btnDefaults);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);

    auto* right = new QVBoxLayout;
    right->addWidget(Panel1);
    right->addWidget(pnModuleForm, 1);
    right->addLayout(buttons);
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->addWidget(tvCategory);
    main->addLayout(right, 1);

    ConfigPageAlwayOnTop = new QTimer(this);
    ConfigPageAlwayOnTop->setInterval(100);
    connect(ConfigPageAlwayOnTop, &QTimer::timeout, this, &TfrConfig::OnTopTimer);
    tmrDisableGlobalKeys = new QTimer(this);
    tmrDisableGlobalKeys->setInterval(100);
    connect(tmrDisableGlobalKeys, &QTimer::timeout, this, &TfrConfig::GlobKeysOnTmr);
    // This timer runs for the dialog's whole life, while the constructor starts the stacking timer
    // only if the main window stays on top.
    tmrDisableGlobalKeys->start();
}

// ---- The tree ----

QString TfrConfig::NodeText(int pageIndex) const {
    return FHost.Text("Config." + QString::number(pageIndex));
}

int TfrConfig::SelectedPosition() const {
    QTreeWidgetItem* item = tvCategory->currentItem();
    return item ? tvCategory->indexOfTopLevelItem(item) : -1;
}

// A position without a node is ignored. Otherwise the change of the current node emits the signal
// that runs tvCategoryChange, so selecting from code shows the page just as a click does.
void TfrConfig::SelectPosition(int position) {
    if (QTreeWidgetItem* item = tvCategory->topLevelItem(position))
        tvCategory->setCurrentItem(item);
}

void TfrConfig::MakeIlCats() {
    // While this is set, tvCategoryChange ignores the signals that clearing and filling the tree
    // may send; otherwise it would store a passing position as the active page.
    FBuilding = true;
    Panel1->hide();
    pnModuleForm->hide();
    const int selected = SelectedPosition();
    // The position is kept, not the category. Going from 14 nodes to 12, position 12 ends as 11,
    // and under a user mask the same position can stand for another page.
    const int remembered = selected >= 0 ? selected : FState.SelectedPosition;
    tvCategory->clear();
    ExMd = FHost.Prefs().ReadBool("FrontEnd.Expert");
    MasIndCat = CategoryPages(ExMd, FHost.Prefs().ReadBool("Config.UserCategory"),
                              FHost.Prefs().ReadString("Config.UserString"),
                              [this](int index) { return bool(FFactories[index]); });
    for (int index : MasIndCat) {
        auto* item = new QTreeWidgetItem(tvCategory, {QString::fromLatin1(MasNameCat[index])});
        item->setIcon(0, CategoryIcon(index));
        item->setSizeHint(0, QSize(kTreeWidth - 4, 38));
    }
    TuneLang();
    Panel1->show();
    pnModuleForm->show();
    FirstLoad = false;
    FBuilding = false;
    // With no current node, the selection below is sure to count as a change and to emit the
    // signal. FBuilding must be false by now, or the page would not be attached; the signal of
    // this line itself ends in tvCategoryChange at position -1.
    tvCategory->setCurrentItem(nullptr);
    SelectPosition(ClampTreePosition(remembered, MasIndCat.size()));
}

// A position outside the tree leaves the header as it is, which happens when TuneLang runs from
// MakeIlCats before a node is selected.
void TfrConfig::SetHeader(int position) {
    if (position < 0 || position >= MasIndCat.size())
        return;
    const int index = MasIndCat[position];
    imPage->setPixmap(CategoryIcon(index).pixmap(32, 32));
    lbPage->setText(index == cpOSD ? FHost.Text("Config.OSD_AnotherTitle") : NodeText(index));
}

void TfrConfig::tvCategoryChange() {
    if (FirstLoad || FBuilding)
        return;
    const int position = SelectedPosition();
    if (position < 0 || position >= MasIndCat.size())
        return;
    DetachPage();
    // Stored on selection, not on OK, and btCancelClick does not take it back.
    FHost.Prefs().WriteInteger("Config.ActivePage", position);
    FState.SelectedPosition = position;
    SetHeader(position);
    AttachPage(MasIndCat[position]);
    btnProMode->show();
    // The page's stacking at once: the timer's next tick may come late on a busy machine.
    if (FState.StayOnTopTimer)
        OnTopTimer();
}

// ---- Pages ----

TConfigPageForm* TfrConfig::Page(int index) const {
    return index >= 0 && index < kCategoryCount ? CfgPages[index] : nullptr;
}

void TfrConfig::AttachPage(int index) {
    if (index < 0 || index >= kCategoryCount)
        return;
    if (!CfgPages[index]) {
        if (!FFactories[index])
            return;
        Log("TfrConfig.AttachPage: " + QString::number(index));
        std::unique_ptr<TConfigPageForm> page = FFactories[index](FHost, FState);
        // Create runs before the page is put into CfgPages, so ApplyPageChanges and TuneLang never
        // meet a page that has not loaded its values.
        page->Create();
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // CfgPages holds a plain pointer, since the scroll area takes over ownership of the page
        // in the next line and the stack's widget that of the scroll area.
        CfgPages[index] = page.get();
        scroll->setWidget(page.release());
        FStack->addWidget(scroll);
    }
    TConfigPageForm* page = CfgPages[index];
    LeaveEnterToOk(*page);
    // The stack holds the scroll area, not the page: the page's parent is the viewport, and the
    // viewport's parent is the scroll area.
    FStack->setCurrentWidget(page->parentWidget()->parentWidget());
    page->show();
    CfgPageIndex = index;
}

// A push button in a dialog presses itself on Enter while it has the focus, and the first one becomes
// the dialog's default button when none is set: a page's button ("Clear" with its menu, a reset) would
// take the Enter meant for OK. Space still presses the focused button.
void TfrConfig::LeaveEnterToOk(QWidget& page) {
    for (QPushButton* button : page.findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

// CfgPageIndex still names the page being left until AttachPage sets it at its end.
void TfrConfig::DetachPage() {
    Log("TfrConfig.DetachPage: " + QString::number(CfgPageIndex));
    FStack->setCurrentIndex(0);
}

void TfrConfig::DestroyPages() {
    Log("TfrConfig.DestroyPages");
    for (TConfigPageForm*& page : CfgPages) {
        // The entry is cleared before the deletion, so code reached from the page's destructor
        // finds null in CfgPages and not a half-destroyed page. Deleting the page also takes it
        // out of its scroll area, so it is not deleted twice.
        TConfigPageForm* doomed = page;
        page = nullptr;
        delete doomed;
    }
}

void TfrConfig::TuneLang() {
    Log("+TfrConfig.TuneLang");
    setWindowTitle(FHost.Text("Config"));
    // This goes through the tree, not CfgPages: a page whose node is gone after leaving expert
    // mode is skipped, and refreshed when MakeIlCats brings the node back. ReadPrefs replaces what
    // the controls show with the stored values, so edits must be applied before.
    for (int position = 0; position < MasIndCat.size(); ++position) {
        const int index = MasIndCat[position];
        QTreeWidgetItem* item = tvCategory->topLevelItem(position);
        if (item)
            item->setText(0, NodeText(index));
        if (TConfigPageForm* page = CfgPages[index]) {
            Log("Tuning for: " + NodeText(index));
            page->RefreshPageOptions();
            page->UpdateLang();
            page->ReadPrefs();
        }
    }
    btCancel->setText(FHost.Text("Config.Cancel"));
    btnDefaults->setText(FHost.Text("btnDefaults"));
    ExMd = FHost.Prefs().ReadBool("FrontEnd.Expert");
    btnProMode->setText(FHost.Text(ExMd ? "Config.ProMode2" : "Config.ProMode"));
    SetHeader(SelectedPosition());
    Log("-TfrConfig.TuneLang");
}

// ---- Apply, OK, Cancel ----

void TfrConfig::ApplyPageChanges() {
    Log("+TfrConfig.ApplyPageChanges");
    // The flags start anew so that they tell of this apply alone; the loop then ORs in what each
    // page asks for.
    NeedMediaReload = false;
    NeedAppReload = false;
    RegAvaCached = false;
    UseIniCached = false;
    for (TConfigPageForm* page : CfgPages) {
        // A category not opened in this dialog has no page and so no edits to store.
        if (!page)
            continue;
        page->ApplyChanges();
        NeedMediaReload = NeedMediaReload || page->NeedReloadMedia;
        NeedAppReload = NeedAppReload || page->NeedReloadApp;
    }
    // This follows the loop so that it overrides a value a page has just stored.
    if (FHost.Prefs().ReadBool("FrontEnd.MultiInstance"))
        FHost.Prefs().WriteBool("Nastr.Skin.MinAudioList", false);
    // The language is reloaded after the loop because TuneLang rereads the preferences into the
    // pages and would drop edits not yet applied. ReloadLang goes first, so that the texts fetched
    // by TuneLang are the new ones.
    if (FState.FlagChangeLan == 1) {
        Log("TfrConfig.ApplyPageChanges: ReloadLang");
        FState.FlagChangeLan = 0;
        FHost.ReloadLang();
        TuneLang();
    }
    Log(" SetCaption, UpdateThumbButtons");
    FHost.RefreshCaption();
    if (FState.DecoderStatusOut != FState.DecoderStatusIn)
        NeedMediaReload = true;
    // What the user confirmed is on disk at once, not only at exit: a crash later does not take it.
    if (!FHost.SavePrefs())
        Log("TfrConfig.ApplyPageChanges: the confirmed settings could not be saved");
    Log("-TfrConfig.ApplyPageChanges");
}

void TfrConfig::btOkClick() {
    ApplyPageChanges();
    FHost.UpdateSettings();
    accept();
}

// Nothing is applied, so edits still in the controls are dropped. What was written earlier stays
// in the preferences, such as the active page or the changes btnProMode_Click applied.
void TfrConfig::btCancelClick() {
    reject();
}

void TfrConfig::btnDefaultsClick() {
    // The preference file in use goes aside, kept for the user; the next start finds none and makes the
    // built-in defaults. When it cannot go, nothing is reset and the dialog stays.
    if (!FHost.ResetPrefs()) {
        FHost.Message(this, FillPlaceholder(FHost.Text("Config.DefaultsFailed"), FHost.PrefsFile()));
        return;
    }
    hide();
    // Logging has to end before the file is removed: Windows may refuse to delete an open file,
    // and the destructor still logs.
    FHost.StopLogging();
    QFile::remove(FHost.PrefsFolder() + "QV.log");
    // The decoders' own settings beside the preferences go back to theirs too.
    MoveToBackup(FHost.PrefsFolder() + kCodecsIniName);
    NeedAppReload = true;
    // Closing by reject skips ApplyPageChanges, which would write the old values from the controls
    // back into the preferences.
    reject();
}

void TfrConfig::btnProMode_Click() {
    // Applying comes first because MakeIlCats runs TuneLang, which makes the pages reread their
    // values. The new mode must also be stored before that call, since MakeIlCats takes it from
    // the preferences and not from ExMd.
    ApplyPageChanges();
    FHost.Prefs().WriteBool("FrontEnd.Expert", !ExMd);
    ExMd = FHost.Prefs().ReadBool("FrontEnd.Expert");
    btnProMode->setText(FHost.Text(ExMd ? "Config.ProMode2" : "Config.ProMode"));
    MakeIlCats();
}

// Without the file nothing happens and the dialog stays open. Otherwise it closes without applying
// the pages, so old values in the controls do not overwrite the imported ones; a restart is asked
// for even when the count written is 0.
void TfrConfig::ImportNastr() {
    const QString file = FHost.ProgramFolder() + "Nastr.txt";
    if (!QFileInfo(file).isFile())
        return;
    const int written = ApplyNastrFile(file, FHost.Prefs());
    Log("TfrConfig.ImportNastr: " + QString::number(written));
    NeedAppReload = true;
    reject();
}

void TfrConfig::ToggleShowImport() {
    FState.ShowImport = !FState.ShowImport;
    FHost.Prefs().WriteBool("Nastr.ShowExpertMode", FState.ShowImport);
    if (TConfigPageForm* page = CfgPages[cpInterface])
        page->UpdateHiddden();
}

// ---- Keys, timers, placement ----

bool TfrConfig::OnAppCommand(int command) {
    // Other pages swallow the command by answering true. The global-keys page answers false when
    // its media-key option is off, leaving the command to the caller.
    if (CfgPageIndex != cpGlobalKeys)
        return true;
    if (!FHost.Prefs().ReadBool("Modules.GlobalKeys.MMKeys"))
        return false;
    if (TConfigPageForm* page = CfgPages[cpGlobalKeys])
        page->WriteKeyData(command & 0x0FFF, Qt::NoModifier, GKD_Keyboard);
    return true;
}

// The flag is worked out afresh on each tick, so hot keys come back within about 100 ms of leaving
// the page.
void TfrConfig::GlobKeysOnTmr() {
    DisableGlobalKeys = CfgPageIndex == cpGlobalKeys;
}

void TfrConfig::OnTopTimer() {
    if (DisableConfigPageTimer)
        return;
    const bool top = CfgPageIndex == cpSystem || CfgPageIndex == cpFileTypes || CfgPageIndex == cpDirectShow;
    TopPosition(this, top);
}

// The flag is set first so that a tick cannot lift the dialog above the child again. A call with
// no window and false ends the hold, and the next tick of a running timer restores the page's
// stacking.
void TfrConfig::SwitchCfgTopPos(QWidget* activeWnd, bool disableTimer) {
    DisableConfigPageTimer = disableTimer;
    TopPosition(this, false);
    if (activeWnd)
        TopPosition(activeWnd, true);
}

void TfrConfig::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // The keyboard page's command grid takes Esc for itself.
        TConfigPageForm* keyboard = CfgPages[cpKeyboard];
        QWidget* focus = QApplication::focusWidget();
        const bool gridHasIt = CfgPageIndex == cpKeyboard && keyboard && focus &&
                               keyboard->isAncestorOf(focus) && qobject_cast<QAbstractItemView*>(focus);
        if (!gridHasIt) {
            btCancelClick();
            e->accept();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void TfrConfig::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F9 && CfgPageIndex == cpInterface) {
        ToggleShowImport();
        e->accept();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

// Releasing the middle button on the tree acts as OK and the right button starts the import; true
// keeps the tree from handling that release as well. Left clicks pass through and select nodes as
// usual.
bool TfrConfig::eventFilter(QObject* watched, QEvent* e) {
    if (watched == tvCategory->viewport() && e->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() == Qt::MiddleButton) {
            btOkClick();
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            ImportNastr();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TfrConfig::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window shown while the main window stays on top was just lifted above it: the page decides.
    if (FState.StayOnTopTimer)
        OnTopTimer();
    const QRect main = FHost.MainWindowGeometry();
    // The frame's size is used, title bar included, because move() at the end places the frame's
    // corner too. Without a valid main window the rectangle stays at 0,0 and the primary screen is
    // used.
    QRect r(QPoint(0, 0), frameGeometry().size());
    if (main.isValid())
        r.moveCenter(main.center());
    QScreen* screen = main.isValid() ? QGuiApplication::screenAt(main.center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        r = PlaceInWorkArea(r, screen->availableGeometry(), screen->geometry());
    move(r.topLeft());
}

}  // namespace qv
