#include "foundation/MediaSettings.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "foundation/FileNameBytes.h"
#include "foundation/KeptFiles.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVFolders.h"
#include "foundation/QVSysStringsHelper.h"

namespace {

const QString kRootName = QStringLiteral("MEDIASETTINGS");
const QString kMediaName = QStringLiteral("MEDIA");
const char kTemplate[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<MEDIASETTINGS app=\"Qorvane\" "
    "rev=\"1\">\r\n</MEDIASETTINGS>\r\n";

bool WriteTemplate(const QString& fileName) {
    return SaveFileWhole(fileName, kTemplate);
}

// Reads size bytes at offset; fewer when the file ends first.
QByteArray ReadBlock(QFile& file, qint64 offset, qint64 size, bool& ok) {
    if (!file.seek(offset)) {
        ok = false;
        return {};
    }
    QByteArray block = file.read(size);
    ok = ok && file.error() == QFileDevice::NoError;
    return block;
}

}  // namespace

QString TMediaSettings::GetStoreFileName() const {
    return QVWithTrailingSlash(PrefsFolder.isEmpty() ? QVPrefsFolder() : PrefsFolder) + "ms.xml";
}

void TMediaSettings::NewRoot() {
    XT.Clear();
    XT.Root = std::make_unique<TXMLNode>(kRootName);
    XT.Root->SetAttr("app", "Qorvane");
}

void TMediaSettings::KeepBrokenFile(const QString& fileName) const {
    const QString broken = ::KeepBrokenFile(fileName, TKeepMode::Copy);
    if (!broken.isEmpty())
        Log(" Unreadable settings kept as \"" + broken + "\"");
}

void TMediaSettings::Load() {
    Log("+TMediaSettings.Load");
    const QString fileName = GetStoreFileName();
    Log(" GetStoreFileName = \"" + fileName + "\"");
    if (!QFile::exists(fileName) && !WriteTemplate(fileName))
        Log("MediaSettings.Load->CreateNew: Fail to save MS.xml (no write access?)");
    if (QFileInfo(fileName).size() > kMaxStateDocumentBytes) {
        Log(QString(" The file is too large to be read (%1 bytes)").arg(QFileInfo(fileName).size()));
        ::KeepBrokenFile(fileName, TKeepMode::Move);
        NewRoot();
        Log("-TMediaSettings.Load");
        return;
    }
    const bool loaded = XT.LoadFromFile(fileName, false);
    const bool ours = XT.Root && QVSameText(XT.Root->Tag, kRootName);
    if (loaded && ours) {
        Log("-TMediaSettings.Load");
        return;
    }
    if (QFile::exists(fileName))
        KeepBrokenFile(fileName);
    if (ours) {
        // A cut file: the records before the cut are whole; the last one read may be cut itself.
        auto& nodes = XT.Root->Nodes;
        if (!nodes.empty())
            nodes.pop_back();
        Log(QString(" The file is broken; %1 records before the fault kept").arg(nodes.size()));
    } else {
        Log(" Cannot find MEDIASETTINGS node, creating new...");
        NewRoot();
    }
    Log("-TMediaSettings.Load");
}

void TMediaSettings::Save() {
    Log("TMediaSettings.Save");
    CropOldest(Options.MaxCount);
    if (!XT.SaveToFile(GetStoreFileName()))
        Log("TMediaSettings.Save: ERROR = Fail to save MS.xml (no write access?)");
}

bool TMediaSettings::Forget() {
    const QString fileName = GetStoreFileName();
    if (!QFile::exists(fileName))
        return false;
    NewRoot();
    if (!QFile::remove(fileName))
        Log("TMediaSettings.Forget: cannot delete \"" + fileName + "\"");
    return true;
}

void TMediaSettings::CropOldest(int maxCount) {
    if (!XT.Root)
        return;
    // Only records count: elements of other names are left as they are.
    auto& nodes = XT.Root->Nodes;
    const auto isRecord = [](const std::unique_ptr<TXMLNode>& node) {
        return QVSameText(node->Tag, kMediaName);
    };
    qsizetype excess = std::count_if(nodes.begin(), nodes.end(), isRecord) - qMax(0, maxCount);
    if (excess <= 0)
        return;
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [&](const std::unique_ptr<TXMLNode>& node) {
                                   if (excess <= 0 || !isRecord(node))
                                       return false;
                                   --excess;
                                   return true;
                               }),
                nodes.end());
}

bool TMediaSettings::HashWanted() const {
    return Options.SeekLastPos || Options.ApplySettings || Options.MediaHistory || Options.ReadHashOnAdd;
}

