/*
 * Keeps two list boxes in step with one shared TRemotePickerState. Choosing a drive or a folder
 * changes the state, which returns a listing number; StartListing then searches the folder on a
 * worker under that number. ListingDone offers the result to the state and, if it is accepted,
 * FillLists shows the new rows. ShowExDialog must follow construction, since it sets the mask,
 * drives and captions. Buttons, keys and re-routed commands meet in DoFilesListCommand, Navigate
 * and pnlCancelClick, and the last of these stores the folder and disposes of the window.
 */
#include "browse/formOpenExDialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "browse/BrowseHost.h"
#include "core/CmdCodes.h"
#include "core/CoreHost.h"
#include "core/SettingsByKey.h"
#include "core/SettingsSnapshot.h"
#include "foundation/BackgroundWork.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "playlist/PlayListText.h"
#include "skin/jsListBox.h"

namespace qv {

namespace {

const char* const kSubtitleMask = "*.srt;*.ass;*.ssa;*.sup";

// The strip, the bar and the buttons in the palette's colours; the lists paint themselves.
QString StyleOf(const TPickerPalette& c) {
    using R = TPickerPalette;
    // The six names fill %1 to %6 in order in a single call, so one place can serve twice: %5
    // colours both the button text and the progress text.
    return QString(R"(
    #frmOpenExDialog, #frmSubsExDialog { background: %1; }
    QLabel#stCurrPath { background: %2; color: %3; font-size: 22px; padding: 6px 12px; }
    QLabel#stProgress { color: %5; font-size: 20px; padding: 0 24px; }
    QPushButton { background: %4; color: %5; border: none; font-size: 20px; font-weight: bold;
                  min-height: 44px; padding: 0 24px; }
    QPushButton:focus, QPushButton:hover { background: %6; }
)")
        .arg(c[R::BottomBg].name(), c[R::CaptionBg].name(), c[R::CaptionText].name(), c[R::ButtonsBg].name(),
             c[R::ButtonsText].name(), c[R::ButtonsBgOnMouseEnter].name());
}

// The result has no closing slash except for the root: "/media/a.mkv" gives "/media", "/a.mkv"
// gives "/".
QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

}  // namespace

// Built on the first call and kept until the program ends, so a picker opened again still has the
// folder and rows of the previous one.
TRemotePickerState& MediaPickerState() {
    static TRemotePickerState state;
    return state;
}

TRemotePickerState& SubsPickerState() {
    static TRemotePickerState state;
    return state;
}

// Only builds and wires the window; nothing is listed before ShowExDialog. The state is held by
// reference, and its changes stay after the window is gone.
TfrmOpenExDialog::TfrmOpenExDialog(Kind kind, TBrowseHost& host, TPickerState& picker,
                                   TRemotePickerState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      FKind(kind),
      Host(host),
      Handover(host, picker),
      S(state) {
    // The style sheet selects the window background by these two names, so they must match the
    // ones in StyleOf.
    setObjectName(kind == Kind::Media ? "frmOpenExDialog" : "frmSubsExDialog");
    setAttribute(Qt::WA_DeleteOnClose);
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setMinimumSize(kind == Kind::Media ? 792 : 800, 200);
    BuildLayout();
    pnlAddToList->setVisible(kind == Kind::Media && !picker.flagVP);
    connect(&FListing, &QFutureWatcherBase::finished, this, &TfrmOpenExDialog::ListingDone);
    // A listing that ends within this time shows no progress: the list just comes.
    constexpr int kProgressEveryMs = 100;
    FListingProgress.setInterval(kProgressEveryMs);
    connect(&FListingProgress, &QTimer::timeout, this, &TfrmOpenExDialog::ShowListingProgress);
}

// The child widgets still exist at this point, so StopListing may touch the progress label. The
// worker is told to stop but not waited for.
TfrmOpenExDialog::~TfrmOpenExDialog() {
    StopListing();
}

// The palette is loaded first because the style sheet and the list colours below are taken from
// it.
void TfrmOpenExDialog::BuildLayout() {
    Palette = TPickerPalette::FromImage(Host.SkinImage("Color.FOD_TV"));
    setStyleSheet(StyleOf(Palette));
    stCurrPath = new QLabel(this);
    stCurrPath->setObjectName("stCurrPath");
    stCurrPath->setFixedHeight(41);
    lbDriversList = new TjsListBox(this);
    lbDriversList->setObjectName("lbDriversList");
    lbDriversList->setFixedWidth(220);
    QFont drives = font();
    drives.setPixelSize(19);
    drives.setBold(true);
    lbDriversList->setFont(drives);
    lbDriversList->SetItemHeight(49);
    lbOpenExList = new TjsListBox(this);
    lbOpenExList->setObjectName("lbOpenExList");
    QFont files = font();
    files.setPixelSize(FKind == Kind::Media ? 33 : 24);
    files.setBold(true);
    lbOpenExList->setFont(files);
    lbOpenExList->SetItemHeight(FKind == Kind::Media ? 62 : 55);
    for (TjsListBox* list : {lbDriversList, lbOpenExList}) {
        list->SetShowSign(false);
        list->SetWheelScroll(false);
        list->SetFontColorUnderSelected(Palette[TPickerPalette::TextUnderCur]);
        // Without tracking, Qt sends mouse moves only while a button is held, and eventFilter
        // could not focus what the pointer rests on.
        list->setMouseTracking(true);
    }
    lbDriversList->SetDirectoriesColor(QColor());  // drive rows take their type's colour
    lbDriversList->SetFilesColor(QColor());
    lbOpenExList->SetDirectoriesColor(Palette[TPickerPalette::TextDirs]);
    lbOpenExList->SetFilesColor(Palette[TPickerPalette::TextFiles]);
    pnlAddToList = new QPushButton(this);
    pnlPlay = new QPushButton(this);
    pnlCancel = new QPushButton(this);
    stProgress = new QLabel(this);
    stProgress->setObjectName("stProgress");
    stProgress->hide();
    for (QWidget* button : {pnlAddToList, pnlPlay, pnlCancel})
        button->setMouseTracking(true);
    // These five are the places the focus can go; eventFilter handles their keys, their focus
    // colours and the pointer for all of them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lbDriversList, lbOpenExList, pnlAddToList, pnlPlay, pnlCancel})
        w->installEventFilter(this);
    connect(pnlPlay, &QPushButton::clicked, this, &TfrmOpenExDialog::pnlPlay_OnClick);
    connect(pnlAddToList, &QPushButton::clicked, this, &TfrmOpenExDialog::pnlAddToList_OnClick);
    connect(pnlCancel, &QPushButton::clicked, this, &TfrmOpenExDialog::pnlCancelClick);
    WireLists();

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 4, 8, 4);
    bar->addWidget(pnlAddToList);
    bar->addWidget(stProgress);
    bar->addStretch();
    bar->addWidget(pnlPlay);
    bar->addWidget(pnlCancel);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(6);
    lists->addWidget(lbDriversList);
    lists->addWidget(lbOpenExList, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stCurrPath);
    layout->addLayout(lists, 1);
    layout->addLayout(bar);
}

// The lists hold no texts of their own: they ask for each row here, straight from the state. A
// file row past the end gives an empty text, and a drive row past the end is left as it came.
void TfrmOpenExDialog::WireLists() {
    lbOpenExList->OnGetItems = [this](QObject*, int i, QPixmap&, QString& text, QString&, QColor& clr) {
        text = i < S.Files.size() ? TRemotePickerState::RowText(S.Files[i]) : QString();
        clr = QColor();
    };
    lbDriversList->OnGetItems = [this](QObject*, int i, QPixmap&, QString& text, QString&, QColor& clr) {
        if (i >= S.Drives.size())
            return;
        const TPickerDrive& d = S.Drives[i];
        // A drive's root ends in a slash, and fileName() of such a path is empty, so the slash is
        // cut first: "/media/disk/" becomes "[disk]". The root "/" would be left with nothing and
        // is handled apart.
        text = "[" + (d.Root == "/" ? QString("/") : QFileInfo(d.Root.chopped(1)).fileName()) + "]";
        clr = Palette.DriveColor(d.Type);
    };
    // This is how the state learns the selected row, whether a key, the mouse or MoveFile moved
    // it. Changes made by FillLists are skipped, as they come from the state itself.
    lbOpenExList->OnItemIndexChange = [this] {
        if (!FFilling)
            S.SelectFile(lbOpenExList->ItemIndex());
    };
    lbOpenExList->OnDblClick = [this] { lbOpenExListDblClick(); };
    lbDriversList->OnItemIndexChange = [this] { DriveChanged(); };
    lbDriversList->OnClick = [this] { DriveChanged(); };  // the selected drive again: back to its root
}

// The flag is set before the command because Navigate reads it; the mouse release on the file list
// clears it again in eventFilter.
void TfrmOpenExDialog::lbOpenExListDblClick() {
    FDblMouse = true;
    DoFilesListCommand();
}

// StartListing calls FillLists, which sets the drive row. Without the FFilling check that change
// could start another listing from inside the first.
void TfrmOpenExDialog::DriveChanged() {
    if (FFilling || S.Drives.isEmpty())
        return;
    StartListing(S.SelectDrive(lbDriversList->ItemIndex()));
}

// With a button as the argument, both lists take their idle colours.
void TfrmOpenExDialog::PaintFocus(QWidget* focused) {
    using R = TPickerPalette;
    const bool files = focused == lbOpenExList, drives = focused == lbDriversList;
    lbOpenExList->SetBackColor(Palette[files ? R::ActiveFilesPanelBg : R::InActiveFilesPanelBg]);
    lbOpenExList->SetSelectedColor(Palette[files ? R::ActiveCurBg : R::InactiveCurBg]);
    lbDriversList->SetBackColor(Palette[drives ? R::ActiveDrivesPanelBg : R::InActiveDrivesPanelBg]);
    lbDriversList->SetSelectedColor(Palette[drives ? R::ActiveCurBg : R::InactiveCurBg]);
}

// Uses the playing entry when its index lies within the playlist; otherwise the media picker takes
// the selected entry and the subtitle picker the last one. With 5 entries, a play position of 7 is
// discarded. An entry containing "://" has no folder to show, so the result is empty and startFile
// stays as it was.
QString TfrmOpenExDialog::StartFolder(QString& startFile) const {
    int index = Host.PlPlayPos();
    if (index < 0 || index >= Host.PlCount())
        index = FKind == Kind::Media ? Host.PlSelIndex() : Host.PlCount() - 1;
    const QString path = Host.PlPath(index);
    if (path.isEmpty() || path.contains("://"))
        return {};
    startFile = path;
    return FolderOf(path);
}

// The mask goes into the state before any listing starts, because StartListing copies it for the
// worker.
void TfrmOpenExDialog::ShowExDialog() {
    if (FKind == Kind::Subtitles)
        S.Mask = kSubtitleMask;
    else
        S.Mask = Host.Snapshot().stExtPrecise ? SupportedExts[1].Mask : QString();
    S.Drives = TRemotePickerState::MountedDrives();
    pnlPlay->setText(Host.MS(FKind == Kind::Media ? "Shell.Play" : "SubsProps.Load"));
    pnlCancel->setText(Host.MS("Common.Cancel"));
    pnlAddToList->setText(Host.MS("FOD.AddToList"));
    QString startFile;
    const QString folder = StartFolder(startFile);
    // The playlist's folder comes first. Failing that, a remembered folder that is empty or gone
    // gives way to the root of the remembered drive. A remembered folder that is still there and
    // fully listed is shown at once from the state's rows.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        // DriveOf can give a negative number; the first drive is marked then.
        S.DriveRow = std::max(0, S.DriveOf(folder));
        FSelectWhenListed = startFile;
        StartListing(S.ChangeCurrPath(folder));
    } else if (S.CurrPath.isEmpty() || !QFileInfo(S.CurrPath).isDir()) {
        StartListing(S.SelectDrive(S.DriveRow));
    } else if (S.Pending()) {
        StartListing(S.ChangeCurrPath(S.CurrPath));  // the last picker closed before its listing came
    }
    FillLists();
    setWindowTitle("Qorvane");
    showMaximized();
    raise();
    activateWindow();
    // Painted directly because the focus event comes only once the window is active.
    PaintFocus(lbOpenExList);
    lbOpenExList->setFocus();
}

