// The main window's media-information commands: the information window of a playlist entry (its
// media information read on a worker, the window filling in when it arrives), the on-screen
// information line and the tag templates filled for the playing entry.
#pragma once

#include <QFutureWatcher>
#include <QPointer>
#include <memory>

#include "mainwindow/HistoryWindowHost.h"
#include "mediainfo/Info.h"
#include "mediainfo/PlaylistInform.h"

class TPlayEntry;

namespace qv {

class TfrMain;

class TMediaInfoCommands : public QObject, public TInfoHost {
    Q_OBJECT
public:
    explicit TMediaInfoCommands(TfrMain& main);
    ~TMediaInfoCommands() override;

    // Opens the information window for the playlist entry at index (clamped into the list).
    void FileInfo(int index);
    // The skin's information button while a file is loaded: closes the window when it is open, else
    // opens it for the playing entry. Without a loaded file it acts as the information command.
    void FileInformation();
    // After an open: the tags of the new entry are read when captions or playlist titles come from them,
    // and a shown information window turns to the new entry.
    void FileOpened();
    // The on-screen information line of the playing entry; the text shown, or empty.
    QString FileOSDInfo(const QString& addStr);
    QString FormatInfo(const QString& templ, bool ignorePositionDuration);
    // Reads an entry's media information now, on this thread.
    void RetrieveNow(TPlayEntry* entry);
    TfrInfo* Window() const { return frInfo.data(); }
    // Waits for a reading under way (tests, shutdown).
    void WaitForReading();
    // The history window (command 59); modal unless a test asks otherwise.
    void ShowHistory(bool modal = true);
    THistoryWindowHost& HistoryHost() const { return *FHistoryHost; }
    // The playlist report (command 262): asks for the file, writes it and opens it.
    void Report();
    bool ReportTo(const QString& fileName);
    // Opens a written report; the desktop's default program unless replaced (tests).
    std::function<void(const QString&)> OpenDocument;

    QString MS(const QString& key) const override;
    QSize KeptSize() const override;
    void KeepSize(const QSize& size) override;
    void Log(const QString& line) override;
    QString PicturesFolder() const override;

private:
    TRetrieveOptions Options(const TPlayEntry& entry) const;
    void StartReading(const TPlayEntry& entry);
    void ReadingDone();
    void ShowOverview(const TPlayEntry& entry);

    TfrMain& Main;
    QPointer<TfrInfo> frInfo;
    QFutureWatcher<std::shared_ptr<TPlayEntry>> Reading;
    std::unique_ptr<THistoryWindowHost> FHistoryHost;
};

}  // namespace qv
