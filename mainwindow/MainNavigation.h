/*
 * Declares the window's side of the end-of-media interface. The logic works on indexes, paths and
 * settings copies, and the implementation turns these into calls on the form's parts, so the logic
 * needs no knowledge of the form.
 */
#pragma once

#include "playlist/EndOfMedia.h"

// Declared outside qv because the entry type is global; inside the namespace this would name a
// different type.
class TPlayEntry;

namespace qv {

class TfrMain;

class TMainNavigation : public TEndOfMediaEnv {
public:
    explicit TMainNavigation(TfrMain& form);
    void Log(const QString& line) override;
    void FileOSDInfo() override;
    void RefreshPlaylistButtons() override;
    int Count() const override;
    int PlayPos() const override;
    void SetPlayPos(int index) override;
    int SelIndex() const override;
    bool IsBroken(int index) const override;
    bool IsSkipped(int index) const override;
    bool IsURL(int index) const override;
    bool FileExists(int index) const override;
    QString Path(int index) const override;
    int IndexOfPath(const QString& path) const override;
    // The unnamed parameters are there to match the base signature and have no effect. A default
    // start means a plain open.
    void PlayEntry(int index, int, bool, TOpenStart start = {}) override;
    bool NextOfOpenedList() override;
    void DeleteEntry(int index) override;
    void SwapEntries(int a, int b) override;
    void InsertPath(int index, const QString& path) override;
    bool Busy() const override;
    int GetRandomPlayPos(int count, bool forward) override;
    int ShuffleCursor() const override;
    bool SpeedPlayOn() const override;
    void UpdateVideo() override;
    void StoreScheduler(const TEndOfMediaSettings& settings) override;
    bool FileLoaded() const override;
    TPlayerState PlayerState() const override;
    void Stop() override;
    void Pause() override;
    void Play() override;
    void SeekTo(qint64 ms) override;
    void SendCommand(int code) override;
    void Cmd(int code) override;
    void ShowStoppedState() override;
    void StopAtFirstEntry() override;
    void ReopenPaused(int index) override;
    void SupressScreenSaver(bool on) override;
    void Sleep(int ms) override;
    bool PlayingIsBD() const override;
    int BDPlaylistCount() const override;
    int BDCurrentPlaylist() const override;
    void GotoBDPlaylist(int index) override;
    QStringList SortedSimilarFiles(const QString& path) const override;
    void AdvDirDone() override;
    void AdvDirNext() override;
    // Not part of the interface: the caller that holds this class takes the copy and hands it on.
    TEndOfMediaSettings Settings() const;

private:
    TPlayEntry* Entry(int index) const;
    // Not owned. The form must outlive this object, as nearly every method reaches through it.
    TfrMain& F;
};

}  // namespace qv