// Clears the file waiting to be selected, since the user has moved on from the playlist's folder.
void TfrmOpenExDialog::Navigate(const QString& path) {
    if (FDblMouse)
        lbOpenExList->HelpContext = 1;  // the double click's second press must not select in the new list
    FSelectWhenListed.clear();
    StartListing(S.ChangeCurrPath(path));
}

// The number must belong to the state's present folder, as returned by ChangeCurrPath or
// SelectDrive. It is kept beside the watched future so that ListingDone can hand both to the
// state.
void TfrmOpenExDialog::StartListing(quint64 listing) {
    StopListing();
    FListingNumber = listing;
    // Each listing gets a new flag and counter. Resetting the old flag would set the previous
    // worker going again, and a shared counter would mix the two counts.
    FStopListing = std::make_shared<std::atomic_bool>(false);
    FListed = std::make_shared<std::atomic_int>(0);
    // The folder and mask are copied here on the window's thread, and the flag and counter are
    // shared pointers. The worker never touches the window or the state, so either may change or
    // go while it runs.
    FListing.setFuture(
        RunInBackground([folder = S.CurrPath, mask = S.Mask, stop = FStopListing, seen = FListed] {
            return TRemotePickerState::FindInFolder(folder, mask, stop.get(), seen.get());
        }));
    FListingProgress.start();
    FillLists();  // the new folder's path at once, its rows when they come
}

