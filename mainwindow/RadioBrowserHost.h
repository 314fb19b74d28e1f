// The radio browser's view of the program, over the main window, its playlist and player, and the
// command to open the browser (one window per opening, freed when it closes).
#pragma once

#include <QPointer>

#include "radio/RadioHost.h"

class QWidget;

namespace qv {

class TfrMain;
class TfrmAddRadio;

class TRadioBrowserHost : public TRadioHost {
public:
    explicit TRadioBrowserHost(TfrMain& form);
    ~TRadioBrowserHost() override;

    // The open-radio command: brings an open browser to the front, else opens a new one.
    void Open();
    // The open browser closes as its own Close does: its station list and its place are stored.
    void Close();
    TfrmAddRadio* Browser() const;

    TCorePrefs& Prefs() override;
    TSettingsSnapshot& Snapshot() override;
    void SettingsEdited() override;
    QString MS(const QString& key) const override;
    QString PrefsDir() const override;
    QString LoadedFileName() const override;
    QString PlayingStation() const override;
    TPlayerState PlayerState() const override;
    void Cmd(int code) override;
    void Pause() override;
    void Play() override;
    bool RecordingRadio() const override;
    bool Muted() const override;
    int Volume() const override;
    int VolumeMax() const override;
    void SetVolume(int volume) override;
    int BufferingPercent() const override;
    QString StreamTitle() const override;
    int PlAddStation(const QString& url) override;
    QString PlFirstAddedStation() const override;
    bool PlWhenListIn(TNetListWait wait) override;
    int PlEntryIndex(const QString& url) const override;
    void PlPlayEntry(int index) override;
    bool PlOpening() const override;
    bool PlEntryBroken(int index) const override;
    int PlCount() const override;
    QStringList PlSelectedPaths() const override;
    void ClearNewRadioInfo() override;
    bool NewRadioInfo() const override;
    TIcyInfo PlayingIcyInfo() const override;
    int CommandOfKey(int key, Qt::KeyboardModifiers modifiers) const override;
    void Message(const QString& text) override;
    bool AskYesNo(const QString& caption, const QString& text) override;
    QStringList AskOpenFiles(const QString& title, const QString& folder, const QString& filter) override;
    QString AskSaveFile(const QString& title, const QString& folder, const QString& name,
                        const QString& filter) override;
    QString AskFolder(const QString& title, const QString& folder) override;
    bool AskColor(quint32& color) override;

private:
    QWidget* DialogParent() const;

    TfrMain& F;
    QPointer<TfrmAddRadio> FBrowser;
    int FAddMark = 0;       // the playlist's network lists asked for before the last add
    QString FAddedStation;  // the station of the last add
    // The stream the last station's network list named, and that station: its row is the stream's.
    QString FListStream, FListStation;
};

}  // namespace qv
