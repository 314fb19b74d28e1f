/*
 * Builds the playlist panel, a grid above a search box and a bottom strip, and handles drops, the
 * incremental search and the grid's keys and clicks. A drop passes through DroppedPath,
 * ClassifyDrop and DecideDrop, which settle what to do; OnDropFiles carries it out and AddDropped
 * adds the files. The search lives in flag_InkSearch, txt_InkSearch and kolsec, driven by events
 * caught in eventFilter and by a one-second timer. Settings are read through St(), which gives
 * defaults until BindSettings has been called.
 */
#include "mainwindow/PlayListPanel.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>
#include <utility>

#include "core/CmdC.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "core/SettingsSnapshot.h"
#include "core/VirtualKeys.h"
#include "foundation/FileNameBytes.h"
#include "foundation/FontHelper.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/SysHlp.h"
#include "playback/ColorText.h"
#include "playlist/PlayList.h"

namespace {

// These are compared with what GetCommandID returns and passed to ProcessCommand, so they must
// agree with the command centre's own numbers.
constexpr int QVC_WINDOW_FULLSCREEN = 204;
constexpr int QVC_PLAYLIST_SEARCH = 250;
constexpr int QVC_PLAYLIST_PLAY = 253;

// Network addresses a drop may add; other schemes are not media the player can open.
bool IsStreamScheme(const QString& scheme) {
    static const QStringList kSchemes{"http", "https", "ftp", "rtsp", "rtmp", "mms", "mmsh", "udp", "rtp"};
    return kSchemes.contains(scheme.toLower());
}

// 0x00BBGGRR of a colour.
quint32 ToBGR(const QColor& c) {
    // Red goes in the lowest byte: red 0x12, green 0x34, blue 0x56 gives 0x563412.
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

}  // namespace

std::optional<quint32> TPlayListPanelHost::ParseColor(const QString& text) {
    // The three named colours are read from the application palette at the moment of the call, so
    // a changed theme shows at the next parse. Other text goes to ColorText, and the caller must
    // handle an empty result.
    const QString t = text.trimmed();
    if (t.compare("clHighlight", Qt::CaseInsensitive) == 0)
        return ToBGR(QApplication::palette().color(QPalette::Highlight));
    if (t.compare("clWindow", Qt::CaseInsensitive) == 0)
        return ToBGR(QApplication::palette().color(QPalette::Base));
    if (t.compare("clWindowText", Qt::CaseInsensitive) == 0)
        return ToBGR(QApplication::palette().color(QPalette::Text));
    return ColorText::Parse(t);
}

void TPlayListPanelHost::ProbeURL(const QString& url, int timeoutMs, std::function<void(bool alive)> done) {
    // The answer comes later, through done, so whatever done captures must cope with the asker
    // having gone by then.
    TSystemHelper::IsURLAliveAsync(url, timeoutMs, qApp,
                                   [done](const TUrlProbeResult& result) { done(UrlServes(result)); });
}

TPlayListPanel::TPlayListPanel(TPlayList* list, TPlayListPanelHost* host, qv::TCommandCenter* commands,
                               QWidget* parent)
    : QWidget(parent), FList(list), FHost(host), FCommands(commands) {
    if (!FHost) {
        FOwnHost = std::make_unique<TPlayListPanelHost>();
        FHost = FOwnHost.get();
    }
    setObjectName("pnPlayList");
    setAcceptDrops(true);
    setAutoFillBackground(true);
    setMinimumWidth(0);

    PlayGrid = new TPlayGrid(list, FHost, this);
    PlayGrid->setObjectName("PlayGrid");
    // The filter lets PlayGridKeyDown see the grid's keys before the grid does.
    PlayGrid->installEventFilter(this);
    connect(PlayGrid, &TPlayGrid::GridMouseUp, this, &TPlayListPanel::PlayGridMouseUp);

    pnPlayListBottom2 = new QWidget(this);
    pnPlayListBottom2->setObjectName("pnPlayListBottom2");
    edtSearch = new QLineEdit(pnPlayListBottom2);
    edtSearch->setObjectName("edtSearch");
    edtSearch->setFrame(false);
    // The hint stays while the entered box is empty: without a frame the box shows nothing else.
    edtSearch->setPlaceholderText(SearchDemoText());
    QFont bold = edtSearch->font();
    bold.setBold(true);
    edtSearch->setFont(bold);
    edtSearch->installEventFilter(this);
    // Makes the box report moves with no button held, which eventFilter needs to give it the focus
    // when the pointer passes over it.
    edtSearch->setMouseTracking(true);
    auto* searchLayout = new QVBoxLayout(pnPlayListBottom2);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(edtSearch);
    connect(edtSearch, &QLineEdit::textChanged, this, [this] { edtSearchChange(); });
    pnPlayListBottom2->setVisible(St().stSearchBoxVisible);

    pnPlayListBottom = new QWidget(this);
    pnPlayListBottom->setObjectName("pnPlayListBottom");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The grid hides itself while the list is empty; its place stays so the bars keep to the bottom.
    QSizePolicy gridPolicy = PlayGrid->sizePolicy();
    gridPolicy.setRetainSizeWhenHidden(true);
    PlayGrid->setSizePolicy(gridPolicy);
    layout->addWidget(PlayGrid, 1);
    layout->addWidget(pnPlayListBottom2);
    layout->addWidget(pnPlayListBottom);

    TimerInkSearch = new QTimer(this);
    // One tick a second, so kolsec counts idle seconds.
    TimerInkSearch->setInterval(1000);
    connect(TimerInkSearch, &QTimer::timeout, this, &TPlayListPanel::TimerInkSearchTimer);

    pmDragToPL = new QMenu(this);
    Addtocurrentpos1 = pmDragToPL->addAction(MS("DragToPL.0", "Add after the selected entry"));
    Addtoplend1 = pmDragToPL->addAction(MS("DragToPL.1", "Add to the end"));
    Addtoplstart1 = pmDragToPL->addAction(MS("DragToPL.2", "Add to the start"));
    pmDragToPL->addSeparator();
    Donotaskanymore1 = pmDragToPL->addAction(MS("DragToPL.3", "Do not ask any more"));
    for (QAction* a : {Addtocurrentpos1, Addtoplend1, Addtoplstart1, Donotaskanymore1})
        a->setCheckable(true);
    connect(Addtocurrentpos1, &QAction::triggered, this, [this] { SetDragPlace(0); });
    connect(Addtoplend1, &QAction::triggered, this, [this] { SetDragPlace(1); });
    connect(Addtoplstart1, &QAction::triggered, this, [this] { SetDragPlace(2); });
    // The menu item says not to ask while the setting says to ask, hence the negation.
    connect(Donotaskanymore1, &QAction::triggered, this,
            [this](bool checked) { Store("Playlist.AskOnDropFiles", St().stAskOnDropFiles, !checked); });

    ShowDemoText();
}

TPlayListPanel::~TPlayListPanel() = default;

void TPlayListPanel::BindSettings(qv::TSettingsSnapshot* settings) {
    // The pointer is kept, not a copy, so the settings must outlive their use here. The
    // constructor set the search box from the defaults, so its visibility is applied again with
    // the real value.
    FSettings = settings;
    pnPlayListBottom2->setVisible(St().stSearchBoxVisible);
}

qv::TSettingsSnapshot& TPlayListPanel::St() const {
    // One object shared by the panels without settings; what Store writes into it lasts until the
    // program ends.
    static qv::TSettingsSnapshot unbound;
    return FSettings ? *FSettings : unbound;
}

void TPlayListPanel::Store(const QString& key, bool& field, bool value) {
    // Without preferences the field alone changes, so the value is not saved under the key.
    if (qv::TCorePrefs* prefs = FHost->Prefs())
        qv::StoreSetting(*prefs, key, field, value);
    else
        field = value;
}

void TPlayListPanel::Store(const QString& key, int& field, int value) {
    if (qv::TCorePrefs* prefs = FHost->Prefs())
        qv::StoreSetting(*prefs, key, field, value);
    else
        field = value;
}

QString TPlayListPanel::MS(const QString& key, const QString& fallback) const {
    const QString text = FList->Host().MS(key);
    // An empty text, the bare key or the key in angle brackets counts as untranslated.
    const bool missing = text.isEmpty() || text == key || text == "<" + key + ">";
    return missing ? fallback : text;
}

// ---- showing and buttons ----

void TPlayListPanel::ShowPlayList(bool Visibility, bool UseAlign) {
    const bool shown = !isHidden();
    // With an external playlist the list can count as down while this widget stays hidden, so both
    // states must match before the call is skipped.
    if (shown == Visibility && PlayListDown() == Visibility)
        return;
    FList->Host().Log("TfrMain.ShowPlayList(" + LogBool(Visibility) + ", " + LogBool(UseAlign) + ")");
    QColor color = plColor;
    if (!St().stPlaylistUseSkinColor) {
        const auto parsed = FHost->ParseColor(St().stPlaylistBackgroundClr);
        // A background colour that cannot be parsed becomes black.
        color = parsed ? TFontHelper::ColorFromBGR(*parsed) : QColor(Qt::black);
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    if (Visibility) {
        // For an external playlist this panel stays as it is; the flag is still set and the host
        // still told.
        if (!St().stPlaylistExternal) {
            show();
            if (spPlayList)
                spPlayList->show();
            if (!FHost->FullScreen())
                PlayGrid->Scrolling();
        }
        FPlayListDown = true;
    } else {
        hide();
        if (spPlayList)
            spPlayList->hide();
        FPlayListDown = false;
    }
    // Called after FPlayListDown has its new value, which is what the host is given.
    FHost->PlayListShown(FPlayListDown, UseAlign);
    PlayGrid->SetManualInvalidate(true);
    PlayGrid->Invalidate();
}

std::pair<bool, bool> TPlayListPanel::PrevNextEnabled(int N, int P) {
    // A single entry has no neighbours. In a longer list the last entry offers only the previous
    // one and the first only the next. The rest, such as an empty list or position -1, enables
    // both.
    if (N == 1)
        return {false, false};
    if (N >= 2 && P == N - 1)
        return {true, false};
    if (N >= 2 && P == 0)
        return {false, true};
    return {true, true};
}

void TPlayListPanel::RefreshPlaylistButtons() {
    if (!FList)
        return;
    const auto [prev, next] = PrevNextEnabled(FList->Count(), FList->GetPlayPos());
    FHost->SetPrevNextEnabled(prev, next);
}

// ---- dropped files ----

QString TPlayListPanel::DroppedPath(const QUrl& url) {
    if (url.isLocalFile())
        return qv::FileNameFromUrl(url);
    // An address needs a listed scheme and a host. It stays fully encoded, so escapes in it
    // survive as they were; an empty string tells OnDropFiles to leave the item out.
    if (IsStreamScheme(url.scheme()) && !url.host().isEmpty())
        return url.toString(QUrl::FullyEncoded);
    return QString();
}

QList<TDropItem> TPlayListPanel::ClassifyDrop(const QStringList& paths, const TDropState& state) const {
    // Audio dropped on the controls while a video is loaded counts as an extra track. DecideDrop
    // works out the same condition, and the two must stay alike.
    const bool flagAudioD = state.zone == TDropZone::Control && state.loadedHasVideo;
    QList<TDropItem> items;
    for (const QString& path : paths) {
        TDropItem item;
        item.path = path;
        // With precise extensions an item must have a known type or be a folder. Otherwise
        // everything is accepted, and only the audio and subtitle marks are worked out for
        // DecideDrop.
        if (state.extPrecise) {
            const QV_FILETYPE t = FList->GetFT(path, true);
            item.audio = t == FT_AUDIO;
            item.subtitle = t == FT_SUBTITLE;
            // Folders are looked up on disk for plain paths only; an address of no other accepted
            // type passes as FT_URL.
            const bool url = path.contains("://");
            item.accepted = t == FT_PLAYLIST || t == FT_VIDEO || t == FT_AUDIO || t == FT_DVD ||
                            item.subtitle || (item.audio && flagAudioD) || (!url && qv::LocalIsDir(path)) ||
                            (url && t == FT_URL);
        } else {
            item.audio = FList->IsAudioFile(path, true, false);
            item.subtitle = FList->IsSubtitle(path);
            item.accepted = true;
        }
        items.append(item);
    }
    return items;
}

TDropDecision TPlayListPanel::DecideDrop(const QList<TDropItem>& items, const TDropState& state) {
    TDropDecision d;
    const bool flagAudioD = state.zone == TDropZone::Control && state.loadedHasVideo;
    bool allExtras = true;
    const TDropItem* last = nullptr;
    for (const TDropItem& item : items) {
        if (!item.accepted)
            continue;
        d.paths.append(item.path);
        last = &item;
        allExtras = allExtras && (item.subtitle || (item.audio && flagAudioD));
    }
    // Nothing was accepted, so the decision goes back as it was created and the playlist is left
    // alone.
    if (!last)
        return d;
    // Extra tracks only when nothing else was dropped: a mixed list is added as a whole, so the
    // playlist is never cleared for files that are then not added.
    if (allExtras && flagAudioD && last->audio) {
        d.action = TDropAction::ExternalAudio;
        // One extra is loaded for a drop, the last accepted: of three subtitle files the third is
        // taken.
        d.extra = last->path;
        return d;
    }
    // Subtitles are taken in whatever zone they land as long as a file is loaded, while audio
    // needs the control panel and a loaded video.
    if (allExtras && last->subtitle && (flagAudioD || state.fileLoaded)) {
        d.action = TDropAction::ExternalSubtitles;
        d.extra = last->path;
        return d;
    }
    d.action = TDropAction::Add;
    const bool onPanels = state.zone == TDropZone::Video || state.zone == TDropZone::Control;
    if (state.zone == TDropZone::PlayList && state.playlistShown) {
        if (state.addReplacing >= 2) {
            d.logLine = "TfrMain.OnDropFiles: PL AddReplacing=2";
            d.clear = true;
        } else {
            // A stored place of 3 means none is chosen yet, so the menu opens even with asking
            // turned off. In an empty list the places are all the same, so no question is put.
            d.askPlace = (state.askOnDrop || state.dragToPL == 3) && !state.playlistEmpty;
            d.place = state.dragToPL;
            d.playFirst = state.playlistEmpty && !state.addNotPlay;
        }
    } else if (state.addReplacing == 0) {
        d.logLine = "TfrMain.OnDropFiles: videopanel - first case";
        d.playFirst = onPanels && !state.addNotPlay;
    } else if (state.addReplacing >= 2) {
        d.logLine = "TfrMain.OnDropFiles: videopanel - third case";
        d.clear = true;
        d.playFirst = !state.addNotPlay;
    } else {
        d.logLine = "TfrMain.OnDropFiles: videopanel - second case";
        // With a setting of 1 the zone decides: a drop on the video replaces the list, while one
        // on the controls adds to it. Both play the first file unless addNotPlay is set.
        d.clear = state.zone == TDropZone::Video;
        d.playFirst = onPanels && !state.addNotPlay;
    }
    return d;
}

// Taken before the drop changes anything, so playlistEmpty describes the list as the user saw it,
// not as it is after a clear.
TDropState TPlayListPanel::CurrentDropState(TDropZone zone) const {
    TDropState s;
    s.zone = zone;
    s.playlistShown = FPlayListDown;
    s.fileLoaded = !FList->Host().LoadedFileName().isEmpty();
    // The host is asked about video only when a file is loaded.
    s.loadedHasVideo = s.fileLoaded && FHost->LoadedHasVideo();
    const qv::TSettingsSnapshot& st = St();
    s.extPrecise = st.stExtPrecise;
    s.addReplacing = st.stPlaylistAddReplacing;
    s.addNotPlay = st.stAddNotPlay;
    s.askOnDrop = st.stAskOnDropFiles;
    s.dragToPL = st.stDragToPL;
    s.playlistEmpty = FList->Count() == 0;
    return s;
}

// A network list dropped plays its first entry once it is in.
void TPlayListPanel::PlayFirstAdded(const QStringList& paths, int addResult, int mark) {
    // The dropped path may have no entry of its own, as with a folder or a list that expands into
    // others; the index returned by the add then serves instead.
    int index = FList->GetEntryIndex(paths.first(), false);
    // A true answer means the core has taken over starting playback for a list still to arrive, so
    // nothing is played now.
    if (index < 0 && FList->LastAddNamed() < 0 && qv::Core && qv::Core->PlayWhenListIn(mark))
        return;
    if (index < 0)
        index = addResult;
    if (index >= 0)
        FHost->PlayEntry(index, 0, true);
}

void TPlayListPanel::OnDropFiles(const QList<QUrl>& urls, TDropZone zone, const QPoint& globalPos) {
    TPlayListHost& log = FList->Host();
    log.Log("+TfrMain.OnDropFiles");
    log.Log(" Count: " + QString::number(urls.size()));
    QStringList paths;
    for (const QUrl& url : urls) {
        const QString path = DroppedPath(url);
        // User info is removed from the address, so a name or password in it stays out of this
        // line.
        if (path.isEmpty())
            log.Log(" Unknown file type for: " + url.toDisplayString(QUrl::RemoveUserInfo));
        else
            paths.append(path);
    }
    const TDropState state = CurrentDropState(zone);
    const QList<TDropItem> items = ClassifyDrop(paths, state);
    for (const TDropItem& item : items) {
        if (!item.accepted)
            log.Log(" Unknown file type for: " + item.path);
    }
    const TDropDecision d = DecideDrop(items, state);
    if (d.action != TDropAction::Nothing)
        log.Log(" Passed cycle");
    if (d.action == TDropAction::ExternalAudio) {
        FHost->SoundLoadExternal(d.extra);
    } else if (d.action == TDropAction::ExternalSubtitles) {
        FHost->SubsLoadExternal(d.extra);
    } else if (d.action == TDropAction::Add) {
        if (!d.logLine.isEmpty())
            log.Log(d.logLine);
        if (d.clear)
            FList->Clear();
        int place = d.place;
        if (d.askPlace) {
            MyP = globalPos;
            QAction* chosen = nullptr;
            // The item that turns asking off is no place, so the menu opens again after it. A
            // place or a dismissal ends the loop. The chosen action's handler has stored the place
            // before exec returns, so it is read from the settings; a dismissal uses the one
            // stored before.
            do {
                DragToPl_Popup();
                chosen = pmDragToPL->exec(MyP);
            } while (chosen == Donotaskanymore1);
            place = St().stDragToPL;
        }
        AddDropped(d.paths, place, d.playFirst);
    }
    PlayGrid->SetManualInvalidate(true);
    PlayGrid->Invalidate();
    log.Log("-TfrMain.OnDropFiles");
}

// While another list comes in, the dropped files wait for it and go after its rest.
void TPlayListPanel::AddDropped(const QStringList& paths, int place, bool playFirst) {
    const QPointer<TPlayListPanel> self(this);
    // The add may run after this call has returned, so the paths are captured by value and the
    // panel through a guarded pointer that turns null when it is destroyed.
    FList->AddWhenListIn(
        [self, paths, place, playFirst] {
            if (!self)
                return;
            // Read before AddList, so a network list asked for by this very add lies beyond the
            // mark.
            const int mark = self->FList->NetworkListsAsked();
            const int result = self->FList->AddList(&paths, place, QString(), false);
            if (playFirst)
                self->PlayFirstAdded(paths, result, mark);
            self->PlayGrid->Invalidate();
        },
        paths);
}

void TPlayListPanel::DragToPl_Popup() {
    // Run before each showing, because clicking a checkable item flips its tick and the ticks must
    // match the stored settings again.
    const int place = St().stDragToPL;
    Addtocurrentpos1->setChecked(place == 0);
    Addtoplend1->setChecked(place == 1);
    Addtoplstart1->setChecked(place == 2);
    Donotaskanymore1->setChecked(!St().stAskOnDropFiles);
}

void TPlayListPanel::SetDragPlace(int place) {
    Store("Playlist.DragToPL", St().stDragToPL, place);
}

void TPlayListPanel::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TPlayListPanel::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    OnDropFiles(event->mimeData()->urls(), TDropZone::PlayList, mapToGlobal(event->position().toPoint()));
}

TDropZone TPlayListPanel::ZoneOf(QWidget* widget) const {
    // Climbs from the widget under the pointer, so the nearest match wins; null, when no child is
    // there, gives None. The video and control panels are recognised by object name, so renaming
    // them would break this.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == this)
            return TDropZone::PlayList;
        if (w->objectName() == u"pnVideo")
            return TDropZone::Video;
        if (w->objectName() == u"pnControl")
            return TDropZone::Control;
    }
    return TDropZone::None;
}