// Runs at each tick, so the count goes on rising. A tick after the listing has come, or before one
// was started, shows nothing.
void TfrmOpenExDialog::ShowListingProgress() {
    if (!S.Pending() || !FListed)
        return;
    setCursor(Qt::BusyCursor);
    stProgress->setText(
        PlayListText::FormatText(Host.MS("FOD.Listing"), QLocale().toString(FListed->load())));
    stProgress->show();
}

// The listing under way is not wanted any more: the worker ends soon and its result goes unread.
void TfrmOpenExDialog::StopListing() {
    // Null until the first StartListing, and the window can be destroyed before that.
    if (FStopListing)
        *FStopListing = true;
    FListingProgress.stop();
    stProgress->hide();
    unsetCursor();
}

// A result that comes while closing is dropped, so the state still counts as pending and the next
// ShowExDialog lists the folder again. A result the state refuses leaves the progress display to
// the listing that replaced it.
void TfrmOpenExDialog::ListingDone() {
    if (FClosing || !S.Listed(FListingNumber, FListing.result()))
        return;
    StopListing();
    // A playlist file that the mask or the folder does not yield gives -1, and the row chosen by
    // the state stays.
    const qsizetype row = FSelectWhenListed.isEmpty() ? -1 : S.Files.indexOf(FSelectWhenListed);
    if (row >= 0)
        S.SelectFile(int(row));
    FSelectWhenListed.clear();
    FillLists();
}

