#include "browse/formOpenExDialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "browse/BrowseHost.h"
#include "core/CmdCodes.h"
#include "core/CoreHost.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"

namespace qv {

namespace {

const char* const kSubtitleMask = "*.srt;*.ass;*.ssa;*.sup";

// The look when the skin gives no colours of its own: dark panels, light large type.
const char* const kStyle = R"(
    #frmOpenExDialog, #frmSubsExDialog { background: #15181d; }
    QLabel#stCurrPath { background: #20252c; color: #e8eaed; font-size: 22px; padding: 6px 12px; }
    QListWidget { background: #1b1f25; color: #d7dbe0; border: none; outline: none; }
    QListWidget:focus { background: #222831; }
    QListWidget::item:selected { background: #2d6cdf; color: white; }
    QListWidget::item:selected:!focus { background: #3a4250; }
    QPushButton { background: #2a3039; color: #e8eaed; border: none; font-size: 20px; font-weight: bold;
                  min-height: 44px; padding: 0 24px; }
    QPushButton:focus, QPushButton:hover { background: #2d6cdf; }
)";

QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

}  // namespace

TRemotePickerState& MediaPickerState() {
    static TRemotePickerState state;
    return state;
}

TRemotePickerState& SubsPickerState() {
    static TRemotePickerState state;
    return state;
}

TfrmOpenExDialog::TfrmOpenExDialog(Kind kind, TBrowseHost& host, TPickerState& picker,
                                   TRemotePickerState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      FKind(kind),
      Host(host),
      Handover(host, picker),
      S(state) {
    setObjectName(kind == Kind::Media ? "frmOpenExDialog" : "frmSubsExDialog");
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setMinimumSize(kind == Kind::Media ? 792 : 800, 200);
    BuildLayout();
    pnlAddToList->setVisible(kind == Kind::Media && !picker.flagVP);
}

void TfrmOpenExDialog::BuildLayout() {
    setStyleSheet(kStyle);
    stCurrPath = new QLabel(this);
    stCurrPath->setObjectName("stCurrPath");
    stCurrPath->setFixedHeight(41);
    lbDriversList = new QListWidget(this);
    lbDriversList->setObjectName("lbDriversList");
    lbDriversList->setFixedWidth(220);
    QFont drives = font();
    drives.setPixelSize(19);
    drives.setBold(true);
    lbDriversList->setFont(drives);
    lbOpenExList = new QListWidget(this);
    lbOpenExList->setObjectName("lbOpenExList");
    QFont files = font();
    files.setPixelSize(FKind == Kind::Media ? 33 : 24);
    files.setBold(true);
    lbOpenExList->setFont(files);
    lbOpenExList->setUniformItemSizes(true);
    pnlAddToList = new QPushButton(this);
    pnlPlay = new QPushButton(this);
    pnlCancel = new QPushButton(this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lbDriversList, lbOpenExList, pnlAddToList, pnlPlay, pnlCancel})
        w->installEventFilter(this);
    connect(pnlPlay, &QPushButton::clicked, this, &TfrmOpenExDialog::pnlPlay_OnClick);
    connect(pnlAddToList, &QPushButton::clicked, this, &TfrmOpenExDialog::pnlAddToList_OnClick);
    connect(pnlCancel, &QPushButton::clicked, this, &TfrmOpenExDialog::pnlCancelClick);
    connect(lbOpenExList, &QListWidget::itemActivated, this, [this] { DoFilesListCommand(); });
    connect(lbOpenExList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            S.FileRow = row;
    });
    connect(lbDriversList, &QListWidget::itemClicked, this,
            [this] { MoveDrive(lbDriversList->currentRow() - S.DriveRow); });

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 4, 8, 4);
    bar->addWidget(pnlAddToList);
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

void TfrmOpenExDialog::ShowExDialog() {
    if (FKind == Kind::Subtitles)
        S.Mask = kSubtitleMask;
    else
        S.Mask = Host.Prefs().ReadBool("PlayList.ExtPrecise") ? SupportedExts[1].Mask : QString();
    S.Drives = TRemotePickerState::MountedDrives();
    pnlPlay->setText(Host.MS(FKind == Kind::Media ? "Shell.Play" : "SubsProps.Load"));
    pnlCancel->setText(Host.MS("Common.Cancel"));
    pnlAddToList->setText(Host.MS("FOD.AddToList"));
    QString startFile;
    const QString folder = StartFolder(startFile);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        S.DriveRow = std::max(0, S.DriveOf(folder));
        Navigate(folder);
        const qsizetype row = S.Files.indexOf(startFile);
        if (row >= 0)
            S.SelectFile(int(row));
    } else if (S.CurrPath.isEmpty() || !QFileInfo(S.CurrPath).isDir()) {
        S.SelectDrive(S.DriveRow);
    }
    FillLists();
    setWindowTitle("Qorvane");
    showMaximized();
    raise();
    activateWindow();
    lbOpenExList->setFocus();
}

void TfrmOpenExDialog::Navigate(const QString& path) {
    S.ChangeCurrPath(path);
    FillLists();
}

void TfrmOpenExDialog::FillLists() {
    lbDriversList->clear();
    for (const TPickerDrive& d : S.Drives) {
        const QString name = d.Root == "/" ? QString("/") : QFileInfo(d.Root.chopped(1)).fileName();
        auto* item = new QListWidgetItem("[" + name + "]", lbDriversList);
        item->setToolTip(d.Root);
        item->setForeground(d.Type == 'D'   ? QColor("#f0b429")
                            : d.Type == 'U' ? QColor("#5fd38d")
                                            : QColor("#9ab8ff"));
        item->setSizeHint(QSize(0, 49));
    }
    lbDriversList->setCurrentRow(S.DriveRow);
    lbOpenExList->clear();
    for (const QString& entry : S.Files) {
        auto* item = new QListWidgetItem(TRemotePickerState::RowText(entry), lbOpenExList);
        item->setSizeHint(QSize(0, FKind == Kind::Media ? 62 : 55));
        if (entry.endsWith("/..") || QFileInfo(entry).isDir())
            item->setForeground(QColor("#f3d37a"));
    }
    lbOpenExList->setCurrentRow(S.Files.isEmpty() ? -1 : S.FileRow);
    const QString loaded = Host.LoadedFileName();
    stCurrPath->setText(loaded.isEmpty() ? S.CurrPath
                                         : "[" + QFileInfo(loaded).fileName() + "], " + S.CurrPath);
}

void TfrmOpenExDialog::MoveFile(int step) {
    if (S.Files.isEmpty())
        return;
    S.SelectFile(S.FileRow + step);
    lbOpenExList->setFocus();
    lbOpenExList->setCurrentRow(S.FileRow);
}

void TfrmOpenExDialog::MoveDrive(int step) {
    if (S.Drives.isEmpty())
        return;
    S.SelectDrive(S.DriveRow + step);
    FillLists();
    lbDriversList->setFocus();
}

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

void TfrmOpenExDialog::Choose(const QString& path) {
    if (FKind == Kind::Subtitles) {
        Host.SubsLoadExternal(path);
        Host.Prefs().WriteString("Subtitles.LastDir", TSystemHelper::StrToHexStr(FolderOf(path)));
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
    const QString path = parent ? FolderOf(entry.chopped(3)) : entry;
    Handover.AddPicked(path, parent || QFileInfo(entry).isDir());
}

void TfrmOpenExDialog::pnlCancelClick() {
    if (FClosing)
        return;
    FClosing = true;
    if (FKind == Kind::Media)
        Host.Prefs().WriteString("OpenDialog_TV.LastFile", S.SelectedEntry());
    Host.Prefs().WriteString("OpenDialog_TV.LastDir", S.CurrPath);
    emit Closed();  // the owner forgets the picker before it goes
    hide();
    deleteLater();
}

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

void TfrmOpenExDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        pnlCancelClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Each key acts once, wherever the focus is.
bool TfrmOpenExDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    switch (key) {
        case Qt::Key_Escape:
            pnlCancelClick();
            return true;
        case Qt::Key_Backspace:
            Navigate(S.CurrPath + "..");
            return true;
        case Qt::Key_Tab:
            (watched == lbDriversList ? static_cast<QWidget*>(lbOpenExList) : lbDriversList)->setFocus();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (watched == lbOpenExList) {
                DoFilesListCommand();
                return true;
            }
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                button->click();
                return true;
            }
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (watched == lbDriversList) {
                MoveDrive(key == Qt::Key_Up ? -1 : 1);
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace qv
