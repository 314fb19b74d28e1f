// A recording host for the menu builders: the real default preferences, a settings snapshot, a
// playback facade of made-up streams, and a list of every call the menus made.
#pragma once

#include <QMenu>
#include <QStringList>
#include <map>
#include <ostream>

#include "FakeQuickHost.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "menus/FullPopupMenu.h"
#include "menus/MenuHost.h"
#include "menus/MenuPlayer.h"

// Readable strings in test failures.
#ifndef QV_TEST_PRINT_QSTRING
#define QV_TEST_PRINT_QSTRING
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the global
// namespace, where QString lives. The macro guard lets another test header carry the same function
// without a second definition.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace qv {

// One made-up filter: Page answers whether it has a property page, and Streams are the sub-entries
// it offers.
struct FakeFilter {
    QString Name;
    bool Page = false;
    QList<TFilterStream> Streams;
};

// The getters answer straight from the public fields, which a test fills before it builds the
// menu. The setters and switchers add a line to Calls and change no field, so a click never moves
// a tick by itself. Lookups go through QList::value, which gives an empty or zero value for an
// index out of range instead of asserting.
class FakeMenuPlayer : public TMenuPlayer {
public:
    QStringList Audio;
    int AudioIndex = 0;
    QList<TSubsStreamName> Subs, Subs2;
    // An index of -1 means that no subtitle stream is chosen, which the subtitle list shows as a
    // tick on its "no subtitles" entry.
    int SubsIndex = -1, SubsIndex2 = -1;
    bool VobSub = false;
    QList<FakeFilter> Filters;
    // Chapters per title; titles 0 means a plain file whose chapters are those of title 0.
    int Titles = 0;
    // The position in the list is the title number; a title beyond the end has 0 chapters.
    QList<int> Chapters;
    int SelTitle = 0, SelChapter = 0, SelPlaylist = 0;
    int Angles = 0, Angle = 1;
    QStringList AngleNames;
    double Rate = 1.0;
    // Holds requests to the player alone. The host has its own Calls, so a test can check that a
    // click reached one and not the other.
    QStringList Calls;

    int GetAudioStreamsCount() override { return int(Audio.size()); }
    int GetAudioStreamIndex() override { return AudioIndex; }
    QString GetAudioStreamName(int idx) override { return Audio.value(idx); }
    int GetSubsStreamsCount() override { return int(Subs.size()); }
    int GetSubsStreamIndex() override { return SubsIndex; }
    TSubsStreamName GetSubsStreamName(int idx) override { return Subs.value(idx); }
    int GetSubsStreamsCount2() override { return int(Subs2.size()); }
    int GetSubsStreamIndex2() override { return SubsIndex2; }
    TSubsStreamName GetSubsStreamName2(int idx) override { return Subs2.value(idx); }
    bool SubsHasExternalVobSub() override { return VobSub; }
    // Recorded under another name than SwitchSubsStream, so that a test can tell which of the two
    // a menu used.
    void SetSubsStream(int idx) override { Calls << QStringLiteral("SetSubsStream %1").arg(idx); }
    void SetSubsStream2(int idx) override { Calls << QStringLiteral("SetSubsStream2 %1").arg(idx); }

    int GetFiltersCount() override { return int(Filters.size()); }
    QString GetFilterName(int idx) override { return Filters.value(idx).Name; }
    bool FilterHasPropertyPage(int idx) override { return Filters.value(idx).Page; }
    int FiltersSubProps_GetCount(int f) override { return int(Filters.value(f).Streams.size()); }
    TFilterStream FiltersSubProps_GetName(int f, int s) override { return Filters.value(f).Streams.value(s); }

    int DvdGetTitlesCount() override { return Titles; }
    int DvdGetChaptersCount(int title) override { return Chapters.value(title); }
    int DvdSelectedChapter(TNavType kind) override {
        // One method serves three numbers: ntChapter gives SelChapter, ntBDPlaylist gives
        // SelPlaylist, and any other kind gives SelTitle.
        return kind == ntChapter ? SelChapter : kind == ntBDPlaylist ? SelPlaylist : SelTitle;
    }
    // The chapter comes first in the arguments but the title comes first in the text: chapter 3 of
    // title 1 reads "Chapter 1.3".
    QString DvdGetChapterName(int c, int t) override { return QStringLiteral("Chapter %1.%2").arg(t).arg(c); }
    // The index is appended without padding, so 0 gives "00000.mpls" and 5 gives "00005.mpls".
    QString BDGetPlaylistName(int idx) override { return QStringLiteral("0000%1.mpls").arg(idx); }
    void DvdGetAngles(int& count, int& current) override {
        count = Angles;
        current = Angle;
    }
    QString DvdGetAngleName(int idx) override { return AngleNames.value(idx); }
    double GetPlaybackRate() override { return Rate; }

