/*
 * Builds the sound settings page with its three tabs and moves the values between the controls and
 * two stores: the general preferences and the audio decoder's section of a TCodecsIni. UpdateLang
 * fills the track and speaker lists, so it has to run before ReadPrefs can select a stored entry.
 * While IgnoreOnChange is set, the change handlers of the output tab do nothing, which keeps
 * loading and retranslating from looking like edits by the user. Real changes set NeedReloadMedia
 * or NeedReloadApp, some at the click and others in ApplyChanges by comparison with the stored
 * value.
 */
#include "settings/CfgPgSound.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/DialogRows.h"
#include "foundation/SysHlp.h"
#include "settings/CodecsIni.h"
#include "settings/PageControls.h"

namespace qv {

namespace {

// The speaker layouts of the output list, after its first entry (the source's own layout).
const char* const kLayouts[] = {"1.0", "2.0", "4.0", "5.0", "5.1", "7.1"};

// The range also guards loading, since setValue moves a number outside it to the nearest end: a
// stored volume step of 0 shows as 1 where the range is 1 to 50.
QSpinBox* Spin(int min, int max, int step, const QString& suffix = {}) {
    auto* spin = new QSpinBox;
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setSuffix(suffix);
    return spin;
}

}  // namespace

// The order of the tabs is fixed by more than looks: UpdateLang titles them by index, and the
// index of the open tab is stored. A stored index with no matching tab is ignored, which leaves
// the first one open.
TCPSound::TCPSound(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CPSound");
    pcTabs = new QTabWidget;
    pcTabs->addTab(BuildCommon(), QString());
    pcTabs->addTab(BuildOutput(), QString());
    pcTabs->addTab(BuildRadio(), QString());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcTabs);
    const int tab = ReadInteger("Config.ActiveTabSound");
    if (tab >= 0 && tab < pcTabs->count())
        pcTabs->setCurrentIndex(tab);
}

TCPSound::~TCPSound() {
    // Runs before the base destructor deletes the child widgets, so the tab widget is still there
    // to ask.
    WriteInteger("Config.ActiveTabSound", pcTabs->currentIndex());
}

QWidget* TCPSound::BuildCommon() {
    auto* page = new QWidget;
    gbVolumeControl = new QGroupBox;
    auto* volume = new QVBoxLayout(gbVolumeControl);
    volume->addWidget(cbVolumeMaster = new QCheckBox);
    volume->addWidget(cbUseSystemVolume = new QCheckBox);
    cbAddSound = new QCheckBox;
    btnDefAUdioLang = new QPushButton;

    gbASDirs = new QGroupBox;
    auto* dirs = new QHBoxLayout(gbASDirs);
    dirs->addWidget(cbASDirs = new QCheckBox, 1);
    dirs->addWidget(btnASDirs = new QPushButton);

    gbAdvSpeedVolume = new QGroupBox;
    auto* speed = new QHBoxLayout(gbAdvSpeedVolume);
    speed->addWidget(cbAdvSpeedVolume = new QCheckBox, 1);
    speed->addWidget(lblProcVolSpeed = new QLabel);
    speed->addWidget(udProcVolSpeed = Spin(0, 100, 5, " %"));

    gbVolumeStep = new QGroupBox;
    auto* step = new QHBoxLayout(gbVolumeStep);
    step->addWidget(udVolumeStep = Spin(1, 50, 1, " %"));
    step->addStretch(1);

    gbMaxVolBoost = new QGroupBox;
    auto* boost = new QGridLayout(gbMaxVolBoost);
    boost->addWidget(cbEnable_Boost = new QCheckBox, 0, 0, 1, 2);
    boost->addWidget(lblMaxVol = new QLabel, 1, 0);
    boost->addWidget(udMaxVol = Spin(100, 500, 10, " %"), 1, 1);
    boost->addWidget(lblMaxBoost = new QLabel, 2, 0);
    boost->addWidget(udMaxBoost = Spin(0, 5, 1, " dB"), 2, 1);

    auto* grid = new QGridLayout(page);
    grid->addWidget(gbVolumeControl, 0, 0, 1, 2);
    grid->addWidget(cbAddSound, 1, 0);
    grid->addWidget(btnDefAUdioLang, 1, 1);
    grid->addWidget(gbASDirs, 2, 0, 1, 2);
    grid->addWidget(gbAdvSpeedVolume, 3, 0, 1, 2);
    grid->addWidget(gbVolumeStep, 4, 0);
    grid->addWidget(gbMaxVolBoost, 4, 1);
    grid->setRowStretch(5, 1);

    // toggled fires only when the state really changes. A new box starts unticked with its
    // dependent control enabled, so loading a stored false sends no signal; ReadPrefs therefore
    // sets the enabled states itself.
    connect(cbVolumeMaster, &QCheckBox::toggled, cbUseSystemVolume, &QWidget::setEnabled);
    connect(cbASDirs, &QCheckBox::toggled, btnASDirs, &QWidget::setEnabled);
    connect(cbEnable_Boost, &QCheckBox::toggled, this, &TCPSound::EnableBoostControls);
    connect(btnDefAUdioLang, &QPushButton::clicked, this, [this] {
        if (Host().EditAudioLanguages(this))
            NeedReloadApp = true;
    });
    connect(btnASDirs, &QPushButton::clicked, this, [this] { Host().EditExternalAudioFolders(this); });
    return page;
}

