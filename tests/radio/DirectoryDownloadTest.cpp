/*
 * Downloads station listings from a local HTTP server and checks the parsed result, the progress
 * reports and the cache file left behind. The fixture registers whole, cut, chunked and stalled
 * answers in SetUp. Job turns a route into a download request, and Run starts it and waits for
 * Finished. Each test then compares the status with the bytes in the cache, which must change only
 * after a good listing. The later tests read the cache with no network at all and check how
 * listing bytes are decoded to text.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "foundation/XML.h"
#include "kit/BadFiles.h"
#include "kit/WaitUntil.h"
#include "platform/LocalHttpServer.h"
#include "radio/DirectoryDownload.h"

using namespace qv;

namespace {

// Stations are numbered from 0, so a listing of 300 ends with "Station 299", the name the tests
// look for at index 299.
std::string ListingOf(int stations) {
    std::string xml = "<?xml version=\"1.0\"?>\n<directory>\n";
    for (int i = 0; i < stations; ++i)
        xml += "<entry><server_name>Station " + std::to_string(i) + "</server_name><listen_url>http://s/" +
               std::to_string(i) +
               "</listen_url><server_type>audio/mpeg</server_type><bitrate>128</bitrate>" +
               "<genre>pop</genre><current_song>Song</current_song></entry>\n";
    return xml + "</directory>\n";
}

class DirectoryDownloadTest : public ::testing::Test {
protected:
    LocalHttpServer server;
    QTemporaryDir dir;
    // Must stay declared after dir, because members are initialized in declaration order and this
    // one asks dir for its path.
    QString cache = dir.filePath("QV-IceCast.xml");
    const std::string listing = ListingOf(300);

    void SetUp() override {
        server.RouteBody("/yp.xml", listing);
        // The last argument leaves out the length, so the client can't know the total in advance;
        // the progress test expects -1 for it.
        server.RouteBody("/nolength.xml", listing, false);
        server.RouteChunked("/chunked.xml", listing, 1000);
        server.RouteBody("/notxml", "this is not a directory listing");
        server.RouteBody("/empty", "");
        // Promises the full length but sends half the listing before the connection closes, so the
        // body ends early although the header looked good.
        server.Route("/cutxml", [this](int fd) {
            server.SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(listing.size()) +
                                   "\r\nConnection: close\r\n\r\n" + listing.substr(0, listing.size() / 2));
        });
        // Sends one valid chunk and then nothing more: hexadecimal 10 is 16 bytes, the 11 of
        // "<directory>" plus 5 blanks. With no closing chunk the transfer stays open until the
        // server stops.
        server.Route("/slowchunks", [this](int fd) {
            server.SendAll(fd,
                           "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\n<directory>     \r\n");
            server.WaitForStop();
        });
    }

    // The read timeout is short so that a route which goes quiet fails in under a second; a test
    // that needs a longer wait changes the job it gets back.
    TDirectoryJob Job(const std::string& path) {
        TDirectoryJob job;
        job.url = server.Url(QString::fromStdString(path));
        job.connectTimeoutMs = 2000;
        job.readTimeoutMs = 700;
        job.cacheFile = cache;
        return job;
    }

    // The spy is connected before Start, but wait counts only signals that come while it runs.
    // Finished must therefore arrive through the event loop, not from inside Start.
    TDirectoryResult Run(TDirectoryDownload& download, const TDirectoryJob& job) {
        QSignalSpy finished(&download, &TDirectoryDownload::Finished);
        download.Start(job);
        EXPECT_TRUE(finished.wait(kHangMs));
        // After a time-out the list is empty and first() would be invalid, so a default result is
        // returned and the caller's own checks go on.
        return finished.isEmpty() ? TDirectoryResult() : finished.first().first().value<TDirectoryResult>();
    }

    // Opening for writing truncates the file, so only the given bytes remain; the QFile destructor
    // closes it before the caller goes on.
    void WriteCache(const QByteArray& bytes) {
        QFile file(cache);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    QByteArray Cache() {
        QFile file(cache);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

}  // namespace

TEST_F(DirectoryDownloadTest, WholeListingsAreParsedAndCached) {
    for (const char* path : {"/yp.xml", "/nolength.xml", "/chunked.xml"}) {
        // Without this, the cache written for the previous path would satisfy the comparison below
        // even if this download wrote nothing.
        QFile::remove(cache);
        TDirectoryDownload download;
        QSignalSpy progress(&download, &TDirectoryDownload::Progress);
        const TDirectoryResult result = Run(download, Job(path));
        EXPECT_EQ(result.status, TDirectoryStatus::Listed) << path;
        // Stops the test here on a wrong count, since the next line indexes station 299.
        ASSERT_EQ(result.parse.stations.size(), 300) << path;
        EXPECT_EQ(result.parse.stations[299].name, "Station 299");
        ASSERT_FALSE(progress.isEmpty()) << path;
        // Progress carries the bytes received first and the total second. Only /yp.xml announces a
        // length; the other two report -1, while the received amount still ends at the size of the
        // listing, without the chunk framing.
        const qint64 total = progress.last().at(1).toLongLong();
        EXPECT_EQ(total, std::string(path) == "/yp.xml" ? qint64(listing.size()) : -1) << path;
        EXPECT_EQ(progress.last().at(0).toLongLong(), qint64(listing.size())) << path;
        EXPECT_EQ(Cache(), QByteArray::fromStdString(listing)) << path;
        // Reads the file just written through the cache path, so both ways in must agree on the
        // 300 stations.
        const TDirectoryResult fromCache = TDirectoryDownload::ParseCache(cache, {});
        EXPECT_EQ(fromCache.status, TDirectoryStatus::Listed);
        EXPECT_EQ(fromCache.parse.stations.size(), 300);
    }
}

// Starts with a recognizable cache text and runs each kind of failure over it. A broken transfer
// ends as Failed, while a body that arrives whole but is no listing ends as NoRoot; neither may
// touch the cache.
TEST_F(DirectoryDownloadTest, FailuresLeaveTheCacheAsItWas) {
    WriteCache("earlier listing");
    struct Case {
        std::string path;
        TDirectoryStatus status;
    };
    const Case cases[] = {
        {"/404", TDirectoryStatus::Failed},    {"/stall", TDirectoryStatus::Failed},
        {"/cut", TDirectoryStatus::Failed},    {"/cutxml", TDirectoryStatus::Failed},
        {"/silent", TDirectoryStatus::Failed}, {"/notxml", TDirectoryStatus::NoRoot},
        {"/empty", TDirectoryStatus::NoRoot},  {"/size/5000000", TDirectoryStatus::Failed},
    };
    for (const Case& c : cases) {
        TDirectoryDownload download;
        TDirectoryJob job = Job(c.path);
        // The 300-entry listing is far below this limit, so it bears on the path that asks for
        // 5,000,000 bytes.
        job.maxBytes = 1000000;
        const TDirectoryResult result = Run(download, job);
        EXPECT_EQ(result.status, c.status) << c.path;
        // Only Failed is required to carry a message for the user; NoRoot is told by its status
        // alone.
        if (c.status == TDirectoryStatus::Failed) {
            EXPECT_FALSE(result.message.isEmpty()) << c.path;
        }
        EXPECT_EQ(Cache(), "earlier listing") << c.path;
    }
    TDirectoryDownload download;
    TDirectoryJob refused = Job("/yp.xml");
    // Nothing listens on this port, so the connection itself is refused and no HTTP answer exists
    // to judge.
    refused.url = QString("http://127.0.0.1:%1/yp.xml").arg(LocalHttpServer::ClosedPort());
    EXPECT_EQ(Run(download, refused).status, TDirectoryStatus::Failed);
    EXPECT_EQ(Cache(), "earlier listing");
}

TEST_F(DirectoryDownloadTest, CancelStopsAStalledDownloadAtOnce) {
    WriteCache("earlier listing");
    TDirectoryDownload download;
    QSignalSpy finished(&download, &TDirectoryDownload::Finished);
    TDirectoryJob job = Job("/slowchunks");
    // A minute is far beyond the waits in this test, so the read timeout can't be what ends the
    // job.
    job.readTimeoutMs = 60000;
    download.Start(job);
    EXPECT_TRUE(download.Busy());
    QElapsedTimer clock;
    clock.start();
    // Cancel should hit a transfer under way, so events are processed until the server has seen
    // the request; the clock keeps a lost request from looping forever.
    while (server.Requests() == 0 && clock.elapsed() < kHangMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    download.Cancel();
    // Checked with no event processing in between: Cancel has to free the object before it
    // returns.
    EXPECT_FALSE(download.Busy());
    // The cancelled job reports nothing, and a new one starts cleanly.
    EXPECT_FALSE(finished.wait(300));
    const TDirectoryResult next = Run(download, Job("/yp.xml"));
    EXPECT_EQ(next.status, TDirectoryStatus::Listed);
    // This spy has watched since before the cancelled job, so a count of one proves that only the
    // second job reported.
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(DirectoryDownloadTest, CacheAloneNeedsNoNetwork) {
    const QString text = QString::fromStdString(ListingOf(3));
    TXMLTree tree;
    // Writes the cache through the XML tree, not as raw bytes, so the reader also has to accept
    // the form the tree saves.
    ASSERT_TRUE(tree.LoadFromText(text, true));
    ASSERT_TRUE(tree.SaveToFile(cache));
    TDirectoryDownload download;
    QSignalSpy finished(&download, &TDirectoryDownload::Finished);
    // LoadCache reports through Finished like a download does, and fromCache tells the two apart.
    // ParseCache, used at the end, returns its result directly.
    download.LoadCache(cache, {});
    ASSERT_TRUE(finished.wait(kHangMs));
    const TDirectoryResult result = finished.first().first().value<TDirectoryResult>();
    EXPECT_TRUE(result.fromCache);
    EXPECT_EQ(result.status, TDirectoryStatus::Listed);
    EXPECT_EQ(result.parse.stations.size(), 3);
    EXPECT_EQ(server.Requests(), 0);
    // A cache file that doesn't exist gives the same status as one without a listing, so callers
    // need no separate check.
    EXPECT_EQ(TDirectoryDownload::ParseCache(dir.filePath("none.xml"), {}).status, TDirectoryStatus::NoRoot);
}

// A cache the disk holds cut short, binary, empty, absurdly large or deeply nested gives no stations, at
// once; one larger than any download is not read at all.
TEST_F(DirectoryDownloadTest, ABadCacheGivesWhatItHoldsOrNoListing) {
    const QByteArray whole = QByteArray::fromStdString(ListingOf(300));
    struct Case {
        const char* what;
        QByteArray head;
        qint64 size;
        // The deep nesting is the one case with NoStations: its root is recognized but holds no
        // station. The others yield no usable root.
        TDirectoryStatus status;
    } cases[] = {
        {"cut short", whole.left(whole.size() / 2), 0, TDirectoryStatus::NoRoot},
        {"binary", BinaryBytes(), 0, TDirectoryStatus::NoRoot},
        {"empty", "", 0, TDirectoryStatus::NoRoot},
        {"10,000 levels deep", NestedXml("<directory>", 10000) + "</directory>", 0,
         TDirectoryStatus::NoStations},
        {"100 MB, mostly zeros", whole, kAbsurdFileBytes, TDirectoryStatus::NoRoot},
    };
    const auto write = [&](const QByteArray& head, qint64 size) { WriteBadFile(cache, head, size); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The helper gets the writer and the reader as callbacks, so the file is written afresh
        // afterwards, before the status is checked.
        ExpectReadingGoesOnAtOnce(c.head, c.size, write, [&] { TDirectoryDownload::ParseCache(cache, {}); });
        write(c.head, c.size);
        const TDirectoryResult result = TDirectoryDownload::ParseCache(cache, {});
        // The casts make a failure print both statuses as numbers.
        EXPECT_EQ(int(result.status), int(c.status));
    }
}

// One name, "Café", comes in three byte forms. A lone E9 followed by "<" is not valid UTF-8, so it
// is read as Windows-1252; C3 A9 is the UTF-8 form, tried without and with the EF BB BF mark in
// front. All must give the same text.
TEST(DirectoryListingText, EncodingByMarkThenUtf8ThenWindows1252) {
    const QByteArray entry =
        "<directory><entry><server_name>Caf\xE9</server_name>"
        "<listen_url>http://s/1</listen_url></entry></directory>";
    const QByteArray utf8 =
        "<directory><entry><server_name>Caf\xC3\xA9</server_name>"
        "<listen_url>http://s/1</listen_url></entry></directory>";
    for (const QByteArray& bytes : {entry, utf8, QByteArray("\xEF\xBB\xBF") + utf8}) {
        const TDirectoryResult result = TDirectoryDownload::ParseListing(bytes, {}, {});
        ASSERT_EQ(result.parse.stations.size(), 1);
        EXPECT_EQ(result.parse.stations[0].name, QString::fromUtf16(u"Caf\u00e9")) << bytes.toStdString();
    }
}
