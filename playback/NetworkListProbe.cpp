/*
 * Decides how a network address is to be opened: as it stands, through an entry of a playlist it
 * leads to, or not at all. PlanNetworkOpen keeps a queue of addresses and has Examine judge one at
 * a time; Examine fetches through FetchHead, lets ListKindOf weigh the evidence, and reads entries
 * and titles from a list. A list's entries go to the front of the queue one level deeper, so the
 * search runs depth first until an address is to be opened or the tries run out. Entries and title
 * keys are resolved in the same way, so that they match.
 */
#include "playback/NetworkListProbe.h"

#include <QElapsedTimer>
#include <QUrl>

#include <limits>

#include "foundation/InetDL.h"
#include "foundation/MultiLogEx.h"
#include "platform/HttpClient.h"

namespace {

constexpr qsizetype kHeadBytes = 8 * 1024;  // enough to see a list's mark

QByteArray SkipBomAndBlankLines(const QByteArray& bytes) {
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size() &&
           (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n'))
        ++at;
    return bytes.mid(at);
}

QByteArray FirstLine(const QByteArray& text) {
    const qsizetype end = text.indexOf('\n');
    return (end < 0 ? text : text.left(end)).trimmed();
}

// Bytes from 0x80 up do not count, so accented or UTF-8 text still passes as text. A media head
// such as "ID3" followed by a byte of value 3 is found binary at its fourth byte.
bool LooksBinary(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\r' && u != '\n' && u != '\t')
            return true;
    }
    return false;
}

TNetBodyKind KindOfContentType(const QString& contentType) {
    const QString type = contentType.section(';', 0, 0).trimmed().toLower();
    if (type == "audio/x-mpegurl" || type == "audio/mpegurl" || type == "application/x-mpegurl" ||
        type == "application/vnd.apple.mpegurl")
        return TNetBodyKind::M3U;
    if (type == "audio/x-scpls" || type == "application/pls+xml")
        return TNetBodyKind::PLS;
    return TNetBodyKind::Undecided;
}

TNetBodyKind KindOfExtension(const QString& url) {
    const QString path = QUrl(url).path().toLower();
    if (path.endsWith(".m3u") || path.endsWith(".m3u8"))
        return TNetBodyKind::M3U;
    if (path.endsWith(".pls"))
        return TNetBodyKind::PLS;
    return TNetBodyKind::Undecided;
}

bool IsNetworkScheme(const QString& scheme) {
    static const QStringList kSchemes{"http", "https", "mms", "mmsh", "mmst", "rtsp", "rtmp", "rtmps"};
    return kSchemes.contains(scheme.toLower());
}

// The value after "=" of a line whose key starts with prefix (ignoring case), quotes removed.
bool KeyedValue(const QByteArray& line, const char* prefix, QByteArray& value) {
    // The first "=" ends the key, so later ones, as in a query, stay in the value. Only the key is
    // lowered, so prefix must be given in lower case; "File12" then matches "file".
    const qsizetype eq = line.indexOf('=');
    if (eq < 0 || !line.left(eq).trimmed().toLower().startsWith(prefix))
        return false;
    value = line.mid(eq + 1).trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return true;
}

// Gives an empty string for an entry that is no network stream, such as a file: address, and the
// callers drop it. A relative "b.mp3" in a list at /a/list.m3u becomes /a/b.mp3 on the same host.
QString ResolveEntry(const QByteArray& raw, const QUrl& base) {
    const QString text = QString::fromUtf8(raw).trimmed();
    if (text.isEmpty())
        return {};
    const QUrl resolved = base.resolved(QUrl(text));
    return resolved.isValid() && IsNetworkScheme(resolved.scheme()) ? resolved.toString() : QString();
}

TNetworkOpenPlan Refuse(const QString& reason) {
    TNetworkOpenPlan plan;
    plan.What = TNetworkOpenPlan::Refused;
    plan.Reason = reason;
    return plan;
}

// A server that took the connection and never answered: the decoder would wait for it as long again.
bool Unreachable(HttpOutcome outcome) {
    return outcome == HttpOutcome::Timeout;
}

// An address the decoder could not open either. Said by the decoder for the address the user gave; an
// entry of a list is passed over for the next.
bool Dead(HttpOutcome outcome) {
    return outcome == HttpOutcome::Refused || outcome == HttpOutcome::NetworkDown ||
           outcome == HttpOutcome::Unresolved || outcome == HttpOutcome::HttpError ||
           outcome == HttpOutcome::TooManyRedirects;
}

}  // namespace

