/*
 * Builds the navigation files of a test disc byte by byte and has ffmpeg encode the streams they
 * describe. Each builder fills small big-endian buffers from the inside out: a section's body is
 * finished first, then appended behind its length, and the offsets in the file header are patched
 * once the section's position is known. write() drives it all, and for each playlist the stream
 * has to exist first, because its first timestamp, packet count and key frames are measured from
 * it and handed to the clip information and playlist builders.
 */
#include "BlurayFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace BlurayFixture {

namespace {

// Stream identifiers written by ffmpeg (first elementary stream 0x1011, the next one after it).
constexpr quint16 kVideoPid = 0x1011;
constexpr quint16 kAudioPid = 0x1012;
constexpr quint16 kPmtPid = 0x0100;

// Big-endian writer.
class Out {
public:
    // Masks to the low byte, so the wider writers can pass shifted values as they are: u16(0x1234)
    // appends 0x12, then 0x34.
    Out& u8(quint32 v) {
        data.append(char(v & 0xFF));
        return *this;
    }
    Out& u16(quint32 v) { return u8(v >> 8).u8(v); }
    Out& u32(quint32 v) { return u16(v >> 16).u16(v); }
    // Appends the characters up to the terminating null, without it and without padding, so a
    // fixed-width field needs text of exactly its width.
    Out& text(const char* s) {
        data.append(s);
        return *this;
    }
    Out& zeros(int n) {
        data.append(QByteArray(n, '\0'));
        return *this;
    }
    // Appends a block preceded by its length in `lengthBytes` bytes.
    Out& block(const QByteArray& body, int lengthBytes) {
        // Most significant byte first: a body of 300 bytes with a 2-byte length gives 0x01 0x2C.
        // The length doesn't count its own bytes, and its field must be wide enough, as higher
        // bits are dropped.
        for (int shift = (lengthBytes - 1) * 8; shift >= 0; shift -= 8)
            u8(quint32(body.size()) >> shift);
        data.append(body);
        return *this;
    }
    // Overwrites four bytes that must already be there, so headers reserve zero words for the
    // offsets filled in later.
    void patch32(int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = char(v >> (24 - 8 * i));
    }
    int size() const { return int(data.size()); }
    QByteArray data;
};

QByteArray streamEntry(quint16 pid) {
    Out entry;
    entry.u8(1).u16(pid).zeros(6);  // a stream of the clip itself
    return entry.data;
}

// Coding type, format and rate, language for audio.
QByteArray videoAttributes() {
    Out a;
    a.u8(0x1B).u8((6 << 4) | 3).zeros(3);  // H.264, 1080p, 25 Hz
    return a.data;
}

QByteArray audioAttributes() {
    Out a;
    a.u8(0x81).u8((3 << 4) | 1).text("eng");  // AC-3, stereo, 48 kHz
    return a.data;
}

QByteArray streamTable() {
    Out stn;
    // The two counts must match the entries appended below, video before audio.
    stn.zeros(2).u8(1).u8(1).zeros(6).zeros(4);  // one video and one audio stream
    stn.block(streamEntry(kVideoPid), 1).block(videoAttributes(), 1);
    stn.block(streamEntry(kAudioPid), 1).block(audioAttributes(), 1);
    return stn.data;
}

bool run(const QString& program, const QStringList& args, QByteArray* output = nullptr) {
    QProcess process;
    process.start(program, args);
    // A program that cannot be started also ends up here, since waitForFinished() then returns
    // false. After a timeout the QProcess destructor kills what is still running.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

}  // namespace

QByteArray indexFile(int titles) {
    Out f;
    f.text("INDX0200").u32(0).u32(0).zeros(24);
    Out app;
    app.zeros(2).zeros(32);  // output mode, video format and frame rate unset; no user data
    f.block(app.data, 4);
    // The header takes 40 bytes and the block above 4 + 34, so the word at byte 8 becomes 78,
    // where the index section starts.
    f.patch32(8, quint32(f.size()));
    Out index;
    // First play and top menu: HDMV movie object 0.
    for (int i = 0; i < 2; ++i)
        index.u32(1u << 30).u16(0).u16(0).u32(0);
    index.u16(quint16(titles));
    // Title t points to movie object t, so movieObjectFile() has to be given at least as many
    // objects as there are titles.
    for (int t = 0; t < titles; ++t)
        index.u32(1u << 30).u16(0).u16(quint16(t)).u32(0);
    f.block(index.data, 4);
    return f.data;
}

QByteArray movieObjectFile(int objects) {
    Out f;
    f.text("MOBJ0200").u32(0).zeros(28);
    Out body;
    body.u32(0).u16(quint16(objects));
    for (int i = 0; i < objects; ++i)
        body.u16(0).u16(0);  // no flags, no navigation commands
    f.block(body.data, 4);
    return f.data;
}

QByteArray playlistFile(int clip, int seconds, qint64 firstPts90k, const QList<int>& chapterMs) {
    // Halving turns 90 kHz ticks into 45 kHz ones: a first picture at 126000 gives 63000, and a
    // 10-second clip then ends at 513000. clipInfoFile() computes the same range, and the two must
    // agree.
    const quint32 in = quint32(firstPts90k / 2);  // 45 kHz
    const quint32 out = in + quint32(seconds) * 45000;
    Out f;
    f.text("MPLS0200").u32(0).u32(0).u32(0).zeros(20);
    Out app;
    app.u8(0).u8(1).u16(0).zeros(8).u16(0);  // sequential playback, no masked operations
    f.block(app.data, 4);

    f.patch32(8, quint32(f.size()));
    Out item;
    // Names the clip by its five-digit file name, such as 00007 for clip 7; this is the clip's
    // number, not the playlist's.
    item.text(QStringLiteral("%1").arg(clip, 5, 10, QLatin1Char('0')).toLatin1().constData()).text("M2TS");
    item.u16(1).u8(0).u32(in).u32(out).zeros(8).u8(0).u8(0).u16(0);  // connection 1, STC 0
    item.block(streamTable(), 2);
    Out list;
    list.u16(0).u16(1).u16(0);  // one play item, no sub-paths
    list.block(item.data, 2);
    f.block(list.data, 4);

    f.patch32(12, quint32(f.size()));
    Out marks;
    marks.u16(quint16(chapterMs.size()));
    // Mark times are on the clip's clock, so the start time is added: a chapter at 2000 ms lies
    // 90000 ticks after `in`.
    for (int ms : chapterMs)
        marks.u8(0).u8(1).u16(0).u32(in + quint32(ms) * 45).u16(0xFFFF).u32(0);  // entry marks
    f.block(marks.data, 4);
    return f.data;
}

QByteArray clipInfoFile(int seconds, qint64 firstPts90k, quint32 packets,
                        const QList<EntryPoint>& entryPoints) {
    Out f;
    f.text("HDMV0200").u32(0).u32(0).u32(0).u32(0).u32(0).zeros(12);
    Out clip;
    clip.u16(0).u8(1).u8(1).u32(0).u32(48000000).u32(packets).zeros(128).u16(0);  // movie, main path
    f.block(clip.data, 4);

    f.patch32(8, quint32(f.size()));
    const quint32 in = quint32(firstPts90k / 2);
    Out sequence;
    sequence.u8(0).u8(1).u32(0).u8(1).u8(0);
    sequence.u16(kVideoPid).u32(0).u32(in).u32(in + quint32(seconds) * 45000);
    f.block(sequence.data, 4);

    f.patch32(12, quint32(f.size()));
    Out program;
    program.u8(0).u8(1).u32(0).u16(kPmtPid).u8(2).u8(0);
    program.u16(kVideoPid).block(videoAttributes(), 1);
    program.u16(kAudioPid).block(audioAttributes(), 1);
    f.block(program.data, 4);

    // The entry-point map of the video stream: one coarse entry per fine entry.
    f.patch32(16, quint32(f.size()));
    const quint32 count = quint32(entryPoints.size());
    Out map;
    map.u8(0).u8(1);
    // Reserved 10 bits, stream type 1 (video), coarse and fine counts in 16 and 18 bits.
    const quint64 counts = (quint64(1) << 34) | (quint64(count) << 18) | count;
    // The closing 14 is the size of this map header, hence the distance from the map's start to
    // the table that follows.
    map.u16(kVideoPid).u16(quint32(counts >> 32)).u32(quint32(counts)).u32(14);
    // Distance from the table's start to its fine entries: this word plus 8 bytes per coarse
    // entry, 28 for 3 entries. All coarse entries must therefore precede the fine ones.
    map.u32(4 + 8 * count);
    for (quint32 i = 0; i < count; ++i) {
        const EntryPoint& ep = entryPoints[int(i)];
        // Holds the index of the matching fine entry, the time from bit 19 up and the full packet
        // number.
        map.u32((i << 14) | quint32((ep.pts90k >> 19) & 0x3FFF)).u32(ep.packet);
    }
    for (const EntryPoint& ep : entryPoints)
        map.u32((1u << 28) | (quint32((ep.pts90k >> 9) & 0x7FF) << 17) | (ep.packet & 0x1FFFF));
    Out cpi;
    cpi.u16(1).data.append(map.data);  // an entry-point map
    f.block(cpi.data, 4);
    f.patch32(20, quint32(f.size()));
    f.u32(0);  // no clip marks
    return f.data;
}

QString write(const QString& root, const QList<Playlist>& playlists) {
    const QDir bdmv(root + QStringLiteral("/BDMV"));
    for (const char* sub : {"PLAYLIST", "CLIPINF", "STREAM", "BACKUP"}) {
        if (!bdmv.mkpath(QLatin1String(sub)))
            return QStringLiteral("cannot make ") + bdmv.filePath(QLatin1String(sub));
    }
    const auto save = [](const QString& path, const QByteArray& data) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    };
    if (!save(bdmv.filePath(QStringLiteral("index.bdmv")), indexFile(int(playlists.size()))) ||
        !save(bdmv.filePath(QStringLiteral("MovieObject.bdmv")), movieObjectFile(int(playlists.size()))))
        return QStringLiteral("cannot write the index");
    // Clips are numbered from 1 in list order, while the playlist file takes its own number: a
    // first playlist numbered 800 gives 00001.m2ts, 00001.clpi and 00800.mpls.
    for (int i = 0; i < playlists.size(); ++i) {
        const Playlist& p = playlists[i];
        const int clip = i + 1;
        const QString name = QStringLiteral("%1").arg(clip, 5, 10, QLatin1Char('0'));
        const QString stream = bdmv.filePath(QStringLiteral("STREAM/") + name + QStringLiteral(".m2ts"));
        // At 25 frames a second, -g 25 puts key frames at most one second apart, which sets how
        // dense the entry points are. The m2ts mode writes the 192-byte packets that the divisions
        // below count on.
        if (!run(QStringLiteral("ffmpeg"),
                 {"-hide_banner",
                  "-loglevel",
                  "error",
                  "-y",
                  "-f",
                  "lavfi",
                  "-i",
                  QStringLiteral("testsrc=size=320x180:rate=25:duration=%1").arg(p.seconds),
                  "-f",
                  "lavfi",
                  "-i",
                  QStringLiteral("sine=d=%1").arg(p.seconds),
                  "-c:v",
                  "libx264",
                  "-preset",
                  "ultrafast",
                  "-b:v",
                  "6M",
                  "-minrate",
                  "6M",
                  "-maxrate",
                  "6M",
                  "-bufsize",
                  "1M",
                  "-x264-params",
                  "nal-hrd=cbr",
                  "-bf",
                  "0",
                  "-g",
                  "25",
                  "-pix_fmt",
                  "yuv420p",
                  "-c:a",
                  "ac3",
                  "-b:a",
                  "96k",
                  "-f",
                  "mpegts",
                  "-mpegts_m2ts_mode",
                  "1",
                  "-mpegts_pmt_start_pid",
                  QString::number(kPmtPid),
                  "-mpegts_start_pid",
                  QString::number(kVideoPid),
                  stream}))
            return QStringLiteral("ffmpeg failed for ") + stream;
        // Key frames: "pts,pos,flags" per video packet.
        QByteArray probe;
        if (!run(QStringLiteral("ffprobe"),
                 {"-v", "error", "-select_streams", "v:0", "-show_entries", "packet=pts,pos,flags", "-of",
                  "csv=p=0", stream},
                 &probe))
            return QStringLiteral("ffprobe failed for ") + stream;
        QList<EntryPoint> entryPoints;
        for (const QByteArray& line : probe.split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split(',');
            // A line "126000,564,K__" gives time 126000 and packet 2, as 564 / 192 rounds down.
            // The empty piece after the last newline has too few fields and is skipped.
            if (fields.size() >= 3 && fields[2].startsWith('K'))
                entryPoints.append({fields[0].toLongLong(), quint32(fields[1].toLongLong() / 192)});
        }
        // Without this check first() below would be called on an empty list.
        if (entryPoints.isEmpty())
            return QStringLiteral("no key frames in ") + stream;
        const qint64 firstPts = entryPoints.first().pts90k;
        const quint32 packets = quint32(QFileInfo(stream).size() / 192);
        const QString number = QStringLiteral("%1").arg(p.number, 5, 10, QLatin1Char('0'));
        if (!save(bdmv.filePath(QStringLiteral("CLIPINF/") + name + QStringLiteral(".clpi")),
                  clipInfoFile(p.seconds, firstPts, packets, entryPoints)) ||
            !save(bdmv.filePath(QStringLiteral("PLAYLIST/") + number + QStringLiteral(".mpls")),
                  playlistFile(clip, p.seconds, firstPts, p.chapterMs)))
            return QStringLiteral("cannot write playlist ") + number;
    }
    return {};
}

}  // namespace BlurayFixture
