// The sound page: volume control, external audio, volume step and boost (Common); the output device,
// default audio track, speakers, passthrough, sample formats and the MIDI sound font (Output); and the
// radio's recording, connection and playing options (Radio).
#pragma once
#include <utility>
#include <vector>

#include "settings/ConfigPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qv {

class TPathEdit;

class TCPSound : public TConfigPageForm {
    Q_OBJECT
public:
    TCPSound(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);
    ~TCPSound() override;

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;
    void RefreshPageOptions() override;

    QTabWidget* pcTabs;
    // Common
    QGroupBox *gbVolumeControl, *gbASDirs, *gbAdvSpeedVolume, *gbVolumeStep, *gbMaxVolBoost;
    QCheckBox *cbVolumeMaster, *cbUseSystemVolume, *cbAddSound, *cbASDirs, *cbAdvSpeedVolume, *cbEnable_Boost;
    QPushButton *btnDefAUdioLang, *btnASDirs;
    QSpinBox *udProcVolSpeed, *udVolumeStep, *udMaxVol, *udMaxBoost;
    QLabel *lblProcVolSpeed, *lblMaxVol, *lblMaxBoost;
    // Output
    QGroupBox *gbDeviceDefaultTrack, *gbOutSpeakers, *gbSpdif, *gbOutputFormats, *gbMidiSf;
    QComboBox *cbSoundDevice, *cbDefAudioStream, *cbOutSpeaks;
    QLabel *lblSoundDevice, *lblDefAudioStream;
    QCheckBox *cbAC3, *cbDTS, *cbEncodeAC3, *cbEAC3, *cbTrueHD, *cbDTSHD;
    QCheckBox *cbInt16, *cbInt24, *cbInt32, *cbFloat, *cbApplyDRCAC3;
    TPathEdit* edtMidiSf;
    // Radio
    QGroupBox *gbRecSettings, *gbConSettings, *gbPlaySettings;
    TPathEdit *edtSavePath, *edtPlayPath;
    QLineEdit *edtFNTemplate, *edtConTimeout, *edtReadTimeout, *edtBufSz;
    QLabel *lblSavePath, *lblFNTemplate, *lblConTimeout, *lblReadTimeout, *lblBufSz, *lblPlayPath;
    QCheckBox *cbQVBB_Rec_SplitStream, *cbAutoRec, *cbOnRadioMinimize;

private:
    QWidget* BuildCommon();
    QWidget* BuildOutput();
    QWidget* BuildRadio();
    void FillSoundDevices();
    void ReadDecoderKey();
    void WriteDecoderKey();
    std::vector<std::pair<QCheckBox*, const char*>> DecoderBoxes() const;
    void cbSPDIF_OnClick();
    void EnableBoostControls();

    bool IgnoreOnChange = false;
};

}  // namespace qv
