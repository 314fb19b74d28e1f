// The system helper: special folders, system checks, power and monitor, windows, the URL liveness probe,
// file names, discs and volumes, the clipboard, bitmaps, and text/number/time formatting with the
// Base64 codec used for paths and free texts in the preferences.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "foundation/QVSysFileUtils.h"

class QIODevice;
class QImage;
class QObject;
class QTableWidget;
class QWidget;

// Shell folder ids understood by GetSpecialFolderPath.
constexpr int CSIDL_PERSONAL = 5;        // documents
constexpr int CSIDL_APPDATA = 26;        // roaming application data -> XDG config
constexpr int CSIDL_LOCAL_APPDATA = 28;  // local application data -> XDG data
constexpr int CSIDL_MYPICTURES = 39;     // pictures

// Disc kinds for CheckDVDPath and results of GetCDROMType.
constexpr int DiscKindAny = 0, DiscKindDVDVideo = 1, DiscKindBluRay = 2, DiscKindDVDAudio = 3;
constexpr int CDROMTypeNone = 0, CDROMTypeRemovable = 2, CDROMTypeDiscStructure = 10, CDROMTypeAudioCD = 11;

// The outcome of one liveness probe (computed off the interface thread by IsURLAliveAsync).
struct TUrlProbeResult {
    bool Alive = false;
    bool Worked = false;
    bool SkipWork = false;
    QString RedirectUrl;
    long Status = -1;     // the last HTTP status (a redirect not followed to its end too); -1 without one
    QString ContentType;  // of the last answer
};

// The address answered with something: not with an HTTP error, nor with a redirect that leads nowhere (to
// itself, or on past the limit). The probe alone counts only an address nobody answers as dead.
bool UrlServes(const TUrlProbeResult& probe);

// The folder the folder picker preselects.
extern QString XDir;

class TSystemHelper {
public:
    TSystemHelper();
    ~TSystemHelper();
    TSystemHelper(const TSystemHelper&) = delete;
    TSystemHelper& operator=(const TSystemHelper&) = delete;

    bool IsMonitorOff = false;
    bool SkipWork = false;
    bool Worked = false;
    QString Http_Redirect;
    std::unique_ptr<CSysFileUtilsHelper> FlsHlp;

    // Set by the upper layers.
    QWidget* MainWindow = nullptr;
    std::function<QString(const QString&)> LangText;  // language text of a key
    std::function<void()> StopPowerOffTimer;          // stops the main window's power-off timer
    std::function<void()> SettingsDialogYieldTop;     // settings dialog gives up "always on top"
    std::function<bool(const QString&)> IsAudioFile;  // the playlist's audio-file test
    QString PowerSupplyRoot = QStringLiteral("/sys/class/power_supply");

    // Special folders; every result ends with '/'.
    QString GetSpecialFolderPath(int folder, bool withPath) const;
    QString GetMyDocsFolder() const;
    QString GetMyPicturesFolder() const;
    QString GetTempFolder() const;
    QString GetWindowsFolder() const;

    // System and component checks. The Windows-only components never exist here.
    bool IsDXInstalled() const;
    bool IsMadVRInstalled() const;
    bool IsWin8OrLater() const;
    // True when this user may write to the program folder (the nearest meaning of "administrator").
    bool IsAdmin(const QString& host = QString()) const;

    // Power and monitor.
    void Hibernate();
    void SleepPC();
    void PowerOff();
    void SwitchMonitor(bool on);
    void ToggleMonitorPower();
    // Remaining charge in percent; -1 on mains power or when no battery tells its charge.
    qint8 GetBattaryLevel() const;

    // Folder picker; the chosen folder without a trailing '/', empty when cancelled.
    QString SelectFolder(const QString& initialFolder);
    static QString FolderToPreselect(const QString& folder);

    // Window helpers.
    void FocusQV(bool stayOnTop);
    void PopupWindow(QWidget* window);
    bool IsMouseOver(QWidget* window, bool visible) const;
    void GetTaskBarPosition(int& left, int& top, int& height, int& width) const;
    // The panel strip between a screen and its available area; false when the two are equal.
    static bool TaskBarFromScreen(const QRect& screen, const QRect& available, QRect& taskBar);

    // URL liveness probe. Blocking: call it from a worker, or use IsURLAliveAsync on the interface thread.
    bool IsURLAlive(const QString& url, int timeoutMs, QString& redirectUrl);
    static TUrlProbeResult ProbeUrl(const QString& url, int timeoutMs);
    static void IsURLAliveAsync(const QString& url, int timeoutMs, QObject* context,
                                std::function<void(const TUrlProbeResult&)> done);
    static bool IsURL(const QString& text);

    // File names and paths.
    static const QStringList ForbiddenChars;
    static QString GetValidFileName(const QString& name, bool handleDots);
    static QString ExtractOnlyFilename(const QString& path);
    static qint64 GetFileSize(const QString& path);
    static QString CheckAndFixEmptyFilename(const QString& name, const QString& suggestion);
    static QString ReturnFirstAvailablePath(const QString& path);
    static QString ReadLnkFile(const QString& linkFile);
    static bool DeleteFileToRecycle(const QString& path);
    void SearchAudioExternalFile(const QString& folder, const QString& videoFile, QStringList& result) const;

    // Discs and volumes. A "drive" is a mount point (or, for audio CDs, the device).
    static bool CheckDVDPath(const QString& drive, QString& path, int kind);
    static int GetCDROMType(const QString& drive, QStringList& files);
    static QChar DriveMaskToLetter(quint32 unitMask);
    static QString NetworkVolume(const QString& drive);
    static QString GetDriveVolume(const QString& drive);

    // Clipboard.
    static void PutStringIntoClipBoard(const QString& text);
    static void SGCopyToCB(const QTableWidget* grid, bool selectionOnly, int left, int top, int right,
                           int bottom);

    // Bitmaps: rotates about the centre; uncovered areas take the background colour.
    static void RotateBitmap(QImage& bitmap, bool adjustSize, const QColor& background, float angle);

    // Base64 of the UTF-8 bytes, and back.
    static QString StrToHexStr(const QString& text);
    static QString HexStrToStr(const QString& text);
    static void MimeDecode(const QString& text, QIODevice& output);
    static QByteArray Base64Decode(const QString& text);

    // Time, numbers and small parsers.
    static QString FormatHNS(const QString& format, bool milliseconds, qint64 value);
    static QString BytesToStr(qint64 size);
    static QString IntsToStr(QChar delimiter, const QList<int>& integers);
    static int IntParam2(const QString& text, int index);
    static QString PointToStr(const QPoint& point);
    static QPoint StrToPoint(const QString& text);
    static QByteArray WideStringToAnsiString(const QString& text);
    static bool CharInSet(QChar c, const QByteArray& set);
    static bool IsInteger(const QString& text);
    static bool GoodStr(const QString& text);
    static QString ifStr(bool condition, const QString& a, const QString& b) { return condition ? a : b; }
    static bool IfThen(bool condition, bool a, bool b) { return condition ? a : b; }
    static int RendererToInt(int rendererKind) { return rendererKind; }

private:
    QString LS(const QString& key) const;
};