QWidget* TCPSound::BuildOutput() {
    auto* page = new QWidget;
    gbDeviceDefaultTrack = new QGroupBox;
    auto* device = new QFormLayout(gbDeviceDefaultTrack);
    device->addRow(lblSoundDevice = new QLabel, cbSoundDevice = new QComboBox);
    device->addRow(lblDefAudioStream = new QLabel, cbDefAudioStream = new QComboBox);

    gbOutSpeakers = new QGroupBox;
    auto* speakers = new QVBoxLayout(gbOutSpeakers);
    speakers->addWidget(cbOutSpeaks = new QComboBox);

    gbSpdif = new QGroupBox;
    auto* spdif = new QGridLayout(gbSpdif);
    int i = 0;
    for (QCheckBox** cb : {&cbAC3, &cbDTS, &cbEncodeAC3, &cbEAC3, &cbTrueHD, &cbDTSHD}) {
        *cb = new QCheckBox;
        // Fills downwards, three boxes to a column: cbDTS is number 1 and lands in row 1, column
        // 0, while cbTrueHD is number 4 and lands in row 1, column 1.
        spdif->addWidget(*cb, i % 3, i / 3);
        ++i;
    }
    // These format names are the same in every language and are set once here; cbEncodeAC3 gets
    // its text in UpdateLang.
    cbAC3->setText("AC3");
    cbDTS->setText("DTS");
    cbEAC3->setText("E-AC3");
    cbTrueHD->setText("TrueHD");
    cbDTSHD->setText("DTS-HD");

    gbOutputFormats = new QGroupBox;
    auto* formats = new QHBoxLayout(gbOutputFormats);
    for (auto [cb, text] :
         {std::pair{&cbInt16, "16-bit"}, {&cbInt24, "24-bit"}, {&cbInt32, "32-bit"}, {&cbFloat, "Float"}})
        formats->addWidget(*cb = new QCheckBox(text));
    cbApplyDRCAC3 = new QCheckBox;

    gbMidiSf = new QGroupBox;
    auto* midi = new QVBoxLayout(gbMidiSf);
    midi->addWidget(edtMidiSf = new TPathEdit(TPathEdit::Kind::File));

    auto* grid = new QGridLayout(page);
    grid->addWidget(gbDeviceDefaultTrack, 0, 0, 1, 2);
    grid->addWidget(gbOutSpeakers, 1, 0);
    grid->addWidget(gbOutputFormats, 1, 1);
    grid->addWidget(gbSpdif, 2, 0);
    grid->addWidget(cbApplyDRCAC3, 2, 1, Qt::AlignTop);
    grid->addWidget(gbMidiSf, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);

    connect(cbOutSpeaks, &QComboBox::currentIndexChanged, this, [this] {
        if (!IgnoreOnChange)
            NeedReloadMedia = true;
    });
    // Handled apart from the other boxes because cbDTSHD depends on it. Turning DTS off only greys
    // cbDTSHD; its tick stays and is still saved.
    connect(cbDTS, &QCheckBox::toggled, this, [this](bool on) {
        cbDTSHD->setEnabled(on);
        if (!IgnoreOnChange)
            NeedReloadMedia = true;
    });
    for (QCheckBox* cb :
         {cbAC3, cbEncodeAC3, cbEAC3, cbTrueHD, cbDTSHD, cbInt16, cbInt24, cbInt32, cbFloat, cbApplyDRCAC3})
        connect(cb, &QCheckBox::toggled, this, &TCPSound::cbSPDIF_OnClick);
    return page;
}