    void SwitchAudioStream(int i) override { Calls << QStringLiteral("SwitchAudioStream %1").arg(i); }
    void SwitchSubsStream(int i) override { Calls << QStringLiteral("SwitchSubsStream %1").arg(i); }
    void SwitchSubs2Stream(int i) override { Calls << QStringLiteral("SwitchSubs2Stream %1").arg(i); }
    void FiltersShowProps(int f) override { Calls << QStringLiteral("FiltersShowProps %1").arg(f); }
    // The stream comes before the filter here, the reverse of FiltersSubProps_GetName, and the
    // recorded text keeps this order: stream 2 of filter 1 reads "SwitchSubProps 2 1".
    void SwitchSubProps(int s, int f) override {
        Calls << QStringLiteral("SwitchSubProps %1 %2").arg(s).arg(f);
    }
    void SwitchPlaybackSpeed(int t) override { Calls << QStringLiteral("SwitchPlaybackSpeed %1").arg(t); }
    void SwitchBDPL(int v) override { Calls << QStringLiteral("SwitchBDPL %1").arg(v); }
    void SwitchToBDPL(int p) override { Calls << QStringLiteral("SwitchToBDPL %1").arg(p); }
    void SwitchToChapter(int c, int t) override {
        Calls << QStringLiteral("SwitchToChapter %1 %2").arg(c).arg(t);
    }
    void SwitchToAngle(int a) override { Calls << QStringLiteral("SwitchToAngle %1").arg(a); }
    void SetNormalizeMethod(int n) override { Calls << QStringLiteral("SetNormalizeMethod %1").arg(n); }
};

// One playlist row. Broken is what PlEntryBroken answers for it.
struct FakeEntry {
    QString Path;
    bool Broken = false;
};

// Tests set the public fields and the overrides answer from them, while requests are written to
// Calls as text that a test compares whole. Few overrides change state: PlDeleteEntry removes a
// row and ReloadInPlace raises Generation. The text recorded is part of what tests rely on, so
// changing its wording breaks their comparisons.
class FakeMenuHost : public TMenuHost {
public:
    // The defaults must be in the store before the snapshot is taken from it.
    FakeMenuHost() {
        prefs.LoadDefaults();
        Reload();
    }
    // The snapshot after a test changed the store, as the settings dialog's OK loads it.
    void Reload() { qv::UpdateSettings(st, prefs, {}); }

    TXMLCorePrefs prefs;
    TSettingsSnapshot st;
    FakeMenuPlayer player;
    // When false, MenuPlayer gives null, as for a host without a player.
    bool HasPlayer = true;
    QStringList Calls;
    QString Loaded;
    bool Video = false;
    TPlayerState State = psStopped;
    // Names the media in play. Items that act on a stream do nothing once this differs from its
    // value when they were built, so a test raises it to stand for a change of file.
    int Generation = 1;
    bool Tray = false;
    bool PlayListShown = true;
    QList<FakeEntry> Entries;
    // Both are -1 while no row is selected or playing.
    int Sel = -1, PlayPos = -1;
    // Makes PlDeleteEntry and also PlLoadFile report failure.
    bool DeleteRefused = false;
    // Empty until LoadFile puts an entry here, so a test has to call LoadFile before it sets a
    // flag through Playing->.
    std::optional<TMenuEntry> Playing;
    QList<TMenuDrive> DriveList;
    QList<TMenuDevice> Devices{{QStringLiteral("auto"), QString()}};
    QStringList History;
    // Ends in a slash while Program_Dir does not, so code that appends a file name has to treat
    // the two differently.
    QString Prefs_Dir = QStringLiteral("/nonexistent/prefs/");
    QString Program_Dir = QStringLiteral("/nonexistent/program");
    std::map<int, bool> Active;
    std::map<int, QString> Keys;
    std::map<QString, QImage> Images;
    // Target returns this for whatever widget is asked about; Popup reads it to choose the menu.
    TPopupTarget Targeted;
    qint64 Pos = 0;

    TCorePrefs& Prefs() override { return prefs; }
    TSettingsSnapshot& Snapshot() override { return st; }
    // The key itself is the translation, so expected captions are written as keys and do not
    // depend on a language file.
    QString Lang(const QString& key) override { return key; }
    // The count test comes first because operator[] on a map would insert an empty entry for each
    // code asked about.
    QString CommandKey(int code) override { return Keys.count(code) ? Keys[code] : QString(); }
    bool IsCMDActive(int code) override { return Active.count(code) && Active[code]; }
    void Log(const QString& line) override { Logs << line; }
    // Kept distinct from Cmd in the record: an ordinary command item posts its code, while a
    // control that acts at once goes through Cmd.
    void PostCommand(int code) override { Calls << QStringLiteral("PostCommand %1").arg(code); }
    void Cmd(int code) override { Calls << QStringLiteral("Cmd %1").arg(code); }
    void Info(const QString& text) override { Calls << QStringLiteral("Info ") + text; }
    QString PrefsDir() override { return Prefs_Dir; }
    QString ProgramDir() override { return Program_Dir; }

