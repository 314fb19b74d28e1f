#pragma once
// The playlist panel at the right edge of the main window: the grid, the search bar with its incremental
// search box, the bottom bar for the playlist buttons, files dropped from the desktop and the drop menu.
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <utility>
#include "foundation/NotBuilt.h"

#include "playlist/PlayGrid.h"
#include "playlist/PlayGridHost.h"

class TPlayList;
class QSplitter;
namespace qv {
class TCommandCenter;
class TCorePrefs;
struct TSettingsSnapshot;
}  // namespace qv

// Where a drop landed.
enum class TDropZone { None, Video, PlayList, Control };

// What the panel needs of the main window and the player beyond what the grid needs.
class TPlayListPanelHost : public TPlayGridHost {
public:
    // The store the panel's own switches go to, with the window's settings; null when there is none.
    virtual qv::TCorePrefs* Prefs() {
        NotBuilt(QStringLiteral("TPlayListPanelHost::Prefs"));
        return nullptr;
    }
    virtual bool FullScreen() {
        NotBuilt(QStringLiteral("TPlayListPanelHost::FullScreen"));
        return false;
    }
    // A file with video is loaded.
    virtual bool LoadedHasVideo() {
        NotBuilt(QStringLiteral("TPlayListPanelHost::LoadedHasVideo"));
        return false;
    }
    // The loaded file takes an extra sound track (made the current one) or external subtitles.
    virtual void SoundLoadExternal(const QString& /*path*/) {
        NotBuilt(QStringLiteral("TPlayListPanelHost::SoundLoadExternal"));
    }
    virtual void SubsLoadExternal(const QString& /*path*/) {
        NotBuilt(QStringLiteral("TPlayListPanelHost::SubsLoadExternal"));
    }
    virtual void SetPrevNextEnabled(bool /*prev*/, bool /*next*/) {
        NotBuilt(QStringLiteral("TPlayListPanelHost::SetPrevNextEnabled"));
    }
    // The model "Window.PlayList" and what the window lays out around a shown or hidden panel.
    virtual void PlayListShown(bool /*shown*/, bool /*useAlign*/) {
        NotBuilt(QStringLiteral("TPlayListPanelHost::PlayListShown"));
    }
    virtual void TogglePlaylistSize() { NotBuilt(QStringLiteral("TPlayListPanelHost::TogglePlaylistSize")); }
    virtual void ToggleFullScreen() { NotBuilt(QStringLiteral("TPlayListPanelHost::ToggleFullScreen")); }
    // Colour names of the preferences, the system colours ("clHighlight") among them.
    std::optional<quint32> ParseColor(const QString& text) override;
    // The liveness probe runs on a worker; the answer comes back on the interface thread.
    void ProbeURL(const QString& url, int timeoutMs, std::function<void(bool alive)> done) override;
};

// A panel host whose operations are set one by one: the main window fills in what it has, the rest keeps
// the neutral defaults.
class TPlayListPanelHooks : public TPlayListPanelHost {
public:
    std::function<void(int entry, int bookmark, bool doPlaying)> playEntry;
    std::function<void()> stopMedia, rewind, fileOSDInfo, refreshButtons;
    std::function<void(qint64 ms)> seekTo;
    std::function<void(const QString&path)> subsLoadExternal, soundLoadExternal;
    std::function<qv::TCorePrefs*()> prefs;
    std::function<bool()> fullScreen, loadedHasVideo;

    void PlayEntry(int entry, int bookmark, bool doPlaying) override {
        if (playEntry)
            playEntry(entry, bookmark, doPlaying);
    }
    void StopMedia() override { Call(stopMedia); }
    void Rewind() override { Call(rewind); }
    void FileOSDInfo() override { Call(fileOSDInfo); }
    void RefreshPlaylistButtons() override { Call(refreshButtons); }
    void SeekTo(qint64 ms) override {
        if (seekTo)
            seekTo(ms);
    }
    void SubsLoadExternal(const QString& path) override {
        if (subsLoadExternal)
            subsLoadExternal(path);
    }
    void SoundLoadExternal(const QString& path) override {
        if (soundLoadExternal)
            soundLoadExternal(path);
    }
    qv::TCorePrefs* Prefs() override { return prefs ? prefs() : nullptr; }
    bool FullScreen() override { return fullScreen && fullScreen(); }
    bool LoadedHasVideo() override { return loadedHasVideo && loadedHasVideo(); }

private:
    static void Call(const std::function<void()>& f) {
        if (f)
            f();
    }
};

// One dropped path and what the drop rules made of it.
struct TDropItem {
    QString path;
    bool accepted = false;
    bool audio = false;
    bool subtitle = false;
};

enum class TDropAction { Nothing, ExternalAudio, ExternalSubtitles, Add };

// The outcome of the drop rules for one drop.
struct TDropDecision {
    TDropAction action = TDropAction::Nothing;
    QStringList paths;  // accepted paths in drop order
    QString extra;      // the path loaded as a sound track or subtitles
    bool clear = false;
    int place = -1;  // the add position: 0 after the current row, 2 at the start, other values at the end
    bool askPlace = false;  // the drop menu chooses the place
    bool playFirst = false;
    QString logLine;
};

