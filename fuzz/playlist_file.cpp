// Playlist files of one format (playlist_<ext>): any file reads without harm, the entries read are kept in
// the program's own list file as the exit keeps them, which gives them back the same, and where the program
// writes the format, what it writes for the entries read reads back to the same file. Any list
// (playlist_kept): the same keeping, for a format the first byte chooses.
#include <QFile>
#include <memory>

#include "FuzzSupport.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"
#include "playlist/PlayListText.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a list file of the format its extension names into the playlist.
void Load(TPlayList& list, const QString& ext, const QString& path) {
    if (ext == QStringLiteral(".qvp"))
        list.AddFromQVP(path);
    else if (ext == QStringLiteral(".m3u") || ext == QStringLiteral(".m3u8"))
        list.AddFromM3U(path, false, QString());
    else if (ext == QStringLiteral(".pls"))
        list.AddFromPLS(path);
    else if (ext == QStringLiteral(".cue"))
        list.AddFromCUE(path);
    else if (ext == QStringLiteral(".asx"))
        list.AddFromASX(path);
    else if (ext == QStringLiteral(".qvu"))
        list.AddFromQVU(path);
    else
        list.AddFromQVPL(path);
}

// Reads the file into a new playlist and, for the formats the program writes, saves it under saveAs.
bool LoadAndSave(FakePlayListHost& host, const QString& ext, const QString& path, const QString& saveAs) {
    TPlayList list(&host);
    Load(list, ext, path);
    if (saveAs.isEmpty() || list.Count() == 0)
        return false;
    if (ext == QStringLiteral(".qvp"))
        return list.SaveToQVP(saveAs, true);
    return list.SaveToM3U(saveAs);
}

// What the program's list file keeps of each entry, one text per entry. A title that is the file's own
// name counts as none: the file names an entry without a title by its file's name.
QStringList KeptEntries(const TPlayList& list) {
    QStringList entries;
    for (const auto& e : list.Entries) {
        const bool ownName = e->Title.isEmpty() || e->Title == PlayListText::KeepableTitle(e->FileName);
        QString text =
            e->PathFileName + u'|' + (ownName ? QString() : e->Title) + u'|' + e->Artist + u'|' + e->Hash64k +
            u'|' + QString::number(e->Duration) + u'|' +
            QString::number(int(e->BlockedTitle) | int(e->IsChunkedNetPL) << 1 | int(e->IsSkipped) << 2);
        for (const TBookMark& b : e->Bookmarks)
            text += u'|' + QString::number(b.Pos) + u' ' + b.Title;
        entries << text;
    }
    return entries;
}

// The entries a list took are kept as the exit keeps the playlist (the file holds no NUL, which would make
// it no text), and that file gives every one of them back as it was.
void CheckKeptAsLoaded(FakePlayListHost& host, TPlayList& first) {
    const QString kept = fuzz::ScratchFolder() + QStringLiteral("QV.qvp");
    fuzz::Check(first.SaveToQVP(kept, true), "a list that loaded is kept");
    fuzz::Check(!ReadAll(kept).contains('\0'), "a kept list holds no NUL byte");
    TPlayList second(&host);
    second.AddFromQVP(kept);
    fuzz::Check(KeptEntries(second) == KeptEntries(first), "a kept list gives the entries it was kept from");
}

void NoNetwork(FakePlayListHost& host) {
    host.prefs["Playlist.ProcessNetM3UPLS"] = false;  // no network in a fuzz run
    host.prefsDir = fuzz::ScratchFolder();
}

int PlaylistRoundTrip(const uint8_t* data, size_t size, const QString& ext) {
    FakePlayListHost host;
    NoNetwork(host);
    const QString input = fuzz::WriteScratch(QStringLiteral("input") + ext, fuzz::Bytes(data, size));
    {
        TPlayList loaded(&host);
        Load(loaded, ext, input);
        if (loaded.Count() == 0)
            return 0;
        CheckKeptAsLoaded(host, loaded);
    }
    if (ext != QStringLiteral(".qvp") && ext != QStringLiteral(".m3u"))
        return 0;
    const QString first = fuzz::ScratchFolder() + QStringLiteral("first") + ext;
    fuzz::Check(LoadAndSave(host, ext, input, first), "a playlist that loaded is saved");
    const QString second = fuzz::ScratchFolder() + QStringLiteral("second") + ext;
    fuzz::Check(LoadAndSave(host, ext, first, second), "a saved playlist reads back");
    fuzz::Check(ReadAll(first) == ReadAll(second), "a saved playlist reads back the same");
    return 0;
}

// Any list file (the first byte chooses the format, the rest is the file): what the playlist takes from it
// is kept as the program keeps its list, and that file gives the same entries again.
int ListKeptAsItLoaded(const uint8_t* data, size_t size) {
    static const char* const kFormats[] = {".qvp", ".m3u", ".m3u8", ".pls", ".asx", ".cue", ".qvu", ".qvpl"};
    if (size == 0)
        return 0;
    const QString ext = QLatin1String(kFormats[data[0] % std::size(kFormats)]);
    FakePlayListHost host;
    NoNetwork(host);
    const QString input =
        fuzz::WriteScratch(QStringLiteral("kept-input") + ext, fuzz::Bytes(data + 1, size - 1));
    TPlayList first(&host);
    Load(first, ext, input);
    if (first.Count() > 0)
        CheckKeptAsLoaded(host, first);
    return 0;
}

QV_FUZZ_TARGET(playlist_kept, ListKeptAsItLoaded);

[[maybe_unused]] const bool playlistTargetsRegistered = [] {
    for (const char* format : {"qvp", "m3u", "m3u8", "pls", "asx", "cue", "qvu", "qvpl"}) {
        const QString ext = QLatin1Char('.') + QLatin1String(format);
        fuzz::Register(std::string("playlist_") + format, [ext](const uint8_t* data, size_t size) {
            return PlaylistRoundTrip(data, size, ext);
        });
    }
    return true;
}();

}  // namespace
