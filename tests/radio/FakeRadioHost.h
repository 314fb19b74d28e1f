// The program as the radio browser sees it, in memory: real default preferences, a playlist of addresses,
// a player state, and answers to the questions the browser asks.
#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "radio/RadioHost.h"

namespace qv {

// Tests set the public fields to decide what the browser is told, and read the lists afterwards to
// see what it did. The overrides answer straight from these fields; the few with logic copy just
// enough player behaviour for the browser to react to, and no dialog ever opens.
class FakeRadioHost : public TRadioHost {
public:
    // Defaults must be loaded before the snapshot is built from them.
    FakeRadioHost() {
        FPrefs.LoadDefaults();
        SettingsEdited();
    }

    QTemporaryDir Dir;
    TXMLCorePrefs FPrefs;
    // Built from FPrefs by SettingsEdited. A test that writes a preference has to call that before
    // the snapshot shows it.
    TSettingsSnapshot St;
    QStringList Playlist;
    // Playlist indexes in the order they were asked for, not addresses.
    QList<int> Played;
    QList<int> Commands;
    QStringList Messages;
    QString Loaded;
    QString Station;  // the station whose list named the loaded stream; empty: the loaded address
    TPlayerState State = psStopped;
    bool Recording = false;
    bool IsMuted = false;
    int Vol = 60;
    bool NewInfo = false;
    int Buffering = -1;
    QString Title;
    TIcyInfo Info;
    QList<int> BrokenEntries;
    // Mutable because PlOpening is const yet counts this down on each call.
    mutable int OpeningTicks = 0;  // how many times PlOpening still answers true
    QString FirstAdded;
    QStringList Selected;
    QStringList OpenAnswer;
    QString SaveAnswer;
    QString FolderAnswer;
    bool YesAnswer = true;
    quint32 ColorAnswer = 0;
    QMap<int, int> KeyCommands;  // Qt key -> command

    TCorePrefs& Prefs() override { return FPrefs; }
    TSettingsSnapshot& Snapshot() override { return St; }
    void SettingsEdited() override { UpdateSettings(St, FPrefs, {}); }
    // Returns the key itself in angle brackets, so tests compare captions such as "<Command.063>"
    // without any language file.
    QString MS(const QString& key) const override { return "<" + key + ">"; }
    QString PrefsDir() const override { return Dir.path() + "/"; }
    QString LoadedFileName() const override { return Loaded; }
    // With a stream loaded and Station set, the station's address wins. With nothing loaded the
    // answer is empty, even if Station still holds a value.
    QString PlayingStation() const override {
        return Loaded.isEmpty() || Station.isEmpty() ? Loaded : Station;
    }
    TPlayerState PlayerState() const override { return State; }
    // Records every code, but acts on two: 103 unloads and stops, 405 flips the mute state. Other
    // codes leave the player state alone.
    void Cmd(int code) override {
        Commands << code;
        if (code == 103) {
            Loaded.clear();
            State = psStopped;
        }
        if (code == 405)
            IsMuted = !IsMuted;
    }
    void Pause() override { State = psPaused; }
    void Play() override { State = psPlaying; }
    bool RecordingRadio() const override { return Recording; }
    bool Muted() const override { return IsMuted; }
    int Volume() const override { return Vol; }
    int VolumeMax() const override { return 200; }
    void SetVolume(int volume) override { Vol = volume; }
    int BufferingPercent() const override { return Buffering; }
    QString StreamTitle() const override { return Title; }
    // Returns the index of the address and adds it only if it is new: the first station in an
    // empty playlist gets 0, and asking again gives 0 without a second entry. While FirstAdded is
    // set, nothing is added and the answer is -1.
    int PlAddStation(const QString& url) override {
        if (!FirstAdded.isEmpty())
            return -1;
        const int existing = Playlist.indexOf(url);
        if (existing >= 0)
            return existing;
        Playlist << url;
        return int(Playlist.size()) - 1;
    }
    QString PlFirstAddedStation() const override { return FirstAdded; }
    bool PlWhenListIn(TNetListWait) override { return false; }  // no network lists here
    int PlEntryIndex(const QString& url) const override { return int(Playlist.indexOf(url)); }
    // An index outside the playlist loads an empty address, because value() returns a default
    // instead of failing.
    void PlPlayEntry(int index) override {
        Played << index;
        Loaded = Playlist.value(index);
        State = psPlaying;
    }
    // With OpeningTicks at 3, three calls answer true and the fourth false. Each call counts, so
    // asking more often ends the opening sooner.
    bool PlOpening() const override { return OpeningTicks-- > 0; }
    // The player tells a broken entry only once its open is over.
    bool PlEntryBroken(int index) const override {
        return OpeningTicks <= 0 && BrokenEntries.contains(index);
    }
    int PlCount() const override { return int(Playlist.size()); }
    QStringList PlSelectedPaths() const override { return Selected; }
    void ClearNewRadioInfo() override { NewInfo = false; }
    bool NewRadioInfo() const override { return NewInfo; }
    TIcyInfo PlayingIcyInfo() const override { return Info; }
    // A key not in the map gives -1, meaning no command.
    int CommandOfKey(int key, Qt::KeyboardModifiers) const override { return KeyCommands.value(key, -1); }
    void Message(const QString& text) override { Messages << text; }
    bool AskYesNo(const QString&, const QString&) override { return YesAnswer; }
    QStringList AskOpenFiles(const QString&, const QString&, const QString&) override { return OpenAnswer; }
    QString AskSaveFile(const QString&, const QString&, const QString&, const QString&) override {
        return SaveAnswer;
    }
    QString AskFolder(const QString&, const QString&) override { return FolderAnswer; }
    // Zero stands for a cancelled dialog, so black with a zero value can't be chosen here; the
    // argument is overwritten in either case.
    bool AskColor(quint32& color) override {
        color = ColorAnswer;
        return ColorAnswer != 0;
    }
};

}  // namespace qv
