// The other list formats a playlist reads: PLS, CUE sheets, the station files (qvu, qvpl) and ASX.
#include <QFile>
#include <QFileInfo>

#include "foundation/FileNameBytes.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/SysHlp.h"
#include "foundation/XML.h"
#include "playlist/PlayList.h"
#include "playlist/PlayListFormats.h"
#include "playlist/PlayListText.h"
#include "playlist/TextLineReader.h"

using PlayListText::FileExtLower;
using PlayListText::ListTitle;
using PlayListText::ReadResult;
using PlayListText::UpperAZ;
using namespace PlayListFormats;

// ---- PLS ----

int TPlayList::AddFromPLS(const QString& FileName) {
    LogLine("+TPlayList.AddFromPLS(" + FileName + ")");
    // A URL only starts the download here; FinishNetworkList calls ReadPLS once the file is in.
    // The result is -1 unless the download ended before StartNetworkList returned.
    if (PlayListText::IsUrl(FileName))
        return StartNetworkList(FileName, QString(), true);
    return ReadPLS(FileName, FileName, false);
}

// FileName is the list's own name and readPath the file on disk; they differ for a downloaded
// list. With fromUrl set, readPath is a temporary file and is removed on both ways out. Returns
// the index of the first entry AddEntry gave, or -1.
int TPlayList::ReadPLS(const QString& FileName, const QString& readPath, bool fromUrl) {
    // A refused BeginRead is left without EndRead, but the downloaded file must still go.
    if (!BeginRead(FileName)) {
        if (fromUrl)
            QFile::remove(readPath);
        return -1;
    }
    QStringList lines;
    const bool loaded = LoadListLines(readPath, lines);
    int result = -1;
    if (loaded && lines.isEmpty()) {
        LogLine(" List is empty");
    } else if (loaded) {
        const QString base = ListFolderOf(readPath);
        TPlayEntry* last = nullptr;
        UpdateBegin();
        for (const QString& line : lines) {
            const qsizetype eq = line.indexOf(u'=');
            if (UpperAZ(line.left(4)) == u"FILE") {
                // Cleared before anything can skip this line, so that the TITLE of a skipped entry
                // does not rename the one before it.
                last = nullptr;
                const QString value = line.mid(eq + 1).trimmed();
                // Without "=" eq is -1 and mid(0) would return the whole line as the value, so eq
                // is tested as well.
                if (eq < 0 || value.isEmpty())
                    continue;
                if (fromUrl && !IsNetworkUrl(value)) {
                    LogEntryLine(" Downloaded list names a local entry, skipped",
                                 " Downloaded list names a local entry, skipped: " + value);
                    continue;
                }
                const QString path = PlayListText::IsUrl(value) ? value : ResolveListPath(value, base);
                rsGlobalFileName = path;
                const int idx = AddEntry(path, true, QString(), true, false, false, false, true, QString());
                if (idx < 0)
                    continue;
                // AddEntry can return an index and still report an error; last then stays null and
                // the TITLE line that follows changes nothing.
                if (LastAddEntryError == AEE_NONE)
                    last = Entries[idx];
                // Only the first usable entry is marked to be played, and its index is what the
                // caller gets.
                if (result < 0) {
                    result = idx;
                    Entries[idx]->ShouldBePlayed = true;
                }
            } else if (UpperAZ(line.left(5)) == u"TITLE" && eq >= 0 && last) {
                // A title goes to the latest FILE line above it; the numbers in the two keys are
                // not compared.
                last->Title = ListTitle(line.mid(eq + 1));
            }
        }
        UpdateEnd();
    }
    EndRead();
    if (fromUrl)
        QFile::remove(readPath);
    LogLine("-TPlayList.AddFromPLS");
    return result;
}

// ---- CUE ----

