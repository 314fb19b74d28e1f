// The program as the directory panel sees it, over a real playlist in a temporary folder: what played,
// the background, messages and the trash.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <random>

#include "browse/AdvDir.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"

namespace qv {

// Calls that change something act on the real playlist or are noted in the public fields, which
// the tests read afterwards. Other fields work the other way round: a test sets them to choose
// what the panel is told, such as confirm, trashWorks or external.
class FakeAdvDirHost : public TAdvDirHost {
public:
    FakeAdvDirHost() {
        FPrefs.LoadDefaults();
        // The trailing slash is part of the value, and the folder is created before the playlist
        // is built on this host.
        plHost.prefsDir = Dir.path() + "/prefs/";
        QDir().mkpath(plHost.prefsDir);
        pl = std::make_unique<TPlayList>(&plHost);
    }
    QTemporaryDir Dir;
    TXMLCorePrefs FPrefs;
    TSettingsSnapshot St;
    FakePlayListHost plHost;
    // Holds a pointer to plHost, so it must stay declared after it: members are destroyed in
    // reverse order, and the playlist goes first.
    std::unique_ptr<TPlayList> pl;
    // An empty prefsDir means the playlist host's folder; a test sets it to point the panel
    // elsewhere.
    QString loaded, background, prefsDir;
    QStringList played, alerts, infos, trashed;
    int replays = 0, playListDone = 0, playListEnded = 0, toggles = 0, repaints = 0;
    bool repeat = false, repeatOne = false, shuffle = false, external = false, visible = true;
    bool trashWorks = true, confirm = true, modeShown = false;
    // The fixed seed gives the same sequence of picks on each run.
    std::mt19937 random{7};

    TCorePrefs& Prefs() override { return FPrefs; }
    // The tests set the store; the snapshot is loaded from it as the settings dialog's OK does.
    TSettingsSnapshot& Snapshot() override {
        // Loaded afresh on each call into the same St, so a reference taken earlier sees the new
        // values too.
        TSnapshotContext context;
        context.PrefsDir = PrefsDir();
        UpdateSettings(St, FPrefs, context);
        return St;
    }
    // The placeholder lets an argument filled in by the caller show up in the text, so a test can
    // look for both the key and the value.
    QString MS(const QString& key) const override { return key + " %1"; }
    void Log(const QString&) override {}
    QString PrefsDir() const override { return prefsDir.isEmpty() ? plHost.prefsDir : prefsDir; }
    int PlCount() const override { return pl->Count(); }
    int PlPlayPos() const override { return pl->GetPlayPos(); }
    void PlSetPlayPos(int index) override { pl->SetPlayPos(index); }
    QString PlPath(int index) const override {
        const TPlayEntry* e = pl->GetEntryByIndex(index);
        // An index without an entry gives an empty path.
        return e ? e->PathFileName : QString();
    }
    void PlClear() override { pl->Clear(); }
    int PlAddList(const QStringList& paths) override {
        const int before = pl->Count();
        pl->AddList(&paths, -1, QString(), true);
        // Gives the index of the first new row, or -1 if the list did not grow: with 3 rows
        // before, two new files give 3, and files that are all refused give -1.
        return pl->Count() > before ? before : -1;
    }
    int PlIndexOf(const QString& path) const override { return pl->EntryExists(path); }
    // Opens nothing. It moves the play position and logs the path; played and starts grow
    // together, so the same index in both describes the same play.
    void PlPlayEntry(int index, TOpenStart start = {}) override {
        pl->SetPlayPos(index);
        loaded = PlPath(index);
        played << loaded;
        starts << start;
    }
    QList<TOpenStart> starts;                                   // how each play was to start
    bool PlWhenListIn(TNetListWait) override { return false; }  // no network lists here
    // Station probes waiting for the test's answer: the address and what runs with the answer.
    QList<std::pair<QString, std::function<void(bool)>>> probes;
    void ProbeStation(const QString& url, std::function<void(bool answers)> done) override {
        // The callback is kept and not run, so the test decides when the station answers and what.
        probes.append({url, std::move(done)});
    }
    // The selection lives in the playlist's host, so the panel and the playlist see the same row.
    int GridSelIndex() const override { return plHost.selIndex; }
    void GridSelect(int index) override { plHost.selIndex = index; }
    bool PlSaveQVP(const QString& fileName) override { return pl->SaveToQVP(fileName, true); }
    void PlLoadQVP(const QString& fileName) override { pl->AddFromQVP(fileName); }
    void FirstAdd() override {}
    QString LoadedFileName() const override { return loaded; }
    bool Opening() const override { return false; }
    bool PlaylistExternal() const override { return external; }
    bool PlayListVisible() const override { return visible; }
    void TogglePlayList() override {
        visible = !visible;
        ++toggles;
    }
    void PlayLoaded() override { ++replays; }
    // Only the loaded file is forgotten; the play position in the list stays.
    void Stop() override { loaded.clear(); }
    bool Repeat() const override { return repeat; }
    bool RepeatOneFile() const override { return repeatOne; }
    bool Shuffle() const override { return shuffle; }
    void PlayListDone(bool ended) override {
        ++playListDone;
        // Adds 1 only when ended is true, so the two counters tell lists that ran out from other
        // ends.
        playListEnded += ended;
    }
    QString Background() const override { return background; }
    void SetBackground(const QString& path) override { background = path; }
    void ModeChanged(bool advDir) override { modeShown = advDir; }
    bool Confirm(const QString&, const QString&) override { return confirm; }
    void Alert(const QString& text) override { alerts << text; }
    void Info(const QString& text) override { infos << text; }
    bool MoveToTrash(const QString& path) override {
        // A failing trash touches neither the log nor the file.
        if (!trashWorks)
            return false;
        trashed << path;
        // The file is really deleted, so the tests may hand over only files from their temporary
        // folder.
        return QFile::remove(path);
    }
    void RefreshCaption() override {}
    void RepaintFiles() override { ++repaints; }
    void FolderChanged(const QString&) override {}
    // Gives 0 to n - 1, both included; n must be at least 1, as the distribution needs an upper
    // bound not below the lower.
    int Random(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(random); }
};

}  // namespace qv
