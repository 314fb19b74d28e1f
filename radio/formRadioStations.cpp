/*
 * Runs the window of the radio browser: a table over one of two station lists, the user's own list
 * kept in a file or a directory that is read from a cache or downloaded. Whatever changes a list,
 * the mode or the filter ends in btnDoSearch_Click, which builds new rows from Lists.Current() and
 * hands them to FModel. The rows are copies, and each carries in st.ind its station's place in the
 * list, so that edits reach the list and results written to a row often have to be written to the
 * list too. Methods of the window count rows from 1, with 0 for none, while the model counts from
 * 0. Playing, downloading and probing answer later, and their handlers find the station again by
 * its URL instead of trusting an old row number.
 */
#include "radio/formRadioStations.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/CmdCodes.h"
#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVSysFileUtils.h"
#include "foundation/SysHlp.h"
#include "playlist/PlayListText.h"
#include "radio/DownloadProgress.h"
#include "radio/RadioBrowserInput.h"
#include "radio/RadioFilterDialog.h"
#include "radio/RadioSettingsDialog.h"
#include "radio/StationDialog.h"
#include "skin/SkinHost.h"

namespace qv {

namespace {

constexpr int kWindowMinWidth = 700;
constexpr int kWindowMinHeight = 400;
// Colour numbers here hold red in the lowest byte and blue in the highest, so 0xFFFAF0 is red F0,
// green FA, blue FF.
constexpr quint32 kGridColor = 0xFFFAF0;
constexpr quint32 kSearchActiveColor = 0x80FFFF;
// Handed to the download as its byte limit: 64 * 1024 * 1024 = 67108864. The ll suffix makes the
// product 64 bits wide, like the field that takes it.
constexpr qint64 kDirectoryCap = 64ll * 1024 * 1024;
constexpr int kTickMs = 200;
constexpr int kTitleTicks = 11;

// Width keys of the columns, in column order; column 7 (the record index) has none and stays hidden.
const char* const kWidthKeys[kStationColumns] = {"ColN",  "ColName", "ColCt",  "ColGenre",  "ColBr",
                                                 "ColMt", "ColID",   nullptr,  "ColStatus", "ColRazdel",
                                                 "ColCo", "ColLang", "ColNote"};
// The widths the settings dialog's Defaults gives (column 12 keeps its width).
const int kDefaultWidths[kStationColumns - 1] = {20, 250, 260, 120, 50, 50, 150, -1, -1, 100, 100, 100};

// The sections shown, kept for the next opening.
void StoreFlagRazdel(TRadioHost& host, const TRadioSettings& settings) {
    StoreSetting(host.Prefs(), "RadioStations.FlagRazdel", host.Snapshot().stRadioFlagRazdel,
                 settings.FlagRazdel());
}

// The hourglass while a list is read or written.
class TBusyCursor {
public:
    // Qt keeps override cursors on a stack, so these objects may nest: CustomRemove holds one
    // while the search it ends in pushes and pops a second. Each push needs exactly one pop, which
    // the destructor gives on every return path.
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would pop a cursor it never pushed, so copying is ruled out.
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// SP_CustomBase stands for no icon and leaves the button bare. The parent owns the button, and the
// name is what findChild looks for.
QToolButton* ToolButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    if (icon != QStyle::SP_CustomBase)
        button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

// Turns a colour number with red in the low byte into the #rrggbb of a style sheet: 0x80FFFF gives
// ff, ff, 80 and so #ffff80. The padding to two digits matters, since a part such as 5 must come
// out as 05 to keep six digits.
QString ColorSheet(quint32 colorRef) {
    return QString("QLineEdit { background: #%1%2%3 }")
        .arg(colorRef & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((colorRef >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((colorRef >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

}  // namespace

// Keeps a reference to the host, which must outlive the window. The order of the steps counts:
// settings first, then the widgets and menus, then the texts, look and font that are written into
// them, and last the switch to the custom list, which fills the table.
TfrmAddRadio::TfrmAddRadio(TRadioHost& host, QWidget* parent)
    : QDialog(parent), Host(host), Lists(host.PrefsDir()), FModel(this), FDownload(this), FPlay(host, this) {
    setObjectName("frmAddRadio");
    setMinimumSize(kWindowMinWidth, kWindowMinHeight);
    setSizeGripEnabled(true);
    // Loaded before the menus get their texts, because UpdateLang takes the section names from
    // here.
    FSettings = TRadioSettings::Load(Host.Snapshot(), MS("Forms.AddRadio.pmSearch.Other"));
    BuildLayout();
    BuildMenus();
    FInput = std::make_unique<TRadioBrowserInput>(*this);
    FProgress = new TfrmDownloadProgress(this, [this](const QString& key) { return MS(key); });
    FProgress->SetCancelAction([this] { FDownload.Cancel(); });
    connect(&FDownload, &TDirectoryDownload::Progress, this, &TfrmAddRadio::OnDirectoryProgress);
    connect(&FDownload, &TDirectoryDownload::Parsing, FProgress, &TfrmDownloadProgress::SetProcessing);
    connect(&FDownload, &TDirectoryDownload::Finished, this, &TfrmAddRadio::OnDirectoryFinished);
    connect(&FPlay, &TRadioPlay::Broken, this, &TfrmAddRadio::OnPlayBroken);
    connect(&FPlay, &TRadioPlay::InfoArrived, this, &TfrmAddRadio::OnPlayInfo);
    connect(&FPlay, &TRadioPlay::Worked, this, &TfrmAddRadio::OnPlayWorked);
    // Once a start attempt is over, the row counter and the recording mark are set again, and the
    // table is repainted.
    connect(&FPlay, &TRadioPlay::Finished, this, [this] {
        CaptionInfo(CurrentRow(), RowCount());
        CaptionRec(Host.RecordingRadio());
        sgResults->viewport()->update();
    });

    FTick.setInterval(kTickMs);
    connect(&FTick, &QTimer::timeout, this, &TfrmAddRadio::Tick);
    // The saved text is put back before the first search at the end of the constructor, so the
    // list already opens filtered by it.
    if (FSettings.saveFilter)
        SetSearchText(FSettings.searchTxt);
    UpdateLang();
    LoadLook();
    ApplyColumnWidths();
    ApplyFont();
    Lists.LoadBlackLists();
    Lists.IceCast = true;  // so that the switch below runs in full
    btnShoutCast_Click();
}

// SaveOnClose makes the same two calls. They are repeated here for a window destroyed without
// being closed through done(), so after a normal close both run a second time.
TfrmAddRadio::~TfrmAddRadio() {
    FDownload.Cancel();
    FPlay.Release();
}

// ---- layout ------------------------------------------------------------------------------------------

void TfrmAddRadio::BuildLayout() {
    btnCustom = new QPushButton(this);
    btnCustom->setObjectName("btnCustom");
    btnCustom->setCheckable(true);
    btnIceCast = new QPushButton("IceCast", this);
    btnIceCast->setObjectName("btnIceCast");
    btnIceCast->setCheckable(true);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // a mode button and switch the list.
    for (QPushButton* b : {btnCustom, btnIceCast})
        b->setAutoDefault(false);
    connect(btnCustom, &QPushButton::clicked, this, &TfrmAddRadio::btnShoutCast_Click);
    connect(btnIceCast, &QPushButton::clicked, this, &TfrmAddRadio::btnIceCast_Click);
    auto* modes = new QHBoxLayout;
    modes->addWidget(btnCustom);
    modes->addWidget(btnIceCast);

    btnPrev = ToolButton(this, QStyle::SP_MediaSkipBackward, "btnPrev");
    btnStop = ToolButton(this, QStyle::SP_MediaStop, "btnStop");
    btnPlaySel = ToolButton(this, QStyle::SP_MediaPlay, "btnPlaySel");
    btnPlaySel->setCheckable(true);
    btnPause = ToolButton(this, QStyle::SP_MediaPause, "btnPause");
    btnPause->setCheckable(true);
    btnNext = ToolButton(this, QStyle::SP_MediaSkipForward, "btnNext");
    btnMute = ToolButton(this, QStyle::SP_MediaVolume, "btnMute");
    btnMute->setCheckable(true);
    tbVol = new QSlider(Qt::Horizontal, this);
    tbVol->setObjectName("tbVol");
    tbVol->setSingleStep(5);
    tbVol->setPageStep(10);
    tbVol->setFixedWidth(110);
    btnAdd = ToolButton(this, QStyle::SP_FileDialogNewFolder, "btnAdd");
    btnDel = ToolButton(this, QStyle::SP_DialogDiscardButton, "btnDel");
    btnEdit = ToolButton(this, QStyle::SP_FileDialogDetailedView, "btnEdit");
    btnUpdate = ToolButton(this, QStyle::SP_BrowserReload, "btnUpdate");
    btnSettings = ToolButton(this, QStyle::SP_FileDialogListView, "btnSettings");
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName("edtSearch");
    edtSearch->setClearButtonEnabled(true);
    btnDoSearch = ToolButton(this, QStyle::SP_FileDialogContentsView, "btnDoSearch");
    // With this policy a right click on these buttons comes out as the customContextMenuRequested
    // signal.
    for (QToolButton* b : {btnAdd, btnDel, btnDoSearch, btnSettings})
        b->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(btnPrev, &QToolButton::clicked, this, &TfrmAddRadio::btnPrevClick);
    connect(btnStop, &QToolButton::clicked, this, &TfrmAddRadio::miStopClick);
    connect(btnPlaySel, &QToolButton::clicked, this, &TfrmAddRadio::btnPlaySel_Click);
    connect(btnPause, &QToolButton::clicked, this, &TfrmAddRadio::miPauseClick);
    connect(btnNext, &QToolButton::clicked, this, &TfrmAddRadio::btnNextClick);
    connect(btnMute, &QToolButton::clicked, this, &TfrmAddRadio::btnMuteClick);
    // valueChanged also fires when code moves the slider, so SetVolumeBar reaches the host through
    // this line as well. Activated blocks the signal for that reason.
    connect(tbVol, &QSlider::valueChanged, this, [this](int value) { Host.SetVolume(value); });
    connect(btnAdd, &QToolButton::clicked, this, &TfrmAddRadio::btnAdd_Click);
    connect(btnDel, &QToolButton::clicked, this, &TfrmAddRadio::CustomRemove);
    connect(btnEdit, &QToolButton::clicked, this, &TfrmAddRadio::btnEditClick);
    connect(btnUpdate, &QToolButton::clicked, this, &TfrmAddRadio::btnUpdate_Click);
    connect(btnSettings, &QToolButton::clicked, this, &TfrmAddRadio::miSettingsClick);
    connect(btnDoSearch, &QToolButton::clicked, this, &TfrmAddRadio::btnDoSearch_Click);

    auto* tools = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnPrev, btnStop, btnPlaySel, btnPause, btnNext, btnMute, tbVol})
        tools->addWidget(w);
    tools->addSpacing(12);
    for (QWidget* w : std::initializer_list<QWidget*>{btnAdd, btnDel, btnEdit, btnUpdate})
        tools->addWidget(w);
    tools->addSpacing(12);
    tools->addWidget(edtSearch, 1);
    tools->addWidget(btnDoSearch);
    tools->addWidget(btnSettings);

    sgResults = new QTableView(this);
    sgResults->setObjectName("sgResults");
    sgResults->setModel(&FModel);
    sgResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgResults->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sgResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgResults->setWordWrap(false);
    // The row numbers are drawn by the model's first column, so the view's own vertical header is
    // hidden; its section size still sets the row height in ApplyFont.
    sgResults->verticalHeader()->hide();
    sgResults->horizontalHeader()->setSectionsClickable(true);
    sgResults->horizontalHeader()->setHighlightSections(false);
    sgResults->horizontalHeader()->setDefaultSectionSize(115);
    sgResults->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette palette = sgResults->palette();
    palette.setColor(QPalette::Base, fromColorRef(kGridColor));
    palette.setColor(QPalette::Highlight, QColor(0xBF, 0xEC, 0xFF));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    sgResults->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(modes);
    layout->addLayout(tools);
    layout->addWidget(sgResults, 1);
}

// Makes the actions without text and gives them object names. UpdateLang finds most of them by
// those names, so a new action needs a name here and a line in the table there. What is enabled or
// visible is worked out each time a menu is about to open.
void TfrmAddRadio::BuildMenus() {
    pmAdd = new QMenu(this);
    pmAdd->setObjectName("pmAdd");
    miAddFromPL = pmAdd->addAction(QString(), this, &TfrmAddRadio::miAddFromPLClick);
    miAddFromPL->setObjectName("miAddFromPL");
    pmAdd->addAction(QString(), this, &TfrmAddRadio::miAddToPLClick)->setObjectName("miAddToPL");
    pmAdd->addSeparator();
    miSaveList = pmAdd->addAction(QString(), this, &TfrmAddRadio::miSaveListClick);
    miSaveList->setObjectName("miSaveList");
    // The flag tells whether the first chosen file replaces the list (true) or is added to it
    // (false, the entry below).
    pmAdd->addAction(QString(), this, [this] { miLoadListClick(true); })->setObjectName("miLoadList");
    miAddList = pmAdd->addAction(QString(), this, [this] { miLoadListClick(false); });
    miAddList->setObjectName("miAddList");
    pmAdd->addSeparator();
    pmAdd->addAction(QString(), this, &TfrmAddRadio::miCreateQVUClick)->setObjectName("miCreateQVU");
    connect(pmAdd, &QMenu::aboutToShow, this, [this] {
        const bool any = RowCount() > 0 && !Lists.CustomStations.isEmpty();
        miSaveList->setEnabled(any);
        miAddList->setEnabled(any);
        miDelAll->setEnabled(any);
        // Taking stations from the playlist writes to the custom list, so the entry is hidden in
        // directory mode and also while the playlist is empty.
        miAddFromPL->setVisible(!IceCast() && Host.PlCount() > 0);
    });

    pmDel = new QMenu(this);
    pmDel->setObjectName("pmDel");
    // FDelItems takes the actions in the order they are made, without the separators. The names
    // below are given by position, so a new entry must be put at the same place in both.
    FDelItems << pmDel->addAction(QString(), this, &TfrmAddRadio::miCheckClick);
    pmDel->addSeparator();
    // The first argument picks the address (true) or the name (false) for the black list; the
    // second also removes the stations from the custom list.
    FDelItems << pmDel->addAction(QString(), this, [this] { AddToBlackList(false, false); });
    FDelItems << pmDel->addAction(QString(), this, [this] { AddToBlackList(true, false); });
    pmDel->addSeparator();
    FDelItems << pmDel->addAction(QString(), this, [this] { AddToBlackList(false, true); });
    FDelItems << pmDel->addAction(QString(), this, [this] { AddToBlackList(true, true); });
    pmDel->addSeparator();
    FDelItems << pmDel->addAction(QString(), this, &TfrmAddRadio::miDelBLClick);
    const char* delNames[] = {"miCheck",        "miAddNameToBL", "miAddUrlToBL",
                              "miMoveNameToBL", "miMoveUrlToBL", "miDelBL"};
    for (int i = 0; i < FDelItems.size(); ++i)
        FDelItems[i]->setObjectName(delNames[i]);
    miDelAll = pmDel->addAction(QString(), this, &TfrmAddRadio::miDelAllClick);
    miDelAll->setObjectName("miDelAll");
    connect(pmDel, &QMenu::aboutToShow, this, [this] {
        const bool any = RowCount() > 0 && !Lists.Current().isEmpty();
        for (QAction* item : FDelItems)
            item->setEnabled(any);
        // Deleting everything applies to the custom list only, so the entry disappears in
        // directory mode instead of just turning grey.
        miDelAll->setVisible(!IceCast());
    });

    pmSgIceCast = new QMenu(this);
    pmSgIceCast->setObjectName("pmSgIceCast");
    FIceCastItems << pmSgIceCast->addAction(QString(), this, &TfrmAddRadio::miAddCustomClick);
    FIceCastItems << pmSgIceCast->addAction(QString(), this, &TfrmAddRadio::miAddAllCustomClick);
    pmSgIceCast->addSeparator();
    FIceCastItems << pmSgIceCast->addAction(QString(), this, &TfrmAddRadio::miAddToPLClick);
    FIceCastItems[0]->setObjectName("miAddCustom");
    FIceCastItems[1]->setObjectName("miAddAllCustom");
    // Has a name of its own although it does the same as miAddToPL; UpdateLang gives both the same
    // text.
    FIceCastItems[2]->setObjectName("miAddToPL2");
    connect(pmSgIceCast, &QMenu::aboutToShow, this, [this] {
        const bool any = RowCount() > 0 && !Lists.Stations.isEmpty();
        for (QAction* item : FIceCastItems)
            item->setEnabled(any);
    });

    pmSearch = new QMenu(this);
    pmSearch->setObjectName("pmSearch");
    QAction* title = pmSearch->addAction(QString());
    title->setObjectName("miShowRazdel");
    title->setEnabled(false);
    for (int n = 1; n <= kSectionCount; ++n) {
        const int k = n % kSectionCount;  // sections 1..7, then 0
        miFilter[k] = pmSearch->addAction(QString());
        miFilter[k]->setCheckable(true);
        // Uses triggered and not toggled: triggered comes only when the user picks the entry, so
        // setting the check marks when the menu opens does not store settings or start a search.
        connect(miFilter[k], &QAction::triggered, this, [this, k](bool on) { SetSectionShown(k, on); });
    }
    pmSearch->addSeparator();
    pmSearch->addAction(QString(), this, &TfrmAddRadio::ShowAllSections)->setObjectName("miShowAll");
    pmSearch->addSeparator();
    for (int n = 1; n <= kSectionCount; ++n) {
        const int k = n % kSectionCount;
        miMove[k] = pmSearch->addAction(QString(), this, [this, k] { MoveToSection(quint8(k)); });
    }
    // The marks are taken from the settings at each opening, because ShowAllSections and the
    // settings dialog can change the sections without touching these actions.
    connect(pmSearch, &QMenu::aboutToShow, this, [this] {
        for (int k = 0; k < kSectionCount; ++k)
            miFilter[k]->setChecked(FSettings.razdelChecked[k]);
    });

    pmFilter = new QMenu(this);
    pmFilter->setObjectName("pmFilter");
    pmFilter->addAction(QString(), this, &TfrmAddRadio::miFilterClick)->setObjectName("miFilter");
}

// Null while no station dialog is open; the finished handlers clear the pointer.
TfrmRS_NewItem* TfrmAddRadio::StationDialog() const {
    return FStationDialog;
}

// Null until the settings are first opened. The dialog is then kept and used again.
TfrmAddRadioSettings* TfrmAddRadio::SettingsDialog() const {
    return FSettingsDialog;
}

TfrmRadioFilter* TfrmAddRadio::FilterDialog() const {
    return FFilterDialog;
}

// Looks for the object name given in BuildMenus; an unknown name gives null.
QMenu* TfrmAddRadio::Menu(const QString& name) const {
    return findChild<QMenu*>(name);
}

// Pads the code to three digits with zeros, so code 7 asks for the text Command.007 and a code of
// four digits stays as it is.
QString TfrmAddRadio::CommandText(int code) const {
    return MS(QString("Command.%1").arg(code, 3, 10, QLatin1Char('0')));
}

// Runs in the constructor, at each mode switch and when the section names change. It sets the bare
// title without the row counter, so CaptionInfo has to follow for the numbers to come back.
void TfrmAddRadio::UpdateLang() {
    frmCaption = CommandText(QVC_FILE_OPEN_RADIOVIEWER);
    setWindowTitle(frmCaption);
    btnCustom->setText(MS("Forms.AddRadio.Custom"));
    btnIceCast->setToolTip(MS("Forms.AddRadio.IceCast.Hint"));
    btnPrev->setToolTip(MS("AdvPL.PB.Prev"));
    btnStop->setToolTip(CommandText(QVC_PLAYBACK_REAL_STOP));
    btnPlaySel->setToolTip(CommandText(QVC_PLAYLIST_PLAY));
    btnPause->setToolTip(CommandText(QVC_PLAYBACK_STOP_PLAY));
    btnNext->setToolTip(MS("AdvPL.PB.Next"));
    btnMute->setToolTip(CommandText(QVC_SOUND_MUTE));
    btnSettings->setToolTip(CommandText(QVC_APPLICATION_PREFERENCES));
    btnAdd->setToolTip(MS("Forms.AddRadio.Popup1.Add") + " (Ins)");
    btnDel->setToolTip(MS("Forms.AddRadio.Popup1.Del"));
    btnEdit->setToolTip(MS("Forms.AddRadio.btnEditSel") + " (F4)");
    btnUpdate->setToolTip(MS("Forms.AddRadio.btnUpdate"));
    btnDoSearch->setToolTip(MS("Forms.AddRadio.Search"));
    // The headers must stand in the order of TStationColumn, one for each of the 13 columns. The
    // empty one holds the place of the record index, and without it the titles after it would move
    // one column to the left.
    FModel.SetHeaders({"#", MS("Forms.AddRadio.sgResults.Name"), MS("Forms.AddRadio.sgResults.Playing"),
                       MS("Forms.AddRadio.sgResults.Genre"), MS("Forms.AddRadio.sgResults.Bitrate"),
                       MS("Forms.AddRadio.sgResults.Type"), "URL", QString(), "Status",
                       MS("History.ColRazdel"), MS("Forms.AddRadio.sgResults.co"),
                       MS("Forms.AddRadio.sgResults.Lang"), MS("Forms.AddRadio.sgResults.Note")});
    const std::pair<const char*, const char*> items[] = {
        {"miAddFromPL", "History.NInPL"},
        {"miAddToPL", "History.NToPL"},
        {"miAddToPL2", "History.NToPL"},
        {"miCheck", "Forms.AddRadio.Popup1.Check"},
        {"miAddNameToBL", "Forms.AddRadio.Popup1.AddNameToBL"},
        {"miAddUrlToBL", "Forms.AddRadio.Popup1.AddUrlToBL"},
        {"miMoveNameToBL", "Forms.AddRadio.Popup1.MoveNameToBL"},
        {"miMoveUrlToBL", "Forms.AddRadio.Popup1.MoveUrlToBL"},
        {"miDelBL", "Forms.AddRadio.Popup1.DelBL"},
        {"miDelAll", "History.NDeleteAll"},
        {"miSaveList", "Forms.AddRadio.Popup1.SaveList"},
        {"miLoadList", "Forms.AddRadio.Popup1.LoadList"},
        {"miAddList", "Forms.AddRadio.Popup1.AddList"},
        {"miCreateQVU", "Forms.AddRadio.Popup1.CreateU"},
        {"miFilter", "Forms.AddRadio.Popup3.Filter"},
        {"miAddCustom", "Forms.AddRadio.Popup2.AddFav"},
        {"miAddAllCustom", "Forms.AddRadio.Popup2.AddAllFav"},
        {"miShowRazdel", "History.PMFilterRazdel"},
        {"miShowAll", "Forms.AddRadio.sgResults.ShowAll"},
    };
    for (const auto& [name, key] : items) {
        // findChildren searches below the menus too and returns every action of that name, so a
        // name used twice would get its text in both places.
        for (QAction* action : findChildren<QAction*>(name))
            action->setText(MS(key));
    }
    // The section names come from the settings, where the user can change them, and not from the
    // language texts.
    for (int k = 0; k < kSectionCount; ++k) {
        miFilter[k]->setText(FSettings.razdelText[k]);
        miMove[k]->setText(MS("History.MoveRazdel") + "  \"" + FSettings.razdelText[k] + "\"");
    }
}

void TfrmAddRadio::LoadLook() {
    TStationLook look = FModel.Look();
    look.sectionColors = FSettings.enableRSColor;
    look.sectionColor = FSettings.razdelColor;
    look.sectionNames = FSettings.razdelText;
    // SetLook replaces the whole look, so the address being played has to be filled in along with
    // the colours and names for its row to stay marked.
    look.playingUrl = Host.PlayingStation();
    FModel.SetLook(look);
}

// A stored width below 1 means a hidden column, which matches the -1 that SaveOnClose writes for
// one.
void TfrmAddRadio::ApplyColumnWidths() {
    for (int c = 0; c < kStationColumns; ++c) {
        const int width = Host.Snapshot().stRadioColWidth[c];
        sgResults->setColumnHidden(c, width < 1);
        if (width >= 1)
            sgResults->setColumnWidth(c, width);
    }
}

void TfrmAddRadio::ApplyFont() {
    QFont font = sgResults->font();
    font.setPointSize(FSettings.fontSize);
    sgResults->setFont(font);
    edtSearch->setFont(font);
    // Takes the larger of twice the point size and the font's real height plus 4 pixels. A size of
    // 9 with a height of 15 gives max(18, 19) = 19; a size of 20 with a height of 33 gives max(40,
    // 37) = 40.
    const int rowHeight = std::max(2 * FSettings.fontSize, QFontMetrics(font).height() + 4);
    sgResults->verticalHeader()->setDefaultSectionSize(rowHeight);
    sgResults->verticalHeader()->setMinimumSectionSize(rowHeight);
}

// ---- modes -------------------------------------------------------------------------------------------

void TfrmAddRadio::SetButtonsForMode() {
    // A click has already flipped the checkable mode buttons, so both are set outright from the
    // list in use. Buttons that edit show only for the custom list, and the update button only for
    // the directory.
    const bool directory = IceCast();
    btnCustom->setChecked(!directory);
    btnIceCast->setChecked(directory);
    QFont bold = btnCustom->font();
    bold.setBold(!directory);
    btnCustom->setFont(bold);
    bold.setBold(directory);
    btnIceCast->setFont(bold);
    btnAdd->setVisible(!directory);
    btnDel->setVisible(!directory);
    btnEdit->setVisible(!directory);
    btnUpdate->setVisible(directory);
}

// The common part of both mode switches. The custom list is saved first, and the table is emptied
// before the flag flips, because the st.ind of the old rows would otherwise be read as places in
// the other list.
void TfrmAddRadio::EnterMode(bool directory) {
    TBusyCursor busy;
    // The new list starts in its own order, without the column sort of the one before.
    FSort = TStationSort();
    // A failed write goes to the log only, and the switch carries on.
    if (!Lists.SaveCustomsToFile())
        Log("ERROR: the custom station list could not be written");
    FModel.SetRows({});
    Lists.IceCast = directory;
    SetButtonsForMode();
    UpdateLang();
}

void TfrmAddRadio::btnShoutCast_Click() {
    // Clicking the mode already in use only unchecks its button, so the check mark is put back and
    // nothing is loaded.
    if (!IceCast()) {
        btnCustom->setChecked(true);
        return;
    }
    EnterMode(false);
    // Comes after the flag has changed: a directory result that still arrives finds IceCast()
    // false and leaves the table alone.
    FDownload.Cancel();
    FProgress->hide();
    Lists.LoadCustomsFromFile({}, true);
    btnDoSearch_Click();
}

void TfrmAddRadio::btnIceCast_Click() {
    Log("+btnIceCast_Click");
    if (IceCast()) {
        btnIceCast->setChecked(true);
        return;
    }
    EnterMode(true);
    Log("HandleDataStream");
    FProgress->ResetFailure();
    FProgress->SetProcessing();
    // Tries the cached directory first. The outcome arrives in OnDirectoryFinished, which starts a
    // download when the cache holds nothing usable.
    FDownload.LoadCache(Lists.CacheFile(), Lists.DirectoryFilter(FSettings));
    Log("-btnIceCast_Click");
}

// Also called from OnDirectoryFinished when the cache fails. Address, timeouts and filter are read
// afresh from the settings for each run, so a change counts from the next update on.
void TfrmAddRadio::btnUpdate_Click() {
    TDirectoryJob job;
    const TSettingsSnapshot& st = Host.Snapshot();
    job.url = st.stRadioIceCastURL;
    job.connectTimeoutMs = st.stRadioConnTimeOut;
    job.readTimeoutMs = st.stRadioReadTimeOut;
    job.maxBytes = kDirectoryCap;
    job.cacheFile = Lists.CacheFile();
    job.filter = Lists.DirectoryFilter(FSettings);
    FProgress->ResetFailure();
    FProgress->SetProcessing();
    FDownload.Start(job);
}

void TfrmAddRadio::OnDirectoryProgress(qint64 received, qint64 total) {
    // A total of zero or less means that the size is not known; the percentage is then left alone
    // and the size is written as a question mark.
    if (total > 0) {
        // More bytes can arrive than were announced. With 1200 received of 1000 the size becomes
        // 1200, and the percentage stops at 100.00 instead of showing 120.00; 250 of 1000 gives
        // 25.00.
        const qint64 size = std::max(total, received);
        FProgress->SetPercentReady(QString::number(double(received) * 100.0 / double(size), 'f', 2));
        FProgress->SetBar(received, size);
        FProgress->SetKbDownloaded(CSysFileUtilsHelper::BytesToStr(received),
                                   CSysFileUtilsHelper::BytesToStr(size));
    } else {
        FProgress->SetBar(0, 0);
        FProgress->SetKbDownloaded(CSysFileUtilsHelper::BytesToStr(received), "?");
    }
}

// Takes the result of a cache read or a download. An unusable cache leads to a download, a list
// goes to the table, and a failure goes to the progress window while the stations already held
// stay in place. DirectoryDone is sent on both ways out.
void TfrmAddRadio::OnDirectoryFinished(const TDirectoryResult& result) {
    // Separates an answer that is no listing, or lists nothing, from one that had entries of which
    // none remained. The second is a valid result and shows as an empty table.
    const bool empty = result.status == TDirectoryStatus::NoRoot ||
                       (result.status == TDirectoryStatus::NoStations && result.parse.listed == 0);
    // Only a result from the cache falls back to the network; a failed download goes on to the
    // switch below. DirectoryDone is sent for the cache here, and the download reports its own end
    // later, so a listener can hear from both.
    if (result.fromCache && (empty || result.status == TDirectoryStatus::Failed)) {
        Log("HandleDataStream failed, Update List");
        btnUpdate_Click();
        emit DirectoryDone(result.status);
        return;
    }
    switch (result.status) {
        case TDirectoryStatus::Cancelled:
            break;
        case TDirectoryStatus::Failed:
        case TDirectoryStatus::NoRoot:
        case TDirectoryStatus::NoStations:
            if (result.status == TDirectoryStatus::NoStations && !empty) {
                Lists.Stations.clear();
                FProgress->btnCancelClick();
                // The user may have gone back to the custom list while the directory was loading.
                // The stations are then stored, but the table is not rebuilt.
                if (IceCast())
                    btnDoSearch_Click();
                break;
            }
            FProgress->ConnFail = true;
            FProgress->SetUnavailable(result.status == TDirectoryStatus::Failed
                                          ? result.message
                                          : MS("Forms.AddRadio.NotAListing"));
            break;
        case TDirectoryStatus::Listed:
            Log("Parsing done.");
            // From here on the st.ind of the directory rows on screen refers to a list that is
            // gone, so the search below must rebuild them.
            Lists.Stations = result.parse.stations;
            FProgress->btnCancelClick();
            if (IceCast())
                btnDoSearch_Click();
            break;
    }
    emit DirectoryDone(result.status);
}

// ---- the table ---------------------------------------------------------------------------------------

void TfrmAddRadio::ShowRows(QVector<TStationRow> rows, bool append) {
    // The rows come by value, so a full replacement can move them into the model without a second
    // copy.
    if (append)
        FModel.AppendRows(rows);
    else
        FModel.SetRows(std::move(rows));
    CaptionInfo(CurrentRow(), RowCount());
}

void TfrmAddRadio::AddResults(const TStationArray& list, bool append) {
    // No filter applies here. When the rows are appended, the sort orders only the new batch and
    // does not mix it with the rows already shown.
    ShowRows(StationRows(list, nullptr, FSort), append);
}

// The one place where the table is rebuilt from the current list, called after nearly every
// change. Rows are new copies, so a cell changed with SetCell and not in the list as well loses
// its text here.
void TfrmAddRadio::btnDoSearch_Click() {
    TBusyCursor busy;
    TStationFilter filter;
    filter.search = edtSearch->text();
    // The filter's genre stays empty, which makes GenreActive false, so only the search text and
    // the sections decide.
    filter.sections = FSettings.razdelChecked;
    const TStationArray& list = Lists.Current();
    ShowRows(StationRows(list, filter.Active() ? &filter : nullptr, FSort), false);
    edtSearch->setStyleSheet(edtSearch->text().isEmpty() ? QString() : ColorSheet(kSearchActiveColor));
}

// Sets the text and its background only. The caller has to start the search.
void TfrmAddRadio::SetSearchText(const QString& text) {
    edtSearch->setText(text);
    edtSearch->setStyleSheet(text.isEmpty() ? QString() : ColorSheet(kSearchActiveColor));
}

QString TfrmAddRadio::SearchText() const {
    return edtSearch->text();
}

// Sorts by rebuilding from the list and not by reordering the rows on screen, so stations with
// equal values keep the list's order whatever sort came before.
void TfrmAddRadio::SortByColumn(int column) {
    if (column < 0 || column >= kStationColumns)
        return;
    Log("Preparing for columns sorting");
    const int current = CurrentRow();
    // The selected station is remembered by its URL, since its row number is about to change. If
    // the URL is listed twice, the first of its rows gets selected afterwards.
    const QString url = current > 0 ? FModel.Row(current - 1).st.id : QString();
    // The same column again turns the direction around, and another column starts ascending.
    // Clicking column 4 twice and then column 1 gives ascending, descending, ascending.
    FSort.ascending = column == PredKolRS ? !FSort.ascending : true;
    FSort.column = column;
    FSort.sorted = true;
    PredKolRS = column;
    btnDoSearch_Click();
    sgResults->horizontalHeader()->setSortIndicatorShown(true);
    sgResults->horizontalHeader()->setSortIndicator(
        column, FSort.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (!url.isEmpty()) {
        const int row = FModel.RowOfUrl(url);
        if (row >= 0)
            SelectRow(row + 1);
    }
}

int TfrmAddRadio::RowCount() const {
    return FModel.rowCount();
}

// Gives the current row counted from 1, or 0 when there is none. Subtract 1 before using it with
// FModel, and test for 0 first.
int TfrmAddRadio::CurrentRow() const {
    const QModelIndex current = sgResults->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

// Moves the current row and replaces the selection in one step, so CurrentRow and SelectedRows
// agree afterwards. A row outside the table changes nothing.
void TfrmAddRadio::SelectRow(int row) {
    if (row < 1 || row > RowCount())
        return;
    const QModelIndex index = FModel.index(row - 1, colName);
    sgResults->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    sgResults->scrollTo(index);
}

void TfrmAddRadio::SelectRows(const QList<int>& rows) {
    sgResults->selectionModel()->clearSelection();
    for (int row : rows) {
        // Numbers outside the table are skipped, and the others are added to the selection one by
        // one.
        if (row >= 1 && row <= RowCount())
            sgResults->selectionModel()->select(FModel.index(row - 1, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The first row of the list becomes the current one. NoUpdate moves the current index without
    // touching the selection just made.
    if (!rows.isEmpty() && rows.first() >= 1 && rows.first() <= RowCount())
        sgResults->selectionModel()->setCurrentIndex(FModel.index(rows.first() - 1, colName),
                                                     QItemSelectionModel::NoUpdate);
}

// Rows counted from 1, from top to bottom. If nothing is selected the current row stands in, so
// commands still have a target; with neither the list is empty.
QList<int> TfrmAddRadio::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : sgResults->selectionModel()->selectedRows())
        rows << index.row() + 1;
    if (rows.isEmpty() && CurrentRow() > 0)
        rows << CurrentRow();
    // The selection model promises no order, so the rows are sorted for the commands to work from
    // top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString TfrmAddRadio::Cell(int row, int column) const {
    if (row < 1 || row > RowCount())
        return {};
    // The row number is not part of the row's data and is made from the position. A row outside
    // the table has already given an empty text.
    return column == colN ? QString::number(row) : StationCellText(FModel.Row(row - 1), column);
}

// Gives places in the current list, valid only until that list changes. Use them before any
// removal or reload.
QList<int> TfrmAddRadio::SelectedInds() const {
    QList<int> inds;
    for (int row : SelectedRows())
        inds << FModel.Row(row - 1).st.ind;
    return inds;
}

// Returns copies, so a caller may change the lists or the table while going through them.
QVector<TStationRow> TfrmAddRadio::SelectedRowData() const {
    QVector<TStationRow> rows;
    for (int row : SelectedRows())
        rows << FModel.Row(row - 1);
    return rows;
}

// ---- caption -----------------------------------------------------------------------------------------

void TfrmAddRadio::CaptionInfo(int n1, int n2) {
    // Builds the whole title anew, with the recording mark kept in prefRec, the name, and the
    // current row and row count in brackets, such as 3 and 120.
    setWindowTitle(prefRec + frmCaption + " (" + MS("History.Record") + " " + QString::number(n1) + " " +
                   MS("History.In") + " " + QString::number(n2) + ")");
}

// Changes the title on screen and also prefRec, so that titles built later by CaptionInfo and
// ProgressBuf carry the mark too. The check of the first characters keeps a repeated call from
// adding it twice.
void TfrmAddRadio::CaptionRec(bool rec) {
    QString caption = windowTitle();
    if (rec) {
        if (!caption.startsWith(QLatin1String("* ")))
            caption = "* " + caption;
        prefRec = "* ";
    } else {
        if (caption.startsWith(QLatin1String("* ")))
            caption = caption.mid(2);
        prefRec.clear();
    }
    setWindowTitle(caption);
}

void TfrmAddRadio::ProgressBuf(int percent) {
    // Zero or less means that nothing is buffering and brings back the row counter.
    if (percent <= 0) {
        CaptionInfo(CurrentRow(), RowCount());
        return;
    }
    setWindowTitle(prefRec + frmCaption + " (" + QString::number(percent) + "%)");
}

void TfrmAddRadio::Tick() {
    const int percent = Host.BufferingPercent();
    // Only 1 to 99 counts as buffering; 0, 100 and a hidden window pass -1. The title is thus
    // rewritten at each tick, which also keeps its row number in step with the selection.
    ProgressBuf(isVisible() && percent >= 1 && percent <= 99 ? percent : -1);
    // The counter moves on even while the window is hidden, because it is raised before the
    // visibility is tested. The rest runs at ticks 11, 22, 33 and so on.
    if (++FTickCount % kTitleTicks != 0 || !isVisible())
        return;
    // A new title, or the title of another station (which may send what the one before sent).
    const QString title = Host.StreamTitle();
    const QString station = Host.PlayingStation();
    if (!title.isEmpty() && (title != FLastTitle || station != FLastTitleStation)) {
        FLastTitle = title;
        FLastTitleStation = station;
        ChangeTitle(title);
    }
    // Repeated on each of these passes, so the mark follows a station that was changed from
    // outside this window.
    FModel.SetPlayingUrl(station);
}

void TfrmAddRadio::ChangeTitle(const QString& title) {
    if (Host.LoadedFileName().isEmpty() || RowCount() == 0)
        return;
    // RowOfUrl and SetCell both count from 0, so no shift is needed. The title goes into the row's
    // copy only, not into the station list.
    const int row = FModel.RowOfUrl(Host.PlayingStation());
    if (row >= 0)
        FModel.SetCell(row, colCt, title);
}

// ---- playing -----------------------------------------------------------------------------------------

void TfrmAddRadio::PlayRow(int row) {
    // A row outside the table is ignored here, so the row that was current stays so and is the one
    // played.
    SelectRow(row);
    btnPlaySel_Click();
}

void TfrmAddRadio::btnPlaySel_Click() {
    const int row = CurrentRow();
    // A second start is refused while one is still running.
    if (row <= 0 || FPlay.Busy())
        return;
    const TStationRow& data = FModel.Row(row - 1);
    if (data.st.id.isEmpty())
        return;
    // The request carries its own copy of the URL and the list index, because the table may be
    // rebuilt before the answer comes.
    TPlayRequest request;
    request.url = data.st.id;
    request.ind = data.st.ind;
    request.customMode = !IceCast();
    // The missing and unknown flags note the gaps the station had at the start. OnPlayInfo fills
    // only those, so what the user entered is not overwritten; the name is the exception and
    // follows its own setting.
    request.genreMissing = data.st.genre.trimmed().isEmpty();
    request.bitRateMissing = data.st.br == 0;
    request.reloadName = Host.Snapshot().stRadioReloadName;
    request.formatUnknown = MimeToString(data.st.mt) == u"?";
    request.timeoutMs = Host.Snapshot().stCodecs_SCConnTimeOut;
    // Stays up after this method returns. OnPlayWorked or OnPlayBroken takes it down, and the
    // lines below do so when no start was made.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (!FPlay.Start(request))
        QApplication::restoreOverrideCursor();
}

// The custom record the request came from, when it is still there.
static s_StationsList* RecordOf(TRadioLists& lists, const TPlayRequest& request) {
    TStationArray& list = request.customMode ? lists.CustomStations : lists.Stations;
    // The index alone does not prove that it is the same station, since the list may have changed
    // in the meantime; the URL must match too. The pointer returned holds only until the list is
    // next changed.
    if (request.ind < 0 || request.ind >= list.size() || list[request.ind].id != request.url)
        return nullptr;
    return &list[request.ind];
}

void TfrmAddRadio::OnPlayBroken(const TPlayRequest& request) {
    QApplication::restoreOverrideCursor();
    const int row = FModel.RowOfUrl(request.url);
    // A station in the table is marked through SetBroken, which updates both row and list. One
    // that is filtered out has no row, so its record alone gets the status 2.
    if (row >= 0)
        SetBroken(row + 1);
    else if (s_StationsList* record = RecordOf(Lists, request))
        record->status = "2";
    btnPause->setChecked(false);
    Host.Message(MS("Core.Alert.OpenError"));
}

// Fills the gaps of the station from what the stream announces. The row and the record are looked
// up separately, as either may be missing by now.
void TfrmAddRadio::OnPlayInfo(const TPlayRequest& request, const TIcyInfo& info) {
    const int row = FModel.RowOfUrl(request.url);
    s_StationsList* record = RecordOf(Lists, request);
    // Writes the text to the row's copy for the screen and to the list record, so that the next
    // rebuild still shows it.
    const auto fill = [&](int column, const QString& text, QString s_StationsList::*field) {
        if (row >= 0)
            FModel.SetCell(row, column, text);
        if (record)
            record->*field = text;
    };
    // Handled apart from the other fields, because the record holds a number while the cell takes
    // the text.
    if (request.bitRateMissing) {
        if (row >= 0)
            FModel.SetCell(row, colBr, info.bitrate);
        if (record)
            record->br = MyStrToInt(info.bitrate, -2147483646, 2147483646);
    }
    if (request.genreMissing)
        fill(colGenre, info.genre, &s_StationsList::genre);
    // An empty name in the announcement never replaces the one in the list.
    if (request.reloadName && !info.name.isEmpty())
        fill(colName, info.name, &s_StationsList::name);
    if (request.formatUnknown)
        fill(colMt, CheckMimeToString(info.streamKind), &s_StationsList::mt);
}

void TfrmAddRadio::OnPlayWorked(const TPlayRequest& request) {
    QApplication::restoreOverrideCursor();
    btnPause->setChecked(false);
    const int row = FModel.RowOfUrl(request.url);
    if (row >= 0)
        FModel.SetCell(row, colStatus, "1");
    // The status 1 is kept in the record for custom stations; a directory station gets it only in
    // its row.
    if (request.customMode) {
        if (s_StationsList* record = RecordOf(Lists, request))
            record->status = "1";
    }
    FModel.SetPlayingUrl(Host.PlayingStation());
}

void TfrmAddRadio::SetBroken(int row) {
    if (row < 1 || row > RowCount())
        return;
    FModel.SetCell(row - 1, colStatus, "2");
    // The row's copy is changed above and the list entry here, found by the index the row carries.
    Lists.SetStatus(FModel.Row(row - 1).st.ind, "2");
}

void TfrmAddRadio::miPauseClick() {
    if (Host.LoadedFileName().isEmpty()) {
        btnPause->setChecked(false);
        btnPlaySel->setChecked(false);
        return;
    }
    const TPlayerState state = Host.PlayerState();
    // Any state other than paused, stopped or none counts as playing. The state is read before the
    // command and the buttons are set from it: if it was playing, the pause button ends up
    // pressed.
    const bool playing = state != psPaused && state != psStopped && state != psNone;
    if (playing)
        Host.Pause();
    else
        Host.Play();
    btnPause->setChecked(playing);
    btnPlaySel->setChecked(!playing);
}

void TfrmAddRadio::miStopClick() {
    Host.Cmd(QVC_PLAYBACK_REAL_STOP);
    btnPause->setChecked(false);
    // Lets go of the play attempt as well, not only of the sound the host has just been told to
    // stop.
    FPlay.Release();
    CaptionRec(Host.RecordingRadio());
    FModel.SetPlayingUrl(Host.PlayingStation());
}

void TfrmAddRadio::btnPrevClick() {
    const int loaded = Host.LoadedFileName().isEmpty() ? -1 : FModel.RowOfUrl(Host.PlayingStation());
    // Model row 0 has nothing above it and -1 means that the playing station is not listed; in
    // both cases the step is taken from the selected row instead.
    if (loaded >= 1) {
        PlayRow(loaded);  // model row loaded is grid row loaded + 1: the row above it
    } else if (CurrentRow() > 1) {
        PlayRow(CurrentRow() - 1);
    }
}

void TfrmAddRadio::btnNextClick() {
    const int loaded = Host.LoadedFileName().isEmpty() ? -1 : FModel.RowOfUrl(Host.PlayingStation());
    if (loaded >= 0 && loaded + 1 < RowCount()) {
        // The playing station in model row 4 is grid row 5, so 4 + 2 = 6 is the row below it.
        PlayRow(loaded + 2);
    } else if (CurrentRow() < RowCount()) {
        PlayRow(CurrentRow() + 1);
    }
}

void TfrmAddRadio::btnMuteClick() {
    Host.Cmd(QVC_SOUND_MUTE);
    // The state is asked of the host after the command, so button and icon show what really
    // happened.
    const bool muted = Host.Muted();
    btnMute->setChecked(muted);
    btnMute->setIcon(style()->standardIcon(muted ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
}

void TfrmAddRadio::SetVolumeBar(int position) {
    // Positions outside the slider's range are cut to its ends; the range itself is set in
    // Activated.
    tbVol->setValue(std::clamp(position, 0, tbVol->maximum()));
}

// ---- editing -----------------------------------------------------------------------------------------

void TfrmAddRadio::ReloadCustom() {
    Lists.LoadCustomsFromFile({}, true);
    btnDoSearch_Click();
}

// Saves the custom list and reads it back, then rebuilds the table, so the index in each row
// matches the list again. Callers that add, edit or remove stations end with this.
void TfrmAddRadio::RefreshCustom() {
    if (!Lists.SaveCustomsToFile())
        Host.Message(MS("Forms.AddRadio.CannotWrite") + " " + Lists.CustomFile());
    ReloadCustom();
}

// Prepares the dialog shared by adding and editing. It gets its texts, messages and questions
// through callbacks that use this window, which as its parent outlives it.
TfrmRS_NewItem* TfrmAddRadio::MakeStationDialog() {
    TStationDialogServices services;
    services.prefs = &Host.Prefs();
    services.st = &Host.Snapshot();
    services.ms = [this](const QString& key) { return MS(key); };
    services.message = [this](const QString& text) { Host.Message(text); };
    services.askYesNo = [this](const QString& caption, const QString& text) {
        return Host.AskYesNo(caption, text);
    };
    // Tells the dialog whether an address is already in the table, and selects its row if so.
    // Stations hidden by the filter are not found.
    services.findInBrowser = [this](const QString& url) {
        const int row = FModel.RowOfUrl(url);
        if (row >= 0)
            SelectRow(row + 1);
        return row >= 0;
    };
    auto* dialog = new TfrmRS_NewItem(services, this);
    // The dialog deletes itself after closing, so the handlers of finished must clear
    // FStationDialog; as long as it is set, no second dialog opens.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->State = 1;
    dialog->FontSize = FSettings.fontSize;
    dialog->SectionNames = FSettings.razdelText;
    FStationDialog = dialog;
    return dialog;
}

namespace {

// A new station starts from an address copied to the clipboard, else from the station playing, with
// the name, genre and bit rate it announces.
void OfferAddress(TfrmRS_NewItem& dialog, const TRadioHost& host) {
    const QString copied = QApplication::clipboard()->text().trimmed();
    const QString playing = host.LoadedFileName();
    // An address on the clipboard wins. The playing station is used only if it has an address and
    // the clipboard has none; with neither, the clipboard text goes in as it is.
    if (copied.contains(QLatin1String("://")) || !playing.contains(QLatin1String("://"))) {
        dialog.PasteUrl(copied);
        return;
    }
    const TIcyInfo icy = host.PlayingIcyInfo();
    dialog.SetFields(PlayListText::StripLineBreaks(playing), PlayListText::StripLineBreaks(icy.name),
                     PlayListText::StripLineBreaks(icy.genre), MimeToInt(icy.streamKind), icy.bitrate,
                     QString(), QString(), QString(), 0);
}

}  // namespace

void TfrmAddRadio::btnAdd_Click() {
    if (IceCast() || FStationDialog)
        return;
    TfrmRS_NewItem* dialog = MakeStationDialog();
    OfferAddress(*dialog, Host);
    // open() returns at once, so the result is handled here when the dialog ends. Nothing changes
    // unless it was confirmed with an address.
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        FStationDialog = nullptr;
        if (!dialog->isOk || dialog->Url().isEmpty())
            return;
        Lists.CustomAddUpd(dialog->Url(), dialog->Name(), dialog->Genre(), dialog->FormatText(),
                           dialog->Kbps(), -1, "0", dialog->Country(), dialog->Language(), dialog->Note(),
                           quint8(dialog->Section()));
        RefreshCustom();
        SelectRow(RowCount());
    });
    dialog->open();
}

void TfrmAddRadio::btnEditClick() {
    const int row = CurrentRow();
    if (IceCast() || row <= 0 || FStationDialog)
        return;
    const TStationRow& data = FModel.Row(row - 1);
    TfrmRS_NewItem* dialog = MakeStationDialog();
    // The note is stored on one line with " # " between its parts; for editing, each of those
    // becomes a line break, so "a # b" shows as two lines.
    QString note = data.st.note;
    note.replace(QLatin1String(" # "), QLatin1String("\n"));
    dialog->SetFields(data.st.id, data.shownName, data.st.genre, MimeToInt(MimeToString(data.st.mt)),
                      QString::number(data.st.br), data.st.co, data.st.lang, note, data.st.razdel);
    // The index is copied out because data refers to a row in the model, which may be replaced
    // while the dialog is open. For the same reason the handler checks it against the list's size
    // again.
    const int ind = data.st.ind;
    connect(dialog, &QDialog::finished, this, [this, dialog, ind] {
        FStationDialog = nullptr;
        if (!dialog->isOk || dialog->Url().isEmpty() || ind < 0 || ind >= Lists.CustomStations.size())
            return;
        s_StationsList& s = Lists.CustomStations[ind];
        s.id = dialog->Url();
        s.name = dialog->Name();
        s.genre = dialog->Genre();
        s.mt = MimeToString(dialog->FormatText());
        s.br = MyStrToInt(dialog->Kbps(), -2147483646, 2147483646);
        s.co = dialog->Country();
        s.lang = dialog->Language();
        s.note = dialog->Note();
        s.razdel = quint8(dialog->Section());
        RefreshCustom();
    });
    dialog->open();
}

void TfrmAddRadio::CustomRemove() {
    if (IceCast() || RowCount() == 0 || Lists.CustomStations.isEmpty())
        return;
    TBusyCursor busy;
    // All indexes go over in a single call, since taking out one station would shift the places of
    // those after it.
    Lists.RemoveCustom(SelectedInds());
    RefreshCustom();
}

void TfrmAddRadio::miDelAllClick() {
    if (IceCast() || RowCount() == 0 || Lists.CustomStations.isEmpty())
        return;
    QList<int> inds;
    // Collects the rows of the table and not of the whole list, so stations hidden by the search
    // or by a section filter are kept.
    for (const TStationRow& row : FModel.Rows())
        inds << row.st.ind;
    Lists.RemoveCustom(inds);
    RefreshCustom();
}

void TfrmAddRadio::MoveToSection(quint8 section) {
    if (IceCast() || RowCount() == 0)
        return;
    const QList<int> rows = SelectedRows();
    Lists.MoveToSection(SelectedInds(), section);
    // The cells are changed in place, which spares a rebuild and keeps the selection and scroll
    // position.
    for (int row : rows)
        FModel.SetCell(row - 1, colRazdel, QString::number(section));
    if (!Lists.SaveCustomsToFile())
        Host.Message(MS("Forms.AddRadio.CannotWrite") + " " + Lists.CustomFile());
    // With some sections hidden, the moved stations may no longer belong in the table, so only
    // then is it rebuilt.
    if (!FSettings.AllSections())
        btnDoSearch_Click();
}

void TfrmAddRadio::miCheckClick() {
    if (RowCount() == 0)
        return;
    // Pushed once for the whole check; CheckNext removes it when no rows are left.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    CheckNext(SelectedRows());
}

// Probes the stations of the rows one after another off the interface thread; a station that does not
// answer is marked broken; a station already broken is not tried again.
void TfrmAddRadio::CheckNext(QList<int> rows) {
    // Passes over rows until one needs a probe, starts it and returns. The callback then calls
    // this method with the rest: from rows 2, 5 and 9 it probes 2 and carries on with 5 and 9.
    while (!rows.isEmpty()) {
        const int row = rows.takeFirst();
        if (row > RowCount())
            continue;
        const TStationRow& data = FModel.Row(row - 1);
        if (data.st.status == u"2" || data.st.id.isEmpty())
            continue;
        SelectRow(row);
        // Copied, because the reference to the row may no longer hold when the answer comes.
        const QString url = data.st.id;
        const int timeout = Host.Snapshot().stCodecs_SCConnTimeOut;
        TSystemHelper::IsURLAliveAsync(
            url, timeout, this, [this, rows, row, url](const TUrlProbeResult& probe) {
                // The table may have been rebuilt during the probe, so the row is marked only if
                // it still exists and shows the same URL.
                if (!StationAnswers(probe) && row <= RowCount() && FModel.Row(row - 1).st.id == url)
                    SetBroken(row);
                CheckNext(rows);
            });
        return;
    }
    // The statuses are written once at the end and not after each station; those of the directory
    // are not saved.
    if (!IceCast())
        Lists.SaveCustomsToFile();
    QApplication::restoreOverrideCursor();
}

void TfrmAddRadio::miAddCustomClick() {
    if (CurrentRow() <= 0)
        return;
    Lists.AddToCustom(SelectedRowData());
    Lists.SaveCustomsToFile();
}

void TfrmAddRadio::miAddAllCustomClick() {
    // Takes the rows shown, so an active search limits what is copied to the custom list.
    Lists.AddToCustom(FModel.Rows());
    Lists.SaveCustomsToFile();
}

void TfrmAddRadio::miAddFromPLClick() {
    if (IceCast() || Host.PlCount() == 0)
        return;
    Lists.AddPathsToCustom(Host.PlSelectedPaths());
    RefreshCustom();
    SelectRow(RowCount());
}

void TfrmAddRadio::miAddToPLClick() {
    if (RowCount() == 0 || FModel.Row(0).st.id.isEmpty())
        return;
    for (const TStationRow& row : SelectedRowData()) {
        if (!row.st.id.isEmpty())
            Host.PlAddStation(row.st.id);
    }
}

void TfrmAddRadio::miSaveListClick() {
    const QString file = Host.AskSaveFile("Save list...", Host.PrefsDir(), "CustomStations.qvpl", "*.qvpl");
    if (file.isEmpty())
        return;
    // The ending is compared in any letter case: my.QVPL stays, my becomes my.qvpl and my.txt
    // becomes my.txt.qvpl.
    const QString target = file.endsWith(".qvpl", Qt::CaseInsensitive) ? file : file + ".qvpl";
    if (!Lists.SaveCustomsToFile(target))
        Host.Message(MS("Forms.AddRadio.CannotWrite") + " " + target);
}

void TfrmAddRadio::miLoadListClick(bool replaceFirst) {
    const QStringList files =
        Host.AskOpenFiles(replaceFirst ? "Load list..." : "Add list...", Host.PrefsDir(),
                          "*.qvpl *.qvtab *.qvu *.u *.rsd *.aimppl *.plc;;*");
    if (files.isEmpty())
        return;
    TBusyCursor busy;
    // Only the first file may replace the list, and the others are added. Three files loaded with
    // replaceFirst pass true, false, false; otherwise each later file would wipe out the one
    // before.
    for (int i = 0; i < files.size(); ++i)
        Lists.LoadCustomsFromFile(files[i], replaceFirst && i == 0);
    btnDoSearch_Click();
}

void TfrmAddRadio::miCreateQVUClick() {
    if (RowCount() == 0 || FModel.Row(0).st.id.isEmpty())
        return;
    TSettingsSnapshot& st = Host.Snapshot();
    const QString defDir = st.stRadioDefDir;
    QString folder;
    // A default folder from the settings is used without a question if it exists. Otherwise the
    // user is asked, starting at the last folder used or at the home folder, and cancelling ends
    // the command.
    if (!defDir.isEmpty() && QDir(defDir).exists()) {
        folder = defDir;
    } else {
        const QString endDir = st.stRadioEndDir;
        folder = Host.AskFolder(MS("Forms.AddRadio.Popup1.CreateU"),
                                QDir(endDir).exists() && !endDir.isEmpty() ? endDir : QDir::homePath());
        if (folder.isEmpty())
            return;
    }
    if (!folder.endsWith('/'))
        folder += '/';
    TBusyCursor busy;
    const bool addTags = st.stRadioAddTagToQVU;
    for (const TStationRow& row : SelectedRowData()) {
        if (row.st.id.isEmpty())
            continue;
        TQvuFields f{row.st.id,
                     row.shownName,
                     row.st.genre,
                     MimeToString(row.st.mt),
                     QString::number(row.st.br),
                     row.st.status,
                     QString::number(row.st.razdel),
                     row.st.co,
                     row.st.lang,
                     row.st.note};
        const QString file = StationFilePath(folder, row.shownName);
        // The question about overwriting comes only while no default folder is set; with one set,
        // an existing file is replaced. Answering no skips this station and goes on with the next.
        if (QFile::exists(file) && defDir.isEmpty() &&
            !Host.AskYesNo(MS("HiddenSet.warning"), MS("SubsExplorer.ExistsOverwrite")))
            continue;
        if (!WriteQvuFile(file, QvuFileText(f, addTags)))
            Host.Message(MS("Forms.AddRadio.CannotWrite") + " " + file);
    }
    // Remembered as the starting point of the next folder question.
    StoreSetting(Host.Prefs(), "RadioStations.EndDir", st.stRadioEndDir, folder);
}

void TfrmAddRadio::AddToBlackList(bool urls, bool move) {
    if (RowCount() == 0)
        return;
    QStringList texts;
    QList<int> inds;
    for (const TStationRow& row : SelectedRowData()) {
        const QString text = urls ? row.st.id : row.shownName;
        // A station without the wanted text is left out of both lists, so a move never removes one
        // that was not put on the black list.
        if (text.isEmpty())
            continue;
        texts << text;
        inds << row.st.ind;
    }
    TRadioLists::AddToBlackList(urls ? Lists.BlackListUrl : Lists.BlackListName, texts);
    if (!Lists.SaveBlackLists())
        Host.Message(MS("Forms.AddRadio.CannotWrite") + " " +
                     (urls ? Lists.BlackUrlFile() : Lists.BlackNameFile()));
    // In directory mode a move works like a plain add, as only custom stations can be removed.
    if (move && !IceCast()) {
        Lists.RemoveCustom(inds);
        RefreshCustom();
    }
}

void TfrmAddRadio::miDelBLClick() {
    if (IceCast())
        return;
    Lists.RemoveBlackListed();
    btnDoSearch_Click();
}

void TfrmAddRadio::SetSectionShown(int section, bool shown) {
    // The section is used as an index without a check, so it must be 0 to 7.
    FSettings.razdelChecked[section] = shown;
    StoreFlagRazdel(Host, FSettings);
    btnDoSearch_Click();
}

void TfrmAddRadio::ShowAllSections() {
    FSettings.razdelChecked.fill(true);
    StoreFlagRazdel(Host, FSettings);
    btnDoSearch_Click();
}

// ---- dialogs -----------------------------------------------------------------------------------------

void TfrmAddRadio::miSettingsClick() {
    // Made at the first use and kept. Each opening hands it the address of FSettings and the
    // callback that applies a change to this window.
    if (!FSettingsDialog) {
        FSettingsDialog = new TfrmAddRadioSettings(
            Host.Prefs(), [this](const QString& key) { return MS(key); },
            [this](quint32& color) { return Host.AskColor(color); }, this);
    }
    FSettingsDialog->Open(&FSettings,
                          [this](TRadioSettingsChange change) { ApplySettingsChange(int(change)); });
    FSettingsDialog->open();
}

// Tells the host first, then redraws only what the kind of change touches.
void TfrmAddRadio::ApplySettingsChange(int change) {
    Host.SettingsEdited();
    switch (TRadioSettingsChange(change)) {
        case TRadioSettingsChange::Colors:
            LoadLook();
            break;
        case TRadioSettingsChange::FontSize:
            ApplyFont();
            break;
        case TRadioSettingsChange::Sections:
            btnDoSearch_Click();
            break;
        case TRadioSettingsChange::Names:
            UpdateLang();
            LoadLook();
            // UpdateLang has set the bare title, so the row counter is put back.
            CaptionInfo(CurrentRow(), RowCount());
            break;
        case TRadioSettingsChange::Options:
            break;
        case TRadioSettingsChange::Defaults:
            LoadLook();
            ApplyFont();
            // The default widths have 12 entries, one fewer than the columns, and the loop must
            // stop there. An entry of -1 hides its column, as for columns 7 and 8.
            for (int c = 0; c < kStationColumns - 1; ++c) {
                sgResults->setColumnHidden(c, kDefaultWidths[c] < 1);
                if (kDefaultWidths[c] >= 1)
                    sgResults->setColumnWidth(c, kDefaultWidths[c]);
            }
            btnDoSearch_Click();
            break;
    }
}

void TfrmAddRadio::miFilterClick() {
    if (!FFilterDialog) {
        TRadioFilterServices services;
        services.ms = [this](const QString& key) { return MS(key); };
        services.askOpenFile = [this](const QString& title) {
            const QStringList files = Host.AskOpenFiles(title, Host.PrefsDir(), "*.bl");
            // The host's question can return several files; only the first is used, and an empty
            // text stands for a cancelled choice.
            return files.isEmpty() ? QString() : files.first();
        };
        services.askSaveFile = [this](const QString& title) {
            return Host.AskSaveFile(title, Host.PrefsDir(), QString(), "*.bl");
        };
        FFilterDialog = new TfrmRadioFilter(Host.Prefs(), services, this);
        // Connected once, together with making the dialog. Done at each opening, the host would be
        // told several times for one change.
        connect(FFilterDialog, &QDialog::accepted, this, [this] { Host.SettingsEdited(); });
    }
    FFilterDialog->Open(&FSettings, &Lists);
    FFilterDialog->open();
}

// ---- window ------------------------------------------------------------------------------------------

void TfrmAddRadio::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Geometry, focus and timer belong to the first showing only, so showing the window again does
    // not move it back.
    if (!FFirstActivation)
        return;
    FFirstActivation = false;
    const TSettingsSnapshot& st = Host.Snapshot();
    setGeometry(st.stRadioLeft, st.stRadioTop, st.stRadioWidth, st.stRadioHeight);
    CaptionInfo(CurrentRow(), RowCount());
    sgResults->setFocus();
    Activated();
    FTick.start();
}

void TfrmAddRadio::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Set when the window is minimized and cleared in SaveOnClose.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        mdlWnd_frRadioStations = true;
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Activated();
}

// Brings mute, volume, recording mark and playing station up to date from the host, since they can
// change while another window is active.
void TfrmAddRadio::Activated() {
    const bool muted = Host.Muted();
    btnMute->setChecked(muted);
    btnMute->setIcon(style()->standardIcon(muted ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
    // Without the block, setting the range or value would send the slider's number back to the
    // host as a new volume.
    const QSignalBlocker block(tbVol);
    // The maximum goes first, because a slider cuts its value to the range it has: a volume of 150
    // would be lost while the maximum is still 99.
    tbVol->setMaximum(Host.VolumeMax());
    tbVol->setValue(Host.Volume());
    CaptionRec(Host.RecordingRadio());
    FModel.SetPlayingUrl(Host.PlayingStation());
}

void TfrmAddRadio::SaveOnClose() {
    // Runs once, however often the window is told to close.
    if (FClosed)
        return;
    FClosed = true;
    mdlWnd_frRadioStations = false;
    if (!Lists.SaveCustomsToFile())
        Log("ERROR: the custom station list could not be written");
    TCorePrefs& prefs = Host.Prefs();
    TSettingsSnapshot& st = Host.Snapshot();
    const QString size = QStringLiteral("RadioStations.Size.");
    for (int c = 0; c < kStationColumns; ++c) {
        // The hidden record index has no key and is left out. Other hidden columns are stored as
        // -1, which ApplyColumnWidths reads as hidden.
        if (kWidthKeys[c])
            StoreSetting(prefs, size + kWidthKeys[c], st.stRadioColWidth[c],
                         sgResults->isColumnHidden(c) ? -1 : sgResults->columnWidth(c));
    }
    // The inside's place, as the next opening sets it (the frame's would move the window by its title).
    StoreSetting(prefs, size + "FLeft", st.stRadioLeft, geometry().x());
    StoreSetting(prefs, size + "FTop", st.stRadioTop, geometry().y());
    StoreSetting(prefs, size + "FWidth", st.stRadioWidth, width());
    StoreSetting(prefs, size + "FHeight", st.stRadioHeight, height());
    // Stored in any case; the constructor decides by saveFilter whether to use it.
    StoreSetting(prefs, "RadioStations.SearchTxt", st.stRadioSearchTxt, edtSearch->text());
    FTick.stop();
    FDownload.Cancel();
    FPlay.Release();
    FProgress->hide();
}

// Accepting, rejecting and closing a QDialog all pass through done(), so this one place catches
// them all.
void TfrmAddRadio::done(int result) {
    SaveOnClose();
    QDialog::done(result);
}

void TfrmAddRadio::keyPressEvent(QKeyEvent* event) {
    // The browser's own keys come first. What they leave goes to QDialog, which handles Esc and
    // Enter.
    if (FInput->WindowKey(event))
        return;
    QDialog::keyPressEvent(event);
}

}  // namespace qv
