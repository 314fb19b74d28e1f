/*
 * Serves media information for playlist entries to the information window, the on-screen text, the
 * caption and the report. RetrieveNow fills an entry in place and blocks its caller, while
 * StartReading fills a private copy on a worker and ReadingDone carries the result back into the
 * list on the main thread. InfoAlreadyFilled marks an entry whose information is there. One
 * reading runs at a time, so a new one waits for the last.
 */
#include "mainwindow/InfoCommands.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "foundation/LocalFileDialog.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVVerInfo.h"
#include "foundation/SysHlp.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/ToolWindows.h"
#include "mediainfo/PlayListReport.h"
#include "mediainfo/PlayerMediaInfo.h"
#include "playback/Player.h"
#include "playlist/PlayList.h"

namespace qv {

TMediaInfoCommands::TMediaInfoCommands(TfrMain& main)
    : Main(main), FHistoryHost(std::make_unique<THistoryWindowHost>(main)) {
    OpenDocument = [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
    // Connected before a future is set, as QFutureWatcher needs, so that a quick reading cannot
    // finish unnoticed.
    connect(&Reading, &QFutureWatcher<std::shared_ptr<TPlayEntry>>::finished, this,
            &TMediaInfoCommands::ReadingDone);
}

TMediaInfoCommands::~TMediaInfoCommands() {
    // The worker must be done before the members go. The window was built with this object as its
    // host, so it is deleted while the host still stands; without a window the delete does
    // nothing.
    WaitForReading();
    delete frInfo.data();
}

void TMediaInfoCommands::WaitForReading() {
    // Blocks until the worker is done, but does not deliver the result: ReadingDone runs later,
    // from the event loop.
    Reading.waitForFinished();
}

QString TMediaInfoCommands::MS(const QString& key) const {
    return Main.PlayerEnv().lang(key);
}

QSize TMediaInfoCommands::KeptSize() const {
    return {Main.st.stInfoWidth, Main.st.stInfoHeight};
}

void TMediaInfoCommands::KeepSize(const QSize& size) {
    Main.PlayerEnv().setPrefText("Info.Width", QString::number(size.width()));
    Main.PlayerEnv().setPrefText("Info.Height", QString::number(size.height()));
}

// The leading :: reaches the global logger; a plain Log here would call this method again without
// end.
void TMediaInfoCommands::Log(const QString& line) {
    ::Log(line);
}

QString TMediaInfoCommands::PicturesFolder() const {
    return TSystemHelper().GetMyPicturesFolder();
}

TRetrieveOptions TMediaInfoCommands::Options(const TPlayEntry& entry) const {
    TRetrieveOptions o;
    o.NotInfo = Main.st.stNotInfo;
    // Captures nothing, so the worker can log without touching this object.
    o.Log = [](const QString& line) { ::Log(line); };
    // The Blu-ray playlist the renderer plays names the loaded Blu-ray entry; asked here, on this thread.
    TPlayer* player = Main.Player();
    // Only the loaded file has a playlist selected in the renderer; for another entry
    // PlayingBDPlaylistName stays unset. The test for an empty name keeps an entry without a path
    // from matching a player without a file.
    if (player && player->Video && !Main.Playback().LoadedFileName().isEmpty() &&
        Main.Playback().LoadedFileName() == entry.PathFileName) {
        const QString name =
            player->Video->BDGetPlaylistName(player->Video->DvdSelectedChapter(ntBDPlaylist));
        o.PlayingBDPlaylistName = [name] { return name; };
    }
    return o;
}

void TMediaInfoCommands::RetrieveNow(TPlayEntry* entry) {
    TPlayer* player = Main.Player();
    if (!entry || !player)
        return;
    TPlayerMediaInfo source(player->Video.get());
    RetrieveInfo(entry, source, Options(*entry));
}

QString TMediaInfoCommands::FormatInfo(const QString& templ, bool ignorePositionDuration) {
    TPlayEntry* e = Main.List().PlayingEntry();
    // A playing file without information is read on the spot, so this call can block. A URL is not
    // read; its tags come from what the entry already holds.
    if (e && !e->IsURL && !e->InfoAlreadyFilled)
        RetrieveNow(e);
    TFormatPlayerState s;
    s.PlaylistCount = Main.List().PlCount();
    s.PlayPos = Main.List().PlPlayPos();
    s.FileLoaded = !Main.Playback().LoadedFileName().isEmpty();
    s.PositionMs = Main.Playback().Position();
    s.DurationMs = Main.Playback().Duration();
    s.PlayerHasVideo = Main.Playback().HasVideo();
    if (TPlayer* player = Main.Player(); player && player->Video && s.FileLoaded) {
        s.RendererAudioCount = player->Video->GetAudioStreamsCount();
        s.RendererAudioIndex = player->Video->GetAudioStreamIndex();
    }
    s.SwitchedAudioStream = SwitchedAudioStream;
    s.Now = QTime::currentTime();
    // The qv:: is needed because this method hides the free function of the same name.
    return qv::FormatInfo(templ, e, s, ignorePositionDuration);
}

QString TMediaInfoCommands::FileOSDInfo(const QString& addStr) {
    if (!Main.st.stOsdInfoStrEnabled) {
        Log("TfrMain.FileOSDInfo: Exit");
        return {};
    }
    Log("TfrMain.FileOSDInfo");
    const TPlayEntry* e = Main.List().PlayingEntry();
    if (!e) {
        Log("TfrMain.FileOSDInfo: Exit (entry is nil)");
        return {};
    }
    if (e->IsURL) {
        Log("TfrMain.FileOSDInfo: Exit (entry is URL)");
        return {};
    }
    QString templ = Main.st.stOsdInfoStr;
    // The setting holds line breaks as the typed characters \r\n, in either case. They become real
    // breaks before the tags are filled in, so a value that contains the same characters, such as
    // C:\r\n, keeps them.
    templ.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    const QString text = FormatInfo(templ, false);
    if (text.isEmpty())
        return {};
    Log("Show Info");
    Main.Info(addStr.isEmpty() ? text : text + "\r\n\r\n" + addStr);
    return text;
}

void TMediaInfoCommands::ShowOverview(const TPlayEntry& entry) {
    // WorkPath tells whose information is shown; FileOpened and ReadingDone compare it with an
    // entry's path. The window must already exist.
    frInfo->WorkPath = entry.PathFileName;
    frInfo->ProcessInfo(ProduceOverview(entry, [this](const QString& key) { return MS(key); }));
}

void TMediaInfoCommands::FileInfo(int index) {
    TPlayList& list = Main.PlayList();
    if (list.Count() == 0)
        return;
    // With 5 entries, -1 becomes 0 and 9 becomes 4.
    TPlayEntry* e = list.GetEntryByIndex(std::clamp(index, 0, list.Count() - 1));
    if (!e)
        return;
    if (!frInfo) {
        frInfo = new TfrInfo(*this);
        // It goes away with the minimised window and comes back with it, like the other tool windows.
        TToolWindows::Get().Register(QStringLiteral("frInfo"), frInfo);
    }
    // What is already known appears at once; a reading started below completes it through
    // ReadingDone.
    ShowOverview(*e);
    // A Blu-ray entry is read again even when filled, since its information can depend on the
    // playlist being played.
    const bool blueRay =
        e->PathFileName.contains(QLatin1String(".bdmv")) || e->PathFileName.contains(QLatin1String(".mpls"));
    if ((!e->InfoAlreadyFilled || blueRay) && !Main.st.stNotInfo)
        StartReading(*e);
    if (frInfo->isVisible()) {
        frInfo->raise();
        frInfo->activateWindow();
    } else {
        frInfo->show();
        frInfo->Grid()->setFocus();
    }
}

void TMediaInfoCommands::FileInformation() {
    if (Main.Playback().LoadedFileName().isEmpty()) {
        Core->Cmd(QVC_FILE_INFO);
        return;
    }
    if (frInfo) {
        frInfo->close();
        delete frInfo.data();
        return;
    }
    FileInfo(Main.List().PlPlayPos());
}

void TMediaInfoCommands::FileOpened() {
    const TPlayEntry* e = Main.List().PlayingEntry();
    if (!e)
        return;
    const bool tags = Main.st.stCaptionFromTags || Main.PlayList().Settings().Tags;
    if (tags && Main.st.stTagsUseMediaInfo && !e->InfoAlreadyFilled && !Main.st.stNotInfo)
        StartReading(*e);
    if (frInfo && frInfo->isVisible() && frInfo->WorkPath != e->PathFileName) {
        // The window may be closed during the 300 ms, hence the second test. The play position is
        // asked for when the timer fires, so the entry playing by then is shown.
        QTimer::singleShot(300, this, [this] {
            if (frInfo && frInfo->isVisible())
                FileInfo(Main.List().PlPlayPos());
        });
    }
}

void TMediaInfoCommands::StartReading(const TPlayEntry& entry) {
    TPlayer* player = Main.Player();
    if (!player)
        return;
    // Two workers started here never use the renderer together.
    WaitForReading();
    // The worker fills its own copy because the list's entry can be edited or removed meanwhile.
    // The flag is cleared so that afterwards it tells whether this reading succeeded.
    auto copy = std::make_shared<TPlayEntry>(entry);
    copy->InfoAlreadyFilled = false;
    // The worker keeps this plain pointer, so the video object must outlive the reading.
    CQVPlayerVideo* video = player->Video.get();
    const TRetrieveOptions options = Options(entry);
    Reading.setFuture(QtConcurrent::run([copy, video, options] {
        TPlayerMediaInfo source(video);
        RetrieveInfo(copy.get(), source, options);
        return copy;
    }));
}

void TMediaInfoCommands::ReadingDone() {
    const std::shared_ptr<TPlayEntry> read = Reading.result();
    if (!read || !read->InfoAlreadyFilled)
        return;
    TPlayList& list = Main.PlayList();
    // Looked up again by path, because the entry may have moved or gone since the reading began;
    // if it is gone, the result is dropped.
    TPlayEntry* e = list.GetEntryByIndex(list.GetEntryIndex(read->PathFileName, false));
    if (!e)
        return;
    list.EditEntry(
        e, [&](TPlayEntry& entry) { AdoptRetrievedInfo(entry, *read); }, TPlayList::TEntryEdit::Learned);
    if (frInfo && frInfo->isVisible() && frInfo->WorkPath == e->PathFileName)
        ShowOverview(*e);
    if (e == Main.List().PlayingEntry()) {
        Main.SetCaption(QString());  // the caption and the playlist show the tags now known
        Main.ListView().PlRepaint();
    }
}

void TMediaInfoCommands::ShowHistory(bool modal) {
    FHistoryHost->Show(modal);
}

void TMediaInfoCommands::Report() {
    QString folder = Main.st.stReportDir;
    if (folder.isEmpty() || folder == "{MYDOCS}")
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file = TLocalFileDialog::AskSaveFile(&Main, MS("Core.Title.Dialog.Report"),
                                                       folder + "/Report.html", "HTML (*.htm *.html)");
    if (file.isEmpty())
        return;
    // Kept before the report is written, so the next dialog starts in this folder even if writing
    // fails.
    if (TCorePrefs* prefs = RunningPrefs())
        StoreSetting(*prefs, "Playlist.ReportDir", Main.st.stReportDir, QFileInfo(file).absolutePath());
    if (ReportTo(file))
        OpenDocument(file);
}

bool TMediaInfoCommands::ReportTo(const QString& fileName) {
    ::Log("+TPlayGrid.SaveReport");
    TReportInput in;
    TPlayList& list = Main.PlayList();
    // These are plain pointers into the list, so its entries must stay until SaveReport returns.
    for (int i = 0; i < list.Count(); ++i)
        in.Entries << list.GetEntryByIndex(i);
    in.LastUpdate = QDateTime::currentDateTime().toString("dd-MM-yyyy (HH:mm)");
    const CVersionInfo version;
    in.Version = version.FormatInfo("v{MAJ}.{MIN}{RI}") + "." + version.FormatInfo("{B}");
    in.Retrieve = [this](TPlayEntry* e) { RetrieveNow(e); };
    in.Progress = [this](int n, int count) {
        Main.SetCaption(MS("Caption.ReportProgress").arg(n).arg(count));
        // Lets the caption repaint during a long report. Clicks and keys stay queued, so the user
        // cannot change the list while the report points into it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    TReportTotals totals;
    QString error;
    const bool written =
        SaveReport(fileName, Main.PlayerEnv().programDir() + "/Report/Extended HTML.txt", in, totals, &error);
    Main.SetCaption(QString());
    if (!written)
        Main.PlayerEnv().alert(MS("Core.Error.Report") + " " + fileName + ": " + error);
    ::Log("-TPlayGrid.SaveReport");
    return written;
}

}  // namespace qv