namespace {

// The text between the first double quote and the last one; without quotes, the words after the keyword
// up to the file type.
QString QuotedValue(const QString& line, int keywordLength, bool dropLastWord) {
    // Taking the outermost quotes keeps inner ones: TITLE "A "B" C" gives A "B" C. A single quote
    // fails close > open and is handled as unquoted text.
    const qsizetype open = line.indexOf(u'"');
    const qsizetype close = line.lastIndexOf(u'"');
    if (open >= 0 && close > open)
        return line.mid(open + 1, close - open - 1);
    QString rest = line.mid(keywordLength).trimmed();
    // For FILE song.wav WAVE the rest is "song.wav WAVE", and cutting at its last blank leaves
    // "song.wav". A single word has no blank and stays whole.
    if (dropLastWord) {
        const qsizetype space = rest.lastIndexOf(u' ');
        if (space > 0)
            rest = rest.left(space);
    }
    return rest.trimmed();
}

// Finds the audio when the sheet names a file that has since been converted: if album.wav is
// absent, album.flac, album.mp3 and so on are tried in the order of the list, and the first that
// exists wins. An empty result means none does.
QString ExistingAudioFile(const QString& path) {
    if (QFileInfo(path).isFile())
        return path;
    const QString ext = FileExtLower(path);
    const QString stem = ext.isEmpty() ? path : path.left(path.size() - ext.size());
    for (const char* alt : {".flac", ".mp3", ".wav", ".ape", ".wv"}) {
        const QString candidate = stem + QLatin1String(alt);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

}  // namespace

// Walks the sheet once, carrying the latest performer and the entry of the latest FILE line, to
// which the tracks below it are attached as bookmarks. The result is the index from the last FILE
// line added, not the first as in ReadPLS.
int TPlayList::AddFromCUE(const QString& FileName) {
    LogLine("+TPlayList.AddFromCUE(" + FileName + ")");
    QStringList lines;
    if (!BeginRead(FileName))
        return -1;
    if (!LoadListLines(FileName, lines) || lines.isEmpty()) {
        if (lines.isEmpty())
            LogLine(" List is empty");
        EndRead();
        LogLine("-TPlayList.AddFromCUE");
        return -1;
    }
    const QString base = ListFolderOf(FileName);
    QString performer;
    TPlayEntry* current = nullptr;
    int result = -1;
    UpdateBegin();
    for (int i = 0; i < lines.size(); ++i) {
        const QString s = lines[i].trimmed();
        const QString upper = UpperAZ(s);
        if (upper.startsWith(QLatin1String("PERFORMER"))) {
            performer = ListTitle(QuotedValue(s, 9, false));
        } else if (upper.startsWith(QLatin1String("FILE"))) {
            const QString name = QuotedValue(s, 4, true);
            const QString wanted = ResolveListPath(name, base).trimmed();
            const QString path = ExistingAudioFile(wanted);
            // A missing file ends the whole scan; entries added before it stay, and result keeps
            // the index of the last one.
            if (path.isEmpty()) {
                LogLine(" Unable to found music file: \"" + name + "\" (" + wanted + ")");
                break;
            }
            result = AddEntry(path, true, QString(), true, false, false, false, true, QString());
            // A failed add leaves current null, so ReadCueTrack does nothing for the tracks that
            // follow.
            current = result >= 0 ? Entries[result] : nullptr;
        } else if (s.contains(QLatin1String("TRACK "))) {
            // The track's lines are read ahead by index without moving i, so this loop still
            // visits them itself.
            ReadCueTrack(lines, i, performer, current);
        }
    }
    UpdateEnd();
    EndRead();
    LogLine("-TPlayList.AddFromCUE");
    return result;
}

void TPlayList::ReadCueTrack(const QStringList& lines, int trackLine, const QString& sheetPerformer,
                             TPlayEntry* current) {
    qint64 pos = -1;
    bool startIndex = false;
    QString title, trackPerformer;
    // The TRACK line and up to four more are read, cut off at the end of the sheet. That just fits
    // TRACK, TITLE, PERFORMER, INDEX 00 and INDEX 01.
    const int lastLine = std::min<int>(trackLine + 4, int(lines.size()) - 1);
    for (int k = trackLine; k <= lastLine; ++k) {
        const QString l = lines[k].trimmed();
        const QString upper = UpperAZ(l);
        if (upper.startsWith(QLatin1String("TITLE")))
            title = ListTitle(QuotedValue(l, 5, false));
        if (upper.startsWith(QLatin1String("PERFORMER")))
            trackPerformer = ListTitle(QuotedValue(l, 9, false));
        if (upper.startsWith(QLatin1String("INDEX"))) {
            // "INDEX nn mm:ss:ff": the track starts at index 01; index 00 is the pre-gap before it.
            const QStringList parts = l.split(u' ', Qt::SkipEmptyParts);
            // Index 00 serves only until an 01 turns up, which replaces it. "INDEX 01 03:12:40"
            // becomes "00:03:12.000": the first five characters are kept and the frames dropped.
            if (parts.size() >= 3 && (pos < 0 || parts[1] == u"01")) {
                pos = StrToPos("00:" + parts[2].left(5) + ".000");
                startIndex = parts[1] == u"01";
            }
        }
        // Both a title and index 01 are needed before stopping, as either may come first.
        if (startIndex && !title.isEmpty())
            break;
    }
    if (!current)
        return;
    // The artist is set before the position is checked, so a track without an INDEX still sets it.
    // It belongs to the whole entry: with several tracks in one file, the last one read stays.
    current->Artist = trackPerformer.isEmpty() ? sheetPerformer : trackPerformer;
    if (pos < 0)
        return;
    // The bookmark gets two texts: a label of the form "[ time ] title" and the bare title.
    current->AddTitledBookMark(
        pos, ListTitle("[ " + TSystemHelper::FormatHNS("{H}:{M}:{S}", true, pos) + " ] " + title), title,
        true);
}

// ---- station files ----

int TPlayList::AddFromQVU(const QString& FileName) {
    // Only the first field of the first line is used, and the entry is titled after the station
    // file itself, not after its contents.
    LogLine("+TPlayList.AddFromQVU(" + FileName + ")");
    int result = -1;
    QStringList lines;
    if (LoadListLines(FileName, lines)) {
        const QString first = lines.isEmpty() ? QString() : lines.first().trimmed();
        if (first.isEmpty())
            LogLine(" List is empty");
        // The first line may carry further station fields after a "|".
        const QStringList fields = PlayListText::ParseFields(first, u'|');
        const QString url = fields.isEmpty() ? QString() : fields.first();
        if (PlayListText::IsUrl(url)) {
            rsGlobalFileName = url;
            const QString name = qv::FileNameFromStored(url);
            const int idx = AddEntry(name, true, QString(), true, false, false, false, true, QString());
            if (idx >= 0) {
                Entries[idx]->Title = TSystemHelper::ExtractOnlyFilename(FileName);
                // Tested on the converted name, not on url, because a stored "file:" address may
                // have become a local path.
                Entries[idx]->IsURL = PlayListText::IsUrl(name);
            }
            result = idx;
        }
    }
    LogLine("-TPlayList.AddFromQVU");
    return result;
}

// Each line holds an address and, after a "|", an optional title. Lines whose first field is not a
// URL are passed over, and the index of the first entry added is returned.
int TPlayList::AddFromQVPL(const QString& FileName) {
    LogLine("+TPlayList.AddFromQVPL(" + FileName + ")");
    QStringList lines;
    if (!LoadListLines(FileName, lines) || lines.isEmpty()) {
        LogLine("Wrong QVPL!");
        return -1;
    }
    // Emptied so that the test in the loop can tell the first successful add, whose stored address
    // is then kept here.
    rsGlobalFileName.clear();
    int result = -1;
    UpdateBegin();
    for (const QString& line : lines) {
        const QStringList fields = PlayListText::ParseFields(line, u'|');
        if (fields.isEmpty() || !PlayListText::IsUrl(fields[0]))
            continue;
        // A "file:" address of this computer names a local file, as in every other list.
        const QString name = qv::FileNameFromStored(fields[0]);
        const int idx = AddEntry(name, true, QString(), true, false, false, false, true, QString());
        if (idx < 0)
            continue;
        if (rsGlobalFileName.isEmpty())
            rsGlobalFileName = fields[0];
        if (result < 0)
            result = idx;
        // With no second field the address itself serves as the title.
        Entries[idx]->Title = ListTitle(fields.size() >= 2 ? fields[1] : fields[0]);
        Entries[idx]->IsURL = PlayListText::IsUrl(name);
    }
    UpdateEnd();
    LogLine("-TPlayList.AddFromQVPL");
    return result;
}

int TPlayList::AddFromASX(const QString& FileName) {
    LogLine("+TPlaylist.AddFromASX");
    int result = -1;
    // The file may have been parsed ahead of this call; that result is taken over, and the file is
    // read here only when there is none.
    std::optional<TQvpRead> ahead = TakeQvpReadAhead(FileName);
    const TQvpRead read = ahead ? std::move(*ahead) : ReadAsxFile(FileName);
    // The order matters: BeginRead runs only after a good parse, so its EndRead can stay inside
    // this block.
    if (read.Result == ReadResult::Ok && BeginRead(FileName)) {
        UpdateBegin();
        for (const TQvpItem& item : read.Items) {
            const int idx = AddEntry(item.Path, true, QString(), true, false, false, false, true, QString());
            // Text of an XML element: its blanks at either end are the file's layout.
            if (idx >= 0 && LastAddEntryError == AEE_NONE)
                Entries[idx]->Title = ListTitle(item.Properties.first().mid(3)).trimmed();
            // An entry returned with an error keeps its title but still counts as the first one;
            // -1 leaves result open for the next item.
            if (result < 0)
                result = idx;
        }
        UpdateEnd();
        EndRead();
    }
    LogLine("-TPlaylist.AddFromASX");
    return result;
}