QString TMediaSettings::ComputeMediaHash(const QString& fileName, qint64 useBytes) {
    QFile file;
    // Unbuffered: a buffered read would pull in 16 KB around each block.
    if (!qv::OpenLocalFileToRead(file, fileName, QIODevice::Unbuffered))
        return QString();
    const qint64 size = file.size();
    if (size <= 0 || useBytes <= 0)
        return QString();
    const qint64 n = qMin(size, useBytes);
    bool ok = true;
    QByteArray data = ReadBlock(file, 0, n, ok);
    QByteArray second = ReadBlock(file, size / 4, n, ok);
    if (!ok || data.size() != n)
        return QString();
    second.append(QByteArray(n - second.size(), '\0'));
    data.append(second);
    for (char& byte : data) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            byte = '?';
    }
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toUpper());
}

QString TMediaSettings::GetFile64KHash(TMediaHashEntry* entry, const QString& hash64K) {
    if (!entry) {
        Log("TMediaSettings.GetFile64KHash: Entry is NULL");
        return QString();
    }
    if (LoadFileIsRadio && LoadFileIsRadio()) {
        Log("TMediaSettings.GetFile64KHash: Entry is RADIO");
        return QString();
    }
    const QString known = entry->Hash64k().isEmpty() ? hash64K : entry->Hash64k();
    if (!known.isEmpty())
        return known;
    if (entry->IsBroken()) {
        Log("TMediaSettings.GetFile64KHash: Entry is BROKEN");
        return QString();
    }
    if (!HashWanted()) {
        Log("TMediaSettings.GetFile64KHash: Checks failed, leave.");
        return QString();
    }
    const QString path = entry->FileName();
    Log("+TMediaSettings.GetFile64KHash(" + path + ", " + hash64K + ")");
    if (path.contains("://")) {
        Log(" TMediaSettings.GetFileHash: Network path detected - \"" + path + "\", leaving!");
        Log("-TMediaCache.GetFIleHash");
        return QString();
    }
    const qint64 size = std::max<qint64>(qv::LocalFileSize(path), 0);
    const qint64 useBytes = qMax(Options.UseBytes, MinUseBytes);
    Log("Use Size: " + QString::number(qMin(size, useBytes)));
    Log("File Size: " + QString::number(size));
    Log("Seek Size: " + QString::number(size / 4));
    const QString hash = ComputeMediaHash(path, useBytes);
    if (hash.isEmpty() && (size != 0 || !qv::LocalExists(path)))
        Log(" Error Occuired");
    entry->SetHash64k(hash);
    Log("-TMediaSettings.GetFileHash(" + hash + ")");
    return hash;
}

TXMLNode* TMediaSettings::AppendMedia(const QString& hash) {
    TXMLNode* media = XT.Root->AddNode(kMediaName);
    media->SetAttr("id", hash);
    return media;
}

TXMLNode* TMediaSettings::FindInfoByHash(const QString& hash64K) const {
    if (!XT.Root || hash64K.isEmpty())
        return nullptr;
    for (const auto& node : XT.Root->Nodes) {
        if (QVSameText(node->Tag, kMediaName) && QVSameText(node->Attr("id"), hash64K))
            return node.get();
    }
    return nullptr;
}

TXMLNode* TMediaSettings::GetOrCreateInfoByHash(const QString& hash64K) {
    if (!XT.Root || hash64K.isEmpty())
        return nullptr;
    TXMLNode* media = FindInfoByHash(hash64K);
    return media ? media : AppendMedia(hash64K);
}

TXMLNode* TMediaSettings::GetOrCreateInfoFn(TMediaHashEntry* entry, const QString& hash64k) {
    return GetOrCreateInfoByHash(GetFile64KHash(entry, hash64k));
}

QHash<QString, qint64> TMediaSettings::Durations() const {
    QHash<QString, qint64> durations;
    if (!XT.Root)
        return durations;
    for (const auto& node : XT.Root->Nodes) {
        if (node->IsAttrExists("dur"))
            durations.insert(node->Attr("id").toUpper(), node->GetAttrByNameInt64("dur"));
    }
    return durations;
}