QWidget* TCPSound::BuildRadio() {
    auto* page = new QWidget;
    gbRecSettings = new QGroupBox;
    auto* rec = new QGridLayout(gbRecSettings);
    rec->addWidget(lblSavePath = new QLabel, 0, 0);
    rec->addWidget(edtSavePath = new TPathEdit(TPathEdit::Kind::Folder), 0, 1);
    rec->addWidget(lblFNTemplate = new QLabel, 1, 0);
    rec->addWidget(edtFNTemplate = new QLineEdit, 1, 1);
    rec->addWidget(cbQVBB_Rec_SplitStream = new QCheckBox, 2, 0, 1, 2);
    rec->addWidget(cbAutoRec = new QCheckBox, 3, 0, 1, 2);

    gbConSettings = new QGroupBox;
    auto* con = new QGridLayout(gbConSettings);
    int row = 0;
    for (auto [label, edit] : {std::pair{&lblConTimeout, &edtConTimeout},
                               {&lblReadTimeout, &edtReadTimeout},
                               {&lblBufSz, &edtBufSz}}) {
        // The row number moves on only with the edit field, so a label and its field share a row.
        // The validator acts on typing; the text ReadPrefs sets is taken as it is.
        con->addWidget(*label = new QLabel, row, 0);
        con->addWidget(*edit = new QLineEdit, row++, 1);
        (*edit)->setValidator(new QIntValidator(0, 600000, *edit));
    }

    gbPlaySettings = new QGroupBox;
    auto* play = new QGridLayout(gbPlaySettings);
    play->addWidget(lblPlayPath = new QLabel, 0, 0);
    play->addWidget(edtPlayPath = new TPathEdit(TPathEdit::Kind::Folder), 0, 1);
    play->addWidget(cbOnRadioMinimize = new QCheckBox, 1, 0, 1, 2);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(gbRecSettings);
    layout->addWidget(gbConSettings);
    layout->addWidget(gbPlaySettings);
    layout->addStretch(1);
    return page;
}

// Reads the box instead of taking the signal's argument, so ReadPrefs can call it directly as
// well.
void TCPSound::EnableBoostControls() {
    const bool on = cbEnable_Boost->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(udMaxVol), static_cast<QWidget*>(udMaxBoost),
                       static_cast<QWidget*>(lblMaxVol), static_cast<QWidget*>(lblMaxBoost)})
        w->setEnabled(on);
}

// Marks the media for reloading and keeps at least one sample format ticked. If 24-bit is the only
// one and the user unticks it, Float is ticked in its place; unticking Float as the last one ticks
// it again at once. The setChecked call enters this method a second time, but a format is ticked
// by then, so it goes no deeper.
void TCPSound::cbSPDIF_OnClick() {
    if (IgnoreOnChange)
        return;
    NeedReloadMedia = true;
    if (!cbInt16->isChecked() && !cbInt24->isChecked() && !cbInt32->isChecked() && !cbFloat->isChecked())
        cbFloat->setChecked(true);
}

// Each entry shows the description, or the name where there is none, and carries the name as its
// data. The stored value is compared with both, ignoring case, so a stored description finds its
// device too, and ApplyChanges then replaces it with the name. With nothing stored and no match,
// the first entry stays chosen.
void TCPSound::FillSoundDevices() {
    cbSoundDevice->clear();
    for (const TSoundDeviceEntry& device : Host().SoundDevices())
        cbSoundDevice->addItem(device.Description.isEmpty() ? device.Name : device.Description, device.Name);
    if (cbSoundDevice->count() > 0)
        cbSoundDevice->setCurrentIndex(0);
    const QString stored = ReadString("Sound.OutDevice");
    for (int i = 0; i < cbSoundDevice->count(); ++i) {
        if (cbSoundDevice->itemData(i).toString().compare(stored, Qt::CaseInsensitive) == 0 ||
            cbSoundDevice->itemText(i).compare(stored, Qt::CaseInsensitive) == 0) {
            cbSoundDevice->setCurrentIndex(i);
            return;
        }
    }
    // A device that is not there now (unplugged) stays chosen, so OK keeps it.
    if (!stored.isEmpty()) {
        // Only the visible text gets the remark; the data is the bare stored value, so
        // ApplyChanges sees no difference and asks for no reload.
        cbSoundDevice->addItem(stored + " (" + MS("Config.Sound.DeviceMissing") + ")", stored);
        cbSoundDevice->setCurrentIndex(cbSoundDevice->count() - 1);
    }
}

