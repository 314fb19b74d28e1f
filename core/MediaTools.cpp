/*
 * Lets the user pick one external subtitle or sound file and hands it to the player's Video
 * object. Both loaders check that media is loaded, work out the dialog's starting folder, and ask
 * through AskOneFile with a filter built by Filter. The subtitle loader also stores the chosen
 * folder, while the sound loader first compares the file with the streams already there. True
 * means the file was handed over.
 */
#include "core/MediaTools.h"

#include <QDir>
#include <QFileInfo>

#include "core/CoreAccess.h"
#include "core/QVCore.h"
#include "core/SettingsByKey.h"
#include "foundation/SysHlp.h"
#include "playback/Player.h"

namespace qv {

namespace {

const char* const kSubtitleMasks = "*.ssa *.ass *.srt *.smi *.sub *.idx *.usf *.ssf *.psb *.sup *.ttxt *.txt";
const char* const kSoundMasks = "*.ac3 *.aac *.mp3 *.ogg *.dts *.flac *.wav *.mka *.m4a *.ape *.opus";

QString Filter(const QString& caption, const char* masks) {
    // Qt splits filters at ";;", so the dialog gets two rows, such as "Caption (*.srt *.ass)" and
    // the all-files row.
    return caption + " (" + QString::fromLatin1(masks) + ")" + ";;" + MS("Core.FileType.All") + " (*)";
}

// The first file the dialog gave, or empty when it was cancelled.
QString AskOneFile(const QString& title, const QString& folder, const QString& filter) {
    int filterIndex = 1;
    const QStringList chosen = Roles().Tools.AskOpenFiles(title, folder, filter, filterIndex);
    return chosen.isEmpty() ? QString() : chosen.first().trimmed();
}

}  // namespace

QString SubtitleFilter() {
    return Filter(MS("Core.FileType.Subs"), kSubtitleMasks);
}

QString SoundFilter() {
    return Filter(MS("Core.FileType.Audio"), kSoundMasks);
}

bool AddSubtitles() {
    TPlayer* player = Roles().Playback.Player();
    const QString loaded = Roles().Playback.LoadedFileName();
    // Subtitles belong to a film: with nothing playing, a chosen file would go nowhere.
    if (loaded.isEmpty()) {
        Core->Info(MS("Nav.LoadAny"));
        return false;
    }
    // A name with "://" is an address, so it gives neither a title nor a folder.
    const bool fileLoaded = !loaded.isEmpty() && !loaded.contains("://");
    const QString title = fileLoaded ? QFileInfo(loaded).fileName() : MS("SubsProps.Load");
    QString folder = fileLoaded ? QFileInfo(loaded).path() : QString();
    const QString last = Snapshot().stSubsLastDir;
    // A remembered folder wins over the film's own, but only while it still exists; otherwise the
    // dialog starts beside the film.
    if (Snapshot().stSubsRememberLastDir && !last.isEmpty() && QFileInfo(last).isDir())
        folder = last;
    const QString file = AskOneFile(title, folder, SubtitleFilter());
    if (file.isEmpty() || !player)
        return false;
    player->Video->SubsLoadExternal(file);
    // Written even when stSubsRememberLastDir is off, and as hex text, while the snapshot's value
    // is used above as a plain path.
    StoreSettingByKey(Prefs(), Snapshot(), "Subtitles.LastDir",
                      TSystemHelper::StrToHexStr(QFileInfo(file).path()));
    return true;
}

bool AddSound() {
    TPlayer* player = Roles().Playback.Player();
    if (!player || !FileLoaded())
        return false;
    Roles().Window.ClsAltCtrlShift();
    const int playPos = Roles().List.PlPlayPos();
    const QString entryPath = playPos >= 0 ? Roles().List.PlPath(playPos) : QString();
    const QString folder = entryPath.contains("://") ? QString() : QFileInfo(entryPath).path();
    const QString file = AskOneFile(MS("Core.Title.SoundDialog"), folder, SoundFilter());
    if (file.isEmpty())
        return false;
    if (!Snapshot().stEnableDuplicateSound) {
        // Only names count, without folder or case: choosing /a/Dub.MKA is refused when a stream
        // is called dub.mka or /b/dub.mka.
        const QString name = QFileInfo(file).fileName().toLower();
        for (int i = 0; i < player->Video->GetAudioStreamsCount(); ++i) {
            const QString stream = player->Video->GetAudioStreamName(i).toLower();
            if (stream == name || QFileInfo(stream).fileName() == name)
                return false;
        }
    }
    player->Video->SoundLoadExternal(file);
    return true;
}

}  // namespace qv
