#pragma once
// The main window's playlist windows and dialogs: the separate playlist window, jump-to-file, renaming
// and deleting files, the playlist manager, and the panel's size toggle.
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "mainwindow/PlaylistSize.h"
#include "playlist/AdvPList.h"
#include "playlist/JumpToFile.h"
#include "playlist/PlManager.h"

namespace qv {

class TfrMain;

class TPlayListWindows : public TAdvPListHost {
public:
    explicit TPlayListWindows(TfrMain& form);
    ~TPlayListWindows() override;

    void AdvancedPlaylist();
    void TogglePlaylistSize();
    // The playlist panel was last made as wide as it gets.
    bool PlayListMax() const { return FSize.PlayListMax; }
    void DeleteFilesDialog(const QStringList& paths);
    void JumpToFile();
    void RenameFileName();
    void PlaylistManager();
    // The skin's playlist colours and font, and the stored look applied to the playlist's views.
    QImage SkinPlaylistColors() const;
    QString SkinPlaylistFont() const;
    void ApplyPlaylistLook();
    // The main window's volume or mute changed: the separate window's bar and mute button follow.
    void VolumeChanged();
    // The grid moved its selection or its entries.
    void GridSelected(int entry);
    void GridChanged();
    // Playback started, paused or stopped, or another entry plays: the separate window marks and
    // selects the playing entry.
    void PlaybackChanged();
    // The interface tick's position and length.
    void ShowTime(qint64 pos, qint64 dur);

    TfrAdvPList* AdvWindow() const { return FAdv.get(); }
    TfrJumpToFile* JumpDialog() const { return FJump; }
    TfrPlManager* ManagerWindow() const { return FManagerWindow; }

    // ---- the separate window's host ----
    void AddFiles() override;
    void AddFolder() override;
    void SaveAs() override;
    void OpenFiles() override;
    bool FileLoaded() override;
    bool Paused() override;
    bool Playing() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void PlayEntry(int index) override;
    void Next() override;
    void Prev() override;
    bool Muted() override;
    void ToggleMute() override;
    int Volume() override;
    int VolumeMax() override;
    void SetVolume(int volume) override;
    void SeekTo(qint64 ms) override;
    bool Busy() override;
    int GridSelIndex() override;
    void SetGridSelIndex(int index) override;
    void LoadSubtitles(const QString& path) override;
    bool LoadedHasVideo() override;
    bool RunKeyCommand(int qtKey, Qt::KeyboardModifiers modifiers) override;
    void ContextMenu(const QPoint& globalPos) override;
    void ToggleWindow() override;
    void ListChanged() override;
    void WritePref(const QString& key, const QString& value) override;
    QString KeptPos() const override;
    QString KeptSize() const override;

private:
    void SetPlayListButton(bool down);

    TfrMain& F;
    std::unique_ptr<TfrAdvPList> FAdv;
    QPointer<TfrJumpToFile> FJump;
    std::unique_ptr<TPlaylistManager> FManager;
    QPointer<TfrPlManager> FManagerWindow;
    TPlaylistSizeState FSize;
};

}  // namespace qv
