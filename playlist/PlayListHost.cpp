#include "playlist/PlayListHost.h"

#include "foundation/InetDL.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "playlist/PlayListFileTypes.h"

const QList<TFileTypeDef>* TPlayListHost::FileTypes() {
    return &PlayListFileTypes::DefaultFileTypes();
}

void TPlayListHost::Log(const QString& line) {
    ::Log(line);
}

bool TPlayListHost::Logging() {
    return LogEnabled();
}

bool TPlayListHost::ShuttingDown() {
    return ::ShuttingDown;
}

bool TPlayListHost::OpeningInProgress() {
    return ::FOpeningInProgress;
}

bool TPlayListHost::Download(const QString& url, const QString& dest) {
    return inetDL(url, dest, nullptr, DefaultInetUserAgent);
}
