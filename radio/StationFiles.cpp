/*
 * Turns station files into records and records back into files. Reading goes from ReadStationFile,
 * which loads the lines, to ReadStationLines, which parses them by file kind and hands the filled
 * records to one TStationCollector; that object decides what is kept, and the caller's list
 * changes only after the lines are parsed. Writing goes the other way: records or tag values
 * become text lines, which WriteTextLines saves as one block. The remaining functions pull a
 * single stream address out of a ".qvu", M3U or PLS file without building a record.
 */
#include "radio/StationFiles.h"

#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include "foundation/KeptFiles.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/SysHlp.h"
#include "core/SettingsSnapshot.h"
#include "playlist/PlayListText.h"

namespace qv {

namespace {

// The limit counts places, not hits: fields 6 to 10 of a ".rsd" line are looked at, and one that
// holds no address still uses up its place.
constexpr int kMaxMirrors = 5;
// Stands for a line break inside a note, since a list record has to fit on one line: ReadQvu joins
// note lines with it and QvuFileText turns it back into line breaks.
const QString kTagSeparator = QStringLiteral(" # ");
const QString kSeparatorLine = QStringLiteral("----- ");

quint8 ToSection(const QString& text) {
    return quint8(MyStrToInt(text, 0, 255));
}

// Lines may be shorter than the layout, so a filler can ask for index 11 of a three-field line and
// gets empty text.
QString Field(const QStringList& fields, int index) {
    return index < fields.size() ? fields[index] : QString();
}

// Fields of a line split at the separator; separators at both ends are dropped and consecutive ones give
// empty fields. Double quotes keep separators inside a field only when they pair up in the line, so a
// lone quote in a name does not swallow the fields after it.
QStringList SplitLine(const QString& line, QChar separator) {
    const qsizetype quotes = line.count(u'"');
    if (quotes > 0 && quotes % 2 == 0)
        return PlayListText::ParseFields(line, separator);
    // With an empty first field the others move left: "|Jazz|Rock" gives Jazz as field 0. When
    // nothing is left the result has no fields at all, where split would give one empty field.
    const QString trimmed = TrimEndsStr(line, QStringView(&separator, 1));
    return trimmed.isEmpty() ? QStringList() : trimmed.split(separator);
}

// A record as every reader starts it.
s_StationsList FreshRecord() {
    return s_StationsList();
}

// The positions are those QvplLines writes; 9 and 10 are empty there and skipped here. withName is
// false for a ".qvu" file, whose name comes from the file name or a "name:" line.
void FillFromQvplFields(s_StationsList& s, const QStringList& f, bool withName) {
    s.id = Field(f, 0);
    if (withName)
        s.name = Field(f, 1);
    s.genre = Field(f, 2);
    // A line too short for the format or the status leaves the record's default in place; the
    // other missing fields are overwritten as if they were empty.
    if (f.size() > 3)
        s.mt = MimeToString(f[3]);
    s.br = RadioNumber(Field(f, 4));
    if (f.size() > 5)
        s.status = f[5];
    s.razdel = ToSection(Field(f, 6));
    s.co = Field(f, 7);
    s.lang = Field(f, 8);
    s.note = Field(f, 11);
}

// The positions match the own list format, but the text is trimmed, and the status passes through
// a number so that the record holds plain digits instead of the file's wording.
void FillFromQvtab(s_StationsList& s, const QStringList& f) {
    s.id = Field(f, 0).trimmed();
    s.name = Field(f, 1).trimmed();
    s.genre = Field(f, 2).trimmed();
    s.mt = CheckMimeToString(Field(f, 3).trimmed());
    s.br = CheckStrToBr(Field(f, 4));
    s.status = QString::number(RadioNumber(Field(f, 5)));
    s.razdel = ToSection(Field(f, 6));
    s.co = Field(f, 7).trimmed();
    s.lang = Field(f, 8).trimmed();
    s.note = Field(f, 11).trimmed();
}

// The station fields of a ".rsd" line and its mirror addresses.
QStringList FillFromRsd(s_StationsList& s, const QStringList& raw) {
    // Indexes 0 to 5 are read without a check, so the caller must have made sure of six fields.
    QStringList f;
    for (const QString& field : raw)
        f << DelS(field);
    s.name = f[0];
    s.ct = f[1];
    s.genre = f[2];
    s.co = f[3];
    s.lang = f[4];
    s.id = f[5];
    QStringList mirrors;
    for (int i = 6; i < f.size() && i < 6 + kMaxMirrors; ++i) {
        if (f[i].startsWith(QLatin1String("http")))
            mirrors << f[i];
    }
    return mirrors;
}

// A ".qvu" file: the URL line (which may carry further "|" fields), then tag and note lines.
s_StationsList ReadQvu(const QStringList& lines, const QString& fileName) {
    s_StationsList s = FreshRecord();
    if (lines.isEmpty())
        return s;
    // The first line and the file name only give starting values; a tag line further down replaces
    // them, and the last of several equal tags wins.
    FillFromQvplFields(s, SplitLine(lines[0].trimmed(), u'|'), false);
    s.id = s.id.trimmed();
    s.name = QFileInfo(PlayListText::FileNamePart(fileName)).completeBaseName();
    // The note is built from the lines below alone, so a note field in the first line must not
    // stay in front of them.
    s.note.clear();
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const auto tag = [&line](const char* name) { return line.startsWith(QLatin1String(name)); };
        // The argument is the tag's length with its colon, for example 6 for "genre:"; it has to
        // change together with the tag.
        const auto value = [&line](int tagLength) { return line.mid(tagLength).trimmed(); };
        if (QVStartsText(line, u"name:"))
            s.name = value(5);
        else if (tag("genre:"))
            s.genre = value(6);
        else if (tag("mt:"))
            s.mt = CheckMimeToString(value(3));
        else if (tag("br:"))
            s.br = CheckStrToBr(value(3));
        else if (tag("status:"))
            s.status = QString::number(RadioNumber(value(7)));
        else if (tag("razdel:"))
            s.razdel = ToSection(value(7));
        else if (tag("co:"))
            s.co = value(3);
        else if (tag("lang:"))
            s.lang = value(5);
        else if (line != kSeparatorLine)
            s.note = s.note.isEmpty() ? line : s.note + kTagSeparator + line;
    }
    return s;
}

// Gathers the accepted stations apart from the caller's list, so that a read that yields nothing
// can leave that list alone. The reject function is held by reference and must outlive the
// collector.
class TStationCollector {
public:
    TStationCollector(const TStationArray& list, bool replace, const TStationReject& reject)
        : Replace(replace), Reject(reject) {
        // Replacing keeps duplicates within a file, so the known addresses are needed only when
        // appending.
        if (!replace) {
            for (const s_StationsList& s : list)
                Known.insert(s.id);
        }
    }