void TPlayListPanel::AcceptWindowDrops(QWidget* window) {
    // The panel handles its own drops in dropEvent, and a window already being watched needs no
    // second filter. For a new window the filter on the old one is removed first.
    if (!window || window == this || window == FDropWindow)
        return;
    if (FDropWindow)
        FDropWindow->removeEventFilter(this);
    FDropWindow = window;
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

void TPlayListPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Repeated at each show, so a panel moved into another window starts watching that one.
    AcceptWindowDrops(window());
}

// ---- incremental search ----

int TPlayListPanel::SearchPasses(TPlayList& list, const QString& text, bool inPath, int from, int to) {
    const int n = list.Count();
    // Both ends are inclusive and must lie within the list; from above to searches backwards. An
    // empty list or text finds nothing.
    if (n == 0 || text.isEmpty() || from < 0 || from >= n || to < 0 || to >= n)
        return -1;
    const QString key = text.toUpper();
    const int step = from <= to ? 1 : -1;
    auto pass = [&](auto matches) {
        for (int i = from;; i += step) {
            // The entry is tested before the end of the range, so a range of one entry is still
            // searched.
            if (matches(list.Entries[i]))
                return i;
            if (i == to)
                return -1;
        }
    };
    // Each pass covers the whole range before the next begins, so a name starting with the text
    // wins over a nearer entry that only has it in its path. The later passes need inPath.
    int found = pass([&](TPlayEntry* e) { return e->FileName.toUpper().startsWith(key); });
    if (found < 0 && inPath)
        found = pass([&](TPlayEntry* e) { return e->PathFileName.toUpper().contains(key); });
    if (found < 0 && inPath)
        found = pass([&](TPlayEntry* e) { return SearchSpase(key, e->PathFileName.toUpper()); });
    return found;
}

