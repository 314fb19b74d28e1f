/*
 * Answers the history window's requests by passing them to the main form's playback, playlist,
 * settings and folder panel. The window is created on the first Show, receives this object as its
 * host and belongs to it. Category names and filters live in the main form's settings snapshot, so
 * changes made in the window are seen there at once. Playlist additions go through AddWhenListIn
 * with closures that hold their own copies of the paths. When Answer is set, it takes the place of
 * the message boxes.
 */
#include "mainwindow/HistoryWindowHost.h"

#include <QFileInfo>
#include <QMessageBox>

#include "core/CorePrefs.h"
#include "foundation/MultiLogEx.h"
#include "foundation/SysHlp.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainRadio.h"
#include "platform/DesktopShell.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"

namespace qv {

THistoryWindowHost::THistoryWindowHost(TfrMain& main) : Main(main) {}

THistoryWindowHost::~THistoryWindowHost() = default;

void THistoryWindowHost::Show(bool modal) {
    // Must come before the window appears, as it hands the seconds counted so far to the history
    // queue and restarts the count.
    Main.History().SaveWatched();
    if (!frmHistory)
        frmHistory = std::make_unique<TfrmHistory>(*this);
    // The window object is kept between showings, so Activate runs each time and not just after
    // creation.
    frmHistory->Activate();
    if (modal) {
        frmHistory->exec();
    } else {
        frmHistory->show();
        frmHistory->raise();
    }
}

QString THistoryWindowHost::MS(const QString& key) const {
    return Main.PlayerEnv().lang(key);
}

void THistoryWindowHost::SetPrefText(const QString& key, const QString& value) {
    Main.PlayerEnv().setPrefText(key, value);
}

// The fallback object is static, so hosts without a running core share one set of preferences.
TCorePrefs& THistoryWindowHost::Prefs() {
    if (TCorePrefs* prefs = RunningPrefs())
        return *prefs;
    // Without a running core (a window driven alone) what the history window stores lasts for the run.
    static TXMLCorePrefs detached;
    return detached;
}

TSettingsSnapshot& THistoryWindowHost::Snapshot() {
    return Main.st;
}

// The leading :: is needed because this method hides the global Log; without it the call would
// recurse.
void THistoryWindowHost::Log(const QString& line) {
    ::Log(line);
}

QString THistoryWindowHost::HistoryPath() const {
    return Main.History().Settings.HistoryPath;
}

// Categories are numbered 1 to 7; another number gives an empty name instead of reading outside
// the array.
QString THistoryWindowHost::CategoryName(int k) const {
    return k >= 1 && k <= 7 ? Main.st.RazdelText[k] : QString();
}

// Changes the snapshot alone, whereas SetCategoryFilter also writes the preference.
void THistoryWindowHost::SetCategoryName(int k, const QString& name) {
    if (k >= 1 && k <= 7)
        Main.st.RazdelText[k] = name;
}

// -1 is the one special value; anything else, including a category out of range, reads as 1.
int THistoryWindowHost::CategoryFilter(int k) const {
    return k >= 1 && k <= 7 && Main.st.FilterDir[k] == -1 ? -1 : 1;
}

void THistoryWindowHost::SetCategoryFilter(int k, int value) {
    if (k < 1 || k > 7)
        return;
    // The value is brought to -1 or 1 before it is stored, so snapshot and preference agree: 0 for
    // category 3 is written as "1" under "History.Razdel.Filter3".
    Main.st.FilterDir[k] = value == -1 ? -1 : 1;
    Main.PlayerEnv().setPrefText("History.Razdel.Filter" + QString::number(k),
                                 QString::number(Main.st.FilterDir[k]));
}

QString THistoryWindowHost::LoadedFileName() const {
    return Main.Playback().LoadedFileName();
}

// The empty string stands for "nothing playing", and an entry whose hash is not yet known gives
// the same.
QString THistoryWindowHost::PlayingHash() const {
    const TPlayEntry* e = Main.List().PlayingEntry();
    return e ? e->Hash64k : QString();
}

qint64 THistoryWindowHost::Duration() const {
    return Main.Playback().Duration();
}

void THistoryWindowHost::SeekTo(qint64 ms) {
    Main.Playback().SeekTo(ms);
}

void THistoryWindowHost::PlayFile(const QString& path, TOpenStart start) {
    // The closures capture the main form and not this host, so they do not depend on the host if
    // they run later.
    TfrMain& main = Main;
    main.PlayList().AddWhenListIn(
        [&main, path, start = std::move(start)] {
            // A file already in the playlist is played where it stands, not added a second time.
            if (main.List().PlIndexOf(path) < 0)
                main.List().PlAddList({path});
            // The index is looked up again because the add may have created the entry; if the file
            // still is not listed, nothing is played.
            const int index = main.List().PlIndexOf(path);
            if (index >= 0)
                main.List().PlPlayEntry(index, start);
        },
        {path});
}

void THistoryWindowHost::AddToPlaylist(const QStringList& paths) {
    TfrMain& main = Main;
    main.PlayList().AddWhenListIn([&main, paths] { main.List().PlAddList(paths); }, paths);
}

// Builds records for the selected local files in playlist order. A record needs a hash, so one is
// computed where the entry has none, and a file that still has none is left out.
QList<THistoryNewRecord> THistoryWindowHost::SelectedPlaylistMedia() {
    QList<THistoryNewRecord> records;
    TPlayList& list = Main.PlayList();
    for (int i = 0; i < list.Count(); ++i) {
        const TPlayEntry* e = list.GetEntryByIndex(i);
        if (!e || !e->Selected || e->IsURL)
            continue;
        const QString hash = e->Hash64k.isEmpty() ? Main.List().mediaHash(e->PathFileName) : e->Hash64k;
        if (!hash.isEmpty())
            records << THistoryNewRecord{hash, e->PathFileName, TSystemHelper::GetFileSize(e->PathFileName),
                                         e->Duration};
    }
    return records;
}

bool THistoryWindowHost::PlaylistEmpty() const {
    return Main.List().PlCount() == 0;
}

void THistoryWindowHost::ShowInFolder(const QString& path) {
    ShellService::Get().ShowItems({path});
}

// Both conditions matter: the setting can be on before the panel has been built.
bool THistoryWindowHost::AdvDirShown() const {
    return Main.st.stAdvDir && Main.Radio().AdvDirHost().Built();
}

void THistoryWindowHost::ShowInAdvDir(const QString& path) {
    TvirtAdvDir& dir = Main.Radio().AdvDirHost().Dir();
    // A folder becomes the panel's current directory, while a file is selected by name.
    if (QFileInfo(path).isDir())
        dir.SetDir(path);
    else
        dir.SelectFN(path);
    Main.Radio().AdvDirHost().Refresh();
}

bool THistoryWindowHost::Ask(const QString& text, const QString& caption) {
    if (Answer)
        return Answer(text);
    // Anything but Yes, including closing the box, counts as a refusal.
    return QMessageBox::question(frmHistory.get(), caption, text) == QMessageBox::Yes;
}

void THistoryWindowHost::Warn(const QString& text) {
    // The result of Answer is ignored here, since a warning has no choice to report.
    if (Answer)
        Answer(text);
    else
        QMessageBox::warning(frmHistory.get(), QStringLiteral("Qorvane"), text);
}

void THistoryWindowHost::HistorySettingsChanged() {
    Main.UpdateSettings();
}

}  // namespace qv