    // Takes the station unless its URL is a duplicate (appending), has no "://", is rejected or holds a
    // text past its limit.
    bool Take(const s_StationsList& s) {
        // Tested first, so an oversized station counts as refused even if it is also a duplicate.
        // The other ways out leave Refused alone: skipping a duplicate or a purged station is no
        // loss of file content.
        if (PastLimits(s)) {
            ++Refused;
            Log(QString("A station refused: a text field past %1 characters")
                    .arg(PlayListText::kMaxTitleChars));
            return false;
        }
        if (!Replace && Known.contains(s.id))
            return false;
        if (!s.id.contains(QLatin1String("://")))
            return false;
        // An empty std::function throws when called, hence the test before the call.
        if (Reject && Reject(s))
            return false;
        // Adding the address here makes a second line with the same URL in this read a duplicate
        // too.
        Known.insert(s.id);
        Read.append(s);
        return true;
    }

    TStationArray Read;
    int Refused = 0;

private:
    // A text of exactly the limit still passes. The address is measured against the longer line
    // limit of its own.
    static bool PastLimits(const s_StationsList& s) {
        for (const QString* text : {&s.name, &s.ct, &s.genre, &s.co, &s.lang, &s.note, &s.mt, &s.status})
            if (text->size() > PlayListText::kMaxTitleChars)
                return true;
        return s.id.size() > PlayListText::kMaxLineChars;
    }

