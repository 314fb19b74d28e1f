// The core's host until the skinned main window takes over: a plain top-level window, the playlist
// model and the playlist's next and previous steps. It plays nothing itself (no player is attached).
#pragma once

#include <QMainWindow>
#include <memory>

#include "core/CoreHost.h"
#include "playlist/EndOfMedia.h"

class TPlayList;

namespace qv {

// Serves two callers from one playlist: the core uses the public TCoreHost side, and TEndOfMedia
// uses the TEndOfMediaEnv side. That second base is private, so only this class's own members can
// pass the object on as an environment, as PlNext and PlPrev do. Where both sides need the same
// thing, the private override forwards to the public Pl method, so a change there affects both.
class TPlainHost : public TCoreHost, private TEndOfMediaEnv {
public:
    TPlainHost();
    ~TPlainHost() override;

    // Null before CreateMainWindow and after DestroyMainWindow; the host keeps ownership, so
    // callers must not delete it.
    QMainWindow* Window() const { return FWindow.get(); }
    // Valid for the host's whole life, since the constructor makes the list and nothing replaces
    // it. A const host still gives out a modifiable list.
    TPlayList& PlayList() const { return *FPlayList; }

    // Main window.
    void CreateMainWindow() override;
    void ShowMainWindow() override;
    void HideMainWindow() override;
    void DestroyMainWindow() override;
    void SetCaption(const QString& text) override;
    void PopupWindow() override;
    bool IsMinimized() const override;
    void ToggleMinimize() override;
    void ToggleMaximize() override;
    void ResizeFullScreen() override;
    void ResizeUser() override;
    bool FullScreen() const override;

    // Playlist.
    int PlCount() const override;
    int PlPlayPos() const override;
    void PlSetPlayPos(int index) override;
    QString PlPath(int index) const override;
    int PlIndexOf(const QString& path) const override;
    int PlAddList(const QStringList& paths) override;
    void PlAddFolder(const QString& folder) override;
    void PlPlayEntry(int index) override;
    void PlClear() override;
    void PlDelete(int index) override;
    void PlNext() override;
    void PlPrev() override;
    void PlShuffle() override;
    void PlSortByTitle() override;
    void PlVisualShuffle() override;
    void PlSetSkippedSelected() override;
    void PlSetCurrentBookmark() override;
    void PlSearchFilesSelected() override;
    bool PlLoad(const QString& qvpFile) override;
    bool PlSaveQVP(const QString& file, bool ignoreEraseOnExit) override;
    bool PlSaveM3U(const QString& file) override;

private:
    // The playlist as the next and previous steps see it.
    int Count() const override { return PlCount(); }
    int PlayPos() const override { return PlPlayPos(); }
    void SetPlayPos(int index) override { PlSetPlayPos(index); }
    bool IsBroken(int index) const override;
    bool IsSkipped(int index) const override;
    QString Path(int index) const override { return PlPath(index); }
    int IndexOfPath(const QString& path) const override { return PlIndexOf(path); }
    // The two unnamed arguments are dropped: without a player, an entry can only be selected.
    void PlayEntry(int index, int, bool) override { PlPlayEntry(index); }
    void DeleteEntry(int index) override { PlDelete(index); }
    void SwapEntries(int a, int b) override;
    void InsertPath(int index, const QString& path) override;
    bool Busy() const override { return false; }
    int GetRandomPlayPos(int count, bool forward) override;
    bool FileLoaded() const override { return false; }
    // Fixed, like FileLoaded and Busy: with no player, the steps are told that nothing is loaded
    // or playing, and the transport calls below do nothing.
    TPlayerState PlayerState() const override { return psStopped; }
    void Stop() override {}
    void Pause() override {}
    void Play() override {}
    void SeekTo(qint64) override {}
    void SendCommand(int code) override;
    void Cmd(int code) override;

    std::unique_ptr<QMainWindow> FWindow;
    std::unique_ptr<TPlayList> FPlayList;
    // This class sets only Shuffle, just before each step, and leaves the other fields as they
    // were constructed.
    TEndOfMediaSettings FNavSettings;
};

}  // namespace qv
