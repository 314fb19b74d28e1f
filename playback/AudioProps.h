// The audio properties window: the audio stream, an external sound file as an extra stream, the
// balance of the stream, the time shift, the normalisation with its regain switch, the audio switcher,
// and the ten-band equaliser with presets and ".eq" files. Stream, balance and equaliser changes are
// heard at once; OK keeps everything, Cancel puts back what was there when the window opened.
#pragma once

#include <QDialog>

#include "playback/EqPresets.h"
#include "playback/QVPlayerVideo.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class TPlaybackDialogEnv;

namespace qv {

class TfrAudioProps : public QDialog {
public:
    explicit TfrAudioProps(TPlaybackDialogEnv& env, QWidget* parent = nullptr);

    // Results for the owner: the audio switcher changed (the file must be opened again), and the
    // cleaned time-shift text.
    bool NeedMediaReload = false;
    QString Shift;

    void SetBand(int index, int position);
    TEqBands Bands() const;
    void ChoosePreset(const QString& name);
    // Loads or saves a preset file; an unreadable file leaves the bands as they are and says why.
    bool LoadEqFile(const QString& fileName);
    bool SaveEqFile(const QString& fileName);
    void SetBalance(int position);

    QComboBox* Streams() const { return cbSoundStream; }
    QComboBox* Presets() const { return cbPreset; }
    QCheckBox* EqEnabled() const { return cbEqEnabled; }
    QCheckBox* AudioSwitcher() const { return cbEnableAudioSwitcher; }
    QSpinBox* TimeShift() const { return edtShift; }
    QSlider* Balance() const { return tbBalance; }
    QLabel* Message() const { return lblMessage; }

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString EqFileErrorText(TEqFileError error) const;
    void BuildControls();
    void FillStreams();
    void BandChanged();
    void EqSwitched();
    void CheckEnabled();
    void PrepareToSave();
    void StoreEq();

    TPlaybackDialogEnv& Env;
    bool Loading = true;
    bool ManualChange = true;
    bool KeyPos = false;
    // What Cancel puts back.
    TAudioSetupVelko SavedParams{};
    bool HaveSavedParams = false;
    int SavedBands[10] = {};
    bool SavedEqEnabled = false;
    QString SavedPreset;
    int SavedStream = -1, SavedBalance = 0;

    QComboBox* cbSoundStream = nullptr;
    QPushButton* btnAddSound = nullptr;
    QSlider* tbBalance = nullptr;
    QSpinBox* edtShift = nullptr;
    QCheckBox *cbEnableAudioSwitcher = nullptr, *cbRegain = nullptr, *cbEqEnabled = nullptr;
    QComboBox *cbNormalize = nullptr, *cbPreset = nullptr;
    QSlider* tbBand[10] = {};
    QLabel* lblBand[10] = {};
    QLabel* lblMessage = nullptr;
};

}  // namespace qv