void TPlayListPanel::ShowFound(int index) {
    PlayGrid->SelectItem(index);
    // Scrolling takes no index and follows the play position, so that is lent to the found entry
    // for the call and then put back. A negative position means nothing was playing, which
    // ResetPlaying restores.
    const int playPos = FList->GetPlayPos();
    FList->SetPlayPos(index);
    PlayGrid->Scrolling();
    if (playPos >= 0)
        FList->SetPlayPos(playPos);
    else
        FList->ResetPlaying();
}

QString TPlayListPanel::SearchDemoText() const {
    return MS("Forms.SearchDemoText", "Search...");
}

void TPlayListPanel::ShowDemoText() {
    // setText emits textChanged at once; without the flag the hint would be searched for like
    // typed text.
    DisSrchOnChange = true;
    QFont f = edtSearch->font();
    f.setItalic(true);
    edtSearch->setFont(f);
    QPalette pal = edtSearch->palette();
    pal.setColor(QPalette::Text, Qt::gray);
    pal.setColor(QPalette::PlaceholderText, Qt::gray);
    edtSearch->setPalette(pal);
    edtSearch->setText(SearchDemoText());
    DisSrchOnChange = false;
}

void TPlayListPanel::edtSearchEnter() {
    // SearchBoxLeft is returning the focus to a running search, so the text typed must stay; the
    // exchange also uses up the flag.
    if (std::exchange(FTakingFocusBack, false))
        return;
    txt_InkSearch.clear();
    // Keeps the clearing from being handled as an edit by the user.
    DisSrchOnChange = true;
    edtSearch->clear();
    DisSrchOnChange = false;
    kolsec = 0;
    flag_InkSearch = true;
    TimerInkSearch->start();
}

