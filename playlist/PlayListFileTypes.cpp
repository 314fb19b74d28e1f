/*
 * Types a file by the extension in its name, without opening it. ExtNoDot cuts the extension out;
 * most checks try it against the fixed lists first and then against the caller's type list, where
 * "V", "A" and "P" stand for video, audio and playlist. GetFT therefore lets a fixed list overrule
 * the preferences, while IsPlaylistFile asks the type list alone. DefaultFileTypes supplies the
 * list that NameSaysAudio and NameSaysVideo use.
 */
#include "playlist/PlayListFileTypes.h"

#include <QStringView>
#include <algorithm>
#include <span>

#include "foundation/QVSysStringsHelper.h"
#include "playlist/PlayListText.h"

namespace PlayListFileTypes {

namespace {

using TExtList = std::span<const QStringView>;

// Lower-case extensions without their dot.
constexpr QStringView kVideo[]{u"avi", u"mkv",  u"mpg", u"wmv",  u"wtv", u"flv", u"mov",
                               u"mp4", u"m2ts", u"mts", u"rmvb", u"ts",  u"vob", u"drv-ms"};
constexpr QStringView kAudio[]{u"mp3", u"flac", u"wav", u"ac3", u"dts", u"aac", u"wv",
                               u"ape", u"mka",  u"wma", u"m4a", u"ogg", u"opus"};
constexpr QStringView kSubtitle[]{u"srt", u"ssa", u"ass", u"smi", u"sub", u"idx",
                                  u"usf", u"ssf", u"psb", u"sup", u"ttxt"};
constexpr QStringView kListExts[]{u"m3u8", u"qvu", u"u", u"qvpl", u"cue"};

// Whether the extension is on the list, A..Z taken as a..z (CaseSensitive: as written).
bool Listed(QStringView ext, TExtList list, Qt::CaseSensitivity cs = Qt::CaseInsensitive) {
    return std::any_of(list.begin(), list.end(), [&](QStringView item) {
        return cs == Qt::CaseSensitive ? ext == item : QVSameText(ext, item);
    });
}

// The extension of the file-name part without its dot, as written (a view into FileName).
QStringView ExtNoDot(QStringView FileName) {
    // Searching from the end finds the last dot: "a.b.mkv" gives "mkv". A separator met first ends
    // the search, so the dot in "my.dir/film" is not taken. An empty name skips the loop, as i
    // starts at -1.
    for (qsizetype i = FileName.size() - 1; i >= 0; --i) {
        const QChar c = FileName[i];
        if (c == u'.')
            return FileName.sliced(i + 1);
        if (c == u'/' || c == u'\\')
            break;
    }
    return {};
}

// The first type whose id matches wins. The result points into the caller's list, so it holds only
// while that list is unchanged.
const TFileTypeDef* FindType(QStringView ext, const QList<TFileTypeDef>* types) {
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
        // The split keeps empty parts: a literal needs its closing space to part its last id from
        // the next literal's first, and a doubled space would add a type with an empty id. "MKV"
        // becomes {"MKV", "V", "MKV video file"}.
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
    // Built once, at the first call, and kept to the program's end, so its address may be held.
    static const QList<TFileTypeDef> list = MakeDefaults();
    return list;
}

// RestTakes calls this on worker threads, so types must not change meanwhile.
QV_FILETYPE GetFT(const QString& FileName, bool Precise, const QList<TFileTypeDef>* types) {
    if (!Precise)
        return FT_PASS;
    if (PlayListText::IsUrl(FileName))
        return FT_URL;
    const QStringView ext = ExtNoDot(FileName);
    if (Listed(ext, kVideo))
        return FT_VIDEO;
    if (Listed(ext, kAudio))
        return FT_AUDIO;
    if (Listed(ext, kSubtitle))
        return FT_SUBTITLE;
    if (QVSameText(ext, u"iso"))
        return FT_ISO;
    if (Listed(ext, kListExts))
        return FT_PLAYLIST;
    const bool ifo = QVSameText(ext, u"ifo");
    // Only video_ts.ifo goes on to the type list, where a "P" type makes it FT_DVD; vts_01_0.ifo
    // is FT_VIDEO at once.
    if (ifo && !QVSameText(PlayListText::FileNamePart(FileName), u"video_ts.ifo"))
        return FT_VIDEO;
    if (!types)
        return FT_PASS;
    // A matching id whose type is none of P, V and A does not end the search: a later type with
    // the same id may still decide.
    for (const TFileTypeDef& t : *types) {
        if (!QVSameText(t.id, ext))
            continue;
        if (t.type == u"P")
            return ifo ? FT_DVD : FT_PLAYLIST;
        if (t.type == u"V")
            return FT_VIDEO;
        if (t.type == u"A")
            return FT_AUDIO;
    }
    return FT_UNKNOWN;
}

bool IsAudioFile(const QString& FileName, bool Precise, bool SpecialStream,
                 const QList<TFileTypeDef>* types) {
    if (!Precise)
        return true;
    const QStringView ext = ExtNoDot(FileName);
    if (Listed(ext, kAudio))
        return true;
    if (SpecialStream && (QVSameText(ext, u"dtshd") || QVSameText(ext, u"dtsma")))
        return true;
    const TFileTypeDef* t = FindType(ext, types);
    return t && t->type == u"A";
}

bool IsVideoFile(const QString& FileName, bool Precise, const QList<TFileTypeDef>* types) {
    if (!Precise)
        return true;
    const QStringView ext = ExtNoDot(FileName);
    if (Listed(ext, kVideo, Qt::CaseSensitive))
        return true;
    if (!types)
        return false;
    bool video = false;
    for (const TFileTypeDef& t : *types) {
        // Of several types with the same id the last one decides here, while FindType takes the
        // first.
        if (QVSameText(t.id, ext))
            video = t.type == u"V";
    }
    return video;
}

// RestTakes asks this beside GetFT, which answers FT_URL for an address before it looks at the
// extension.
bool IsSubtitle(const QString& FileName) {
    return Listed(ExtNoDot(FileName), kSubtitle);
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
        // The type is compared exactly, so "v" does not find "V". The ids keep the list's order,
        // repeats included.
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
