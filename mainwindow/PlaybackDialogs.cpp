/*
 * Runs the modal playback dialogs and acts as their host, giving them the player, settings and
 * window through small accessors. Several go through ShowOnce, which creates a dialog, runs it,
 * lets the caller read its results and deletes it; AutoSeek and ThumbnailOptions keep theirs for
 * the next use. Reads come largely from the settings snapshot F.st and from playback, while
 * SetPref writes to the preferences. SettingsChanged then refreshes the snapshot, so it has to
 * follow such writes before code relies on the new values.
 */
#include "mainwindow/PlaybackDialogs.h"

#include <QDir>
#include <QFileInfo>

#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "foundation/DialogRows.h"
#include "foundation/MultiLogEx.h"
#include "foundation/SysHlp.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainIntervals.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/VideoPanel.h"
#include "mediainfo/uAutoSeek.h"
#include "playback/DShowHlp.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "playback/VideoProps.h"
#include "playlist/PlayList.h"
#include "settings/PageControls.h"
#include "skin/SkinState.h"

namespace qv {

TPlaybackDialogs::TPlaybackDialogs(TfrMain& form) : F(form) {}

// The slots are QPointers: a dialog already deleted reads as null, and deleting it again does
// nothing.
TPlaybackDialogs::~TPlaybackDialogs() {
    delete FVideoProps;
    delete FCustomAR;
    delete FAudioProps;
    delete FSubtitles;
    delete FFilters;
    delete FAutoSeek;
    delete FSaveThumbs;
}

// exec runs its own event loop, so the same request can arrive while the dialog is open. That
// second call only raises the window and returns false, without running `after`. In the first call
// `after` is the one place to read results, because the dialog is deleted right behind it and the
// slot becomes null.
template <class T, class Make, class After>
bool TPlaybackDialogs::ShowOnce(QPointer<T>& slot, Make make, After after) {
    if (slot && slot->isVisible()) {
        slot->raise();
        slot->activateWindow();
        return false;
    }
    if (!slot)
        slot = make();
    T* dialog = slot;
    dialog->exec();
    after(*dialog);
    delete dialog;
    return true;
}

void TPlaybackDialogs::VideoProps() {
    F.ClsAltCtrlShift();
    ShowOnce(
        FVideoProps, [this] { return new TfrVideoProps(*this, &F); }, [](TfrVideoProps&) {});
}

// After OK the owner stores the switcher's settings as the renderer now holds them, and opens the file
// again when the switcher was turned on or off.
void TPlaybackDialogs::AudioProps() {
    // Copied out of the dialog, which ShowOnce has deleted by the time the code below runs. When
    // ShowOnce merely raises an open window both stay false, so that call stores and reloads
    // nothing.
    bool accepted = false, reload = false;
    ShowOnce(
        FAudioProps, [this] { return new TfrAudioProps(*this, &F); },
        [&](TfrAudioProps& d) {
            accepted = d.result() == QDialog::Accepted;
            reload = d.NeedMediaReload;
            if (!accepted)
                return;
            if (CQVPlayerVideo* video = Video()) {
                SetPrefBool("AudioSw.Enabled", video->audioParams.use_strim_switcher != 0);
                SetPrefInt("AudioSw.Norm", video->audioParams.normalize_method);
                SetPrefBool("AudioSw.Regain", video->audioParams.normalize_recover != 0);
            }
            // The shift comes from the dialog and not from the renderer, so it is stored even when
            // there is no video object. An empty field is stored as 0.
            SetPref("AudioSw.Shift", d.Shift.isEmpty() ? "0" : d.Shift);
        });
    if (!accepted)
        return;
    // The order matters: the snapshot takes in the stored values first, then the volume is
    // applied, and the file is reopened last so that it opens with the new settings.
    SettingsChanged();
    F.Bars().ApplyVolume(false);
    if (reload && MediaLoaded())
        ReloadMedia();
}

void TPlaybackDialogs::SubtitleProps() {
    ShowOnce(
        FSubtitles, [this] { return new TfrSubtitles(*this, &F); }, [](TfrSubtitles&) {});
}

void TPlaybackDialogs::Filters() {
    F.ClsAltCtrlShift();
    if (!MediaLoaded())
        return;
    ShowOnce(
        FFilters,
        [this] {
            // The list is filled before the window is returned, because ShowOnce goes straight on
            // to exec, which blocks until the window closes.
            auto* window = new TfrFilters(*this, &F);
            window->RefreshList();
            return window;
        },
        [](TfrFilters&) {});
    F.ClsAltCtrlShift();
}

void TPlaybackDialogs::AutoSeek() {
    if (!MediaLoaded())
        return;
    if (FAutoSeek && FAutoSeek->isVisible()) {
        FAutoSeek->raise();
        return;
    }
    // The dialog survives its closing, so a later opening has to reload what it shows; a new one
    // starts without that call.
    if (!FAutoSeek)
        FAutoSeek = new TfrmAutoSeek(*this, &F);
    else
        FAutoSeek->Reload();
    FAutoSeek->exec();
}

// Empty when no list entry is playing.
QString TPlaybackDialogs::PlayPosPath() const {
    const int pos = F.List().PlPlayPos();
    return pos >= 0 ? F.List().PlPath(pos) : QString();
}

// The caller gets a copy taken from SkinState. Changes to it have no effect until it is handed
// back through SetAutoSeekTable, which replaces the table by way of Intervals.
QVector<TSeek> TPlaybackDialogs::AutoSeekTable() const {
    return SkinState::Get().mSeek;
}

void TPlaybackDialogs::SetAutoSeekTable(const QVector<TSeek>& table) {
    F.Intervals().Replace(table);
}

void TPlaybackDialogs::AutoSeekOptionsChanged() {
    SettingsChanged();
}

void TPlaybackDialogs::CustomAspectRatio() {
    // Needs a picture as well as a loaded file: an audio file passes the first test but fails on
    // HasVideo.
    if (!MediaLoaded() || !VideoModel() || !HasVideo())
        return;
    ShowOnce(
        FCustomAR, [this] { return new TfrmCustomAR(*this, &F); }, [](TfrmCustomAR&) {});
}

// True means the caller may go on and make the thumbnails: at once when the options are not to be
// shown, otherwise only if the dialog set MakeIt. A dialog that is already open is raised and the
// answer is false, leaving the decision to the call that opened it.
bool TPlaybackDialogs::ThumbnailOptions() {
    if (!F.st.stThumbnailsShowOptions)
        return true;
    if (FSaveThumbs && FSaveThumbs->isVisible()) {
        FSaveThumbs->raise();
        return false;
    }
    if (!FSaveThumbs)
        FSaveThumbs = new TfrmSaveThumbs(*this, &F);
    // The dialog is reused, so a yes from the last run would otherwise count again after a cancel.
    FSaveThumbs->MakeIt = false;
    FSaveThumbs->exec();
    // The pointer is tested again because the dialog can be deleted while exec's event loop runs.
    return FSaveThumbs && FSaveThumbs->MakeIt;
}

// Ends the reuse: the slot becomes null and the next ThumbnailOptions builds a new dialog. Without
// a dialog this does nothing.
void TPlaybackDialogs::ThumbnailMade() {
    delete FSaveThumbs;
}

// ---- What the dialogs see ----

QString TPlaybackDialogs::MS(const QString& key) const {
    return F.PlayerEnv().lang(key);
}

// Gives the subtitle settings as text under their preference keys. Numbers become decimal text and
// flags 1 or 0, so size 24 in bold gives "24" and "1". Colours, the font name, the delay and the
// speeds are already text in the snapshot and pass unchanged.
QHash<QString, QString> TPlaybackDialogs::SubtitleTexts() const {
    const TSettingsSnapshot& st = F.st;
    const auto number = [](int value) { return QString::number(value); };
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    return {
        {"Subtitles.View.Colors.Primary", st.stSubsClrPrim},
        {"Subtitles.View.Colors.Outline", st.stSubsClrOutl},
        {"Subtitles.View.Colors.Shadow", st.stSubsClrShad},
        {"Subtitles.View.Font.Name", st.stSubsFntName},
        {"Subtitles.View.Font.Size", number(st.stSubsFntSz)},
        {"Subtitles.View.Font.Charset", number(st.stSubsFntCh)},
        {"Subtitles.View.Font.Bold", flag(st.stSubsFntBold)},
        {"Subtitles.View.Font.Italic", flag(st.stSubsFntItalic)},
        {"Subtitles.View.Font.ScaleX", number(st.stSubsFntScaleX)},
        {"Subtitles.View.Font.ScaleY", number(st.stSubsFntScaleY)},
        {"Subtitles.View.Border.Type", number(st.stSubsViewBrdType)},
        {"Subtitles.View.Border.BWidth", number(st.stSubsViewBrdBW)},
        {"Subtitles.View.Border.SDepth", number(st.stSubsViewBrdSD)},
        {"Subtitles.View.Align.Pos", number(st.stSubsMarginPos)},
        {"Subtitles.View.Align.Left", number(st.stSubsMarginL)},
        {"Subtitles.View.Align.Right", number(st.stSubsMarginR)},
        {"Subtitles.View.Align.Top", number(st.stSubsMarginT)},
        {"Subtitles.View.Align.Bottom", number(st.stSubsMarginB)},
        {"Subtitles.RelativeTo", flag(st.stSubsRelative)},
        {"Subtitles.View.Timing.Delay", st.stSubsDelayText},
        {"Subtitles.View.Timing.SpdSubs", st.stSubsSpdSubsText},
        {"Subtitles.View.Timing.SpdVid", st.stSubsSpdVidText},
        {"Subtitles.UseMediaFPS", flag(st.stSubsUseMedFPS)},
        {"Subtitles.View.Overlap", flag(st.stSubsOverlap)},
        {"Subtitles.View.Font.LeftAlign", flag(st.stSubsFntLeftAlign)},
        {"Subtitles.ApplyStyles", flag(st.stSubsApplyStyles)},
        {"Subtitles.Show", flag(st.stSubsShow)},
    };
}

TAutoSeekOptions TPlaybackDialogs::AutoSeekOptions() const {
    const TSettingsSnapshot& st = F.st;
    // The values are matched by position, so their order must follow the fields of
    // TAutoSeekOptions.
    return {st.stLoadOE,      st.stAutoSaveOE,    st.stClearOELoadMedia,
            st.stInversionOE, st.stAddBookMarkOE, st.stOldExtOE};
}

TPlayerSettings TPlaybackDialogs::Settings() const {
    return F.PlayerEnv().playerSettings();
}

QString TPlaybackDialogs::StoredOnlyHint(const QString& key) const {
    // The qv:: is needed: without it the name would find this method, which would call itself
    // without end.
    return qv::StoredOnlyHint(key);
}

void TPlaybackDialogs::SetPref(const QString& key, const QString& value) {
    F.PlayerEnv().setPrefText(key, value);
}

// The player keeps ownership of the object. The result is null without a player, so callers test
// it before use; DSH follows the same rule.
CQVPlayerVideo* TPlaybackDialogs::Video() const {
    return F.Player() ? F.Player()->Video.get() : nullptr;
}

TDirectShowHelper* TPlaybackDialogs::DSH() const {
    return F.Player() ? F.Player()->DSH.get() : nullptr;
}

TVideoPropsModel* TPlaybackDialogs::VideoModel() const {
    return F.Playback().VideoModel();
}

bool TPlaybackDialogs::MediaLoaded() const {
    return !F.Playback().LoadedFileName().isEmpty();
}

bool TPlaybackDialogs::HasVideo() const {
    return F.Playback().HasVideo();
}

bool TPlaybackDialogs::Paused() const {
    return F.Playback().GetPlayerState() == psPaused;
}

qint64 TPlaybackDialogs::Position() const {
    return F.Playback().Position();
}

qint64 TPlaybackDialogs::Duration() const {
    return F.Playback().Duration();
}

void TPlaybackDialogs::SeekTo(qint64 ms) {
    F.Playback().SeekTo(ms);
}

void TPlaybackDialogs::Info(const QString& text) {
    F.Info(text);
}

// Dropped silently while there is no core.
void TPlaybackDialogs::Cmd(int code) {
    if (Core)
        Core->Cmd(code);
}

QWidget* TPlaybackDialogs::MainWindow() const {
    return &F;
}

QRect TPlaybackDialogs::VideoPanelScreenRect() const {
    QWidget* panel = F.VideoPanel();
    if (!panel)
        return {};
    // The panel's own origin is mapped to the screen and its size kept. A 640 by 360 panel whose
    // corner is at (200, 100) on the screen gives (200, 100, 640, 360).
    return QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
}

QString TPlaybackDialogs::ProgramFolder() const {
    return F.PlayerEnv().programDir();
}

QString TPlaybackDialogs::PrefsFolder() const {
    return F.PlayerEnv().prefsDir();
}

int TPlaybackDialogs::RendererType() const {
    return F.st.stRendererType;
}

int TPlaybackDialogs::AngleZ() const {
    return F.st.stAngleZ;
}

void TPlaybackDialogs::SetAngleZ(int degrees) {
    // The snapshot is set even without a video object, so the angle is not lost. The renderer
    // takes all three angles together, hence X and Y are passed again unchanged.
    F.st.stAngleZ = degrees;
    if (CQVPlayerVideo* video = Video())
        video->VideoSetAngle(F.st.stAngleX, F.st.stAngleY, degrees);
}

void TPlaybackDialogs::SettingsChanged() {
    // The turn of the picture is state of the run, not a preference: a refresh must not lose it.
    const int x = F.st.stAngleX, y = F.st.stAngleY, z = F.st.stAngleZ;
    F.UpdateSettings();
    F.st.stAngleX = x;
    F.st.stAngleY = y;
    F.st.stAngleZ = z;
}

void TPlaybackDialogs::ReloadMedia() {
    F.Playback().ReloadInPlace({});
}

// True means a file was chosen and handed to the loader; it does not say that the loading
// succeeded.
bool TPlaybackDialogs::AddSubtitles() {
    if (!MediaLoaded() || !Video())
        return false;
    const QString exts = "*.ssa *.ass *.srt *.smi *.sub *.idx *.usf *.ssf *.psb *.sup *.ttxt *.txt";
    QString folder = QFileInfo(F.Playback().LoadedFileName()).path();
    const QString last = F.st.stSubsLastDir;
    // The media file's folder is the default. The last folder replaces it only if remembering is
    // on and the folder still exists, so a removed drive falls back to the media's folder.
    if (F.st.stSubsRememberLastDir && !last.isEmpty() && QFileInfo(last).isDir())
        folder = last;
    const QString file =
        TRowAsker::Instance().OpenFile(&F, QFileInfo(F.Playback().LoadedFileName()).fileName(), folder,
                                       MS("Core.FileType.Subs") + " (" + exts + ");;Any file (*)");
    if (file.isEmpty())
        return false;
    // Shown by its load: at once, or with the reload in place a renderer that takes it only at open makes.
    F.SubsLoadExternal(file);
    // The folder is stored as hex text, whereas stSubsLastDir is used above as a plain path, so
    // the two forms must not be mixed.
    SetPref("Subtitles.LastDir", TSystemHelper::StrToHexStr(QFileInfo(file).path()));
    return true;
}

bool TPlaybackDialogs::AddSound() {
    if (!MediaLoaded() || !Video())
        return false;
    F.ClsAltCtrlShift();
    const QString exts = "*.ac3 *.aac *.mp3 *.ogg *.dts *.flac *.wav *.mka *.m4a *.ape *.opus";
    const QString file = TRowAsker::Instance().OpenFile(
        &F, MS("Core.Title.SoundDialog"), QFileInfo(F.Playback().LoadedFileName()).path(),
        MS("Core.FileType.Audio") + " (" + exts + ");;Any file (*)");
    if (file.isEmpty())
        return false;
    // Unless duplicates are allowed, a file whose name matches an existing audio stream is refused
    // with false and no message. Only the name counts, without folder or case: D:/Dub/Track.AC3 is
    // refused if a stream is called track.ac3.
    if (!F.st.stEnableDuplicateSound) {
        const QString name = QFileInfo(file).fileName().toLower();
        for (int i = 0; i < Video()->GetAudioStreamsCount(); ++i) {
            if (Video()->GetAudioStreamName(i).toLower() == name)
                return false;
        }
    }
    F.SoundLoadExternal(file);
    return true;
}

}  // namespace qv