    bool Replace;
    const TStationReject& Reject;
    QSet<QString> Known;
};

// One line gives no station, one, or with ".rsd" mirrors up to six. A ".qvu" file is a single
// station spread over its lines, so it is read as a whole elsewhere and does nothing here.
void ReadLine(const QString& line, TStationFileKind kind, TStationCollector& collector) {
    s_StationsList s = FreshRecord();
    switch (kind) {
        case TStationFileKind::Qvpl:
            FillFromQvplFields(s, SplitLine(line, u'|'), true);
            collector.Take(s);
            return;
        case TStationFileKind::Qvtab:
            FillFromQvtab(s, SplitLine(line, u'\t'));
            collector.Take(s);
            return;
        case TStationFileKind::Rsd: {
            const QStringList fields = SplitLine(line, u'\t');
            if (fields.size() < 6)
                return;
            const QStringList mirrors = FillFromRsd(s, fields);
            // The mirrors depend on the main address: if that is a duplicate or rejected, they are
            // left out as well.
            if (!collector.Take(s))
                return;
            for (const QString& mirror : mirrors) {
                // Each mirror becomes a station of its own that differs from the main one only in
                // its address; a refused mirror does not stop the next.
                s.id = mirror;
                collector.Take(s);
            }
            return;
        }
        case TStationFileKind::Aimp: {
            const QStringList fields = SplitLine(line, u'|');
            if (fields.size() < 3)
                return;
            s.id = fields[1];
            s.name = Field(fields, 5);
            collector.Take(s);
            return;
        }
        case TStationFileKind::Qvu:
        case TStationFileKind::Unknown:
            return;
    }
}

// A line the program's own list layout could hold: blank, or an address and its fields.
bool InQvplLayout(const QString& line) {
    if (line.trimmed().isEmpty())
        return true;
    return Field(SplitLine(line, u'|'), 0).contains(QLatin1String("://"));
}

QString OneLine(const QString& text) {
    QString out = DelS(text);
    // The pair goes first so that "a\r\nb" becomes "a b" with one blank; replacing the single
    // characters first would give two.
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

// A field of a written list line: a field with an odd number of double quotes would pair its last one
// with a quote of another field and hide the separators between them from the reader, so that one
// becomes a single quote.
QString ListField(const QString& text) {
    QString out = OneLine(text);
    // For example 7" mix becomes 7' mix. With an even count in each field the whole line has an
    // even count, which is what sends SplitLine down its quote-aware path.
    if (out.count(u'"') % 2 == 1)
        out[out.lastIndexOf(u'"')] = u'\'';
    return out;
}

}  // namespace

TStationFileKind StationFileKind(const QString& fileName) {
    const QString ext = PlayListText::FileExtLower(fileName);
    if (ext == u".aimppl" || ext == u".plc")
        return TStationFileKind::Aimp;
    if (ext == u".rsd")
        return TStationFileKind::Rsd;
    if (ext == u".qvu" || ext == u".u")
        return TStationFileKind::Qvu;
    if (ext == u".qvpl")
        return TStationFileKind::Qvpl;
    if (ext == u".qvtab")
        return TStationFileKind::Qvtab;
    // With this kind ReadLine takes nothing, so reading such a file accepts no station and leaves
    // a filled list as it was.
    return TStationFileKind::Unknown;
}

int ReadStationLines(const QStringList& lines, TStationFileKind kind, const QString& fileName,
                     TStationArray& list, bool replace, const TStationReject& reject, int* refused) {
    // Set before any return, so the caller never sees a stale count.
    if (refused)
        *refused = 0;
    if (lines.isEmpty()) {
        if (replace)
            list.clear();
        return 0;
    }
    TStationCollector collector(list, replace, reject);
    int outOfLayout = 0;
    if (kind == TStationFileKind::Qvu) {
        collector.Take(ReadQvu(lines, fileName));
    } else {
        for (const QString& line : lines) {
            if (kind == TStationFileKind::Qvpl && !InQvplLayout(line))
                ++outOfLayout;
            ReadLine(line, kind, collector);
        }
    }
    // The program rewrites its own list in its layout: a file in another one would lose what it held.
    if (outOfLayout > 0)
        Log(QString("The station list %1 holds %2 lines in a layout other than its own")
                .arg(fileName)
                .arg(outOfLayout));
    const int accepted = int(collector.Read.size());
    // Has to come before the return below: a read that accepts nothing must still report what it
    // refused.
    if (refused)
        *refused = collector.Refused + outOfLayout;
    if (accepted == 0)
        return 0;
    if (replace)
        list = collector.Read;
    else
        list += collector.Read;
    // The whole list is renumbered, since parsed records arrive without a valid index.
    for (int i = 0; i < list.size(); ++i)
        list[i].ind = i;
    return accepted;
}

TStationReadResult ReadStationFile(const QString& fileName, TStationArray& list, bool replace,
                                   const TStationReject& reject) {
    TStationReadResult result;
    QStringList lines;
    int refusedLines = 0;
    const PlayListText::ReadResult read =
        PlayListText::ReadTextLines(fileName, lines, kMaxStationFileBytes, &refusedLines);
    if (read != PlayListText::ReadResult::Ok) {
        // A missing file has lost nothing and stays whole; a file that exists but cannot be read
        // does not. In both cases found is false and the list is untouched.
        result.whole = read == PlayListText::ReadResult::Missing;
        if (!result.whole)
            Log("The station list " + fileName + " cannot be read (too large, unreadable or not text)");
        return result;
    }
    result.found = true;
    int refusedStations = 0;
    result.accepted =
        ReadStationLines(lines, StationFileKind(fileName), fileName, list, replace, reject, &refusedStations);
    // Two separate counts matter: lines the text reader dropped and stations or lines the parser
    // refused. Either one makes the result incomplete even when other stations were accepted.
    result.whole = refusedLines == 0 && refusedStations == 0;
    return result;
}

QStringList QvplLines(const TStationArray& list) {
    QStringList lines;
    for (const s_StationsList& s : list) {
        if (s.id.isEmpty())
            continue;
        // The order must match the indexes in FillFromQvplFields; the two empty fields keep the
        // note at 11. Because razdel is always written as a number, the trimming of end separators
        // on reading cannot reach fields 0 to 6. The ct text is not saved.
        const QStringList fields{ListField(s.id),
                                 ListField(s.name),
                                 ListField(s.genre),
                                 ListField(s.mt),
                                 QString::number(s.br),
                                 ListField(s.status),
                                 QString::number(s.razdel),
                                 ListField(s.co),
                                 ListField(s.lang),
                                 QString(),
                                 QString(),
                                 ListField(s.note)};
        lines << fields.join(u'|');
    }
    return lines;
}

bool WriteStationList(const QString& fileName, const TStationArray& list) {
    // An existing file keeps its content in this case.
    if (list.isEmpty())
        return true;
    return WriteTextLines(fileName, QvplLines(list));
}

QString CheckReplace(const QString& st, const QString& stype, const QString& svar) {
    if (svar.trimmed().isEmpty())
        return st;
    // "Jazz" with br: and 128 becomes "Jazz # -----  # br:128"; a following co: and FR only adds "
    // # co:FR", because the separator is already there.
    if (st.contains(kSeparatorLine))
        return st + kTagSeparator + stype + svar;
    return st + kTagSeparator + kSeparatorLine + kTagSeparator + stype + svar;
}

QString QvuFileText(const TQvuFields& f, bool addTags) {
    QString note = f.note;
    if (addTags) {
        note = CheckReplace(note, "name:", f.name);
        note = CheckReplace(note, "genre:", f.genre);
        // The values left out here and below stand for nothing known or no section. Empty ones
        // need no test, as CheckReplace skips them.
        if (f.format != u"?")
            note = CheckReplace(note, "mt:", f.format);
        if (f.br != u"0")
            note = CheckReplace(note, "br:", f.br);
        if (f.status != u"0")
            note = CheckReplace(note, "status:", f.status);
        if (f.razdel != u"0")
            note = CheckReplace(note, "razdel:", f.razdel);
        note = CheckReplace(note, "co:", f.co);
        note = CheckReplace(note, "lang:", f.lang);
    }
    QString text = f.url.trimmed();
    if (!note.isEmpty()) {
        // Only now do the joined parts become lines. An empty note with tags starts with the
        // joiner, which leaves a blank line under the address; ReadQvu reads that back as an empty
        // note.
        note.replace(kTagSeparator, QLatin1String("\n"), Qt::CaseInsensitive);
        text += QLatin1Char('\n') + note;
    }
    return text;
}

QString StationFilePath(const QString& folder, const QString& name) {
    // No slash is inserted: folder "radio" and name "Jazz" would give "radioJazz.qvu".
    return folder + PlayListText::StripLineBreaks(TSystemHelper::GetValidFileName(name, false)) + ".qvu";
}

QString GetFromQVU(const QString& fileName) {
    QStringList lines;
    if (PlayListText::ReadTextLines(fileName, lines) != PlayListText::ReadResult::Ok || lines.isEmpty())
        return {};
    const QString first = lines.first().trimmed();
    return first.contains(QLatin1String("://")) ? first : QString();
}

bool IsStationFile(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    return ext == QLatin1String("qvu") || ext == QLatin1String("u");
}

QString GetFromM3U(const QString& fileName) {
    QStringList lines;
    if (PlayListText::ReadTextLines(fileName, lines) != PlayListText::ReadResult::Ok || lines.isEmpty()) {
        Log("Wrong M3U! " + fileName);
        return {};
    }
    // Entries without an address are passed over here, whereas FirstM3UEntry stops at the first
    // entry of any sort. For "song.mp3" followed by a stream URL this returns the URL, while
    // StationStreamOf returns nothing.
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith('#') && trimmed.contains(QLatin1String("://")))
            return trimmed;
    }
    return {};
}