TXMLNode* TMediaSettings::GetOrCreateDVDTC(TMediaHashEntry* entry) {
    const QString hash = GetFile64KHash(entry, entry ? entry->Hash64k() : QString());
    if (hash.isEmpty() || !XT.Root)
        return nullptr;
    const qint64 guid = DvdDiscId ? DvdDiscId() : 0;
    TXMLNode* media = nullptr;
    if (guid != 0) {
        Log("GetOrCreateDVDTC: Use GUID: " + QString::number(guid));
        media = XT.Root->NodeByAttrValue(kMediaName, "dvd_guid", QString::number(guid));
    }
    if (!media) {
        Log("GetOrCreateDVDTC: GUID not found, use ID hash: " + hash);
        media = XT.Root->NodeByAttrValue(kMediaName, "id", hash);
    }
    if (media) {
        Log("GetOrCreateDVDTC: GUID/ID found in MS.xml, using it...");
        return media;
    }
    Log("GetOrCreateDVDTC: Createing new one entry...");
    media = AppendMedia(hash);
    media->SetAttr("dvd_guid", guid != 0 ? QString::number(guid) : QString());
    media->SetAttr("dvd_Title", "-1");
    media->SetAttr("dvd_Chapter", "-1");
    media->SetAttr("dvd_H", "0");
    media->SetAttr("dvd_M", "0");
    media->SetAttr("dvd_S", "0");
    return media;
}

void TMediaSettings::SetAttrOfHash(const QString& hash, const QString& attr, const QString& value) {
    if (TXMLNode* media = GetOrCreateInfoByHash(hash))
        media->SetAttr(attr, value);
}

void TMediaSettings::UpdatePlayPos(qint64 playPos, const QString& h) {
    SetAttrOfHash(h, "PlayPos", QString::number(playPos));
}
void TMediaSettings::UpdateDuration(qint64 dur, const QString& h) {
    SetAttrOfHash(h, "dur", QString::number(dur));
}
void TMediaSettings::UpdateBCS(const QString& bcs, const QString& h) {
    SetAttrOfHash(h, "BCS", bcs);
}
void TMediaSettings::UpdateAngleXYZ(const QString& angles, const QString& h) {
    SetAttrOfHash(h, "AnglesXYZ", angles);
}
void TMediaSettings::UpdateZoom(const QString& zoom, const QString& h) {
    SetAttrOfHash(h, "Zoom", zoom);
}
void TMediaSettings::UpdateAR(const QString& ar, const QString& h) {
    SetAttrOfHash(h, "AR", ar);
}
void TMediaSettings::UpdateSoundStream(const QString& sndS, const QString& h) {
    SetAttrOfHash(h, "SoundStream", sndS);
}
void TMediaSettings::UpdateSoundStreamEx(const QString& sndFile, const QString& h) {
    SetAttrOfHash(h, "SoundStreamEx", sndFile);
}
void TMediaSettings::UpdateSoundDelay(const QString& sndD, const QString& h) {
    SetAttrOfHash(h, "SoundDelay", sndD);
}
void TMediaSettings::UpdateSoundBoost(int boost, const QString& h) {
    SetAttrOfHash(h, "SoundBoost", QString::number(boost));
}
void TMediaSettings::UpdateSubsStream(const QString& subsS, const QString& h) {
    SetAttrOfHash(h, "SubsStream", subsS);
}
void TMediaSettings::UpdateSubsStream2(const QString& subsS2, const QString& h) {
    SetAttrOfHash(h, "SubsStream2", subsS2);
}
void TMediaSettings::UpdateSubsDelay(int subsDelay, const QString& h) {
    SetAttrOfHash(h, "SubsDelay", QString::number(subsDelay));
}
void TMediaSettings::UpdateBroken(bool isBroken, const QString& h) {
    SetAttrOfHash(h, "IsBroken", isBroken ? "1" : "0");
}

void TMediaSettings::UpdateDVDTC(int titleIdx, int chapterIdx, int hours, int minutes, int seconds,
                                 qint64 dvdGuid) {
    TMediaHashEntry* playing = PlayingEntry ? PlayingEntry() : nullptr;
    if (!XT.Root || !playing)
        return;
    Log(QString("UpdateDVDTC(TitleIdx: %1, ChapterIdx: %2, %3, %4, %5, %6)")
            .arg(titleIdx)
            .arg(chapterIdx)
            .arg(hours)
            .arg(minutes)
            .arg(seconds)
            .arg(dvdGuid));
    TXMLNode* media = GetOrCreateDVDTC(playing);
    if (!media)
        return;
    media->SetAttr("dvd_guid", QString::number(dvdGuid));
    media->SetAttr("dvd_Title", QString::number(titleIdx));
    media->SetAttr("dvd_Chapter", QString::number(chapterIdx));
    media->SetAttr("dvd_H", QString::number(hours));
    media->SetAttr("dvd_M", QString::number(minutes));
    media->SetAttr("dvd_S", QString::number(seconds));
}

bool TMediaSettings::GetBroken(const QString& fileHash64K) const {
    const TXMLNode* media = FindInfoByHash(fileHash64K);
    if (!media)
        return false;
    bool ok = false;
    const int value = CheckData(media->Attr("IsBroken"), true).toInt(&ok);
    return ok && value == 1;
}
