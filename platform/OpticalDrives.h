#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include "platform/PlatformService.h"

struct MountEntry {
    QString Device;
    QString MountPoint;
    QString FsType;
};

struct TocTrack {
    int Number = 0;
    bool IsAudio = false;
};

// Mounted volumes, optical drives and the table of contents of an audio CD.
class DiscDevices {
public:
    virtual ~DiscDevices() = default;
    virtual QList<MountEntry> Mounts() = 0;
    // Optical drives by device path ("/dev/sr0"), mounted or not.
    virtual QStringList OpticalDevices() = 0;
    virtual bool IsRemovable(const QString& device) = 0;
    // The tracks from the first to the last track number, or nothing when the disc cannot be read.
    virtual std::optional<QList<TocTrack>> ReadToc(const QString& device) = 0;
};

// /proc/mounts, /sys/block and the CD-ROM ioctls.
class LinuxDiscDevices : public DiscDevices {
public:
    QList<MountEntry> Mounts() override;
    QStringList OpticalDevices() override;
    bool IsRemovable(const QString& device) override;
    std::optional<QList<TocTrack>> ReadToc(const QString& device) override;
};

class FakeDiscDevices : public DiscDevices {
public:
    QList<MountEntry> MountList;
    QStringList Optical;
    QStringList Removable;
    std::optional<QList<TocTrack>> Toc;
    QList<MountEntry> Mounts() override { return MountList; }
    QStringList OpticalDevices() override { return Optical; }
    bool IsRemovable(const QString& device) override { return Removable.contains(device); }
    std::optional<QList<TocTrack>> ReadToc(const QString&) override { return Toc; }
};

using DiscService = PlatformService<DiscDevices, LinuxDiscDevices>;

// The lines of /proc/mounts; octal escapes ("\040" for a blank) are decoded.
QList<MountEntry> ParseMounts(const QByteArray& text);

// The mount entry whose mount point holds the path (the longest match), if any.
std::optional<MountEntry> MountOf(const QList<MountEntry>& mounts, const QString& path);

// The track list out of the control bytes of the table of contents: a track is audio when the data bit
// (0x04) of its control nibble is clear.
QList<TocTrack> TracksFromControl(int firstTrack, const QList<quint8>& controls);
