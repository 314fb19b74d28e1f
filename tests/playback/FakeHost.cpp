/*
 * Keeps in memory what the player would otherwise ask of the running program. The methods that
 * touch a playlist entry go through playPos and do nothing when it points at no entry, so a test
 * can leave the playlist empty. Preference writes land in a text store and, for a few keys, in the
 * typed settings too. Per-file values live in a table keyed by a hash of the file name, and no
 * real file is read.
 */
#include "FakeHost.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QFileInfo>

FakeHost::FakeHost() = default;

// An unknown path gives no value, which differs from a list that is there but empty.
std::optional<QList<TPrefListItem>> FakeHost::prefList(const QString& path) const {
    if (!lists.contains(path))
        return std::nullopt;
    return lists.value(path);
}

void FakeHost::setPrefText(const QString& key, const QString& value) {
    prefs[key] = value;
    const int number = value.toInt();
    if (key == "Video.PitchList")
        settings.Pitch = number;
    else if (key == "Subtitles.View.Timing.Delay")
        settings.Subs.Delay = number;
    else if (key == "AudioSw.Shift")
        settings.AudioSw.Shift = number;
    else if (key == "Video.SpeedPlayRate")
        settings.SpeedPlayRate = std::max(number, 1);
}

// Keys that need arguments return a template with placeholders. Any other key comes back as its
// own text, so tests can expect the key itself in a message.
QString FakeHost::lang(const QString& key) const {
    if (key == "Bass.Radio.Connecting")
        return QStringLiteral("Connecting to %s...");
    if (key == "OSD.SubsStream")
        return QStringLiteral("Subtitles %1:");
    if (key == "Sound.LoadedExternal" || key == "Subs.LoadedExternal")
        return key + " %1";
    if (key == "OSD.AudioShift" || key == "OSD.FontIncDec" || key == "OSD.SelectedAngle" ||
        key == "Sound.Pitch")
        return key + " %1";
    if (key == "OSD.CurrentChapter")
        return QStringLiteral("Chapter %1 of %2: %3");
    if (key == "SaveThumbs.Making")
        return QStringLiteral("Making the thumbnail sheet: %1 of %2");
    return key;
}

void FakeHost::info(const QString& text, int additionalDur, int) {
    infos << text;
    infoDurations << additionalDur;
}

bool FakeHost::selectEntryForOpen() {
    if (entries.isEmpty())
        return false;
    // A position outside the list moves to the first entry.
    if (playPos < 0 || playPos >= entries.size())
        playPos = 0;
    return true;
}

// Returns a copy; the setters below therefore write into the list itself.
std::optional<TPlayerEntryInfo> FakeHost::playingEntry() const {
    if (playPos < 0 || playPos >= entries.size())
        return std::nullopt;
    return entries[playPos];
}

void FakeHost::setEntryBroken() {
    if (playingEntry())
        entries[playPos].isBroken = true;
}

void FakeHost::setEntryAV(bool hasVideo, bool) {
    if (playingEntry())
        entries[playPos].hasVideo = hasVideo;
}

void FakeHost::setEntryHash(const QString& hash) {
    if (playingEntry())
        entries[playPos].hash = hash;
}

void FakeHost::setEntryTitles(const QString& title, const QString& artist) {
    if (!playingEntry())
        return;
    entries[playPos].title = title;
    entries[playPos].artist = artist;
}

QString FakeHost::playingTitle() const {
    const auto entry = playingEntry();
    return entry ? QFileInfo(entry->fileName).completeBaseName() : QString();
}

// Hashes the name, not the contents, and keeps 16 hexadecimal digits. Equal names share a record.
QString FakeHost::mediaHash(const QString& fileName) {
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(fileName.toUtf8(), QCryptographicHash::Md5).toHex().left(16));
    // Indexing creates an empty record, so hasMediaRecord is true for this hash from now on.
    media[hash];
    return hash;
}

QString FakeHost::mediaAttr(const QString& hash, const QString& name) const {
    // Reading creates nothing: an unknown hash or attribute gives an empty string.
    return media.value(hash).value(name);
}

void FakeHost::setMediaAttr(const QString& hash, const QString& name, const QString& value) {
    media[hash][name] = value;
}

void FakeHost::AddEntry(const QString& fileName, bool isURL) {
    TPlayerEntryInfo entry;
    entry.fileName = fileName;
    entry.isURL = isURL;
    entries << entry;
    playPos = entries.size() - 1;
}

void FakeHost::SetList(const QString& path, const QStringList& values, const QString& attr) {
    QList<TPrefListItem> items;
    for (const QString& v : values)
        items << TPrefListItem{{attr, QString::fromLatin1(v.toUtf8().toBase64())}};
    lists[path] = items;
}

// Replaces the whole record, so attributes a test had added are dropped.
void FakeHost::updateDiscPosition(int title, int chapter, int h, int m, int s, qint64 discId) {
    disc = TPrefListItem{{"dvd_Title", QString::number(title)}, {"dvd_Chapter", QString::number(chapter)},
                         {"dvd_H", QString::number(h)},         {"dvd_M", QString::number(m)},
                         {"dvd_S", QString::number(s)},         {"dvd_guid", QString::number(discId)}};
}