void TPlayListPanel::edtSearchChange() {
    if (DisSrchOnChange)
        return;
    // Typed text drops the hint's italic and bold and takes the grid's selected-text colour.
    QFont f = edtSearch->font();
    f.setItalic(false);
    f.setBold(false);
    edtSearch->setFont(f);
    QPalette pal = edtSearch->palette();
    pal.setColor(QPalette::Text, PlayGrid->TextSelColor);
    edtSearch->setPalette(pal);
    if (pnPlayListBottom2->isHidden())
        return;
    kolsec = 0;
    const QString text = edtSearch->text();
    // Starting a running timer begins its second anew, so the idle time counts from this edit.
    if (text != SearchDemoText())
        TimerInkSearch->start();
    // Stored before the empty test, so emptying the box also clears the text that Up and Down
    // search for.
    txt_InkSearch = text;
    if (text.isEmpty())
        return;
    // Each edit searches again from the top. In an empty list the end is -1, which SearchPasses
    // turns down.
    const int found = SearchPasses(*FList, text, St().stSearchInPath, 0, FList->Count() - 1);
    if (found >= 0)
        ShowFound(found);
}

bool TPlayListPanel::edtSearchKeyDown(QKeyEvent* event) {
    // A key press counts as activity even when it changes no text.
    kolsec = 0;
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const int s = PlayGrid->SelIndex;
        const int n = FList->Count();
        const bool inPath = St().stSearchInPath;
        int found = -1;
        // Looks for the next match beyond the selection without wrapping: with entry 4 of 10
        // selected, Down tries 5 to 9 and Up tries 3 to 0. The key is taken even if nothing is
        // found.
        if (key == Qt::Key_Down && s < n - 1)
            found = SearchPasses(*FList, txt_InkSearch, inPath, s + 1, n - 1);
        else if (key == Qt::Key_Up && s > 0)
            found = SearchPasses(*FList, txt_InkSearch, inPath, s - 1, 0);
        if (found >= 0)
            ShowFound(found);
        return true;
    }
    if (qv::TCommandCenter* commands = Commands()) {
        const QString name = qv::KeyNameOf(key, event->modifiers());
        const int code = commands->GetCommandID(name);
        // These two commands keep their bindings inside the box; a key bound to another command
        // goes on below, mostly as typing. Standing before the Esc and Return handling, a binding
        // of those keys to either command wins.
        if (code == QVC_PLAYLIST_SEARCH || code == QVC_PLAYLIST_PLAY) {
            commands->ProcessKey(name);
            return true;
        }
    }
    // Esc empties a search with text typed, the box keeping the input (a search field's first Esc); in an
    // empty one it ends the search and the list takes the keys.
    if (key == Qt::Key_Escape) {
        if (flag_InkSearch && !edtSearch->text().isEmpty())
            edtSearchEnter();
        else
            Off_InkSearch();
        return true;
    }
    // Return plays the entry found, as the binding of the selected entry's play does.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        if (qv::TCommandCenter* commands = Commands())
            commands->ProcessCommand(QVC_PLAYLIST_PLAY);
        return true;
    }
    return false;
}

