/*
 * Gathers the desktop services the program needs: standard folders, power and monitor, window
 * focus, URL probes, file names, discs, clipboard, image rotation, Base64 and number texts. Much
 * of it is plain conversion without state. What is kept is small: the monitor flag, the flag and
 * start folder of the folder picker, and the result members of the blocking URL probe. ProbeUrl
 * does the network work for both the blocking and the queued check and hands back a result of its
 * own. Hooks such as LangText, StopPowerOffTimer and IsAudioFile are optional and tested before
 * each call.
 */
#include "foundation/SysHlp.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIODevice>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTableWidget>
#include <QThread>
#include <QThreadPool>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "foundation/FileNameBytes.h"
#include "foundation/InetDL.h"
#include "foundation/LocalFileDialog.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVFolders.h"
#include "platform/DesktopShell.h"
#include "platform/HttpClient.h"
#include "platform/MonitorPower.h"
#include "platform/OpticalDrives.h"
#include "platform/PowerControl.h"

// Start folder of the latest SelectFolder call; the folder the user then picks is not stored here.
QString XDir;

namespace {

constexpr int kFocusRounds = 5;
constexpr int kDefaultProbeTimeoutMs = 5000;
const char* const kProbeUserAgent = "Mozilla/5.0 (Windows NT 5.1; rv:2.0b8) Gecko/20100101 Firefox/4.0b8";

// An unknown location stays empty instead of getting a slash, because GetSpecialFolderPath and
// GetMyPicturesFolder test for empty to choose their fallback.
QString StandardFolder(QStandardPaths::StandardLocation location) {
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() ? QString() : QVWithTrailingSlash(path);
}

// For one-line system files: reads at most 256 bytes and trims the line break. A file that cannot
// be opened reads as empty, so comparisons with a wanted word simply fail.
QString ReadSmallFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(256)).trimmed() : QString();
}

// Rounds to the nearest whole, ties to the even one: with divisor 1000, 1500 gives 2 (quotient 1
// is odd) and 2500 stays 2. Meant for values of zero or more, as FormatHNS passes them.
qint64 RoundHalfEven(qint64 value, qint64 divisor) {
    qint64 quotient = value / divisor;
    const qint64 twice = 2 * (value % divisor);
    if (twice > divisor || (twice == divisor && (quotient & 1)))
        ++quotient;
    return quotient;
}

int Base64Value(QChar c) {
    const ushort u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return u - 'A';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 26;
    if (u >= '0' && u <= '9')
        return u - '0' + 52;
    if (u == '+')
        return 62;
    if (u == '/')
        return 63;
    return 0;  // outside the alphabet (padding included) counts as zero bits
}

// An exact, case-sensitive match with the type name the mounted volume reports.
bool IsNetworkFs(const QByteArray& fsType) {
    static const QList<QByteArray> kinds = {"cifs", "smb3",  "smbfs",      "nfs",
                                            "nfs4", "sshfs", "fuse.sshfs", "9p"};
    return kinds.contains(fsType);
}

// Clamps a grid range bound as the copy rules say: an out-of-range bound falls back to the edge.
int ClampFirst(int value, int fixed, int last, int count) {
    return (value < fixed || value > last || value >= count) ? fixed : value;
}
// A bound on the wrong side of the other one also counts as out of range: with 5 columns a last of
// 9, or a last of 1 after a first of 3, becomes 4.
int ClampLast(int value, int fixed, int first, int count) {
    return (value < fixed || value < first || value >= count) ? count - 1 : value;
}

// Without the playlist's test: the audio row of the open-dialog filters.
bool HasAudioExtension(const QString& name) {
    const QString mask = SupportedExts[3].Mask.isEmpty() ? FallbackAudioMask : SupportedExts[3].Mask;
    // The extension is compared with whole mask entries, ignoring case: "Song.MP3" becomes "*.MP3"
    // and matches an entry "*.mp3". A name without a dot never matches.
    const qsizetype dot = name.lastIndexOf('.');
    return dot >= 0 && mask.split(';', Qt::SkipEmptyParts).contains("*" + name.mid(dot), Qt::CaseInsensitive);
}

}  // namespace

// The characters Windows refuses in file names. Linux itself forbids only the slash, but names
// made with this list can also be stored on Windows volumes.
const QStringList TSystemHelper::ForbiddenChars = {"\\", "/", ":", "*", "\"", "<", ">", "|", "?"};

