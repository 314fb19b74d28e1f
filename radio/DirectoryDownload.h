// Fetches the stream directory's listing on a worker: download (with time-outs, a size cap, progress and
// cancel), decoding and the parse into stations. The cache file, the listing as it was downloaded, is
// replaced only by a listing that arrived whole and parsed as a complete document. Reading the cache
// alone runs the same parse without the network. Results come back on the interface thread.
#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <mutex>

#include "radio/IceCastDirectory.h"

namespace qv {

// A listing larger than this is not downloaded, and a cache file larger than this (no download made it) is
// not read.
inline constexpr qint64 kMaxDirectoryBytes = 64ll * 1024 * 1024;

struct TDirectoryJob {
    QString url;
    int connectTimeoutMs = 10000;
    int readTimeoutMs = 20000;
    qint64 maxBytes = kMaxDirectoryBytes;
    QString cacheFile;
    TDirectoryFilter filter;
};

enum class TDirectoryStatus {
    Listed,      // the listing gave stations
    NoStations,  // a document whose root has no entry the filters kept
    NoRoot,      // not a listing: empty, not XML, or broken
    Failed,      // the download failed (message says why)
    Cancelled
};

struct TDirectoryResult {
    TDirectoryStatus status = TDirectoryStatus::Failed;
    bool fromCache = false;
    QString message;
    TDirectoryParse parse;
};

class TDirectoryDownload : public QObject {
    Q_OBJECT
public:
    explicit TDirectoryDownload(QObject* parent = nullptr);
    ~TDirectoryDownload() override;

    // Downloads the listing; a download already running is cancelled first.
    void Start(const TDirectoryJob& job);
    // Parses the cache file only.
    void LoadCache(const QString& cacheFile, const TDirectoryFilter& filter);
    void Cancel();
    bool Busy() const { return FBusy; }

    // The steps of a job as plain calls (the worker runs them); public for tests and benchmarks.
    static TDirectoryResult ParseListing(const QByteArray& bytes, const QString& cacheFile,
                                         const TDirectoryFilter& filter);
    static TDirectoryResult ParseCache(const QString& cacheFile, const TDirectoryFilter& filter);

signals:
    // Bytes so far and the announced size (-1 when the answer gave none).
    void Progress(qint64 received, qint64 total);
    // The download is over; the listing is being parsed.
    void Parsing();
    void Finished(const qv::TDirectoryResult& result);

private:
    struct TShared;
    void Run(std::function<TDirectoryResult(TShared&)> work);

    std::shared_ptr<TShared> FShared;
    bool FBusy = false;
};

}  // namespace qv