namespace {

// The first entry of an M3U file: its first line, trimmed, that is no comment.
QString FirstM3UEntry(const QString& fileName) {
    QStringList lines;
    if (PlayListText::ReadTextLines(fileName, lines) != PlayListText::ReadResult::Ok)
        return {};
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith('#'))
            return trimmed;
    }
    return {};
}

}  // namespace

QString StationStreamOf(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    QString url;
    if (IsStationFile(fileName))
        url = GetFromQVU(fileName);
    else if (ext == QLatin1String("m3u") || ext == QLatin1String("m3u8"))
        url = FirstM3UEntry(fileName);
    else if (ext == QLatin1String("pls"))
        url = GetFromPLS(fileName);
    // One test serves all branches: an unknown extension, a failed read, a local path or another
    // scheme such as mms all end as an empty result.
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? url : QString();
}

// Only the first entry counts: "File1=" in any letter case, blanks allowed around the key ("File10="
// is another entry).
QString GetFromPLS(const QString& fileName) {
    QStringList lines;
    if (PlayListText::ReadTextLines(fileName, lines) != PlayListText::ReadResult::Ok || lines.isEmpty()) {
        Log("Wrong PLS! " + fileName);
        return {};
    }
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0 || line.left(eq).trimmed().compare(QLatin1String("File1"), Qt::CaseInsensitive) != 0)
            continue;
        const QString value = line.mid(eq + 1).trimmed();
        if (value.contains(QLatin1String("://")))
            return value;
    }
    return {};
}

bool WriteQvuFile(const QString& fileName, const QString& text) {
    return WriteTextLines(fileName, QVSplitLines(text));
}

bool WriteTextLines(const QString& fileName, const QStringList& lines) {
    QByteArray data;
    // The last line gets its line end too. A break inside a line would split it in the file, so
    // callers clean or split their text beforehand.
    for (const QString& line : lines) {
        data += line.toUtf8();
        data += "\r\n";
    }
    return SaveFileWhole(fileName, data);
}

}  // namespace qv
