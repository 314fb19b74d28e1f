// What the radio browser needs of the program: preferences and texts, the player, the playlist, the
// command bindings and the questions it asks the user. The main window implements it.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

#include "core/NetListWait.h"
#include "renderer/WZRTypes.h"

namespace qv {

class TCorePrefs;
struct TSettingsSnapshot;

// The station information a playing stream sent.
struct TIcyInfo {
    QString name, genre, bitrate, streamKind;
};

class TRadioHost {
public:
    virtual ~TRadioHost() = default;

    virtual TCorePrefs& Prefs() = 0;
    // The settings as the program reads them; SettingsEdited reloads them after a dialog that edits
    // settings by name wrote the store.
    virtual TSettingsSnapshot& Snapshot() = 0;
    virtual void SettingsEdited() = 0;
    virtual QString MS(const QString& key) const = 0;
    // The preference folder, with a trailing '/'.
    virtual QString PrefsDir() const = 0;

    // ---- Player ----
    virtual QString LoadedFileName() const = 0;
    // The station playing, by the address its row holds: the loaded file, or the station whose network
    // list named the loaded file. Empty when nothing is loaded.
    virtual QString PlayingStation() const = 0;
    virtual TPlayerState PlayerState() const = 0;
    virtual void Cmd(int code) = 0;
    virtual void Pause() = 0;
    virtual void Play() = 0;
    virtual bool RecordingRadio() const = 0;
    virtual bool Muted() const = 0;
    virtual int Volume() const = 0;
    virtual int VolumeMax() const = 0;
    virtual void SetVolume(int volume) = 0;
    // The buffering percentage of the playing stream (outside 1..99 when it is not buffering).
    virtual int BufferingPercent() const = 0;
    // The title the playing stream announced last; empty when none.
    virtual QString StreamTitle() const = 0;

    // ---- Playlist ----
    // Adds a station address (a playlist address is read as a playlist); its entry, or -1 when no single
    // entry was added.
    virtual int PlAddStation(const QString& url) = 0;
    // The first address the last playlist read added; empty when none.
    virtual QString PlFirstAddedStation() const = 0;
    // When the last PlAddStation started a network playlist that is still on its way: wait's steps run as
    // it comes in (the program's one wait for such lists). False when that add started none.
    virtual bool PlWhenListIn(TNetListWait wait) = 0;
    virtual int PlEntryIndex(const QString& url) const = 0;
    // Starts playing an entry; the open may finish later (PlOpening tells).
    virtual void PlPlayEntry(int index) = 0;
    virtual bool PlOpening() const = 0;
    virtual bool PlEntryBroken(int index) const = 0;
    virtual int PlCount() const = 0;
    virtual QStringList PlSelectedPaths() const = 0;

    // ---- Station information of the playing stream ----
    virtual void ClearNewRadioInfo() = 0;
    virtual bool NewRadioInfo() const = 0;
    virtual TIcyInfo PlayingIcyInfo() const = 0;

    // ---- Keys: the command bound to a key, or -1 ----
    virtual int CommandOfKey(int key, Qt::KeyboardModifiers modifiers) const = 0;

    // ---- Questions and messages ----
    virtual void Message(const QString& text) = 0;
    virtual bool AskYesNo(const QString& caption, const QString& text) = 0;
    virtual QStringList AskOpenFiles(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString AskSaveFile(const QString& title, const QString& folder, const QString& name,
                                const QString& filter) = 0;
    virtual QString AskFolder(const QString& title, const QString& folder) = 0;
    // The colour the user picks, starting from a Windows colour value; false when cancelled.
    virtual bool AskColor(quint32& color) = 0;
};

}  // namespace qv
