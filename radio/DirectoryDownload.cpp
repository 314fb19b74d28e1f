/*
 * Runs one directory job at a time on the global thread pool and brings its outcome back to the
 * object's own thread as signals. Start downloads and parses, LoadCache only parses the cache
 * file, and both go through Run, which cancels the job before it. Each job has its own TShared,
 * held by the object and by the worker, through which the worker sees a cancel and posts progress
 * and the result. Cancel cuts that link, so a cancelled job ends without a Finished signal.
 */
#include "radio/DirectoryDownload.h"

#include <QFile>
#include <QThreadPool>
#include <chrono>

#include "foundation/KeptFiles.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"
#include "platform/HttpClient.h"

namespace qv {

namespace {
using Clock = std::chrono::steady_clock;
// The least time between two progress reports, so a fast download does not flood the interface
// thread's event queue.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

// The listing parsed from its bytes; status NoRoot when it is not a complete document.
TDirectoryResult Parsed(const QByteArray& bytes, const TDirectoryFilter& filter) {
    TDirectoryResult result;
    if (!ParseDirectoryText(QVDecodeText(bytes), filter, result.parse)) {
        Log("Got: Wrong data");
        result.status = TDirectoryStatus::NoRoot;
    } else if (result.parse.stations.isEmpty()) {
        Log("Nothing to parse");
        result.status = TDirectoryStatus::NoStations;
    } else {
        result.status = TDirectoryStatus::Listed;
    }
    return result;
}

bool WriteBytes(const QString& fileName, const QByteArray& bytes) {
    return SaveFileWhole(fileName, bytes);
}
}  // namespace

// Held through shared_ptr by the worker as well, so it stays valid when the download object is
// destroyed in the middle of a job. The mutex guards receiver, which is null once the job is
// cancelled.
struct TDirectoryDownload::TShared {
    std::mutex mutex;
    TDirectoryDownload* receiver = nullptr;
    std::atomic<bool> cancelled{false};
    Clock::time_point lastProgress{};

    void PostProgress(qint64 received, qint64 expected) {
        std::lock_guard<std::mutex> lock(mutex);
        // The lock is kept while the call is queued. Cancel, which the destructor runs too, needs
        // the same lock, so the target cannot go away between this test and invokeMethod.
        if (TDirectoryDownload* target = receiver)
            QMetaObject::invokeMethod(
                target,
                [target, received, expected] {
                    if (target->FBusy)
                        emit target->Progress(received, expected);
                },
                Qt::QueuedConnection);
    }

    void PostParsing() {
        std::lock_guard<std::mutex> lock(mutex);
        if (TDirectoryDownload* target = receiver)
            QMetaObject::invokeMethod(
                target,
                [target] {
                    if (target->FBusy)
                        emit target->Parsing();
                },
                Qt::QueuedConnection);
    }

    // Runs f on the interface thread while the job is still the receiver's current one.
    template <typename F>
    void Post(const std::shared_ptr<TShared>& self, F f) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!receiver)
            return;
        TDirectoryDownload* target = receiver;
        QMetaObject::invokeMethod(
            target,
            [target, self, f] {
                // Tested again on delivery, because the job may have been cancelled or replaced
                // while the call waited in the queue. A newer job has another TShared, so the
                // older result is dropped.
                if (target->FShared == self)
                    f(*target);
            },
            Qt::QueuedConnection);
    }
};

TDirectoryDownload::TDirectoryDownload(QObject* parent) : QObject(parent) {
    // Lets Finished carry its result through queued connections.
    qRegisterMetaType<qv::TDirectoryResult>();
}

TDirectoryDownload::~TDirectoryDownload() {
    Cancel();
}

void TDirectoryDownload::Cancel() {
    if (!FShared)
        return;
    std::lock_guard<std::mutex> lock(FShared->mutex);
    // Atomic, as the worker polls it without taking the mutex.
    FShared->cancelled = true;
    FShared->receiver = nullptr;
    // The worker or its queued result still holds a reference here, so this does not destroy the
    // mutex that is locked.
    FShared.reset();
    FBusy = false;
}

