// Playlist files of one format (QV_FUZZ_EXT): any file reads without harm, and where the program writes
// the format, what it writes for the entries read reads back to the same file.
#include <QFile>
#include <memory>

#include "FuzzSupport.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the file into a new playlist and, for the formats the program writes, saves it under saveAs.
bool LoadAndSave(FakePlayListHost& host, const QString& path, const QString& saveAs) {
    TPlayList list(&host);
    const QString ext = QStringLiteral(QV_FUZZ_EXT);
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
    if (saveAs.isEmpty() || list.Count() == 0)
        return false;
    if (ext == QStringLiteral(".qvp"))
        return list.SaveToQVP(saveAs, true);
    return list.SaveToM3U(saveAs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FakePlayListHost host;
    host.prefs["Playlist.ProcessNetM3UPLS"] = false;  // no network in a fuzz run
    host.prefsDir = fuzz::ScratchFolder();
    const QString ext = QStringLiteral(QV_FUZZ_EXT);
    const QString input = fuzz::WriteScratch(QStringLiteral("input") + ext, fuzz::Bytes(data, size));
    const bool writable = ext == QStringLiteral(".qvp") || ext == QStringLiteral(".m3u");
    const QString first = writable ? fuzz::ScratchFolder() + QStringLiteral("first") + ext : QString();
    if (!LoadAndSave(host, input, first))
        return 0;
    const QString second = fuzz::ScratchFolder() + QStringLiteral("second") + ext;
    fuzz::Check(LoadAndSave(host, first, second), "a saved playlist reads back");
    fuzz::Check(ReadAll(first) == ReadAll(second), "a saved playlist reads back the same");
    return 0;
}