// Sets the defaults first, everything off except Float and the source's own speaker layout, so
// that a missing section or value leaves them showing. ReadPrefs calls this with IgnoreOnChange
// set; otherwise the changes made here would count as the user's.
void TCPSound::ReadDecoderKey() {
    for (QCheckBox* cb :
         {cbAC3, cbDTS, cbEncodeAC3, cbEAC3, cbTrueHD, cbDTSHD, cbInt16, cbInt24, cbInt32, cbApplyDRCAC3})
        cb->setChecked(false);
    cbFloat->setChecked(true);
    cbOutSpeaks->setCurrentIndex(0);
    const TCodecsIni ini(Host().PrefsFolder());
    if (!ini.SectionExists(kAudioDecoderSection))
        return;
    const QString section = kAudioDecoderSection;
    if (ini.ReadDword(section, "Mixer").value_or(0) != 0) {
        const QString layout = ini.ReadText(section, "MixerLayout").trimmed();
        int item = 0;
        // The list has one entry ahead of kLayouts, hence the plus one: "5.1" is at position 4 and
        // selects entry 5. A layout not in the table selects entry 0, even though the mixer is on.
        for (int i = 0; i < 6; ++i)
            if (layout == QLatin1String(kLayouts[i]))
                item = i + 1;
        cbOutSpeaks->setCurrentIndex(item);
    }
    // Only values that are present replace a default. SampleFormat_int16 = 1 with
    // SampleFormat_float = 0 leaves 16-bit alone ticked, but without the float value Float stays
    // ticked beside it.
    for (const auto& [box, name] : DecoderBoxes())
        if (const auto value = ini.ReadDword(section, name))
            box->setChecked(*value != 0);
}

// The check boxes kept in the sound decoder's section, with their value names.
std::vector<std::pair<QCheckBox*, const char*>> TCPSound::DecoderBoxes() const {
    // ReadDecoderKey and WriteDecoderKey both loop over this list, so a box added here is loaded
    // and saved. It also needs its default in ReadDecoderKey and its change signal in BuildOutput.
    return {{cbAC3, "SPDIF_ac3"},
            {cbDTS, "SPDIF_dts"},
            {cbEncodeAC3, "SPDIF_ac3enc"},
            {cbEAC3, "HDMI_eac3"},
            {cbTrueHD, "HDMI_truehd"},
            {cbDTSHD, "HDMI_dtshd"},
            {cbInt16, "SampleFormat_int16"},
            {cbInt24, "SampleFormat_int24"},
            {cbInt32, "SampleFormat_int32"},
            {cbFloat, "SampleFormat_float"},
            {cbApplyDRCAC3, "DRC"}};
}

void TCPSound::WriteDecoderKey() {
    TCodecsIni ini(Host().PrefsFolder());
    const QString section = kAudioDecoderSection;
    const int speakers = cbOutSpeaks->currentIndex();
    ini.WriteDword(section, "Mixer", speakers > 0 ? 1 : 0);
    // Entry 0, or no selection, switches the mixer off and leaves the layout value unwritten.
    // Otherwise the plus one of the reading is undone: entry 5 writes kLayouts[4], "5.1".
    if (speakers > 0)
        ini.WriteText(section, "MixerLayout", kLayouts[speakers - 1]);
    // Catches a section that was read with all four formats at 0, which the click handler did not
    // see because of IgnoreOnChange. Ticking the box here does run the handler, so NeedReloadMedia
    // is set too.
    if (!cbInt16->isChecked() && !cbInt24->isChecked() && !cbInt32->isChecked() && !cbFloat->isChecked())
        cbInt16->setChecked(true);
    for (const auto& [box, name] : DecoderBoxes())
        ini.WriteDword(section, name, box->isChecked() ? 1 : 0);
    ini.Save();
}