TSystemHelper::TSystemHelper() : FlsHlp(std::make_unique<CSysFileUtilsHelper>()) {}

TSystemHelper::~TSystemHelper() = default;

// Without a translator the key itself is shown in angle brackets, so a caption is never blank for
// that reason.
QString TSystemHelper::LS(const QString& key) const {
    return LangText ? LangText(key) : "<" + key + ">";
}

// ---- Special folders -------------------------------------------------------------------------------

QString TSystemHelper::GetSpecialFolderPath(int folder, bool withPath) const {
    QString path;
    switch (folder) {
        case CSIDL_LOCAL_APPDATA:
            path = StandardFolder(QStandardPaths::GenericDataLocation);
            break;
        case CSIDL_APPDATA:
            path = StandardFolder(QStandardPaths::GenericConfigLocation);
            break;
        case CSIDL_PERSONAL:
            path = StandardFolder(QStandardPaths::DocumentsLocation);
            break;
        case CSIDL_MYPICTURES:
            path = StandardFolder(QStandardPaths::PicturesLocation);
            break;
        default:
            break;
    }
    // Covers an unknown folder number as well as a location the system does not give; withPath has
    // no effect then. Either way the result ends with a slash, so callers can append a name.
    if (path.isEmpty())
        return "/";
    // Only the text is built; the subfolder is not created here.
    return withPath ? path + "Qorvane/" : path;
}

QString TSystemHelper::GetMyDocsFolder() const {
    return StandardFolder(QStandardPaths::DocumentsLocation);
}