// A list's mark wins over the binary test. Undecided also covers an empty head and a first line
// that has not fully arrived, so the answer may change as bytes come in; FetchHead asks again with
// each chunk until it is settled.
TNetBodyKind ClassifyNetworkHead(const QByteArray& head) {
    const QByteArray text = SkipBomAndBlankLines(head);
    const QByteArray line = FirstLine(text).toLower();
    if (line.startsWith("#extm3u"))
        return TNetBodyKind::M3U;
    if (line == "[playlist]")
        return TNetBodyKind::PLS;
    if (line == "[reference]")
        return TNetBodyKind::Reference;
    return LooksBinary(head.left(kHeadBytes)) ? TNetBodyKind::Media : TNetBodyKind::Undecided;
}

// The order matters: a list's mark, then the content type, then a binary head, then the name. A
// binary body under a .pls name is thus Media, but under a playlist content type it is a list.
// Undecided is never returned.
TNetBodyKind ListKindOf(const QByteArray& body, const QString& contentType, const QString& url) {
    const TNetBodyKind head = ClassifyNetworkHead(body);
    if (head != TNetBodyKind::Undecided && head != TNetBodyKind::Media)
        return head;
    // The decoder reads a body of a playlist content type as a list whatever it holds.
    const TNetBodyKind byType = KindOfContentType(contentType);
    if (byType != TNetBodyKind::Undecided)
        return byType;
    if (head == TNetBodyKind::Media)
        return head;
    const TNetBodyKind byName = KindOfExtension(url);
    return byName != TNetBodyKind::Undecided ? byName : TNetBodyKind::Media;
}

// Such tags belong to HLS playlists, whose lines name segments or variants of one stream rather
// than separate streams. Examine leaves the address of such a list whole to the decoder.
bool IsSegmentedStreamList(const QByteArray& body) {
    for (const QByteArray& line : body.split('\n')) {
        if (line.trimmed().startsWith("#EXT-X-"))
            return true;
    }
    return false;
}

QStringList NetworkListEntries(TNetBodyKind kind, const QByteArray& body, const QString& baseUrl) {
    const QUrl base(baseUrl);
    QStringList entries;
    auto add = [&](const QByteArray& raw) {
        const QString entry = ResolveEntry(raw, base);
        if (!entry.isEmpty())
            entries << entry;
    };
    for (QByteArray line : SkipBomAndBlankLines(body).split('\n')) {
        line = line.trimmed();
        QByteArray value;
        switch (kind) {
            case TNetBodyKind::M3U:
                if (!line.isEmpty() && !line.startsWith('#'))
                    add(line);
                break;
            case TNetBodyKind::PLS:
                if (KeyedValue(line, "file", value))
                    add(value);
                break;
            case TNetBodyKind::Reference:
                if (KeyedValue(line, "ref", value))
                    add(value);
                break;
            default:
                return entries;
        }
    }
    return entries;
}