// Copies the state into the lists. The counts go in before the rows so that each row falls within
// its new list, and FFilling keeps the change handlers quiet meanwhile.
void TfrmOpenExDialog::FillLists() {
    FFilling = true;
    lbDriversList->SetItemsCount(int(S.Drives.size()));
    lbDriversList->SetItemIndex(S.DriveRow);
    lbOpenExList->SetItemsCount(int(S.Files.size()));
    lbOpenExList->SetItemIndex(S.FileRow);
    FFilling = false;
    lbDriversList->update();
    lbOpenExList->update();
    const QString loaded = Host.LoadedFileName();
    // With a file loaded the line reads like "[film.mkv], /media/films/".
    stCurrPath->setText(loaded.isEmpty() ? S.CurrPath
                                         : "[" + QFileInfo(loaded).fileName() + "], " + S.CurrPath);
}

// Moves only the list; its change handler then stores the row in the state, from which the next
// step is counted.
void TfrmOpenExDialog::MoveFile(int step) {
    if (S.Files.isEmpty())
        return;
    lbOpenExList->setFocus();
    lbOpenExList->SetItemIndex(S.FileRow + step);
}

// The list reports a move past either end too, so the first or last drive's root is listed again.
void TfrmOpenExDialog::MoveDrive(int step) {
    if (S.Drives.isEmpty())
        return;
    lbDriversList->setFocus();
    lbDriversList->SetItemIndex(S.DriveRow + step);
}

// Double click, Enter in the list, the Play button and the play commands all come here. An empty
// listing has no selected entry, and nothing happens.
void TfrmOpenExDialog::DoFilesListCommand() {
    const QString entry = S.SelectedEntry();
    if (entry.isEmpty())
        return;
    if (TRemotePickerState::IsParentEntry(entry) || QFileInfo(entry).isDir()) {
        Navigate(entry);
        return;
    }
    Choose(entry);
}

void TfrmOpenExDialog::pnlPlay_OnClick() {
    DoFilesListCommand();
}