void TCPSound::ReadPrefs() {
    LogEnter("ReadPrefs");
    // Has to stay set until the last control is loaded, since ReadDecoderKey and the lines after
    // it change boxes whose handlers ask for a media reload.
    IgnoreOnChange = true;
    cbVolumeMaster->setChecked(ReadBool("Sound.VolumeMaster"));
    cbUseSystemVolume->setChecked(ReadBool("Sound.VolumeMaster_UseSystemVol"));
    cbAddSound->setChecked(ReadBool("Sound.AddSound"));
    cbASDirs->setChecked(ReadBool("Sound.ExternalFolders.Use"));
    cbAdvSpeedVolume->setChecked(ReadBool("Nastr.AdvSpeedVolume"));
    udProcVolSpeed->setValue(ReadInteger("Nastr.ProcVolSpeed"));
    udVolumeStep->setValue(ReadInteger("Sound.VolumeStep"));
    const int stream = ReadInteger("Sound.DefaultStream");
    // Entries 1 to 6 are real choices. Anything else, such as the -1 that ApplyChanges stores for
    // "N/A", selects entry 0.
    cbDefAudioStream->setCurrentIndex(stream > 0 && stream < cbDefAudioStream->count() ? stream : 0);
    ReadDecoderKey();
    FillSoundDevices();
    btnASDirs->setEnabled(cbASDirs->isChecked());
    cbUseSystemVolume->setEnabled(cbVolumeMaster->isChecked());
    // The three paths are kept as hexadecimal text, so each is decoded here and encoded again in
    // ApplyChanges.
    edtSavePath->SetText(TSystemHelper::HexStrToStr(ReadString("Radio.Recording.SavePath")));
    edtPlayPath->SetText(TSystemHelper::HexStrToStr(ReadString("Radio.Play.PlayPath")));
    edtMidiSf->SetText(TSystemHelper::HexStrToStr(ReadString("Sound.MidiSoundfontsPath")));
    edtFNTemplate->setText(ReadString("Radio.Recording.FNTemplate"));
    cbQVBB_Rec_SplitStream->setChecked(ReadBool("Radio.Recording.QVBB_Rec_SplitStream"));
    cbAutoRec->setChecked(ReadBool("Radio.Recording.AutoRec"));
    cbOnRadioMinimize->setChecked(ReadBool("Radio.Play.OnRadioMinimize"));
    edtConTimeout->setText(ReadString("Codecs.SC_Conn_TimeOut"));
    edtReadTimeout->setText(ReadString("Codecs.SC_Read_TimeOut"));
    edtBufSz->setText(ReadString("Radio.Net.QVBB_BuffSz"));
    cbEnable_Boost->setChecked(Host().BoostEnabled());
    EnableBoostControls();
    udMaxVol->setValue(ReadInteger("Sound.max_Volume"));
    // Stored in tenths and shown in whole dB: 30 shows as 3, and 25 is 2.5, which rounds to 3.
    udMaxBoost->setValue(qRound(ReadInteger("Sound.max_Boost") / 10.0));
    cbDTSHD->setEnabled(cbDTS->isChecked());
    IgnoreOnChange = false;
    LogLeave("ReadPrefs");
}