QHash<QString, QString> NetworkListTitles(TNetBodyKind kind, const QByteArray& body, const QString& baseUrl) {
    const QUrl base(baseUrl);
    QHash<QString, QString> titles;
    QHash<QByteArray, QString> plsTitles, plsFiles;  // by the number after the key
    QString extinf;                                  // the title of the next M3U entry
    for (QByteArray line : SkipBomAndBlankLines(body).split('\n')) {
        line = line.trimmed();
        QByteArray value;
        if (kind == TNetBodyKind::M3U) {
            if (line.toLower().startsWith("#extinf:")) {
                const qsizetype comma = line.indexOf(',');
                extinf = comma < 0 ? QString() : QString::fromUtf8(line.mid(comma + 1)).trimmed();
            } else if (!line.isEmpty() && !line.startsWith('#')) {
                const QString entry = ResolveEntry(line, base);
                if (!entry.isEmpty() && !extinf.isEmpty())
                    titles.insert(entry, extinf);
                // Cleared after each entry line, even one that was dropped, so that a title never
                // slides on to a later entry that has none of its own.
                extinf.clear();
            }
        } else if (kind == TNetBodyKind::PLS) {
            const QByteArray key = line.left(line.indexOf('=')).trimmed().toLower();
            // The number pairs a file with its title: "file12" and "title12" both leave "12", so
            // the two lines may stand in either order and are joined after the loop.
            if (KeyedValue(line, "file", value))
                plsFiles.insert(key.mid(4), ResolveEntry(value, base));
            else if (KeyedValue(line, "title", value))
                plsTitles.insert(key.mid(5), QString::fromUtf8(value).trimmed());
        }
    }
    for (auto it = plsFiles.cbegin(); it != plsFiles.cend(); ++it) {
        const QString title = plsTitles.value(it.key());
        if (!it.value().isEmpty() && !title.isEmpty())
            titles.insert(it.value(), title);
    }
    return titles;
}

namespace {

struct TFetched {
    HttpResult Result;
    QByteArray Body;  // the head of a media stream, a whole list, or the list up to the cap
    bool ListOverCap = false;
};

// Reads the head of url and, while it may be a list, the rest up to the cap; a binary head ends the
// transfer at once.
TFetched FetchHead(const QString& url, const TNetworkProbeLimits& limits,
                   const std::function<bool()>& stopRequested) {
    TFetched f;
    HttpRequest request;
    request.url = url;
    request.userAgent = DefaultInetUserAgent;
    request.connectTimeoutMs = limits.ConnectTimeoutMs;
    request.readTimeoutMs = limits.ReadTimeoutMs;
    request.maxBytes = std::numeric_limits<qint64>::max() / 2;  // a media body may be of any size
    // A server that drips text is given the time an open has, then left to the decoder.
    QElapsedTimer clock;
    clock.start();
    // With a connect limit of 5000 and a read limit of 10000 the transfer may take 25000 ms.
    // Passing that ends it without the caller's stopRequested being true, and Examine treats the
    // two cases differently.
    const qint64 deadline = qint64(limits.ConnectTimeoutMs) + 2 * qint64(limits.ReadTimeoutMs);
    request.stopRequested = [&] { return (stopRequested && stopRequested()) || clock.elapsed() > deadline; };
    TNetBodyKind kind = TNetBodyKind::Undecided;
    request.onContentType = [&](const QString& type) { kind = KindOfContentType(type); };
    f.Result = HttpGet(request, [&](const char* data, qint64 size) {
        // A chunk that would pass the cap is not stored, so Body never exceeds MaxListBytes. The
        // flag records why the transfer ended; without it Examine could take the end for plain
        // transfer trouble.
        if (f.Body.size() + size > limits.MaxListBytes) {
            f.ListOverCap = true;
            return false;
        }
        f.Body.append(data, size);
        // Skipped when the content type has already named a list; even a body that looks binary is
        // then read to its end or the cap.
        if (kind == TNetBodyKind::Undecided)
            kind = ClassifyNetworkHead(f.Body.left(kHeadBytes));
        return kind != TNetBodyKind::Media;
    });
    return f;
}

// What one address turned out to be.
struct TExamined {
    enum Kind {
        Open,
        List,
        Dead,  // an entry the decoder would not open either: opened only when the list has no other
        Fail
    } What = Fail;
    struct TRead {
        QStringList Entries;
        QHash<QString, QString> Titles;
    } Read;          // List: its entries and their titles
    QString Reason;  // Dead, Fail
};

TExamined Examine(const QString& address, int depth, const TNetworkProbeLimits& limits,
                  const std::function<bool()>& stopRequested) {
    const QString scheme = QUrl(address).scheme().toLower();
    // Other schemes are not fetched here and are opened unread, even when depth is past the limit.
    if (scheme != "http" && scheme != "https")
        return {TExamined::Open, {}, {}};
    if (depth > limits.MaxDepth)
        return {TExamined::Fail, {}, "lists name lists too deep"};
    const TFetched f = FetchHead(address, limits, stopRequested);
    // Must come before the outcome is looked at: a transfer the caller stopped could otherwise
    // count as mere trouble and be opened.
    if (stopRequested && stopRequested())
        return {TExamined::Fail, {}, "stopped"};
    if (Unreachable(f.Result.outcome))
        return {TExamined::Fail, {}, HttpOutcomeText(f.Result.outcome)};
    if (depth > 0 && Dead(f.Result.outcome))
        return {TExamined::Dead, {}, HttpOutcomeText(f.Result.outcome)};
    const TNetBodyKind kind = ListKindOf(f.Body, f.Result.contentType, address);
    // An over-cap body that counts as a list goes on to the failure below, while one judged Media
    // is opened however large it is.
    if (kind == TNetBodyKind::Media || (!f.Result.ok() && !f.ListOverCap)) {
        // Not a list, or a transfer trouble the decoder may get past.
        return {TExamined::Open, {}, {}};
    }
    if (f.ListOverCap)
        return {TExamined::Fail, {}, QString("the list is larger than %1 bytes").arg(limits.MaxListBytes)};
    if (kind == TNetBodyKind::M3U && IsSegmentedStreamList(f.Body))
        return {TExamined::Open, {}, {}};
    const QStringList entries = NetworkListEntries(kind, f.Body, f.Result.effectiveUrl);
    if (entries.isEmpty())
        return {TExamined::Fail, {}, "the list names no stream"};
    return {TExamined::List, {entries, NetworkListTitles(kind, f.Body, f.Result.effectiveUrl)}, {}};
}

}  // namespace

