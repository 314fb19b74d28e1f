#include "playlist/PlayListFileTypes.h"

#include <QSet>

#include "foundation/QVSysStringsHelper.h"
#include "playlist/PlayListText.h"

namespace PlayListFileTypes {

namespace {

using PlayListText::FoldCase;

const QSet<QString>& VideoList() {
    static const QSet<QString> s{"avi", "mkv",  "mpg", "wmv",  "wtv", "flv", "mov",
                                 "mp4", "m2ts", "mts", "rmvb", "ts",  "vob", "drv-ms"};
    return s;
}
const QSet<QString>& AudioList() {
    static const QSet<QString> s{"mp3", "flac", "wav", "ac3", "dts", "aac", "wv",
                                 "ape", "mka",  "wma", "m4a", "ogg", "opus"};
    return s;
}
const QSet<QString>& SubtitleList() {
    static const QSet<QString> s{"srt", "ssa", "ass", "smi", "sub", "idx",
                                 "usf", "ssf", "psb", "sup", "ttxt"};
    return s;
}

// The extension without its dot, as written.
QString ExtNoDot(const QString& FileName) {
    const QString name = PlayListText::FileNamePart(FileName);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

const TFileTypeDef* FindType(const QString& ext, const QList<TFileTypeDef>* types) {
    if (!types)
        return nullptr;
    for (const TFileTypeDef& t : *types) {
        if (QVSameText(t.id, ext))
            return &t;
    }
    return nullptr;
}

QList<TFileTypeDef> MakeDefaults() {
    const char* playlists = "QVP IFO BDMV MPLS M3U M3U8 ASX LST PLS CUE";
    const char* videos =
        "TS AVI AVS OGM OGX OGV MPG MKV 3GP 3GP2 3G2 3GPP MOV ASF DIVX M1V M2V MPE MPEG MPV M4V MP4 MTS TP "
        "QT FLV "
        "F4V RM RMVB RV VOB WM WMV VC1 M2T M2TS HDMOV EVO BIK WEBM WTV DVR-MS H265 265 HEVC H264 264";
    const char* audios =
        "MP3 OGG WAV MKA M4A AAC APE AT3 OMA FLAC RAM AOB WMA CDA AIF AIFC AIFF AC3 AU MP1 MP2 MPA MPC WV "
        "MOD S3M "
        "XM IT MO3 RA SND DTS KAR MID MIDI RMI AMR OPUS TAK W64";
    QList<TFileTypeDef> list;
    auto add = [&list](const char* ids, const char* type, const char* kind) {
        for (const QString& id : QString::fromLatin1(ids).split(u' ')) {
            list.append({id, QString::fromLatin1(type), id + QLatin1String(" ") + QLatin1String(kind)});
        }
    };
    add(playlists, "P", "playlist");
    add(videos, "V", "video file");
    add(audios, "A", "audio file");
    return list;
}

}  // namespace

const QList<TFileTypeDef>& DefaultFileTypes() {
    static const QList<TFileTypeDef> list = MakeDefaults();
    return list;
}

QV_FILETYPE GetFT(const QString& FileName, bool Precise, const QList<TFileTypeDef>* types) {
    if (!Precise)
        return FT_PASS;
    if (FileName.contains(QLatin1String("://")))
        return FT_URL;
    const QString ext = FoldCase(ExtNoDot(FileName));
    if (VideoList().contains(ext))
        return FT_VIDEO;
    if (AudioList().contains(ext))
        return FT_AUDIO;
    if (SubtitleList().contains(ext))
        return FT_SUBTITLE;
    if (ext == u"iso")
        return FT_ISO;
    if (ext == u"m3u8" || ext == u"qvu" || ext == u"u" || ext == u"qvpl" || ext == u"cue")
        return FT_PLAYLIST;
    if (ext == u"ifo" && FoldCase(PlayListText::FileNamePart(FileName)) != u"video_ts.ifo")
        return FT_VIDEO;
    if (!types)
        return FT_PASS;
    for (const TFileTypeDef& t : *types) {
        if (FoldCase(t.id) != ext)
            continue;
        if (t.type == u"P")
            return ext == u"ifo" ? FT_DVD : FT_PLAYLIST;
        if (t.type == u"V")
            return FT_VIDEO;
        if (t.type == u"A")
            return FT_AUDIO;
    }
    return IsSubtitle(FileName) ? FT_SUBTITLE : FT_UNKNOWN;
}

bool IsAudioFile(const QString& FileName, bool Precise, bool SpecialStream,
                 const QList<TFileTypeDef>* types) {
    if (!Precise)
        return true;
    const QString ext = FoldCase(ExtNoDot(FileName));
    if (AudioList().contains(ext))
        return true;
    if (SpecialStream && (ext == u"dtshd" || ext == u"dtsma"))
        return true;
    const TFileTypeDef* t = FindType(ext, types);
    return t && t->type == u"A";
}

bool IsVideoFile(const QString& FileName, bool Precise, const QList<TFileTypeDef>* types) {
    if (!Precise)
        return true;
    const QString ext = ExtNoDot(FileName);
    if (VideoList().contains(ext))
        return true;
    if (!types)
        return false;
    bool video = false;
    for (const TFileTypeDef& t : *types) {
        if (QVSameText(t.id, ext))
            video = t.type == u"V";
    }
    return video;
}

bool IsSubtitle(const QString& FileName) {
    return SubtitleList().contains(FoldCase(ExtNoDot(FileName)));
}

bool IsPlaylistFile(const QString& FileName, const QList<TFileTypeDef>* types) {
    const TFileTypeDef* t = FindType(ExtNoDot(FileName), types);
    return t && t->type == u"P";
}

QStringList GetMaskList(const QString& maskType, const QList<TFileTypeDef>* types) {
    QStringList ids;
    if (!types)
        return ids;
    for (const TFileTypeDef& t : *types) {
        if (maskType == u"*" || t.type == maskType)
            ids.append(t.id);
    }
    return ids;
}

bool NameSaysAudio(const QString& FileName) {
    return IsAudioFile(FileName, true, true, &DefaultFileTypes());
}

bool NameSaysVideo(const QString& FileName) {
    return IsVideoFile(FileName, true, &DefaultFileTypes());
}

}  // namespace PlayListFileTypes
