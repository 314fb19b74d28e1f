/*
 * Backs the playlist's host interface with the program's globals: log lines and state flags pass
 * straight through, file types come from the built-in list, and downloads run asynchronously, tied
 * to one context object made on first use.
 */
#include "playlist/PlayListHost.h"

#include <QObject>

#include "foundation/InetDL.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "playlist/PlayListFileTypes.h"

TPlayListHost::TPlayListHost() = default;

// Deleting the context drops the answers of downloads still running.
TPlayListHost::~TPlayListHost() = default;

const QList<TFileTypeDef>* TPlayListHost::FileTypes() {
    return &PlayListFileTypes::DefaultFileTypes();
}

void TPlayListHost::Log(const QString& line) {
    ::Log(line);
}

bool TPlayListHost::ShuttingDown() {
    return ::ShuttingDown;
}

bool TPlayListHost::OpeningInProgress() {
    return ::FOpeningInProgress;
}

void TPlayListHost::Download(const QString& url, const QString& dest, std::function<void(bool ok)> done) {
    if (!FDownloadContext)
        FDownloadContext = std::make_unique<QObject>();
    inetDLAsync(url, dest, DefaultInetUserAgent, FDownloadContext.get(),
                [done](bool ok, const QByteArray&) { done(ok); });
}
