#pragma once
// One playlist entry, its bookmarks and the media-information records it carries.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

enum QV_FILETYPE {
    FT_PLAYLIST = 0,
    FT_SUBTITLE = 1,
    FT_VIDEO = 2,
    FT_AUDIO = 3,
    FT_DVD = 4,
    FT_ISO = 5,
    FT_URL = 6,
    FT_PASS = 7,
    FT_UNKNOWN = 8
};

enum E_PlaylistMoveDirection { MD_BEGIN = 0, MD_CURRENT = 1, MD_END = 2 };

enum E_ADDENTRY_ERRORS { AEE_NONE = 0, AEE_ALREADY_EXISTS = 1 };

enum { TAG_ARTIST = 0, TAG_TITLE = 1, TAG_FILENAME = 2, TAG_FILEPATH = 3, TAG_FILEEXT = 4 };

enum { COMPARE_1_LT_2 = -1, COMPARE_1_EQ_2 = 0, COMPARE_1_GT_2 = 1 };

struct TBookMark {
    qint64 Pos = 0;
    QString Title;
    QString TitleWithoutTime;
    bool Selected = false;
};

struct RAudioStream {
    QString aIDStr;
    qint32 aID = 0;
    QString aTitle;
    qint64 aDur = 0;
    QString aPlayTime, aFormat, aFormatVer, aFormatProfile, aFormatInfo, aMuxingMode, aCodecID, aBitRate,
        aBitRateMode, aChannels, aChannelsPos, aSampleRate, aStreamSizeStr, aEncodedBy, aEncodedSetts,
        aCompMode, aLanguage, aBitDepth;
    bool aAudioType = false;
    QString aAudioCodecShort;
    qint64 avStreamSize = 0;
};

struct RLanguageStream {
    QString sID, sLang, sFormat, sCodec, sCodecInfo, sVideoDelay, sTitle;
};

struct RMenuStream {
    QStringList mTimingStr;
    QStringList mText;
    QString mLanguage, mServiceName, mServiceType;
};

// Media information, tags, cover and stream details. Most entries never get them (or get them only when
// shown), so they live in a record of their own that is created on first use; this keeps large playlists
// small.
struct TPlayEntryInfo {
    QString FilePlaytime, FileOverallBtr, FileOverallBtrMd, FileOverallBtrMn, FileOverallBtrNm,
        FileOverallBtrMx, FileFormatURL, FileFormatExts, FileFormatDesc, FileEncDate, FileEncApp, FileEncLib,
        FileEncAuthor, FileModel;
    qint32 VideoCount = 0, AudioCount = 0, LangsCount = 0, MenuCount = 0;
    QString Album, Genre, Comments, tag_URL, CopyRight, Composer, Album_Performer, Performer, Part_Name,
        Part_Pos, Part_Total, TrackName, TrackName_Pos, TrackName_Total, RecordDate, ReleaseDate, Desc;
    QString CoverDesc, CoverType, CoverMime, CoverData;
    QString icyDesc, icyGenre, icyBitrate, icyUrl, icyAudioInfo, icyContentType, icyServer, icyStreamKind;
    QString vID;
    qint64 vDur = 0;
    QString vPlayTime, vFormat, vFormatInfo, vFormatProfile, vFormatCabac, vFormatReframes, vCodecID,
        vCodecIDHint, vCodecIDVersion;
    qint32 vWidth = 0, vHeight = 0;
    QString vAspectRatio, vFrameRate, vFrameRateMode;
    float vFrameRate_f = 0.0f;
    QString vBitRate, vBitRateMn, vBitRateMx, vBitRateMd, vStandard, vColorSpace, vScantype, vBits, vBitDepth,
        vStreamSize, vEncodedBy, vWritingLibrary, vEncodingSettings, vTitle, vCompMode, vChroma;
    QList<RAudioStream> AStreams;
    QList<RLanguageStream> LStreams;
    QList<RMenuStream> MStreams;
};

class TPlayEntry {
public:
    QString PathFileName;  // key of every lookup; change it through TPlayList::SetEntryPath
    QString FileName;
    qint64 FileSize = 0;
    qint64 Duration = 0;
    QString FileFormat;
    QString Hash64k;
    QString Title, Artist;
    QString BDDirName;
    QString icyName;
    QList<TBookMark> Bookmarks;
    qint32 BookmarksCount = 0;
    quint16 AlreadyPlayedTimes = 0;
    bool AlreadyPlayed = false;
    bool IsBroken = false;
    bool Selected = false;
    bool GroupSelected = false;
    bool PlayingNow = false;
    bool InfoAlreadyFilled = false;
    bool ShouldBePlayed = false;
    bool IsSkipped = false;
    bool HasVideo = false, HasAudio = false, HasSubs = false, HasMenu = false, HasAlbumInfo = false,
         HasRadioInfo = false, HasCover = false;
    bool BlockedTitle = false;
    bool IsDVD = false, IsDVD_ISO = false, IsBD = false, IsURL = false, IsNetwork = false,
         IsChunkedNetPL = false;

    TPlayEntry() = default;
    TPlayEntry(const TPlayEntry& other);
    TPlayEntry& operator=(const TPlayEntry& other);

    // The media-information record, created when first asked for.
    TPlayEntryInfo& Info();
    // The record when it exists, else nullptr.
    const TPlayEntryInfo* InfoIfAny() const { return FInfo.get(); }

    void AddBookMark(qint64 APos);
    void AddTitledBookMark(qint64 APos, const QString& ATitle, const QString& CleanTitle,
                           bool CheckDublicates);
    void SortBookMarks();
    qint64 GetBookmark(int Index) const;
    bool BookmarkExists(qint64 SearchByPos, const QString& SearchByTitle) const;
    // Index of the last bookmark at or before PlayPos; -1 when there is none or no media is loaded.
    int GetBookmarkPlayingIndex(bool MediaLoaded, qint64 PlayPos) const;
    void DeleteBookMark(int Index);

private:
    std::unique_ptr<TPlayEntryInfo> FInfo;
};