    bool TrayMode() override { return Tray; }
    bool PlayListVisible() override { return PlayListShown; }
    TPopupTarget Target(QWidget*) override { return Targeted; }
    QString LoadedFileName() const override { return Loaded; }
    bool HasVideo() const override { return Video; }
    TPlayerState PlayerState() override { return State; }
    int MediaGeneration() const override { return Generation; }
    TMenuPlayer* MenuPlayer() override { return HasPlayer ? &player : nullptr; }
    QList<TMenuDrive> Drives() override { return DriveList; }
    QList<TMenuDevice> SoundDevices() override { return Devices; }
    QImage SkinImage(const QString& id) override { return Images.count(id) ? Images[id] : QImage(); }

    int PlCount() const override { return int(Entries.size()); }
    int PlSelIndex() const override { return Sel; }
    int PlPlayPos() const override { return PlayPos; }
    std::optional<TMenuEntry> PlayingMenuEntry() override { return Playing; }
    bool PlEntryBroken(int i) override { return Entries.value(i).Broken; }
    // A refusal leaves the list untouched. On success only the row goes: Sel and PlayPos keep
    // their values, so a test that needs them moved sets them itself. The index must be valid, as
    // QList::removeAt requires.
    bool PlDeleteEntry(int i) override {
        if (DeleteRefused)
            return false;
        Entries.removeAt(i);
        return true;
    }
    void PlRepaint() override { Calls << QStringLiteral("PlRepaint"); }
    void SavePlayList() override { Calls << QStringLiteral("SavePlayList"); }
    // The request is recorded even when it is then refused, so a test can see the attempt as well
    // as the failure.
    bool PlLoadFile(const QString& f) override {
        Calls << QStringLiteral("PlLoadFile ") + f;
        return !DeleteRefused;
    }
    void PlSetCurrentBookmark() override { Calls << QStringLiteral("PlSetCurrentBookmark"); }
    // Gives each row its own position: row 0 has 1000 and row 2 has 3000, so a mixed-up index
    // shows.
    qint64 BookmarkPosition(int i) override { return 1000 * (i + 1); }

    qint64 Position() const override { return Pos; }
    void SeekTo(qint64 ms) override { Calls << QStringLiteral("SeekTo %1").arg(ms); }
    // A reload in place that is back at once; empty when nothing is loaded.
    void ReloadInPlace(const TReloadOptions& options) override {
        // Nothing is recorded in this case, so a test that expects "ReloadInPlace" must load a
        // file first.
        if (Loaded.isEmpty())
            return;
        Calls << QStringLiteral("ReloadInPlace");
        // Raised before the callback, so that code run from Reopened already sees the new
        // generation and items built earlier count as stale.
        ++Generation;
        // The callback is optional and is called before this method returns, so what it does is
        // visible straight after the click.
        if (options.Reopened)
            options.Reopened();
    }
    void OSDTick() override { Calls << QStringLiteral("OSDTick"); }
    QStringList MediaHistory() override { return History; }
    // Gives the same list as MediaHistory: a reload here finds nothing new.
    QStringList ReloadMediaHistory() override { return History; }
    void MHPlaySel(int i) override { Calls << QStringLiteral("MHPlaySel %1").arg(i); }

