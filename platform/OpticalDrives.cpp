/*
 * Reads mounts, drives and CD tracks from the Linux kernel, as text from /proc and /sys and
 * through CD-ROM ioctls. Mounts and ReadToc fetch the raw data and hand it to ParseMounts and
 * TracksFromControl, which touch no device themselves. MountOf picks from a mount list by
 * comparing path text alone. Failed reads come back as an empty list, false or nullopt, without a
 * log line.
 */
#include "platform/OpticalDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr quint8 kDataTrackBit = 0x04;

// Turns "\040" into byte 32, a blank. Bytes are collected first and read as UTF-8 only at the end,
// because one character may be spread over several escapes.
QString DecodeMountField(const QByteArray& field) {
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape needs three characters after the backslash. A shorter tail such as "\04", or
        // one that is not octal, is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int value = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += char(value);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return QString::fromUtf8(out);
}

// "/dev/cdrom" -> "sr0" (symbolic links followed).
QString BlockName(const QString& device) {
    const QString target = QFileInfo(device).canonicalFilePath();
    // The canonical path is empty when the device does not exist; the name is then taken from the
    // path as given.
    return QFileInfo(target.isEmpty() ? device : target).fileName();
}

}  // namespace

QList<MountEntry> ParseMounts(const QByteArray& text) {
    QList<MountEntry> mounts;
    for (const QByteArray& line : text.split('\n')) {
        // Splitting comes before decoding, so an escaped blank inside a name does not break the
        // fields apart. The empty piece after the last newline yields one field and is skipped
        // below.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3)
            continue;
        mounts.append(
            {DecodeMountField(fields[0]), DecodeMountField(fields[1]), QString::fromUtf8(fields[2])});
    }
    return mounts;
}

std::optional<MountEntry> MountOf(const QList<MountEntry>& mounts, const QString& path) {
    const QString clean = QDir::cleanPath(path);
    std::optional<MountEntry> best;
    for (const MountEntry& m : mounts) {
        const QString point = QDir::cleanPath(m.MountPoint);
        // The added slash keeps "/media/cd" from matching "/media/cdrom/x". The root already ends
        // in one, and "//" would match nothing.
        const bool inside = clean == point || clean.startsWith(point.endsWith('/') ? point : point + '/');
        // For "/media/disc/a.mp3" both "/" and "/media/disc" match, and the longer one wins.
        if (inside && (!best || point.size() > QDir::cleanPath(best->MountPoint).size()))
            best = m;
    }
    return best;
}

QList<TocTrack> TracksFromControl(int firstTrack, const QList<quint8>& controls) {
    QList<TocTrack> tracks;
    // The index gives the track number, so the list needs one byte per track without gaps: first
    // track 1 with 0x00 and 0x04 makes track 1 audio and track 2 data.
    for (int i = 0; i < controls.size(); ++i)
        tracks.append({firstTrack + i, (controls[i] & kDataTrackBit) == 0});
    return tracks;
}

QList<MountEntry> LinuxDiscDevices::Mounts() {
    QFile file("/proc/mounts");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseMounts(file.readAll());
}

QStringList LinuxDiscDevices::OpticalDevices() {
    QStringList devices;
    const QStringList blocks = QDir("/sys/block").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& block : blocks) {
        QFile type("/sys/block/" + block + "/device/type");
        // SCSI peripheral type 5 is a CD/DVD drive.
        if (type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == "5")
            devices << "/dev/" + block;
    }
    return devices;
}

bool LinuxDiscDevices::IsRemovable(const QString& device) {
    // BlockName resolves links such as "/dev/cdrom" to the name used under /sys/block. A device
    // with no such file counts as not removable.
    QFile removable("/sys/block/" + BlockName(device) + "/removable");
    return removable.open(QIODevice::ReadOnly) && removable.readAll().trimmed() == "1";
}

std::optional<QList<TocTrack>> LinuxDiscDevices::ReadToc(const QString& device) {
    // O_NONBLOCK lets the drive open even with no disc in it; the ioctl below then reports the
    // failure.
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    cdrom_tochdr header{};
    if (::ioctl(fd, CDROMREADTOCHDR, &header) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    QList<quint8> controls;
    for (int track = header.cdth_trk0; track <= header.cdth_trk1; ++track) {
        cdrom_tocentry entry{};
        entry.cdte_track = quint8(track);
        entry.cdte_format = CDROM_MSF;
        const bool read = ::ioctl(fd, CDROMREADTOCENTRY, &entry) == 0;
        // An unreadable entry is entered as data: skipping it would shift the numbers of the
        // tracks after it.
        controls << (read ? quint8(entry.cdte_ctrl) : kDataTrackBit);
    }
    ::close(fd);
    return TracksFromControl(header.cdth_trk0, controls);
}
