// What an http(s) address serves, found before the decoder sees it: a media stream goes to the decoder as
// it is; a text playlist (M3U, PLS, reference file) is read here within the download size cap and its
// first stream address is opened instead, so a list of any size never reaches the decoder's own reader.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

enum class TNetBodyKind {
    Undecided,  // text without a list mark so far: the content type and the address decide at the end
    Media,      // binary data: not a list
    M3U,        // "#EXTM3U" (a live-streaming playlist too, told apart once whole)
    PLS,        // "[playlist]"
    Reference,  // "[Reference]"
};

// The kind the first bytes of a body show (a byte-order mark and blank lines before the mark are skipped).
TNetBodyKind ClassifyNetworkHead(const QByteArray& head);

// The list kind a body is read as, given the server's content type and the address: a list mark wins,
// then a playlist content type; a binary body is Media, a text one a list when the address has a playlist
// extension.
TNetBodyKind ListKindOf(const QByteArray& body, const QString& contentType, const QString& url);

// True for an M3U that the decoder plays itself as a segmented live stream ("#EXT-X-" tags).
bool IsSegmentedStreamList(const QByteArray& body);

// The stream addresses a list names, relative ones resolved against baseUrl; only network schemes are
// kept, so a list from the network never names a file of this machine.
QStringList NetworkListEntries(TNetBodyKind kind, const QByteArray& body, const QString& baseUrl);
// The titles a list gives its entries, by their address as NetworkListEntries gives it: an M3U's
// "#EXTINF:" line before the entry (the text after its first comma), a PLS's "TitleN" for "FileN".
QHash<QString, QString> NetworkListTitles(TNetBodyKind kind, const QByteArray& body, const QString& baseUrl);

struct TNetworkOpenPlan {
    enum Action { Direct, FromList, Refused };
    Action What = Direct;
    QString Target;  // the address to hand to the decoder (Direct, FromList)
    QString Reason;  // why it was refused, for the log
    // FromList: the list's later entries (of the innermost list first), in the order they play after
    // Target; the first kMaxOtherEntries of them are tried in turn when Target does not open. At most
    // kMaxListEntries.
    QStringList Others;
    // The titles the lists read gave their entries, by address.
    QHash<QString, QString> Titles;
};

constexpr int kMaxOtherEntries = 8;
constexpr int kMaxListEntries = 10000;

struct TNetworkProbeLimits {
    int ConnectTimeoutMs = 5000;
    int ReadTimeoutMs = 10000;
    qint64 MaxListBytes = 16 * 1024 * 1024;
    int MaxDepth = 4;  // lists naming lists
};

// Blocking; call it from a worker. Looks at what url serves and says what to open. Only a server that
// does not answer within the time-outs, a list above the cap, a list without a stream address, lists
// nested too deep and a stop are refused; any other trouble leaves the address to the decoder. An entry
// of a list that would be refused so is passed over for the list's next entry.
TNetworkOpenPlan PlanNetworkOpen(const QString& url, const TNetworkProbeLimits& limits,
                                 const std::function<bool()>& stopRequested);