void TDirectoryDownload::Run(std::function<TDirectoryResult(TShared&)> work) {
    Cancel();
    auto shared = std::make_shared<TShared>();
    shared->receiver = this;
    FShared = shared;
    FBusy = true;
    QThreadPool::globalInstance()->start([shared, work] {
        TDirectoryResult result = work(*shared);
        if (shared->cancelled)
            result.status = TDirectoryStatus::Cancelled;
        shared->Post(shared, [result](TDirectoryDownload& self) {
            // The state is cleared before the signal, so a slot on Finished sees Busy() false and
            // can start the next job, which this code then leaves alone.
            self.FShared.reset();
            self.FBusy = false;
            emit self.Finished(result);
        });
    });
}

void TDirectoryDownload::Start(const TDirectoryJob& job) {
    Log("Trying to reach URL: " + RedactUrl(job.url));
    Run([job](TShared& shared) {
        HttpRequest request;
        request.url = job.url;
        request.connectTimeoutMs = job.connectTimeoutMs;
        request.readTimeoutMs = job.readTimeoutMs;
        request.maxBytes = job.maxBytes;
        request.stopRequested = [&shared] { return shared.cancelled.load(); };
        // Stays -1 when no progress call comes; the closing report below uses it.
        qint64 expectedBytes = -1;
        request.onProgress = [&shared, &expectedBytes](qint64 received, qint64 expected) {
            expectedBytes = expected;
            const Clock::time_point now = Clock::now();
            // Reports closer than 50 ms to the last one are skipped, except the one that reaches
            // the announced size.
            if (now - shared.lastProgress < kProgressInterval && received != expected)
                return;
            shared.lastProgress = now;
            shared.PostProgress(received, expected);
        };
        QByteArray body;
        const HttpResult http = HttpGet(request, [&body](const char* data, qint64 size) {
            body.append(data, qsizetype(size));
            return true;
        });
        // The last chunk may have fallen inside the interval, above all when no size was
        // announced, so the final count is sent once more.
        shared.PostProgress(http.bodyBytes, expectedBytes);
        // A failed download returns before ParseListing, so the cache file keeps its earlier
        // listing.
        if (!http.ok()) {
            Log("ERROR - Exception: " + HttpOutcomeText(http.outcome) + " " + http.message +
                ", code: " + QString::number(http.status));
            TDirectoryResult failed;
            failed.status = TDirectoryStatus::Failed;
            // An HTTP error shows its code, such as "HTTP 404"; other failures show the text of
            // their outcome.
            failed.message = http.outcome == HttpOutcome::HttpError ? QString("HTTP %1").arg(http.status)
                                                                    : HttpOutcomeText(http.outcome);
            return failed;
        }
        shared.PostParsing();
        return ParseListing(body, job.cacheFile, job.filter);
    });
}

void TDirectoryDownload::LoadCache(const QString& cacheFile, const TDirectoryFilter& filter) {
    Run([cacheFile, filter](TShared&) { return ParseCache(cacheFile, filter); });
}

TDirectoryResult TDirectoryDownload::ParseListing(const QByteArray& bytes, const QString& cacheFile,
                                                  const TDirectoryFilter& filter) {
    TDirectoryResult result = Parsed(bytes, filter);
    // A complete document without matching stations is cached too, since another filter may find
    // some in the same bytes. A failed write is only logged and the parsed result still returned.
    if (result.status != TDirectoryStatus::NoRoot && !cacheFile.isEmpty()) {
        Log("Saving IceCast list for later usage");
        if (!WriteBytes(cacheFile, bytes))
            Log("ERROR: the directory cache could not be written");
    }
    return result;
}

TDirectoryResult TDirectoryDownload::ParseCache(const QString& cacheFile, const TDirectoryFilter& filter) {
    Log("Using QV-IceCast.xml...");
    QFile file(cacheFile);
    TDirectoryResult result;
    if (file.size() > kMaxDirectoryBytes)
        Log("QV-IceCast.xml is too large to be a listing; it is not read");
    // A missing file has size 0, passes the limit and fails to open, so it ends as NoRoot like a
    // broken one.
    if (file.size() <= kMaxDirectoryBytes && file.open(QIODevice::ReadOnly))
        result = Parsed(file.readAll(), filter);
    else
        result.status = TDirectoryStatus::NoRoot;
    result.fromCache = true;
    return result;
}

}  // namespace qv
