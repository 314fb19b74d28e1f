// The HTML report of a playlist, against a fixed playlist.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "mediainfo/PlayListReport.h"

using namespace qv;

namespace {

// The entry is marked as filled, so a report has no cause to retrieve its information. The first
// audio stream is plain AAC and each later one has markup as its format, which shows whether the
// report escapes it. A duration of 61000 ms is 0:01:01.
TPlayEntry Entry(const QString& path, int audioStreams, bool video) {
    TPlayEntry e;
    e.PathFileName = path;
    e.FileName = QFileInfo(path).fileName();
    e.FileFormat = ".mkv";
    e.Duration = 61000;
    e.InfoAlreadyFilled = true;
    TPlayEntryInfo& i = e.Info();
    i.VideoCount = video ? 1 : 0;
    i.vFormat = "AVC";
    i.AudioCount = audioStreams;
    for (int k = 0; k < audioStreams; ++k) {
        RAudioStream a;
        a.aFormat = k == 0 ? "AAC" : "<img src=x onerror=alert(1)>";
        i.AStreams << a;
    }
    return e;
}

// The file is closed when f goes out of scope, so its full size is on disk by the time the caller
// uses the returned path.
QString MakeFile(const QTemporaryDir& dir, const QString& name, int bytes) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(bytes, 'x'));
    return f.fileName();
}

// The part between %EntryStart% and %EntryEnd% is repeated for each entry written; the text around
// it appears once. Inside it the %VideoStart%, %AudioStart% and %DataFooterStart% pairs enclose
// what one cell holds.
const char kTemplate[] =
    "<h1>%lastupdate%</h1>\r\n%EntryStart%<tr bgcolor=\"%CellColor%\"><td>%No%</td><td>%FileName%</td>"
    "<td>%VideoStart%%VideoFormat%%VideoEnd%</td><td>%AudioStart%#%AudioID% %AudioFormat%%AudioEnd%</td>"
    "<td>%DataFooterStart%%Size%%DataFooterEnd%</td></tr>%EntryEnd%\r\n"
    "<p>%TotalFilesNumber% %TotalDuration% %TotalSize% %QVVersion%</p>";

}  // namespace

TEST(PlayListReport, WritesPlayableEntriesNumberedInPlaylistOrder) {
    QLocale::setDefault(QLocale::c());
    QTemporaryDir dir;
    TPlayEntry a = Entry(MakeFile(dir, "a.mkv", 1024), 1, true);
    TPlayEntry b = Entry(MakeFile(dir, "b <i>.mkv", 2048), 2, false);
    // This path is never created on disk. The entry gets no row, yet it keeps its place in the
    // numbering: the next row is 4, not 3.
    TPlayEntry missing = Entry(dir.filePath("gone.mkv"), 1, true);
    TPlayEntry d = Entry(MakeFile(dir, "d.mkv", 10), 0, true);
    // The one entry that still needs its information, so the retrieve callback must run once and
    // not four times.
    d.InfoAlreadyFilled = false;
    int retrieved = 0;
    TReportInput in;
    in.Entries = {&a, &b, &missing, &d};
    in.LastUpdate = "12-12-2026 (23:40)";
    in.Version = "v4.9.2.2506";
    in.Retrieve = [&](TPlayEntry* e) {
        ++retrieved;
        e->InfoAlreadyFilled = true;
    };
    TReportTotals totals;
    const QString html = BuildReport(kTemplate, in, totals);
    // The totals leave the missing file out, except in the count of 4: three entries of 61 s make
    // 0:03:03, and 1024 + 2048 + 10 = 3082 bytes make 3.01 KB. Rows 2 and 4 share a colour
    // although they follow each other, so the colour goes with the playlist number and not with
    // the rows written.
    EXPECT_EQ(
        html,
        "<h1>%lastupdate%</h1>\r\n\r\n"
        "<tr bgcolor=\"#EEFFFF\"><td>1</td><td>a.mkv</td><td>AVC</td><td>#1 AAC</td><td>1.00 KB</td></tr>\r\n"
        "<tr bgcolor=\"#FFFFEE\"><td>2</td><td>b &lt;i&gt;.mkv</td><td>none</td><td>#1 AAC<br>#2 "
        "&lt;img src=x onerror=alert(1)&gt;</td><td>2.00 KB</td></tr>\r\n"
        "<tr bgcolor=\"#FFFFEE\"><td>4</td><td>d.mkv</td><td>AVC</td><td>none</td><td>10 "
        "Byte(s)</td></tr>\r\n"
        "\r\n<p>4 0:03:03 3.01 KB v4.9.2.2506</p>\r\n");
    EXPECT_EQ(retrieved, 1);
    EXPECT_EQ(totals.TotalSize, 1024 + 2048 + 10);

    TReportTotals empty;
    in.Entries.clear();
    // Without entries the repeated block vanishes, while the text around it stays and the totals
    // read zero.
    EXPECT_EQ(BuildReport(kTemplate, in, empty),
              "<h1>%lastupdate%</h1>\r\n\r\n\r\n<p>0 0:00:00 0 Byte(s) v4.9.2.2506</p>\r\n");
}

TEST(PlayListReport, SavesInTheTemplatesEncodingAndReportsAFolderItCannotWrite) {
    QTemporaryDir dir;
    TPlayEntry a = Entry(MakeFile(dir, "a.mkv", 5), 1, true);
    TReportInput in;
    in.Entries = {&a};
    const QString templ = dir.filePath("t.txt");
    QFile t(templ);
    t.open(QIODevice::WriteOnly);
    // The template starts with the UTF-8 byte order mark and holds one two-byte character. Both
    // must come back byte for byte in the saved report.
    t.write("\xEF\xBB\xBF<b>\xC3\xBC</b>%EntryStart%%FileName%%EntryEnd%");
    t.close();
    TReportTotals totals;
    ASSERT_TRUE(SaveReport(dir.filePath("r.html"), templ, in, totals));
    QFile r(dir.filePath("r.html"));
    r.open(QIODevice::ReadOnly);
    EXPECT_EQ(r.readAll(), "\xEF\xBB\xBF<b>\xC3\xBC</b>\r\na.mkv\r\n\r\n");

    // The built-in template when the file is not there.
    ASSERT_TRUE(SaveReport(dir.filePath("b.html"), dir.filePath("none.txt"), in, totals));
    QFile b(dir.filePath("b.html"));
    b.open(QIODevice::ReadOnly);
    EXPECT_TRUE(b.readAll().contains("<TD>a.mkv</TD>"));

    QString error;
    // A report cannot be written where a folder stands, whoever runs the test.
    QDir().mkpath(dir.filePath("folder.html"));
    EXPECT_FALSE(SaveReport(dir.filePath("folder.html"), QString(), in, totals, &error));
    EXPECT_FALSE(error.isEmpty());
}
