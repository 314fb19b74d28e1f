// The main window's side of the history window: preferences, categories, the player and the playlist
// as the window sees them.
#pragma once

#include <functional>
#include <memory>

#include "mediainfo/History.h"

namespace qv {

class TfrMain;

class THistoryWindowHost : public THistoryHost {
public:
    explicit THistoryWindowHost(TfrMain& main);
    ~THistoryWindowHost() override;

    // Records the play so far, then shows the window (modal when modal is set).
    void Show(bool modal);
    TfrmHistory* Window() const { return frmHistory.get(); }
    // Questions go here instead of a message box when set (tests).
    std::function<bool(const QString&)> Answer;

    QString MS(const QString& key) const override;
    void SetPrefText(const QString& key, const QString& value) override;
    TCorePrefs& Prefs() override;
    TSettingsSnapshot& Snapshot() override;
    void Log(const QString& line) override;
    QString HistoryPath() const override;
    QString CategoryName(int k) const override;
    void SetCategoryName(int k, const QString& name) override;
    int CategoryFilter(int k) const override;
    void SetCategoryFilter(int k, int value) override;
    QString LoadedFileName() const override;
    QString PlayingHash() const override;
    qint64 Duration() const override;
    void SeekTo(qint64 ms) override;
    void PlayFile(const QString& path, TOpenStart start = {}) override;
    void AddToPlaylist(const QStringList& paths) override;
    QList<THistoryNewRecord> SelectedPlaylistMedia() override;
    bool PlaylistEmpty() const override;
    void ShowInFolder(const QString& path) override;
    bool AdvDirShown() const override;
    void ShowInAdvDir(const QString& path) override;
    bool Ask(const QString& text, const QString& caption) override;
    void Warn(const QString& text) override;
    void HistorySettingsChanged() override;

private:
    TfrMain& Main;
    std::unique_ptr<TfrmHistory> frmHistory;
};

}  // namespace qv