// The settings and state a drop is decided by.
struct TDropState {
    TDropZone zone = TDropZone::None;
    bool playlistShown = false;
    bool fileLoaded = false;
    bool loadedHasVideo = false;
    bool extPrecise = false;
    int addReplacing = 0;
    bool addNotPlay = false;
    bool askOnDrop = false;
    int dragToPL = 1;
    bool playlistEmpty = true;
};

class TPlayListPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int PL_MIN_WIDTH = 160;

    TPlayListPanel(TPlayList* list, TPlayListPanelHost* host, qv::TCommandCenter* commands,
                   QWidget* parent = nullptr);
    ~TPlayListPanel() override;

    TPlayGrid* PlayGrid = nullptr;
    QWidget* pnPlayListBottom = nullptr;
    QWidget* pnPlayListBottom2 = nullptr;
    QLineEdit* edtSearch = nullptr;
    QMenu* pmDragToPL = nullptr;
    QAction *Addtocurrentpos1 = nullptr, *Addtoplend1 = nullptr, *Addtoplstart1 = nullptr,
            *Donotaskanymore1 = nullptr;
    QTimer* TimerInkSearch = nullptr;
    // The splitter beside the panel, when the window has one.
    QWidget* spPlayList = nullptr;

    QString txt_InkSearch;
    int kolsec = 0;
    bool flag_InkSearch = false;
    bool DisSrchOnChange = false;
    QPoint MyP;
    QColor plColor;
    // The panel and its search box take the grid's background, font and text colour.
    void FollowGridColors(const QColor& background, const QFont& font, const QColor& textColor);
    // The state of the playlist button: the panel is meant to be shown.
    bool PlayListDown() const { return FPlayListDown; }
    // The window's settings the panel reads and switches; until the window binds them, the defaults.
    // The search box takes its setting at once.
    void BindSettings(qv::TSettingsSnapshot* settings);

    // ---- Showing, buttons ----
    void ShowPlayList(bool Visibility, bool UseAlign);
    // Enabled states of the previous and next buttons for N entries and play position P.
    static std::pair<bool, bool> PrevNextEnabled(int N, int P);
    void RefreshPlaylistButtons();

    // ---- Dropped files ----
    // Classifies the dropped paths and decides what happens.
    static TDropDecision DecideDrop(const QList<TDropItem>& items, const TDropState& state);
    // The local path or network address of a dropped item; empty for other schemes.
    static QString DroppedPath(const QUrl& url);
    QList<TDropItem> ClassifyDrop(const QStringList& paths, const TDropState& state) const;
    TDropState CurrentDropState(TDropZone zone) const;
    void OnDropFiles(const QList<QUrl>& urls, TDropZone zone, const QPoint& globalPos);
    void AddDropped(const QStringList& paths, int place, bool playFirst);
    // The panel a widget belongs to: the video panel "pnVideo", the control panel "pnControl" or this one.
    TDropZone ZoneOf(QWidget* widget) const;
    // Files dropped anywhere on the window go through the drop rules; the panel does this by itself for
    // the window it is shown in.
    void AcceptWindowDrops(QWidget* window);
    void DragToPl_Popup();

    // ---- Incremental search ----
    // First entry in from..to (either direction) found by the search passes; -1 when none.
    static int SearchPasses(TPlayList& list, const QString& text, bool inPath, int from, int to);
    void edtSearchEnter();
    void edtSearchChange();
    // True when the key was consumed.
    bool edtSearchKeyDown(QKeyEvent* event);
    void TimerInkSearchTimer();
    void Off_InkSearch();
    void edtSearchExit();
    QString SearchDemoText() const;
    // Shows the search bar with the focus in its box for a new search, or ends the search and hides it.
    void ShowSearchBar(bool show);
    // The box has the input (or takes it back: the program moved the focus away meanwhile).
    bool Searching() const { return flag_InkSearch; }

    // ---- Keys on the grid ----
    // Enter, the arrows, Home and End move or play; with GridKeysToCommands other keys run their bindings
    // here, else they go on to the main window's key handler. True when the key was consumed.
    bool PlayGridKeyDown(QKeyEvent* event);
    bool GridKeysToCommands = true;
    void PlayGridMouseUp(Qt::MouseButton button, Qt::MouseButtons buttons);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qv::TSettingsSnapshot& St() const;
    // A switch of the panel's own to the store and to the settings at once.
    void Store(const QString& key, bool& field, bool value);
    void Store(const QString& key, int& field, int value);
    QString MS(const QString& key, const QString& fallback) const;
    void ShowFound(int index);
    void SetDragPlace(int place);
    void PlayFirstAdded(const QStringList& paths, int addResult, int mark);
    void ShowDemoText();
    qv::TCommandCenter* Commands() const;
    // The box got the focus: a search begins, unless the toolkit handed it over unasked.
    void SearchBoxEntered(Qt::FocusReason reason);
    // The box lost the focus while a search went on.
    void SearchBoxLeft(Qt::FocusReason reason);
    bool FTakingFocusBack = false;  // the box takes the focus back: the search goes on as it was

    TPlayList* FList;
    TPlayListPanelHost* FHost;
    std::unique_ptr<TPlayListPanelHost> FOwnHost;
    qv::TCommandCenter* FCommands;
    bool FPlayListDown = false;
    QWidget* FDropWindow = nullptr;
    qv::TSettingsSnapshot* FSettings = nullptr;
};