    void UpdateSettings() override { Calls << QStringLiteral("UpdateSettings"); }
    // Recorded as "SetVolume" and without its argument, so tests must look for that word and not
    // for the method's name.
    void ApplyVolume(bool) override { Calls << QStringLiteral("SetVolume"); }
    void SetSchedulerModel(int v) override { Calls << QStringLiteral("SetSchedulerModel %1").arg(v); }
    void StartPowerOffTimer() override { Calls << QStringLiteral("StartPowerOffTimer"); }
    void RefreshCaption() override { Calls << QStringLiteral("RefreshCaption"); }
    void LoadCover() override { Calls << QStringLiteral("LoadCover"); }
    void LoadExpertHotKeys() override { Calls << QStringLiteral("LoadExpertHotKeys"); }
    void PlayListAddFiles() override { Calls << QStringLiteral("PlayListAddFiles"); }
    void UpdateOnTopState(int mode) override { Calls << QStringLiteral("UpdateOnTopState %1").arg(mode); }
    void ReloadSkin() override { Calls << QStringLiteral("ReloadSkin"); }
    void SkinChosen(bool v) override { Calls << QStringLiteral("SkinChosen %1").arg(v); }
    void LoadFavorite() override { Calls << QStringLiteral("LoadFavorite"); }
    void ShowAutoSeek() override { Calls << QStringLiteral("ShowAutoSeek"); }
    void ApplyMinTimeLine(bool on) override { Calls << QStringLiteral("ApplyMinTimeLine %1").arg(on); }
    // Not owned. It is null unless a test sets it, and the object has to outlive the use of the
    // menu.
    TvirtAdvDir* AdvDirLogic = nullptr;
    TvirtAdvDir* AdvDir() override { return AdvDirLogic; }
    void ShowAdvDirSettings() override { Calls << QStringLiteral("ShowAdvDirSettings"); }
    void RefreshAdvDir() override { Calls << QStringLiteral("RefreshAdvDir"); }
    TQuickSettingsHost& QuickSettings() override { return Quick; }
    // Has its own store and snapshot. A change to prefs or st of this host is not seen through
    // QuickSettings, and the other way round.
    FakeQuickHost Quick;

    // Kept apart from Calls so that a log line does not upset a test that compares the whole of
    // Calls.
    QStringList Logs;

    // A file is loaded (with a picture when video) into a playlist of n entries.
    void LoadFile(bool video = true, int entries = 3) {
        // The loaded name is not one of the rows: with 3 entries the playlist holds /media/0.mkv
        // to /media/2.mkv. Generation stays as it was, so items built before this call do not
        // become stale through it.
        Loaded = QStringLiteral("/media/film.mkv");
        Video = video;
        State = psPlaying;
        Entries.clear();
        for (int i = 0; i < entries; ++i)
            Entries << FakeEntry{QStringLiteral("/media/%1.mkv").arg(i)};
        PlayPos = 0;
        Sel = 0;
        // A blank entry, through which a test can then set flags such as IsDVD or IsBD.
        Playing = TMenuEntry{};
    }
};

// ---- Reading a built menu

// The item whose text before the tab is `left`, searched through the submenus; null when none.
inline TMenuItem* Find(QMenu* menu, const QString& left) {
    // Goes depth first in the order shown, so when two items share a text the earlier one wins,
    // and a submenu's header is tried before its contents.
    for (QAction* a : menu->actions()) {
        // The cast is unchecked: the menus read here must hold nothing but TMenuItem objects,
        // separators included.
        auto* item = static_cast<TMenuItem*>(a);
        if (!a->isSeparator() && item->LeftText() == left)
            return item;
        if (QMenu* sub = a->menu<QMenu*>()) {
            if (TMenuItem* found = Find(sub, left))
                return found;
        }
    }
    return nullptr;
}

// The first item that carries the code, searched through the submenus; null when none.
inline TMenuItem* FindCommand(QMenu* menu, int code) {
    for (QAction* a : menu->actions()) {
        auto* item = static_cast<TMenuItem*>(a);
        // Separators and submenu headers are passed over because the number they carry is not a
        // command; a separator has 0, which a search for 0 would otherwise find.
        if (!a->isSeparator() && !a->menu<QMenu*>() && item->HelpContext == code)
            return item;
        if (QMenu* sub = a->menu<QMenu*>()) {
            if (TMenuItem* found = FindCommand(sub, code))
                return found;
        }
    }
    return nullptr;
}

// One line per item: "-" for a separator, else its text before the tab with "[x]" when checked and
// "(off)" when disabled; ">" before a submenu header.
inline QStringList Lines(QMenu* menu) {
    // Lists one level; a submenu shows as its header alone, and Sub gives its menu for a further
    // call.
    QStringList lines;
    for (QAction* a : menu->actions()) {
        auto* item = static_cast<TMenuItem*>(a);
        if (a->isSeparator()) {
            lines << QStringLiteral("-");
            continue;
        }
        QString line = (a->menu<QMenu*>() ? QStringLiteral(">") : QString()) + item->LeftText();
        // The tick is written before the disabled mark, so an item with both reads "4. m4 [x]
        // (off)". Expected lists in the tests depend on this order.
        if (a->isChecked())
            line += QStringLiteral(" [x]");
        if (!a->isEnabled())
            line += QStringLiteral(" (off)");
        lines << line;
    }
    return lines;
}

// Null has two meanings: no item has this text, or the item found opens no submenu. The full
// menu's disc entry without a drive is of the second kind.
inline QMenu* Sub(QMenu* menu, const QString& left) {
    TMenuItem* item = Find(menu, left);
    return item ? item->menu<QMenu*>() : nullptr;
}

}  // namespace qv