void TPlayListPanel::TimerInkSearchTimer() {
    ++kolsec;
    // With a timeout of 5 the search ends on the sixth idle tick. With the timer setting off the
    // count goes on but ends nothing.
    if (kolsec > St().stSearchTimeOut && St().stEnableTimerSearch)
        Off_InkSearch();
}

void TPlayListPanel::Off_InkSearch() {
    TimerInkSearch->stop();
    txt_InkSearch.clear();
    ShowDemoText();
    kolsec = 0;
    // Must be cleared before the focus moves: the grid's setFocus gives the box a focus-out with
    // the reason SearchBoxLeft treats as the program's doing, and with the flag still set the box
    // would take the focus back.
    flag_InkSearch = false;
    if (isVisible() && PlayGrid->isVisible() && window()->isActiveWindow())
        PlayGrid->setFocus();
}

void TPlayListPanel::edtSearchExit() {
    // Resets the box without moving the focus, which has already gone elsewhere.
    txt_InkSearch.clear();
    ShowDemoText();
    flag_InkSearch = false;
}

// A window becoming active gives the focus to the control that had it, or else to its first control in the
// Tab order, which at the start is this box whenever it is shown. That is no user entering the box: a search
// begun there took every key of the window (Space, the arrows) into the box. No search goes on after an
// activation (leaving the window ended it), so the keys go where they are without the box: to the window
// (the list takes them only once it is clicked: the arrows are the volume's, not the selection's).
void TPlayListPanel::SearchBoxEntered(Qt::FocusReason reason) {
    if (reason != Qt::ActiveWindowFocusReason || flag_InkSearch) {
        edtSearchEnter();
        return;
    }
    // Queued so the focus change now being delivered finishes first. The state is tested again
    // then, since a search may have begun or the focus moved on in between.
    QMetaObject::invokeMethod(
        edtSearch,
        [this] {
            if (!flag_InkSearch && edtSearch->hasFocus())
                edtSearch->clearFocus();
        },
        Qt::QueuedConnection);
}