void TCPSound::ApplyChanges() {
    LogEnter("ApplyChanges");
    // The comparison has to come before the write, which would make both sides equal. The same
    // goes for Sound.AddSound below.
    if (cbVolumeMaster->isChecked() != ReadBool("Sound.VolumeMaster"))
        NeedReloadApp = true;
    WriteBool("Sound.VolumeMaster", cbVolumeMaster->isChecked());
    WriteBool("Sound.VolumeMaster_UseSystemVol", cbUseSystemVolume->isChecked());
    if (cbAddSound->isChecked() != ReadBool("Sound.AddSound"))
        NeedReloadMedia = true;
    WriteBool("Sound.AddSound", cbAddSound->isChecked());
    WriteBool("Nastr.AdvSpeedVolume", cbAdvSpeedVolume->isChecked());
    const int stream = cbDefAudioStream->currentIndex();
    WriteInteger("Sound.DefaultStream", stream <= 0 ? -1 : stream);
    WriteBool("Sound.ExternalFolders.Use", cbASDirs->isChecked());
    WriteInteger("Sound.VolumeStep", udVolumeStep->value());
    WriteInteger("Nastr.ProcVolSpeed", udProcVolSpeed->value());

    WriteString("Radio.Recording.SavePath", TSystemHelper::StrToHexStr(edtSavePath->Text()));
    WriteString("Radio.Play.PlayPath", TSystemHelper::StrToHexStr(edtPlayPath->Text()));
    WriteString("Radio.Recording.FNTemplate", edtFNTemplate->text());
    WriteBool("Radio.Recording.QVBB_Rec_SplitStream", cbQVBB_Rec_SplitStream->isChecked());
    WriteBool("Radio.Recording.AutoRec", cbAutoRec->isChecked());
    WriteBool("Radio.Play.OnRadioMinimize", cbOnRadioMinimize->isChecked());
    WriteString("Radio.Net.QVBB_BuffSz", edtBufSz->text());
    WriteString("Codecs.SC_Conn_TimeOut", edtConTimeout->text());
    WriteString("Codecs.SC_Read_TimeOut", edtReadTimeout->text());
    WriteString("Sound.MidiSoundfontsPath", TSystemHelper::StrToHexStr(edtMidiSf->Text()));

    // Compares what the page shows with the stored values after the same rounding, so a stored
    // boost of 25, shown as 3, counts as unchanged and is not turned into 30. If any of the three
    // differs, all three are written and passed on. A stored volume outside 100 to 500 is shown at
    // the limit, so it counts as changed.
    const bool boostSame = ReadInteger("Sound.max_Volume") == udMaxVol->value() &&
                           qRound(ReadInteger("Sound.max_Boost") / 10.0) == udMaxBoost->value() &&
                           cbEnable_Boost->isChecked() == Host().BoostEnabled();
    if (!boostSame) {
        WriteBool("Sound.Enable_Boost", cbEnable_Boost->isChecked());
        WriteInteger("Sound.max_Volume", udMaxVol->value());
        WriteInteger("Sound.max_Boost", udMaxBoost->value() * 10);
        Host().ApplyVolumeLimits(cbEnable_Boost->isChecked(), udMaxVol->value(), udMaxBoost->value() * 10);
    }
    Host().UpdateSettings();
    const QString device = cbSoundDevice->currentData().toString();
    // With no entry chosen the data is an empty text, which must not replace the stored device.
    if (cbSoundDevice->currentIndex() >= 0 && ReadString("Sound.OutDevice") != device) {
        WriteString("Sound.OutDevice", device);
        NeedReloadMedia = true;
    }
    WriteDecoderKey();
    LogLeave("ApplyChanges");
}

void TCPSound::RefreshPageOptions() {
    TConfigPageForm::RefreshPageOptions();
    // Hidden controls keep their values, and ApplyChanges writes them in either mode.
    for (QWidget* w : {static_cast<QWidget*>(gbAdvSpeedVolume), static_cast<QWidget*>(gbSpdif),
                       static_cast<QWidget*>(gbOutputFormats), static_cast<QWidget*>(cbApplyDRCAC3)})
        w->setVisible(ExMd);
}