// The subtitle picker also stores the file's folder as a setting, in hex form. Either kind closes
// the picker after handing the file over.
void TfrmOpenExDialog::Choose(const QString& path) {
    if (FKind == Kind::Subtitles) {
        Host.SubsLoadExternal(path);
        StoreSettingByKey(Host.Prefs(), Host.Snapshot(), "Subtitles.LastDir",
                          TSystemHelper::StrToHexStr(FolderOf(path)));
    } else {
        Handover.PlayPicked(path);
    }
    pnlCancelClick();
}

void TfrmOpenExDialog::pnlAddToList_OnClick() {
    const QString entry = S.SelectedEntry();
    if (FKind != Kind::Media || entry.isEmpty())
        return;
    const bool parent = TRemotePickerState::IsParentEntry(entry);
    // A parent row adds the folder above the one shown: "/media/films/.." loses its last three
    // characters, and the folder of "/media/films" is "/media".
    const QString path = parent ? FolderOf(entry.chopped(3)) : entry;
    Handover.AddPicked(path, parent || QFileInfo(entry).isDir());
}

// Escape, Cancel, the exit command and Choose all end here. The window lives on until the event
// loop deletes it, so FClosing stops a second call from storing and signalling again.
void TfrmOpenExDialog::pnlCancelClick() {
    if (FClosing)
        return;
    FClosing = true;
    StopListing();
    if (FKind == Kind::Media)
        Host.Prefs().WriteString("OpenDialog_TV.LastFile", S.SelectedEntry());
    Host.Prefs().WriteString("OpenDialog_TV.LastDir", S.CurrPath);
    emit Closed();  // the owner forgets the picker before it goes
    hide();
    // Deleted later, since this often runs inside a handler of one of the window's own children,
    // which must still exist when the call returns.
    deleteLater();
}

// Next and previous move through the files, the volume commands through the drives: volume up goes
// down the column, volume down goes up.
bool TfrmOpenExDialog::Command(int code) {
    switch (code) {
        case QVC_PLAYBACK_PLAY:
        case QVC_PLAYBACK_STOP_PLAY:
            DoFilesListCommand();
            return true;
        case QVC_PLAYLIST_NEXT:
            SelectDownFile();
            return true;
        case QVC_PLAYLIST_PREV:
            SelectUpFile();
            return true;
        case QVC_PLAYLIST_ADD_FILES:
            if (FKind != Kind::Media)
                return false;
            pnlAddToList_OnClick();
            return true;
        case QVC_SOUND_VOLUME_INC:
            SelectDownDrive();
            return true;
        case QVC_SOUND_VOLUME_DEC:
            SelectUpDrive();
            return true;
        case QVC_APPLICATION_EXIT:
            pnlCancelClick();
            return true;
        default:
            return false;
    }
}

// Serves the case where the window itself has the focus, as the event filter watches only its
// children.
void TfrmOpenExDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        pnlCancelClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Each key acts once, wherever the focus is. The lists move their own selection.
bool TfrmOpenExDialog::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
            PaintFocus(qobject_cast<QWidget*>(watched));
            return false;
        case QEvent::MouseMove:
            // Pointing at a list or a button focuses it (a list scrolling under a resting pointer does not).
            if (static_cast<QMouseEvent*>(event)->globalPosition().toPoint() != FLastMouse) {
                FLastMouse = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                if (auto* w = qobject_cast<QWidget*>(watched); w && !w->hasFocus())
                    w->setFocus(Qt::MouseFocusReason);
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (watched == lbOpenExList) {
                FDblMouse = false;
                lbOpenExList->HelpContext = 0;
            }
            return false;
        case QEvent::KeyPress:
            break;
        default:
            return QWidget::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    switch (key) {
        case Qt::Key_Escape:
            pnlCancelClick();
            return true;
        case Qt::Key_Backspace:
            // Counts on CurrPath ending in a slash: "/media/films/" becomes "/media/films/..", the
            // path of the folder above.
            Navigate(S.CurrPath + "..");
            return true;
        // Tab goes from the drives to the files and from anywhere else to the drives. Returning
        // true keeps Qt's own tab order out of it.
        case Qt::Key_Tab:
            (watched == lbDriversList ? static_cast<QWidget*>(lbOpenExList) : lbDriversList)->setFocus();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (watched == lbOpenExList)
                return false;  // the list's Enter is its double click
            // Outside a QDialog a push button answers Space but not Enter, so it is clicked here.
            // Enter on the drive list does nothing.
            if (auto* button = qobject_cast<QPushButton*>(watched))
                button->click();
            return true;
        default:
            return false;
    }
}

}  // namespace qv