// The user moves the focus away with the pointer, Tab, a menu or another window, and the search ends. The
// program moving it (an open that lays the window out anew, a control that takes the focus for itself)
// does not end a search the user is typing: the box takes the focus back, the text typed kept.
void TPlayListPanel::SearchBoxLeft(Qt::FocusReason reason) {
    if (!flag_InkSearch || reason != Qt::OtherFocusReason) {
        edtSearchExit();
        return;
    }
    // Waits until the current focus change is over, then looks again, because the search may have
    // ended or the focus come back by itself.
    QTimer::singleShot(0, edtSearch, [this] {
        if (!flag_InkSearch || edtSearch->hasFocus())
            return;
        // A hidden box or an inactive window cannot hold the focus, so the search ends here after
        // all.
        if (!edtSearch->isVisible() || !window()->isActiveWindow()) {
            edtSearchExit();
            return;
        }
        // Tells edtSearchEnter to keep the text. It is cleared afterwards as well, in case no
        // focus-in event came to use it up.
        FTakingFocusBack = true;
        edtSearch->setFocus(Qt::OtherFocusReason);
        FTakingFocusBack = false;
    });
}

void TPlayListPanel::ShowSearchBar(bool show) {
    if (!show) {
        if (flag_InkSearch)
            Off_InkSearch();  // the grid takes the focus before the box goes
        pnPlayListBottom2->hide();
        return;
    }
    pnPlayListBottom2->show();
    // Setting the focus on a box that already has it brings no focus-in event, so the search is
    // started directly.
    if (edtSearch->hasFocus())
        edtSearchEnter();  // a new search in the box that has the focus
    else
        edtSearch->setFocus(Qt::ShortcutFocusReason);
}

