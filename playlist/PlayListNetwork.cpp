// Network M3U and PLS lists: fetched through the host's download helper and read once they are in.
#include <QFile>
#include <algorithm>
#include <memory>

#include "playlist/PlayList.h"
#include "playlist/PlayListText.h"

namespace {

// An address that answers with a web page (a sign-in page, a site's own error page) gives no list: its
// text lines would otherwise be taken for the segments of a stream.
bool DownloadIsWebPage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray head = file.read(1024);
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    head = head.trimmed().toLower();
    return head.startsWith("<!doctype html") || head.startsWith("<html");
}

}  // namespace

int TPlayList::NetworkListOnItsWay(const QString& url) const {
    int latest = -1;
    for (auto it = FNetDownloads.cbegin(); it != FNetDownloads.cend(); ++it) {
        if (it.key() == it->Root && it->Url == url)
            latest = std::max(latest, it.key());
    }
    return latest;
}

int TPlayList::NetworkListSince(int mark) const {
    int first = -1;
    for (auto it = FNetDownloads.cbegin(); it != FNetDownloads.cend(); ++it) {
        if (it.key() >= mark && it.key() == it->Root && (first < 0 || it.key() < first))
            first = it.key();
    }
    return first;
}

void TPlayList::WhenNetworkListIn(int ticket, std::function<void(int first)> done) {
    if (FNetDownloads.contains(ticket))
        FNetListWaits.insert(ticket, std::move(done));
}

int TPlayList::StartNetworkList(const QString& url, const QString& title, bool pls) {
    const QString done =
        pls ? QStringLiteral("-TPlayList.AddFromPLS") : QStringLiteral("-TPlayList.AddFromM3U");
    const int depth = FNetDepth + 1;
    // A list is fetched only when reading network lists is on, and lists naming lists end after a few levels.
    if (!Settings().ProcessNetM3UPLS || FHost->PrefsDir().isEmpty() || depth > kMaxNetworkListDepth) {
        LogLine(done);
        return -1;
    }
    LogLine("Is URL, downloading...");
    const QString caption = PlayListText::FormatText(FHost->MS("Caption.AddingToPL"), url);
    FHost->SetCaption(caption, true);
    FHost->SetOpenDialogCaption(caption);
    const QString stem = pls ? QStringLiteral("tempPLS") : QStringLiteral("tempM3U");
    const QString ext = pls ? QStringLiteral(".pls") : QStringLiteral(".m3u");
    // Every download has a file of its own, so lists fetched at the same time do not meet.
    const int ticket = FDownloadSeq++;
    const QString dest = FHost->PrefsDir() + stem + (ticket ? QString::number(ticket) : QString()) + ext;
    // A list named by a downloaded list belongs to the list the user added.
    FNetDownloads.insert(ticket, {url, FNetRoot >= 0 ? FNetRoot : ticket});
    auto outcome = std::make_shared<int>(kPendingList);
    auto returned = std::make_shared<bool>(false);
    std::weak_ptr<int> alive = FAlive;
    const int dpl = DPLOnAdd;
    FHost->Download(url, dest, [=, this](bool ok) {
        if (alive.expired()) {
            QFile::remove(dest);
            return;
        }
        *outcome = FinishNetworkList({url, dest, title, pls, dpl, depth, ticket}, ok, *returned);
    });
    *returned = true;
    return *outcome == kPendingList ? -1 : *outcome;
}

int TPlayList::FinishNetworkList(const TNetListRead& read, bool ok, bool later) {
    const int root = FNetDownloads.take(read.Ticket).Root;
    const QString done =
        read.Pls ? QStringLiteral("-TPlayList.AddFromPLS") : QStringLiteral("-TPlayList.AddFromM3U");
    if (!ok) {
        LogLine("inetDL failed :-(");
        QFile::remove(read.Dest);
        LogLine(done);
        NetworkListEnded(root, -1);
        return -1;
    }
    if (DownloadIsWebPage(read.Dest)) {
        LogLine("The address answered with a web page, not a playlist");
        QFile::remove(read.Dest);
        LogLine(done);
        NetworkListEnded(root, -1);
        return -1;
    }
    LogLine("Downloaded fine. Start parsing...");
    const int savedDpl = DPLOnAdd, savedDepth = FNetDepth, savedRoot = FNetRoot;
    DPLOnAdd = read.Dpl;
    FNetDepth = read.Depth;
    FNetRoot = root;
    const int result =
        read.Pls ? ReadPLS(read.Url, read.Dest, true) : ReadM3U(read.Url, read.Dest, true, read.Title);
    DPLOnAdd = savedDpl;
    FNetDepth = savedDepth;
    FNetRoot = savedRoot;
    if (later) {
        // The add that asked for the list has ended: refresh what it would have refreshed.
        FHost->RefreshPlaylistButtons();
        FHost->InitiateMissingFileCheck();
        FHost->GridRepaint();
    }
    NetworkListEnded(root, result);
    return result;
}

// The list the user added gave its first entry, or it and every list it named ended without one.
void TPlayList::NetworkListEnded(int root, int first) {
    const auto wait = FNetListWaits.find(root);
    if (wait == FNetListWaits.end())
        return;
    const bool more = std::any_of(FNetDownloads.cbegin(), FNetDownloads.cend(),
                                  [root](const TNetDownload& d) { return d.Root == root; });
    if (first < 0 && more)
        return;
    const std::function<void(int)> done = std::move(*wait);
    FNetListWaits.erase(wait);
    done(first);
}
