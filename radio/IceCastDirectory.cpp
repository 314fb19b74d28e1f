/*
 * ParseDirectoryText pulls tags from TTagScanner and tells root, entries and fields apart by
 * nesting depth alone. The fields of the current entry gather in one TEntry. When the entry ends,
 * AcceptEntry runs it through the filters and appends a station if it passes, and the TEntry is
 * emptied for the next one. The work is a single pass over the text without building a tree.
 */
#include "radio/IceCastDirectory.h"

#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/XML.h"
#include "radio/HTMLDecode.h"

namespace qv {

namespace {

constexpr int kBitsPerKilobit = 1000;

// The six values of one entry, decoded from their XML text.
struct TEntry {
    QString name, bitrate, type, url, genre, title;

    // The value a field's name stands for; nullptr for any other child.
    QString* Field(QStringView tag) {
        if (QVSameText(tag, u"server_name"))
            return &name;
        if (QVSameText(tag, u"bitrate"))
            return &bitrate;
        if (QVSameText(tag, u"server_type"))
            return &type;
        if (QVSameText(tag, u"listen_url"))
            return &url;
        if (QVSameText(tag, u"genre"))
            return &genre;
        if (QVSameText(tag, u"current_song"))
            return &title;
        return nullptr;
    }
};

// Walks the tags of a text: comments are skipped, declarations ("<?", "<!") reported as such.
class TTagScanner {
public:
    explicit TTagScanner(const QString& text) : Text(text) {}

    // The next tag as [open, close] (close at its '>'); false at the end or at a tag that never closes.
    bool Next(qsizetype& open, qsizetype& close) {
        for (;;) {
            open = Text.indexOf(u'<', Pos);
            if (open < 0)
                return false;
            // Comments need their own end mark, as a ">" or a tag inside one would otherwise be
            // read as markup. The search starts at open + 2, so the short form "<!-->" counts as a
            // closed comment.
            if (QStringView(Text).sliced(open).startsWith(u"<!--")) {
                const qsizetype end = Text.indexOf(QLatin1String("-->"), open + 2);
                if (end < 0)
                    return Fail();
                Pos = end + 3;
                continue;
            }
            close = Text.indexOf(u'>', open);
            if (close < 0)
                return Fail();
            Pos = close + 1;
            return true;
        }
    }

    // The text from pos up to the next tag.
    QStringView TextAfter(qsizetype close) const {
        const qsizetype end = Text.indexOf(u'<', close + 1);
        return QStringView(Text).sliced(close + 1, (end < 0 ? Text.size() : end) - close - 1);
    }

    // Tells a text that was cut inside a tag or comment from one that simply has no more tags,
    // since Next returns false for both.
    bool Broken = false;

private:
    bool Fail() {
        Broken = true;
        // At the end of the text a further Next finds nothing, so the scan can't resume in the
        // middle of the broken tag.
        Pos = Text.size();
        return false;
    }

    // A reference, not a copy: the text must outlive the scanner and stay unchanged while it runs.
    const QString& Text;
    qsizetype Pos = 0;
};

QStringView TagName(QStringView tag) {
    qsizetype i = tag.startsWith(u"</") ? 2 : 1;
    const qsizetype start = i;
    while (i < tag.size() && TXMLTree::IsCharOrDigit(tag[i]) && tag[i] != u'/' && tag[i] != u'>')
        ++i;
    return tag.sliced(start, i - start);
}

bool FormatShown(const QString& flags, const QString& mime) {
    if (flags == QLatin1String("00000"))
        return true;
    // The index of the format is its position in the flags: with "01000" only index 1 passes. An
    // index past the end of a short flag string hides the format.
    const int index = MimeToInt(MimeToString(mime));
    return index < flags.size() && flags[index] != u'0';
}

bool NameBlackListed(const QStringList& list, const QString& name, const THTMLDecode& decoder) {
    if (InDirectoryBlackList(list, name))
        return true;
    // The stored form was compared above, so decoding is tried only for a name that can hold a
    // reference.
    return name.contains(u'&') && InDirectoryBlackList(list, decoder.Convert(name));
}

}  // namespace

int DirectoryBitRate(const QString& text) {
    if (text.contains(QLatin1String("Quality")))
        return 0;
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0)
        return 0;
    if (value <= kBitsPerKilobit)
        return int(value);
    // Rounds to the nearest kilobit: 127999 gives 128 and 1400 gives 1, while 1000 has already
    // been returned as it stands. The cap keeps huge values within int.
    const qint64 kbits = (value + kBitsPerKilobit / 2) / kBitsPerKilobit;
    return int(qMin<qint64>(kbits, 2147483646));
}

