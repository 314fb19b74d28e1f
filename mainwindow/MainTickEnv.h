/*
 * Declares the adapter between the tick steps and the real main window. TMainTimers knows nothing
 * but the TTickEnv interface, so its timing rules do not depend on the form, and this class
 * supplies the answers and actions from the live window. It keeps no copy of the playback state:
 * each question is answered from the current objects when it is asked.
 */
#pragma once

#include "mainwindow/MainTimers.h"

namespace qv {

// A forward declaration is enough for a reference, and it keeps the form's header out of the files
// that include this one.
class TfrMain;

class TMainTickEnv : public TTickEnv {
public:
    explicit TMainTickEnv(TfrMain& form);
    bool ShuttingDown() const override;
    QString MS(const QString& key) const override;
    void Log(const QString& line) override;
    bool WindowActive() const override;
    bool FullScreen() const override;
    bool PlayListVisible() const override;
    bool ControlPanelVisible() const override;
    bool CaptionVisible() const override;
    bool PanelsHovered() const override;
    bool DisableMouseHide() const override;
    bool SeekBarDragging() const override;
    void SetCursorVisible(bool visible) override;
    void ToggleMinimize() override;
    void Cmd(int code) override;
    bool FileLoaded() const override;
    bool ReopeningInPlace() const override;
    bool EntryExists() const override;
    bool EntryIsURL() const override;
    bool EntryTitleFromResolver() const override;
    bool EntryIsDVD() const override;
    TPlayerState PlayerState() const override;
    // Gives -1 when there is no player.
    int RequestBufferingData() override;
    qint64 Position() override;
    void UpdateDuration() override;
    qint64 CachedDuration() const override;
    QString PossibleNewTitle() override;
    // Needs a playing entry; see that EntryExists or EntryIsURL is true first.
    void SetEntryTitle(const QString& title) override;
    void RefreshCaption() override;
    bool EntryCaptionShowsBookmarks() const override;
    void Info(const QString& text) override;
    void SeekTo(qint64 ms) override;
    QString ClipboardText() const override;
    void BringToFront() override;
    bool AppActive() const override;
    bool CanMinimize() const override;
    bool HasVideo() const override;
    QVector<TSeek> AutoSeekIntervals() const override;
    void PlayNext() override;
    qint64 SeekBarMax() const override;
    void SetSeekBarMax(qint64 max) override;
    void SetSeekBarPosition(qint64 pos) override;
    void ShowSeparateWindowTime(qint64 pos, qint64 dur) override;
    bool FlagTL() const override;
    int VideoPanelWidth() const override;
    int TimeLineWidth() const override;
    void PlaceTimeLine(int width, int leftWidth, bool visible) override;
    void HideTimeLine() override;
    TABLoop ABLoop() const override;
    bool PrefsExist() const override;
    bool IsOnTop() const override;
    void SetStayOnTop(bool on) override;
    TOnTopBlock OnTopBlock() const override;

private:
    // Not owned: the form must outlive this object.
    TfrMain& F;
    // The cursor state applied last. It starts as shown, so a first SetCursorVisible(true) changes
    // nothing; a cursor set elsewhere is not noticed here.
    bool FCursorHidden = false;
};

}  // namespace qv