void TPlayListPanel::FollowGridColors(const QColor& background, const QFont& font, const QColor& textColor) {
    // Kept for ShowPlayList, which paints with it when the skin's colour is in use.
    plColor = background;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
    QFont f = font;
    // Italic marks the hint, so the box keeps its present state under the new font.
    f.setItalic(edtSearch->font().italic());
    edtSearch->setFont(f);
    QPalette edit = edtSearch->palette();
    edit.setColor(QPalette::Base, background);
    edit.setColor(QPalette::Text, textColor);
    edtSearch->setPalette(edit);
    // A font sized in pixels reports a point size of -1, and 8 is used instead. The height in
    // pixels is twice the points: 9 points give 18.
    const int points = f.pointSize() > 0 ? f.pointSize() : 8;
    edtSearch->setFixedHeight(points * 2);
    pnPlayListBottom2->setFixedHeight(points * 2);
}

// ---- keys and mouse on the grid ----

// The main window hands no command centre over: its bindings are the program's one.
qv::TCommandCenter* TPlayListPanel::Commands() const {
    return FCommands ? FCommands : qv::Center;
}

bool TPlayListPanel::PlayGridKeyDown(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier,
               alt = mods & Qt::AltModifier;
    qv::TCommandCenter* commands = Commands();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !alt && St().stFocusPL) {
        if (ctrl && commands)
            commands->ProcessCommand(QVC_WINDOW_FULLSCREEN);
        else if (!ctrl)
            PlayGrid->PlayWhenReachable(PlayGrid->SelIndex, [grid = QPointer<TPlayGrid>(PlayGrid)] {
                if (grid)
                    grid->PlaySelection(true);
            });
        return true;
    }
    // Combinations with Ctrl or Alt are left to the bindings below.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !ctrl && !alt) {
        if (key == Qt::Key_Up)
            PlayGrid->SelectUp(!shift);
        else
            PlayGrid->SelectDown(!shift);
        return true;
    }
    const QString name = qv::KeyNameOf(key, mods);
    // Home and End move the selection only while no command is bound to them; a negative id means
    // no binding.
    if ((key == Qt::Key_Home || key == Qt::Key_End) && !alt &&
        (!commands || commands->GetCommandID(name) < 0)) {
        if (key == Qt::Key_Home)
            PlayGrid->SelectHome(!shift);
        else
            PlayGrid->SelectEnd(!shift);
        return true;
    }
    // A modifier pressed alone is no command, so it is passed on.
    const bool modifierOnly = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                              key == Qt::Key_Meta || key == Qt::Key_AltGr;
    if (!GridKeysToCommands || !commands || name.isEmpty() || modifierOnly)
        return false;
    commands->ProcessKey(name);
    return true;
}