QString TSystemHelper::GetMyPicturesFolder() const {
    const QString pictures = StandardFolder(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? GetMyDocsFolder() : pictures;
}

QString TSystemHelper::GetTempFolder() const {
    return QVWithTrailingSlash(QDir::tempPath());
}

QString TSystemHelper::GetWindowsFolder() const {
    return QString();
}

// ---- Checks ----------------------------------------------------------------------------------------

bool TSystemHelper::IsDXInstalled() const {
    Log("IsDXInstalled: ERROR = no d3dx9_43.dll were found");
    return false;
}

bool TSystemHelper::IsMadVRInstalled() const {
    return false;
}

bool TSystemHelper::IsWin8OrLater() const {
    return false;
}

bool TSystemHelper::IsAdmin(const QString&) const {
    // Stands for administrator rights in the sense that matters here, whether the program's own
    // folder can be written. The argument is ignored and the user's identity is not looked at.
    return QFileInfo(QVProgramFolder()).isWritable();
}

// ---- Power and monitor -----------------------------------------------------------------------------

void TSystemHelper::Hibernate() {
    if (StopPowerOffTimer)
        StopPowerOffTimer();
    PowerService::Get().Hibernate();
}

void TSystemHelper::SleepPC() {
    Log("TSystemHelper.SleepPC:Begin");
    // The hook runs before the request, while the program is certain to be still running.
    if (StopPowerOffTimer)
        StopPowerOffTimer();
    PowerService::Get().Suspend();
    Log("TSystemHelper.SleepPC:End");
}

void TSystemHelper::PowerOff() {
    PowerService::Get().PowerOff();
}

void TSystemHelper::SwitchMonitor(bool on) {
    MonitorService::Get().SetMonitorOn(on);
    // Records what was last asked for here; it is not read back from the display.
    IsMonitorOff = !on;
}

void TSystemHelper::ToggleMonitorPower() {
    // Let the key or click that asked for it finish first, or it would wake the monitor at once.
    for (int round = 0; round < 6; ++round) {
        // Six rounds hold the caller for at least 0.6 seconds. Events are handled in between, so
        // other slots can run before this method returns.
        QThread::msleep(100);
        QCoreApplication::processEvents();
    }
    // The flag serves as the wanted state: true (off now) asks for on, false asks for off.
    SwitchMonitor(IsMonitorOff);
}

// The first system battery's charge. A charger that is online, or a battery that charges or is full,
// means mains power; batteries of devices (mice, headsets) do not count.
qint8 TSystemHelper::GetBattaryLevel() const {
    const QDir root(PowerSupplyRoot);
    // Stays -1 when no battery gives a charge; the same value is returned for mains power.
    int capacity = -1;
    for (const QString& supply : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString base = root.filePath(supply) + '/';
        const QString type = ReadSmallFile(base + "type");
        if (ReadSmallFile(base + "scope") == "Device")
            continue;
        if (type != "Battery") {
            // Folders come in no order that can be relied on for this, so the loop goes on after a
            // battery was read: a battery at 57 gives 57, unless a charger listed later is online,
            // which gives -1.
            if (ReadSmallFile(base + "online") == "1")
                return -1;
            continue;
        }
        const QString status = ReadSmallFile(base + "status");
        if (status == "Charging" || status == "Full")
            return -1;
        bool ok = false;
        const int value = ReadSmallFile(base + "capacity").toInt(&ok);
        // Only the first readable battery sets the charge, but later ones are still checked for
        // charging. The bounds keep the value within qint8.
        if (ok && capacity < 0)
            capacity = qBound(0, value, 100);
    }
    return qint8(capacity);
}

// ---- Folder picker ---------------------------------------------------------------------------------

QString TSystemHelper::FolderToPreselect(const QString& folder) {
    // "/home/a/" becomes "/home/a", while "/" stays, since without its slash nothing would be
    // left. SelectFolder uses it both on the way into the dialog and on the way out.
    return folder.size() > 1 && folder.endsWith('/') ? folder.chopped(1) : folder;
}

QString TSystemHelper::SelectFolder(const QString& initialFolder) {
    // True for as long as the dialog is open; AskFolder returns only with its answer, after which
    // the flag is cleared.
    SelectFolderDialogIsVisible = true;
    if (SettingsDialogYieldTop)
        SettingsDialogYieldTop();
    XDir = initialFolder;
    QString chosen =
        qv::TLocalFileDialog::AskFolder(MainWindow, LS("Forms.SelectFolder"), FolderToPreselect(XDir));
    SelectFolderDialogIsVisible = false;
    return FolderToPreselect(chosen);
}

// ---- Windows ---------------------------------------------------------------------------------------

void TSystemHelper::FocusQV(bool stayOnTop) {
    QWidget* window = MainWindow ? MainWindow : QApplication::activeWindow();
    if (!window)
        return;
    // Put on top for the attempt only. The call at the end applies the caller's stayOnTop whether
    // or not focus came, so this setting does not outlast the method.
    TopPosition(window, true);
    // The window manager may refuse focus; a few rounds, then give up.
    for (int round = 0; round < kFocusRounds && !window->isActiveWindow(); ++round) {
        window->raise();
        window->activateWindow();
        QCoreApplication::processEvents();
    }
    if (!window->isActiveWindow())
        Log("TSystemHelper.FocusQV: the window manager did not give focus");
    TopPosition(window, stayOnTop);
}

void TSystemHelper::PopupWindow(QWidget* window) {
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

bool TSystemHelper::IsMouseOver(QWidget* window, bool visible) const {
    if (!visible || !window)
        return false;
    // The widget's own area without the window frame, in screen coordinates. Other windows lying
    // above it are not taken into account.
    const QRect rect(window->mapToGlobal(QPoint(0, 0)), window->size());
    return rect.contains(QCursor::pos());
}

// Derives the bar from the strip missing between screen and work area. On a 1920x1080 screen with
// 1920x1040 available from the top, the bar is 40 high and starts at y 1040. When several edges
// are reserved the first in the order top, bottom, left, right is reported; taskBar is written
// only when the result is true.
bool TSystemHelper::TaskBarFromScreen(const QRect& screen, const QRect& available, QRect& taskBar) {
    if (screen == available || !screen.contains(available))
        return false;
    if (available.top() > screen.top())
        taskBar = QRect(screen.left(), screen.top(), screen.width(), available.top() - screen.top());
    else if (available.bottom() < screen.bottom())
        taskBar = QRect(screen.left(), available.bottom() + 1, screen.width(),
                        screen.bottom() - available.bottom());
    else if (available.left() > screen.left())
        taskBar = QRect(screen.left(), screen.top(), available.left() - screen.left(), screen.height());
    else
        taskBar =
            QRect(available.right() + 1, screen.top(), screen.right() - available.right(), screen.height());
    return true;
}

void TSystemHelper::GetTaskBarPosition(int& left, int& top, int& height, int& width) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QRect bar;
    // With no bar found the four values stay as the caller set them.
    if (!screen || !TaskBarFromScreen(screen->geometry(), screen->availableGeometry(), bar))
        return;
    left = bar.left();
    top = bar.top();
    width = bar.width();
    height = bar.height();
}

// ---- URL liveness probe ----------------------------------------------------------------------------

bool TSystemHelper::IsURL(const QString& text) {
    return text.contains("://");
}

TUrlProbeResult TSystemHelper::ProbeUrl(const QString& url, int timeoutMs) {
    TUrlProbeResult probe;
    Log("IsURLAlive(" + RedactUrl(url) + ")");
    HttpRequest request;
    request.url = url;
    request.userAgent = kProbeUserAgent;
    // No time-out at all would let a silent server hold the probe forever.
    const int limit = timeoutMs > 0 ? timeoutMs : kDefaultProbeTimeoutMs;
    // The limit applies to connecting and to reading separately, so a whole probe can take longer
    // than timeoutMs.
    request.connectTimeoutMs = limit;
    request.readTimeoutMs = limit;
    request.maxRedirects = 2;
    // The body is never downloaded: the first byte proves the address answers.
    const HttpResult result = HttpGet(request, [](const char*, qint64) { return false; });
    for (const QString& target : result.redirects)
        Log("URL_RedirectHappened: " + RedactUrl(target));
    if (result.bodyStarted)
        Log("IdOnWorkBegin");
    probe.Worked = result.bodyStarted;
    probe.Status = result.status;
    probe.ContentType = result.contentType;

    // Our own sink ends the transfer, so an address that sends a body comes back as Stopped. An
    // error page sends a body too, which is why the status has to be below 400.
    const bool answered = result.ok() || (result.outcome == HttpOutcome::Stopped && result.status < 400);
    if (answered) {
        if (!result.redirects.isEmpty())
            probe.RedirectUrl = result.redirects.last();
        probe.Alive = true;
        return probe;
    }
    Log("IsURLAlive(" + RedactUrl(url) + ") error: " + HttpOutcomeText(result.outcome) + " " +
        result.message + ", code: " + QString::number(result.status));
    // Only these three outcomes mean that nothing is there. After other failures, such as a 404,
    // the address still counts as alive, with SkipWork set to tell it from a clean answer.
    const bool dead = result.outcome == HttpOutcome::Refused || result.outcome == HttpOutcome::NetworkDown ||
                      result.outcome == HttpOutcome::Unresolved;
    probe.SkipWork = true;
    probe.Worked = probe.Worked || !dead;
    probe.Alive = !dead;
    return probe;
}

// Stricter than Alive, which a 404 also gets: the status must lie below 300, so an error page or a
// redirect that was not followed does not count.
bool UrlServes(const TUrlProbeResult& probe) {
    return probe.Alive && probe.Status < 300;
}

bool TSystemHelper::IsURLAlive(const QString& url, int timeoutMs, QString& redirectUrl) {
    // Such an address cannot be asked over HTTP, so it is taken as alive without a probe.
    if (url.contains("udp://"))
        return true;
    // Cleared before the request, so that results of an earlier address are not read as this one's
    // while the probe runs. The call blocks its thread until the probe ends.
    Worked = false;
    SkipWork = false;
    Http_Redirect.clear();
    redirectUrl.clear();
    WarnOnInterfaceThread("IsURLAlive");
    const TUrlProbeResult probe = ProbeUrl(url, timeoutMs);
    Worked = probe.Worked;
    SkipWork = probe.SkipWork;
    Http_Redirect = probe.RedirectUrl;
    redirectUrl = probe.RedirectUrl;
    return probe.Alive;
}

void TSystemHelper::IsURLAliveAsync(const QString& url, int timeoutMs, QObject* context,
                                    std::function<void(const TUrlProbeResult&)> done) {
    if (url.contains("udp://")) {
        TUrlProbeResult alive;
        alive.Alive = true;
        // Queued even though the answer is known, so that done never runs before this method has
        // returned, the same as with a real probe.
        QMetaObject::invokeMethod(
            context, [done, alive] { done(alive); }, Qt::QueuedConnection);
        return;
    }
    // The worker captures its arguments and no this, so the result members of the blocking check
    // are not touched from another thread. done runs in the thread of context.
    QThreadPool::globalInstance()->start([url, timeoutMs, context, done] {
        const TUrlProbeResult probe = ProbeUrl(url, timeoutMs);
        QMetaObject::invokeMethod(
            context, [done, probe] { done(probe); }, Qt::QueuedConnection);
    });
}

// ---- File names and paths --------------------------------------------------------------------------

QString TSystemHelper::GetValidFileName(const QString& name, bool handleDots) {
    QString valid = name;
    // Each forbidden character becomes one underscore: "a/b:c" gives "a_b_c". With handleDots the
    // dot before an extension goes too, so "Film.mkv" becomes "Film_mkv".
    for (const QString& forbidden : ForbiddenChars)
        valid.replace(forbidden, "_");
    if (handleDots)
        valid.replace('.', '_');
    return valid;
}

// Cuts at the last dot only: "/v/Film.2010.mkv" gives "Film.2010". A name whose only dot comes
// first, such as ".mkv", gives an empty text. Without a slash the search yields -1 and the whole
// text is the name.
QString TSystemHelper::ExtractOnlyFilename(const QString& path) {
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? name : name.left(dot);
}

qint64 TSystemHelper::GetFileSize(const QString& path) {
    // By the name's own bytes first: the toolkit cannot find a name that is no UTF-8 text.
    if (const qint64 size = qv::LocalFileSize(path); size >= 0)
        return size;
    const QFileInfo info(path);
    // The name serves as a filter here, so one with wildcards finds the first match in name order;
    // hidden and system entries are included. -1 means that nothing matched.
    const QFileInfoList matches = info.dir().entryInfoList(
        {info.fileName()}, QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
    return matches.isEmpty() ? -1 : matches.first().size();
}

// A leading dot counts as empty, because it is what remains when only the extension of a name is
// left.
QString TSystemHelper::CheckAndFixEmptyFilename(const QString& name, const QString& suggestion) {
    return name.isEmpty() || name.startsWith('.') ? suggestion : name;
}

// Climbs from the path towards the root and returns the first folder that exists: for "/a/b/c.mkv"
// with only /a present it tries "/a/b/" and then returns "/a/". Folders keep their final slash;
// when nothing exists the path comes back unchanged.
QString TSystemHelper::ReturnFirstAvailablePath(const QString& path) {
    if (QFileInfo(path).isFile())
        return path;
    for (qsizetype slash = path.lastIndexOf('/'); slash >= 0; slash = path.lastIndexOf('/', slash - 1)) {
        const QString folder = path.left(slash + 1).trimmed();
        if (QFileInfo(folder).isDir())
            return folder;
        // Needed to end the loop: the next search would start at -1, which Qt takes as the last
        // character, and the climb would begin again.
        if (slash == 0)
            break;
    }
    return path;
}

// Only symbolic links are resolved. The contents of a shortcut file are not read; it gives an
// empty text, and the extension merely decides whether a line is logged.
QString TSystemHelper::ReadLnkFile(const QString& linkFile) {
    const QFileInfo info(linkFile);
    if (info.isSymLink())
        return QVWithTrailingSlash(info.symLinkTarget());
    if (info.suffix().toUpper() != "LNK")
        Log("GetLnkPath: NOT a shortuct by extension!");
    return QString();
}

bool TSystemHelper::DeleteFileToRecycle(const QString& path) {
    return ShellService::Get().MoveToTrash(path);
}

void TSystemHelper::SearchAudioExternalFile(const QString& folder, const QString& videoFile,
                                            QStringList& result) const {
    const QString base = QVWithTrailingSlash(folder);
    const QString videoName = ExtractOnlyFilename(videoFile).toLower();
    QStringList names = qv::LocalFolderFiles(base, true);
    // A folder listing has no fixed order; sorting makes the tracks appear the same way each time.
    std::sort(names.begin(), names.end());
    for (const QString& name : names) {
        // The video's name may stand anywhere in the other name, ignoring case: for "Film.mkv"
        // both "film.eng.ac3" and "My Film.mp3" pass this test.
        if (!ExtractOnlyFilename(name).toLower().contains(videoName))
            continue;
        const QString path = base + name;
        if (IsAudioFile ? IsAudioFile(path) : HasAudioExtension(name))
            result << path;
    }
}

// ---- Discs and volumes -----------------------------------------------------------------------------

bool TSystemHelper::CheckDVDPath(const QString& drive, QString& path, int kind) {
    struct Candidate {
        const char* relative;
        bool accepted;
    };
    // The order of the rows is the priority when a disc holds several structures. Each kind has a
    // second row without its folder, for a drive argument that already points inside that folder.
    // The rows for DVD video compare with <=, so they depend on the order of the kind constants.
    const Candidate candidates[] = {
        {"VIDEO_TS/VIDEO_TS.IFO", kind <= DiscKindDVDVideo},
        {"VIDEO_TS.IFO", kind <= DiscKindDVDVideo},
        {"AUDIO_TS/AUDIO_TS.IFO", kind == DiscKindAny || kind == DiscKindDVDAudio},
        {"AUDIO_TS.IFO", kind == DiscKindAny || kind == DiscKindDVDAudio},
        {"BDMV/index.bdmv", kind == DiscKindAny || kind == DiscKindBluRay},
        {"index.bdmv", kind == DiscKindAny || kind == DiscKindBluRay},
    };
    for (const Candidate& candidate : candidates) {
        if (!candidate.accepted)
            continue;
        const QString found = qv::LocalFindIgnoringCase(drive, QLatin1String(candidate.relative));
        if (!found.isEmpty()) {
            path = found;
            return true;
        }
    }
    // A failed search leaves no earlier path behind.
    path.clear();
    return false;
}

int TSystemHelper::GetCDROMType(const QString& drive, QStringList& files) {
    files.clear();
    DiscDevices& discs = DiscService::Get();
    const QList<MountEntry> mounts = discs.Mounts();
    QString device = drive;
    QString mountPoint;
    // drive may be a device node or a folder. For a node the mount point is looked up and may stay
    // empty; for a folder the device is found through the mounts.
    if (drive.startsWith("/dev/")) {
        for (const MountEntry& m : mounts) {
            if (m.Device == drive)
                mountPoint = m.MountPoint;
        }
    } else {
        const std::optional<MountEntry> mount = MountOf(mounts, drive);
        device = mount ? mount->Device : QString();
        mountPoint = drive;
    }
    // Answered before any disc is read; files stays empty for both results.
    if (!discs.OpticalDevices().contains(device))
        return discs.IsRemovable(device) ? CDROMTypeRemovable : CDROMTypeNone;
    if (!mountPoint.isEmpty()) {
        for (const char* start : {"VIDEO_TS/video_ts.ifo", "AUDIO_TS/audio_ts.ifo", "BDMV/index.bdmv"}) {
            const QString found = qv::LocalFindIgnoringCase(mountPoint, QLatin1String(start));
            if (!found.isEmpty()) {
                files << found;
                return CDROMTypeDiscStructure;
            }
        }
    }
    // Reached by discs that are not mounted or hold none of the known structures. A table that
    // cannot be read counts as having no tracks, and so as no disc.
    const std::optional<QList<TocTrack>> toc = discs.ReadToc(device);
    for (const TocTrack& track : toc.value_or(QList<TocTrack>())) {
        if (track.IsAudio)
            files << QString("cdda://%1").arg(track.Number);
    }
    return files.isEmpty() ? CDROMTypeNone : CDROMTypeAudioCD;
}

// The highest set bit wins: mask 6 has bits 1 and 2 and gives 'C'. Bits above 25 have no letter
// and give '?', and an empty mask gives 'A'.
QChar TSystemHelper::DriveMaskToLetter(quint32 unitMask) {
    int bit = 0;
    for (int i = 0; i < 32; ++i) {
        if (unitMask & (1u << i))
            bit = i;
    }
    return bit > 25 ? QChar('?') : QChar('A' + bit);
}

// A mounted network share gives its source as the system names it; anything else gives the volume
// name in brackets.
QString TSystemHelper::NetworkVolume(const QString& drive) {
    const QStorageInfo volume(drive);
    if (volume.isValid() && IsNetworkFs(volume.fileSystemType()))
        return QString::fromUtf8(volume.device());
    return GetDriveVolume(drive);
}

QString TSystemHelper::GetDriveVolume(const QString& drive) {
    const QStorageInfo volume(drive);
    if (!volume.isValid() || !volume.isReady())
        return "[]";
    return "[" + volume.name() + "]";
}

// ---- Clipboard -------------------------------------------------------------------------------------

void TSystemHelper::PutStringIntoClipBoard(const QString& text) {
    // An empty text leaves the clipboard as it is instead of clearing it.
    if (text.isEmpty()) {
        Log("PutStringIntoClipboard: Empty string given");
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void TSystemHelper::SGCopyToCB(const QTableWidget* grid, bool selectionOnly, int left, int top, int right,
                               int bottom) {
    if (!grid || grid->columnCount() < 2 || grid->rowCount() == 0)
        return;
    // The first selected range replaces the bounds given by the caller; further ranges are
    // ignored. Without a selection the given bounds apply.
    if (selectionOnly && !grid->selectedRanges().isEmpty()) {
        const QTableWidgetSelectionRange range = grid->selectedRanges().first();
        left = range.leftColumn();
        right = range.rightColumn();
        top = range.topRow();
        bottom = range.bottomRow();
    }
    const int columns = grid->columnCount();
    const int rows = grid->rowCount();
    // Each first bound is tested against the raw last one, then the last against the corrected
    // first. With 5 columns, left 2 and right -1 become 0 and 4, the full width. The early return
    // above ensures that there is at least one row.
    left = ClampFirst(left, 0, right, columns);
    right = ClampLast(right, 0, left, columns);
    top = ClampFirst(top, 0, bottom, rows);
    bottom = ClampLast(bottom, 0, top, rows);
    auto cell = [grid](int row, int column) {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    };
    QString text;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column)
            text += cell(row, 0) + ": " + cell(row, 1) + "\t";
        text += "\r\n";
    }
    PutStringIntoClipBoard(text);
}

// ---- Bitmaps ---------------------------------------------------------------------------------------

void TSystemHelper::RotateBitmap(QImage& bitmap, bool adjustSize, const QColor& background, float angle) {
    // The angle is in radians; a positive one turns clockwise on screen, because y grows
    // downwards.
    const double c = std::cos(double(angle));
    const double s = std::sin(double(angle));
    const int w = bitmap.width();
    const int h = bitmap.height();
    // Size of the box around the turned image: 100x50 turned by a quarter gives 50x100. Without
    // adjustSize the old size stays and corners may be cut off.
    const int newW = adjustSize ? int(std::nearbyint(w * std::fabs(c) + h * std::fabs(s))) : w;
    const int newH = adjustSize ? int(std::nearbyint(w * std::fabs(s) + h * std::fabs(c))) : h;
    QImage rotated(newW, newH, bitmap.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Shows wherever the turned image does not reach.
    rotated.fill(background);
    QPainter painter(&rotated);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The turn is about the top left corner, so this shift brings the image's centre onto the
    // centre of the result. For the quarter turn of 100x50 it is dx 50 and dy 0.
    const double dx = (newW - w * c + h * s) / 2.0;
    const double dy = (newH - w * s - h * c) / 2.0;
    painter.setTransform(QTransform(c, s, -s, c, dx, dy));
    painter.drawImage(QPoint(0, 0), bitmap);
    // Painting has to be finished before the image is handed over.
    painter.end();
    bitmap = rotated;
}

// ---- Base64 ----------------------------------------------------------------------------------------

QString TSystemHelper::StrToHexStr(const QString& text) {
    // Gives Base64 of the UTF-8 bytes, not hexadecimal digits: "Hi" becomes "SGk=". HexStrToStr
    // reverses it.
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QByteArray TSystemHelper::Base64Decode(const QString& text) {
    // Characters after the last full group of four are ignored. Blanks and line breaks are not
    // skipped but count as zero bits, so the text should hold none.
    const qsizetype usable = text.size() - text.size() % 4;
    QByteArray bytes;
    bytes.reserve(usable / 4 * 3);
    for (qsizetype i = 0; i < usable; i += 4) {
        // Four values of 6 bits make three bytes: "SGk=" is 18, 6, 36 and 0, which gives 0x48,
        // 0x69 and 0x00.
        const quint32 group = (Base64Value(text[i]) << 18) | (Base64Value(text[i + 1]) << 12) |
                              (Base64Value(text[i + 2]) << 6) | Base64Value(text[i + 3]);
        bytes += char(group >> 16);
        bytes += char((group >> 8) & 0xFF);
        bytes += char(group & 0xFF);
    }
    // Padding has produced zero bytes that are not data: one '=' removes one byte, two remove two.
    // At least four characters exist here, so both positions are valid.
    if (usable > 0 && text[usable - 1] == '=')
        bytes.chop(text[usable - 2] == '=' ? 2 : 1);
    return bytes;
}

QString TSystemHelper::HexStrToStr(const QString& text) {
    return QString::fromUtf8(Base64Decode(text));
}

void TSystemHelper::MimeDecode(const QString& text, QIODevice& output) {
    output.write(Base64Decode(text));
}

// ---- Time and numbers ------------------------------------------------------------------------------

QString TSystemHelper::FormatHNS(const QString& format, bool milliseconds, qint64 value) {
    // Tags are matched with their case, since {M} is the two-digit minute and {m} the plain one.
    QString text = format;
    if (value <= 0) {
        return text.replace("{H}", "0")
            .replace("{M}", "00")
            .replace("{m}", "0")
            .replace("{S}", "00")
            .replace("{MS}", "000");
    }
    // value counts thousandths of a second, or ten-thousandths when milliseconds is false. 3725000
    // thousandths give hour 1, minute 2 and second 5; hours grow without limit.
    const qint64 unitsPerSecond = milliseconds ? 1000 : 10000;
    const qint64 ms = milliseconds ? value % 1000 : (value / 10) % 1000;
    // With a millisecond field the seconds are cut, not rounded, so that 59.999 s reads 0:59.999.
    const qint64 t = format.contains("{MS}") ? value / unitsPerSecond : RoundHalfEven(value, unitsPerSecond);
    const qint64 h = t / 3600;
    const qint64 m = (t / 60) % 60;
    const qint64 s = t % 60;
    text.replace("{H}", QString::number(h));
    text.replace("{M}", QString::asprintf("%.2lld", m));
    text.replace("{m}", QString::number(m));
    text.replace("{S}", QString::asprintf("%.2lld", s));
    text.replace("{MS}", QString::asprintf("%.3lld", ms));
    return text;
}

// Units are powers of 1024, with two decimals in the style of the default locale: 1536 is 1.50 KB
// where a point is used. Sizes below 1024, negative ones included, are printed as whole bytes.
QString TSystemHelper::BytesToStr(qint64 size) {
    const QLocale locale;
    if (size / (qint64(1) << 30) >= 1)
        return locale.toString(double(size) / double(qint64(1) << 30), 'f', 2) + " GB";
    if (size / (qint64(1) << 20) >= 1)
        return locale.toString(double(size) / double(qint64(1) << 20), 'f', 2) + " MB";
    if (size / 1024 >= 1)
        return locale.toString(double(size) / 1024.0, 'f', 2) + " KB";
    return QString::number(size) + " Byte(s)";
}

QString TSystemHelper::IntsToStr(QChar delimiter, const QList<int>& integers) {
    QStringList parts;
    for (int value : integers)
        parts << QString::number(value);
    return parts.join(delimiter);
}

// Picks the field with the given index, counted from 0: index 1 of "10,20,30" gives 20. Characters
// other than digits and minus are dropped, so "a1b2" reads as 12; a missing field or a misplaced
// minus gives 0.
int TSystemHelper::IntParam2(const QString& text, int index) {
    int commas = 0;
    QString collected;
    for (QChar c : text) {
        if (c == ',')
            ++commas;
        else if ((c == '-' || (c >= '0' && c <= '9')) && commas == index)
            collected += c;
    }
    bool ok = false;
    const int value = collected.toInt(&ok);
    return ok ? value : 0;
}

QString TSystemHelper::PointToStr(const QPoint& point) {
    return QString::asprintf("%d,%d", point.x(), point.y());
}

// Reads what PointToStr writes. "12,34" gives (12, 34) and "12" gives (12, 0). A bad x gives (0,
// 0) without looking at y, and a bad y keeps x.
QPoint TSystemHelper::StrToPoint(const QString& text) {
    QPoint point(0, 0);
    bool ok = false;
    const qsizetype comma = text.indexOf(',');
    if (comma < 0) {
        const int x = text.toInt(&ok);
        if (ok)
            point.setX(x);
        return point;
    }
    const int x = text.left(comma).toInt(&ok);
    if (!ok)
        return point;
    point.setX(x);
    const int y = text.mid(comma + 1, 200).toInt(&ok);
    if (ok)
        point.setY(y);
    return point;
}

QByteArray TSystemHelper::WideStringToAnsiString(const QString& text) {
    return text.toUtf8();
}

bool TSystemHelper::CharInSet(QChar c, const QByteArray& set) {
    // Checked before the cast to char, which would cut U+0141 down to 0x41 and take it for 'A'.
    if (c.unicode() > 0xFF)
        return false;
    return set.contains(char(c.unicode()));
}

// Digits only: a sign or a blank makes it false. The length is not limited, so a text that passes
// can still be too large for an int.
bool TSystemHelper::IsInteger(const QString& text) {
    static const QByteArray digits = "0123456789";
    if (text.isEmpty())
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return CharInSet(c, digits); });
}

// A single blank counts as no text; two blanks pass.
bool TSystemHelper::GoodStr(const QString& text) {
    return !text.isEmpty() && text != " ";
}
