#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class QWidget;
class QMouseEvent;
class TModelManager;
class CXMLPrefs;

// What decides whether an on-screen message can be drawn by the renderer.
struct OSDRouteInput {
    bool PlayerExists = false;  // the playback helper exists
    bool HasVideo = false;
    int RendererType = 0;
    bool VmrMixer = false;
    bool VmrYUV = false;
    bool FileLoaded = false;
    int BufferPercent = 0;
    int SoundBufferPercent = 0;
    int ZoomX = 100;
    int ZoomY = 100;
};

// Where the caption bar and the regulator push an on-screen message down.
struct OSDTopInfo {
    bool CaptionShown = false;  // the caption bar is visible or shown by hover
    bool FullScreen = false;
    bool PanelsHovered = false;  // control panel or caption shown by hover
    int CaptionHeight = 0;
    int RegulatorHeight = 0;  // height of a showing regulator panel, else 0
};

// The on-screen display's settings, as the running program keeps them.
struct TOSDSettings {
    bool Enabled = true;
    bool WithVideo = true;  // the renderer draws a message into the picture when it can
    bool Shadow = false;    // with a coloured background
    bool Antialiasing = false;
    bool Outline = true;
    bool BackgroundIsColor = false;
    bool UseSkinColor = true;
    QString FontFamily = QStringLiteral("Arial");
    int FontSize = 20;
    bool FontBold = true;
    int Duration = 3;  // s
    int Position = 1;  // 0..5: top left, top, top right, bottom left, bottom, bottom right
    quint32 FontColor = 14539042, BackgroundColor = 0, ShadowColor = 0, OutlineColor = 0;  // 0x00BBGGRR
};

// An auto-seek interval of the current file (milliseconds).
struct TSeek {
    qint64 X1 = 0;
    qint64 X2 = 0;
    bool Enabled = true;
};

// What the skin engine needs of the rest of the program: the named models, the
// player, the command system and a few main-window states. The main window
// implements it; tests implement the parts they exercise. Every call has a
// harmless default so a partial host still builds a skin.
class SkinHost {
public:
    virtual ~SkinHost() = default;

    // Named models. With a model manager set, the defaults below go through it.
    TModelManager* Models = nullptr;
    // Watches a name: `changed` runs when a model appears under it and when its state changes.
    virtual int WatchModel(const QString& name, std::function<void()> changed);
    virtual void UnwatchModel(int token);
    virtual bool HasModel(const QString& name);
    // The value of an integer model; nothing when the name holds another kind or none.
    virtual std::optional<int> IntModel(const QString& name);
    virtual void ExecuteModel(const QString& name);

    // Command system and texts.
    virtual void Cmd(int code);
    virtual QString SysText(const QString& tmpl);
    virtual QString LangText(const QString& key);
    virtual void Info(const QString& text);

    // Player.
    virtual bool PlayerExists();
    virtual bool FileLoaded();
    virtual bool ControlPanelVisible();
    virtual qint64 PositionMs();
    virtual qint64 DurationMs();
    virtual void SeekTo(qint64 ms);
    virtual int SeekerSkipPaints();
    virtual QVector<qint64> PlayingBookmarks();
    virtual int BufferPercent();

    // Volume.
    virtual int Volume();
    virtual void SetVolume(int percent);
    virtual void ApplyBoost(bool on);

    // Main-window mouse handlers that skinned texts forward to.
    virtual void ControlMouseDown(QWidget* sender, QMouseEvent* e);
    virtual void ControlMouseMove(QWidget* sender, QMouseEvent* e);
    virtual void ControlMouseUp(QWidget* sender, QMouseEvent* e);
    virtual void ResetMouseTimeOut();
    virtual void SliderMiddle();

    // Seek bar extras: the time-line menu, the time hint, confirmation of a deletion.
    virtual void ShowTimelineMenu(const QPoint& globalPos);
    virtual void ShowTimeHint(const QPoint& globalPos, const QString& text);
    virtual void HideTimeHint();
    virtual bool ConfirmDeleteInterval();
    virtual void IntervalsChanged();
    // The inverted interval mode: keep everything but (t1, t2).
    virtual void AddInvertedInterval(qint64 t1Ms, qint64 t2Ms);
    // Seek preview: whether the media has video, the preview window near the cursor
    // (or above the control panel), a new frame without moving it, and a reload in place.
    virtual bool HasVideo();
    virtual bool ApplicationActive();
    virtual void ShowPreview(qint64 posMs, const QPoint& globalCursor, bool nearCursor);
    virtual void UpdatePreview(qint64 posMs);
    virtual void ReloadMediaInPlace();

    // On-screen display.
    virtual bool PlayerInitialized();
    virtual bool PlayfileBusy();
    virtual bool ShuttingDown();
    virtual QWidget* VideoPanel();
    virtual OSDRouteInput OSDRouteState();
    virtual OSDTopInfo OSDTop();
    virtual void RendererDisplayMessage(const QString& text, int addDur, int addFontSize);
    virtual void SetVideoPanelColorImage(const QImage& colors);
    virtual TOSDSettings OSDSettings();

    // A value a control switches goes to the preferences by key (its setting was switched where the
    // skin reads it, see SkinState); with a preference store set, the defaults write there.
    CXMLPrefs* Prefs = nullptr;
    virtual void SetPref(const QString& key, const QString& value);
    virtual void SetPrefBool(const QString& key, bool value);

    // Caption state for skinned texts: nothing without a window border, else whether it is active.
    virtual std::optional<bool> BorderActive();
    virtual void NoteActivePaint();
    virtual void NoteInactivePaint();
    // Minimal audio list with the audio skin loaded.
    virtual bool MinAudioListWithAudioSkin();

    // The program folder ("Skins/" lives there).
    virtual QString ProgramDir();
    // Opens a web address in the browser; only http and https reach it.
    virtual void OpenUrl(const QString& url);
};

// The one host and the 100 ms tick of the skin's controls.
class SkinContext : public QObject {
    Q_OBJECT
public:
    static SkinContext& Instance();
    static SkinHost& Host();
    static void SetHost(SkinHost* host);

signals:
    // The core's timer notifier: fired every 100 ms by the application.
    void Tick();

private:
    SkinHost* CurrentHost = nullptr;
};

// Whether a skin's web address may be handed to a browser.
bool IsOpenableSkinUrl(const QString& url);
// Opens `url` through `opener` only when it is http or https; false otherwise.
bool OpenSkinUrl(const QString& url, const std::function<void(const QString&)>& opener);
// A Windows colour value (red in the low byte) as a colour.
QColor fromColorRef(quint32 ref);
// A colour as a Windows colour value.
quint32 toColorRef(const QColor& color);