bool InDirectoryBlackList(const QStringList& list, const QString& text) {
    for (const QString& entry : list) {
        if (QVSameText(entry, text))
            return true;
    }
    return false;
}

namespace {

// Makes a station of an entry when it passes the filters.
bool AcceptEntry(const TEntry& e, const TDirectoryFilter& filter, const THTMLDecode& decoder,
                 TStationArray& stations) {
    s_StationsList s;
    s.name = e.name;
    s.br = DirectoryBitRate(e.bitrate);
    // A missing or unreadable rate arrives here as 0, so such stations pass only while minBr is 0
    // or less, as the default -1 is.
    if (s.br < filter.minBr || s.br > filter.maxBr)
        return false;
    s.mt = e.type;
    s.id = e.url;
    if (s.id.isEmpty())
        return false;  // an empty slot: never shown
    if (!FormatShown(filter.flagMt, s.mt))
        return false;
    if (NameBlackListed(filter.blackNames, s.name, decoder)) {
        Log("name=" + s.name + " BlackList");
        return false;
    }
    if (InDirectoryBlackList(filter.blackUrls, s.id)) {
        Log("name=" + s.name + " id= " + s.id + " BlackList id");
        return false;
    }
    s.genre = e.genre;
    s.ct = e.title;
    // Taken just before the append, so ind equals the station's position in the array, with no
    // gaps for refused entries.
    s.ind = int(stations.size());
    stations.append(s);
    return true;
}

QString FieldText(QStringView raw) {
    return raw.contains(u'&') ? TXMLTree::DecodeEntities(raw.toString()) : raw.toString();
}

}  // namespace

bool ParseDirectoryText(const QString& text, const TDirectoryFilter& filter, TDirectoryParse& result) {
    result = TDirectoryParse();
    const THTMLDecode decoder;
    TTagScanner scanner(text);
    TEntry entry;
    int depth = 0;
    bool rootClosed = false;
    qsizetype open = 0;
    qsizetype close = 0;
    // Ends an entry. Counting goes on past the limit so that the excess can be noticed, but only
    // the first kMaxDirectoryEntries are filtered. The reset makes the fields null again, which
    // the first-occurrence check below relies on.
    const auto endEntry = [&] {
        if (++result.listed <= kMaxDirectoryEntries)
            AcceptEntry(entry, filter, decoder, result.stations);
        entry = TEntry();
    };
    // At the top of each pass depth is 0 outside the root, 1 between entries and 2 directly inside
    // an entry. Whatever follows the root's end is not read.
    while (!rootClosed && scanner.Next(open, close)) {
        const QStringView tag = QStringView(text).sliced(open, close - open + 1);
        if (tag.startsWith(u"<?") || tag.startsWith(u"<!"))
            continue;
        if (tag.startsWith(u"</")) {
            // End tags are not matched by name; the depth before the decrement says what is being
            // closed.
            if (depth == 2)
                endEntry();
            rootClosed = --depth <= 0;
            continue;
        }
        const bool empty = tag.endsWith(u"/>");
        // A self-closed entry still counts as listed, though AcceptEntry drops it for its empty
        // address.
        if (depth == 1 && empty) {
            endEntry();
            continue;
        }
        if (depth == 2 && !empty) {
            QString* field = entry.Field(TagName(tag));
            // A null field has not been met in this entry yet, so the first occurrence counts and
            // a repeated tag changes nothing. Only the text up to the next tag is taken.
            if (field && field->isNull())
                *field = FieldText(scanner.TextAfter(close));
        }
        if (depth == 0 && empty) {
            rootClosed = true;
            continue;
        }
        // Self-closed tags leave the depth alone, as no end tag will follow. The break leaves
        // rootClosed false, which makes the function return false.
        if (!empty && ++depth > TXMLTree::kMaxDepth)
            break;  // nested past any listing: refused as a broken document is
    }
    if (!rootClosed || scanner.Broken)
        return false;
    result.examined = std::min(result.listed, kMaxDirectoryEntries);
    if (result.listed > kMaxDirectoryEntries)
        Log(QString("TOO MUCH stations, restrict to: %1").arg(kMaxDirectoryEntries));
    Log(QString("Entries Count: %1, parsed").arg(result.examined));
    return true;
}

}  // namespace qv
