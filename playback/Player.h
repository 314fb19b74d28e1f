#pragma once
// The player: stands between the playlist and the playback facade, runs the open sequence, applies
// and saves each file's remembered settings and chooses the streams at open.
#include <QString>
#include <memory>
#include <optional>

#include "playback/GraphBuilder.h"
#include "playback/PlayerHost.h"
#include "playback/QVPlayerVideo.h"

class TPlayer {
public:
    // resolver replaces loading the renderer module file (tests).
    explicit TPlayer(TPlayerHost& host, TSymbolResolver resolver = {});
    ~TPlayer();
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    // Binds the renderer module; false with Video->StartupError() when the program cannot run.
    bool Init();

    void PlayFile(const QString& FileName);
    void OnDSHComplete();

    qint64 Pos();
    qint64 MaxPos() const { return FDur; }
    void UpdateDuration();
    void Rewind();
    void SeekTo(qint64 NewPos);
    void Seek(TPlayerSeeking SeekType);
    void UpdateVideo();
    void DisplayChange();
    TMediaType GetMediaType() const { return FCurrMediaType; }
    const std::optional<TPlayerEntryInfo>& GetFEntry() const { return FEntry; }
    // The seek step of "Seek.KeySeekItemIndex" in milliseconds.
    qint64 SeekStep() const;

    // Per-file settings.
    void ApplyMediaSettings();
    void SaveMediaSettings();
    // Hands the playing disc's remembered position to the renderer; true when it was.
    bool SeekToLastDVDPos();

    // Loads the audio files named like the media from the external audio folders.
    void LoadExternalAudioFolders(const QString& mediaPath);

    // Stream choice at open.
    void SetExternalSubsActive();
    void SetDefaultAudioLang();
    void SetDefaultSubsLang();
    void ApplyDefaultAudioStream();

    // Picture adjustment through the helper: clamped, sent and remembered.
    void SetBCS(int B, int C, int S);

    TMediaType FCurrMediaType = MT_VideoOnly;
    qint64 FDur = 0;
    quint32 FSeekerSkipPaints = 2;
    int Subs1Count = 0;
    int Subs2Count = 0;
    QString LoadedFileName;
    QString LoadedExternalSubtitle;
    std::unique_ptr<CQVPlayerVideo> Video;
    // Rotation angles of the picture, saved with the file's settings.
    int AngleX = 0, AngleY = 0, AngleZ = 0;

private:
    struct OpenExit;
    bool MediaExists(const TPlayerEntryInfo& entry) const;
    void FailOpen(const QString& logLine, bool showLogo);
    void ApplyRecordPicture(const QString& hash);
    void ApplyRecordSound(const QString& hash);
    void ApplyRecordSubs(const QString& hash, const QString& attr, bool second);
    void SaveRecordStreams(const QString& hash);
    enum class DiscRestore { Restored, Nothing, BadNumbers };
    DiscRestore RestoreDiscPosition(const TPrefListItem& record, bool logged);
    void OpenDisc();
    void Log(const QString& line);

    TPlayerHost& Host;
    std::optional<TPlayerEntryInfo> FEntry;
    // The boost this file brought from its settings; none means the program-wide boost.
    std::optional<int> FileBoost;
};