void TPlayListPanel::PlayGridMouseUp(Qt::MouseButton button, Qt::MouseButtons buttons) {
    if (button == Qt::RightButton && (buttons & Qt::LeftButton)) {
        // A right release with the left button still held switches the hints, and returning here
        // keeps it from also hiding the panel.
        Store("Nastr.ShowHintPL", St().stShowHintPL, !St().stShowHintPL);
        return;
    }
    if (button == Qt::MiddleButton)
        FHost->TogglePlaylistSize();
    else if (button == Qt::RightButton && St().stPlayListShowOnMouseRClick)
        ShowPlayList(false, true);
}

// A press on the panel itself (outside the grid) drags the window, as a press below the rows does.
void TPlayListPanel::mousePressEvent(QMouseEvent* event) {
    // The panel borrows the grid's drag fields, so MoveWindowBy serves both; it needs the window
    // position and pointer from the moment of the press.
    PlayGrid->MouseDownFormPos = FHost->WindowPos();
    PlayGrid->MouseDownPos = event->globalPosition().toPoint();
    PlayGrid->PLMouseAction = maMoveWindow;
}

void TPlayListPanel::mouseMoveEvent(QMouseEvent* event) {
    if (PlayGrid->PLMouseAction == maMoveWindow)
        PlayGrid->MoveWindowBy(event->globalPosition().toPoint());
}

void TPlayListPanel::mouseReleaseEvent(QMouseEvent* event) {
    PlayGrid->PLMouseAction = maNone;
    if (event->button() == Qt::RightButton && St().stPlayListShowOnMouseRClick)
        ShowPlayList(false, true);
    else if (event->button() == Qt::MiddleButton)
        FHost->TogglePlaylistSize();
}

bool TPlayListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtSearch) {
        switch (event->type()) {
            case QEvent::FocusIn:
                SearchBoxEntered(static_cast<QFocusEvent*>(event)->reason());
                break;
            case QEvent::FocusOut:
                SearchBoxLeft(static_cast<QFocusEvent*>(event)->reason());
                break;
            case QEvent::KeyPress:
                return edtSearchKeyDown(static_cast<QKeyEvent*>(event));
            case QEvent::MouseMove:
                // Passing the pointer over the box is enough to focus it, and SearchBoxEntered
                // treats that reason as the user entering, so a search begins.
                if (!edtSearch->hasFocus())
                    edtSearch->setFocus(Qt::MouseFocusReason);
                break;
            case QEvent::MouseButtonPress: {
                const bool middle = static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
                // The comparison flips the setting for the middle button and keeps it for the
                // others: true with a middle press gives false, true with a left press stays true.
                Store("Playlist.EnableTimerSearch", St().stEnableTimerSearch,
                      St().stEnableTimerSearch != middle);
                break;
            }
            default:
                break;
        }
        // Focus and mouse events go on to the box, which still needs them for its cursor and
        // selection.
        return false;
    }
    if (watched == FDropWindow && (event->type() == QEvent::DragEnter || event->type() == QEvent::Drop)) {
        // A drag-enter event derives from the drop event in Qt, so one cast serves both types.
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls())
            return false;
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            const QPoint pos = drop->position().toPoint();
            // The position is in the window's coordinates, as childAt needs to find the widget
            // that decides the zone.
            OnDropFiles(drop->mimeData()->urls(), ZoneOf(FDropWindow->childAt(pos)),
                        FDropWindow->mapToGlobal(pos));
        }
        return true;
    }
    // A true result keeps the key from the grid itself.
    if (watched == PlayGrid && event->type() == QEvent::KeyPress)
        return PlayGridKeyDown(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}