// Example: a list names A, B and C. A is dead and B fails, so both are passed over. C is the last
// one left: if it is dead too, it is opened all the same and the decoder meets the trouble; if it
// fails, the plan is refused with C's reason.
TNetworkOpenPlan PlanNetworkOpen(const QString& url, const TNetworkProbeLimits& limits,
                                 const std::function<bool()>& stopRequested) {
    struct TCandidate {
        QString Address;
        int Depth;
    };
    // The addresses still to look at: the entries of the list read last first, then those of the lists
    // around it.
    QList<TCandidate> queue{{url, 0}};
    QHash<QString, QString> titles;
    // Counts over the whole search, not per list, and so limits how many useless entries are
    // tried.
    int passedOver = 0;
    while (!queue.isEmpty()) {
        const TCandidate current = queue.takeFirst();
        const TExamined examined = Examine(current.Address, current.Depth, limits, stopRequested);
        const bool lastChance = queue.isEmpty() || passedOver >= kMaxOtherEntries;
        if (examined.What == TExamined::Open || (examined.What == TExamined::Dead && lastChance)) {
            TNetworkOpenPlan plan{current.Depth ? TNetworkOpenPlan::FromList : TNetworkOpenPlan::Direct,
                                  current.Address,
                                  QString(),
                                  {},
                                  titles};
            for (const TCandidate& other : queue)
                plan.Others << other.Address;
            return plan;
        }
        if (examined.What == TExamined::List) {
            Log("Network list " + RedactUrl(current.Address) + ": " +
                QString::number(examined.Read.Entries.size()) + " entries, opening " +
                RedactUrl(examined.Read.Entries.first()));
            QList<TCandidate> entries;
            for (const QString& entry : examined.Read.Entries)
                entries.append({entry, current.Depth + 1});
            // New entries go in front and the cut falls on the far end, so when the queue grows
            // past kMaxListEntries + 1 the entries of the outer lists are lost first.
            queue = (entries + queue).mid(0, kMaxListEntries + 1);
            // Where an address has a title already, that of the list read last replaces it.
            titles.insert(examined.Read.Titles);
            continue;
        }
        // Asked again here because a stopped Examine returns Fail like other failures, and the
        // search would otherwise go on to the next entry.
        const bool stopped = stopRequested && stopRequested();
        if (current.Depth == 0 || stopped || lastChance)
            return Refuse(examined.Reason);
        ++passedOver;
        Log("Network list entry " + RedactUrl(current.Address) + " passed over (" + examined.Reason +
            "), trying the next");
    }
    return Refuse("nothing to open");
}