void TCPSound::UpdateLang() {
    pcTabs->setTabText(0, MS("Config.Sound.Common.Caption"));
    pcTabs->setTabText(1, MS("Config.Sound.OutputTab"));
    pcTabs->setTabText(2, MS("Config.Sound.Radio.Caption"));
    // These boxes carry their check box as their caption.
    SetTexts(cbAdvSpeedVolume, MS("Command.3151"));
    SetTexts(cbASDirs, MS("Config.Sound.ASDirs"));
    gbVolumeControl->setTitle(MS_TAS("Config.Sound.VolumeControl"));
    gbDeviceDefaultTrack->setTitle(MS_TAS("Config.Sound.DeviceDefaultTrack"));
    gbVolumeStep->setTitle(MS_TAS("Config.Sound.VolumeStep"));
    gbVolumeStep->setToolTip(MS("Config.Sound.VolumeStep.Hint"));
    gbRecSettings->setTitle(MS_TAS("Config.Sound.Radio.RecSettings"));
    gbConSettings->setTitle(MS_TAS("Config.Sound.Radio.gbConSettings"));
    gbPlaySettings->setTitle(MS_TAS("Config.Sound.Radio.gbPlaySeeings"));
    gbSpdif->setTitle(MS_TAS("Config.Sound.SpdifPassthrough"));
    gbOutSpeakers->setTitle(MS("Config.Sound.gbOutSpeakers"));
    gbOutputFormats->setTitle(MS("Config.Sound.OutputSampleFormats"));
    gbMidiSf->setTitle(MS("Config.Sound.OutputTab.MidiSoundfonts"));
    SetTexts(cbVolumeMaster, MS("Config.Sound.VolumeControl.Master"),
             MS("Config.Sound.VolumeControl.Master.Hint"));
    SetTexts(cbUseSystemVolume, MS("Config.Sound.VolumeControl.Master.System"),
             MS("Config.Sound.VolumeControl.Master.System.Hint"));
    SetTexts(cbAddSound, MS("Config.Sound.AddSound"), MS("Config.Sound.AddSound.Hint"));
    SetTexts(cbSoundDevice, {}, MS("Config.Sound.SoundDevice.Hint"));
    SetTexts(lblSoundDevice, MS("Config.Sound.Device"));
    SetTexts(lblDefAudioStream, MS("Config.Sound.DefaultTrack"));
    SetTexts(cbDefAudioStream, {}, MS("Config.Sound.DefAudioTrack.Hint"));
    SetTexts(lblProcVolSpeed, MS("Config.Sound.ProcVolSpeed"));
    SetTexts(btnDefAUdioLang, MS("Forms.Sound.DefAudio.DefVideoLang"), MS("Config.Sound.DefAudioLang.Hint"));
    SetTexts(btnASDirs, MS("Config.Sound.ASDirs.Btn"));
    SetTexts(lblSavePath, MS("Config.Sound.Radio.SavePath"));
    SetTexts(lblFNTemplate, MS("Config.Sound.Radio.FNTemplate"));
    SetTexts(edtFNTemplate, {}, MS("Config.Sound.Radio.FNTemplate.Hint"));
    SetTexts(cbQVBB_Rec_SplitStream, MS("Config.Sound.Radio.QVBB_Rec_SplitStream"));
    SetTexts(cbAutoRec, MS("Config.Sound.Radio.AutoRec"));
    SetTexts(lblConTimeout, MS("Config.Sound.Radio.lblConTimeout"));
    SetTexts(lblReadTimeout, MS("Config.Sound.Radio.lblReadTimeout"));
    SetTexts(lblBufSz, MS("Config.Sound.Radio.lblBufferSize"));
    SetTexts(lblPlayPath, MS("Config.Sound.Radio.lblPlayPath"));
    SetTexts(cbOnRadioMinimize, MS("Config.Sound.Radio.cbOnRadioMinimize"));
    SetTexts(cbEncodeAC3, MS("Config.Sound.SpdifPassthrough.EncodeToAC3"));
    SetTexts(cbEnable_Boost, MS("Config.Sound.gbMaxVolBoost"), MS("Config.Sound.gbMaxVolBoost.Hint"));
    // The box carries its check box as its caption.
    gbMaxVolBoost->setTitle(QString());
    // Only the box's own hint depends on this setting; cbEnable_Boost has its hint in both cases.
    gbMaxVolBoost->setToolTip(ReadBool("AudioSw.Enabled") ? QString()
                                                          : MS("Config.Sound.gbMaxVolBoost.Hint"));
    SetTexts(lblMaxVol, MS("Config.Sound.MaxVolume"));
    SetTexts(lblMaxBoost, MS("Config.Sound.MaxBoost"));
    SetTexts(cbApplyDRCAC3, MS("Config.Sound.ApplyDRC_AC3EAC3"), MS("Config.Sound.ApplyDRC_AC3EAC3.Hint"));
    // The position is the value stored in Sound.DefaultStream, so the order may not change: 1 to 5
    // are track numbers and 6 is the external audio entry.
    QStringList streams{"N/A", "1", "2", "3", "4", "5", MS("ExternalAudio")};
    RefillList(cbDefAudioStream, streams);
    QStringList speakers;
    // Text 0 is the source's own layout, and 1 to 6 have to follow the order of kLayouts, because
    // the entry's index picks the layout that is saved.
    for (int i = 0; i <= 6; ++i)
        speakers << MS("Config.Sound.cbOutSpeakers." + QString::number(i));
    // Refilling the list changes its current entry, and the handler would take that for a choice
    // and ask for a media reload. The earlier value is put back rather than false, so a caller
    // that had already set the flag keeps it. The track list above has no such handler and needs
    // no guard.
    const bool ignore = IgnoreOnChange;
    IgnoreOnChange = true;
    RefillList(cbOutSpeaks, speakers);
    IgnoreOnChange = ignore;
    edtMidiSf->SetBrowseTitle(MS("Config.Sound.OutputTab.MidiSoundfonts"), "Soundfonts (*.sf2)");
    edtSavePath->SetBrowseTitle(MS("Config.Sound.Radio.SavePath"));
    edtPlayPath->SetBrowseTitle(MS("Config.Sound.Radio.lblPlayPath"));
    ShowStoredOnly(edtMidiSf, "Sound.MidiSoundfontsPath");
}

}  // namespace qv
