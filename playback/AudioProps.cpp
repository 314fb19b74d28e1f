/*
 * Runs the audio dialog: sound stream, balance, switcher options and a ten-band equalizer, most of
 * which act on the running player while the dialog is open. The constructor first notes the
 * settings it finds, then fills the widgets; from then on their signals lead to StoreEq,
 * PrepareToSave or SetBalance, which write the preferences and the renderer. Two flags steer these
 * handlers: Loading holds back the writes, and ManualChange tells a moved slider from one set by
 * code. OK stores once more, while Cancel puts the noted values back.
 */
#include "playback/AudioProps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolTip>
#include <QVBoxLayout>

#include "foundation/DialogRows.h"
#include "foundation/LocalFileDialog.h"
#include "playback/PlaybackDialogEnv.h"
#include "playback/QVPlayerVideo.h"

namespace qv {

namespace {

const char* const kBandLabels[10] = {"60", "170", "310", "600", "1K", "3K", "6K", "12K", "14K", "16K"};

QString BandKey(int i) {
    return QStringLiteral("AudioSw.Eq.B%1").arg(i + 1);
}

}  // namespace

TfrAudioProps::TfrAudioProps(TPlaybackDialogEnv& env, QWidget* parent) : QDialog(parent), Env(env) {
    setObjectName("frAudioProps");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Must come first, because the lines below fill the widgets it creates.
    BuildControls();
    const TAudioSwitchSettings sound = Env.Settings().AudioSw;
    // The bands are copied as stored, before the sliders snap them, so Cancel gives back the exact
    // old values.
    std::copy(std::begin(sound.EqBands), std::end(sound.EqBands), SavedBands);
    SavedEqEnabled = sound.EqEnabled;
    SavedPreset = sound.EqPreset;
    if (CQVPlayerVideo* video = Env.Video()) {
        // The renderer's parameters can be noted only when there is a renderer; HaveSavedParams
        // keeps reject from applying a copy that was not taken.
        SavedParams = video->SoundGetParams();
        HaveSavedParams = true;
    }

    cbEnableAudioSwitcher->setChecked(sound.Enabled);
    cbNormalize->setCurrentIndex(sound.Norm);
    cbRegain->setChecked(sound.Regain);
    edtShift->setValue(sound.Shift);
    if (Env.MediaLoaded() && Env.Video())
        tbBalance->setValue(Env.Video()->SoundGetBalance());
    // Taken from the slider and not from the renderer, so it is the snapped position, and it has a
    // value even with no media loaded.
    SavedBalance = tbBalance->value();
    cbEqEnabled->setChecked(sound.EqEnabled);
    for (int i = 0; i < 10; ++i)
        tbBand[i]->setValue(SnapBand(sound.EqBands[i]));
    cbPreset->setCurrentIndex(EqPresetIndex(sound.EqPreset));
    FillStreams();
    // This is -1 when there are no streams, which reject takes as nothing to go back to.
    SavedStream = cbSoundStream->currentIndex();
    // Cleared only after the widgets are filled: their change signals also fire for values set by
    // code, and the handlers look at this flag before they store anything.
    Loading = false;
    CheckEnabled();
}

void TfrAudioProps::BuildControls() {
    setWindowTitle(Env.MS("Command.402"));
    auto* top = new QVBoxLayout(this);

    auto* streams = new QHBoxLayout;
    cbSoundStream = new QComboBox(this);
    btnAddSound = new QPushButton(Env.MS("Command.400"), this);
    streams->addWidget(cbSoundStream, 1);
    streams->addWidget(btnAddSound);
    top->addLayout(streams);
    // The activated signal comes from the user's choice alone, so FillStreams can clear and refill
    // the box without switching the stream. The item index is passed on as the stream number, so
    // the items must keep the order of the streams.
    connect(cbSoundStream, &QComboBox::activated, this, [this](int index) {
        if (CQVPlayerVideo* video = Env.Video()) {
            video->SetAudioStream(index, -1);
            tbBalance->setValue(video->SoundGetBalance());
        }
    });
    connect(btnAddSound, &QPushButton::clicked, this, [this] {
        // The count before and after tells whether a stream was really added. The new one is taken
        // to be the last: going from 2 to 3 streams selects index 2.
        const int before = Env.Video() ? Env.Video()->GetAudioStreamsCount() : 0;
        if (Env.AddSound() && Env.Video() && Env.Video()->GetAudioStreamsCount() > before)
            Env.Video()->SetAudioStream(Env.Video()->GetAudioStreamsCount() - 1, -1);
        FillStreams();
    });

    auto* gbBalance = new QGroupBox(GroupTitle(Env.MS("AudioProps.Balance")), this);
    auto* balance = new QHBoxLayout(gbBalance);
    tbBalance = new QSlider(Qt::Horizontal, gbBalance);
    tbBalance->setRange(-10000, 10000);
    tbBalance->setTickInterval(1000);
    tbBalance->setTickPosition(QSlider::TicksBelow);
    // The filter lets the dialog see the slider's keys before the slider applies its own steps.
    tbBalance->installEventFilter(this);
    balance->addWidget(tbBalance);
    top->addWidget(gbBalance);
    connect(tbBalance, &QSlider::valueChanged, this, [this](int position) { SetBalance(position); });

    auto* gbSwitcher = new QGroupBox(this);
    auto* sw = new QGridLayout(gbSwitcher);
    cbEnableAudioSwitcher = new QCheckBox(Env.MS("AudioProps.cbEnableAudioSwitcher"), gbSwitcher);
    cbNormalize = new QComboBox(gbSwitcher);
    // The titles run from "Command.3001" to "Command.3005", while the item index runs from 0 to 4;
    // it is the index that is stored as normalize_method, so the order matters.
    for (int i = 1; i <= 5; ++i)
        cbNormalize->addItem(Env.MS(QStringLiteral("Command.300%1").arg(i)));
    cbNormalize->setToolTip(Env.MS("AudioProps.cbNormalize.Hint"));
    cbRegain = new QCheckBox(Env.MS("AudioProps.cbRegain"), gbSwitcher);
    edtShift = new QSpinBox(gbSwitcher);
    edtShift->setRange(-32767, 32767);
    edtShift->setSingleStep(100);
    edtShift->setSuffix(" ms");
    sw->addWidget(cbEnableAudioSwitcher, 0, 0, 1, 2);
    sw->addWidget(cbNormalize, 1, 0);
    sw->addWidget(cbRegain, 1, 1);
    sw->addWidget(new QLabel(Env.MS("AudioProps.gbTimeshift"), gbSwitcher), 2, 0);
    sw->addWidget(edtShift, 2, 1);
    top->addWidget(gbSwitcher);
    // Toggling the switcher only greys controls in or out. Its state reaches the renderer with the
    // next PrepareToSave, from another option or from OK.
    connect(cbEnableAudioSwitcher, &QCheckBox::toggled, this, [this] { CheckEnabled(); });
    // CheckEnabled is needed here too, because the regain box depends on the chosen method.
    connect(cbNormalize, &QComboBox::currentIndexChanged, this, [this] {
        CheckEnabled();
        PrepareToSave();
    });
    connect(cbRegain, &QCheckBox::toggled, this, [this] { PrepareToSave(); });
    connect(edtShift, &QSpinBox::valueChanged, this, [this] { PrepareToSave(); });

    auto* gbEq = new QGroupBox(GroupTitle(Env.MS("AudioProps.Eq")), this);
    auto* eq = new QGridLayout(gbEq);
    cbEqEnabled = new QCheckBox(Env.MS("AudioProps.Eq.Enabled"), gbEq);
    eq->addWidget(cbEqEnabled, 0, 0, 1, 10);
    for (int i = 0; i < 10; ++i) {
        tbBand[i] = new QSlider(Qt::Vertical, gbEq);
        tbBand[i]->setRange(-100, 100);
        tbBand[i]->setInvertedAppearance(true);  // a negative position raises the band
        tbBand[i]->setTickInterval(10);
        tbBand[i]->setTickPosition(QSlider::TicksBothSides);
        tbBand[i]->setMinimumHeight(110);
        lblBand[i] = new QLabel("0", gbEq);
        eq->addWidget(tbBand[i], 1, i, Qt::AlignHCenter);
        eq->addWidget(lblBand[i], 2, i, Qt::AlignHCenter);
        eq->addWidget(new QLabel(kBandLabels[i], gbEq), 3, i, Qt::AlignHCenter);
        connect(tbBand[i], &QSlider::valueChanged, this, [this] { BandChanged(); });
    }
    auto* presets = new QHBoxLayout;
    cbPreset = new QComboBox(gbEq);
    cbPreset->addItems(EqPresetNames());
    auto* btnReset = new QPushButton(Env.MS("AudioProps.Eq.Reset"), gbEq);
    auto* btnOpen = new QPushButton(Env.MS("AudioProps.Eq.Open"), gbEq);
    auto* btnSave = new QPushButton(Env.MS("AudioProps.Eq.Save"), gbEq);
    presets->addWidget(new QLabel(Env.MS("AudioProps.Eq.Preset"), gbEq));
    presets->addWidget(cbPreset, 1);
    presets->addWidget(btnReset);
    presets->addWidget(btnOpen);
    presets->addWidget(btnSave);
    eq->addLayout(presets, 4, 0, 1, 10);
    top->addWidget(gbEq);
    connect(cbEqEnabled, &QCheckBox::toggled, this, [this] { EqSwitched(); });
    // Only a choice by the user applies a preset; the setCurrentIndex calls elsewhere change the
    // shown name and leave the sliders alone.
    connect(cbPreset, &QComboBox::activated, this, [this] { ChoosePreset(cbPreset->currentText()); });
    connect(btnReset, &QPushButton::clicked, this, [this] { ChoosePreset("(Default)"); });
    connect(btnOpen, &QPushButton::clicked, this, [this] {
        const QString file = TRowAsker::Instance().OpenFile(this, Env.MS("AudioProps.Eq.Open"),
                                                            Env.PrefsFolder(), "*.eq (*.eq)");
        if (!file.isEmpty())
            LoadEqFile(file);
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        QString file = TLocalFileDialog::AskSaveFile(this, Env.MS("AudioProps.Eq.Save"), Env.PrefsFolder(),
                                                     "*.eq (*.eq)");
        if (file.isEmpty())
            return;
        // The comparison ignores case: "rock" is saved as "rock.eq", while "ROCK.EQ" keeps its
        // name.
        if (!file.endsWith(".eq", Qt::CaseInsensitive))
            file += ".eq";
        SaveEqFile(file);
    });

    lblMessage = new QLabel(this);
    lblMessage->setWordWrap(true);
    top->addWidget(lblMessage);
    auto* buttons = new QHBoxLayout;
    auto* btnOK = new QPushButton("OK", this);
    auto* btnCancel = new QPushButton(Env.MS("Common.Cancel"), this);
    btnOK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    top->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TfrAudioProps::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrAudioProps::reject);
}

void TfrAudioProps::FillStreams() {
    cbSoundStream->clear();
    CQVPlayerVideo* video = Env.Video();
    if (video && Env.MediaLoaded()) {
        // Item i must be stream i, since the box's index goes straight to SetAudioStream. A
        // current index outside the list is not applied.
        for (int i = 0; i < video->GetAudioStreamsCount(); ++i)
            cbSoundStream->addItem(video->GetAudioStreamName(i));
        const int current = video->GetAudioStreamIndex();
        if (current >= 0 && current < cbSoundStream->count())
            cbSoundStream->setCurrentIndex(current);
    }
    cbSoundStream->setEnabled(cbSoundStream->count() > 0);
}

void TfrAudioProps::CheckEnabled() {
    const bool on = cbEnableAudioSwitcher->isChecked();
    cbNormalize->setEnabled(on);
    edtShift->setEnabled(on);
    // Regain belongs to the second method in the list alone, so it needs both the switcher and
    // index 1.
    cbRegain->setEnabled(on && cbNormalize->currentIndex() == 1);
    btnAddSound->setEnabled(Env.MediaLoaded());
    cbEqEnabled->setEnabled(on);
    cbPreset->setEnabled(on);
    for (QSlider* band : tbBand)
        band->setEnabled(on);
}

TEqBands TfrAudioProps::Bands() const {
    TEqBands bands{};
    // These are raw slider positions, where a negative number raises the band, the same form that
    // the preferences and the .eq files get.
    for (int i = 0; i < 10; ++i)
        bands[i] = tbBand[i]->value();
    return bands;
}

void TfrAudioProps::SetBand(int index, int position) {
    tbBand[index]->setValue(position);
}

void TfrAudioProps::BandChanged() {
    for (QSlider* band : tbBand) {
        const int snapped = SnapBand(band->value());
        if (snapped != band->value()) {
            // setValue calls this method again before it returns, and that inner call does the
            // rest of the work, hence the return. For this to end, snapping a value that is
            // already snapped must leave it unchanged.
            band->setValue(snapped);  // comes back here
            return;
        }
    }
    // The sign is turned for display: a slider at -30 raises its band and shows 30.
    for (int i = 0; i < 10; ++i)
        lblBand[i]->setText(QString::number(-tbBand[i]->value()));
    if (Loading)
        return;
    // ChoosePreset and LoadEqFile clear ManualChange while they move the sliders, or the first
    // moved one would switch the box to "(User)".
    if (ManualChange)
        cbPreset->setCurrentIndex(1);  // "(User)"
    StoreEq();
}

// The bands and the switch reach the preferences and the renderer.
void TfrAudioProps::StoreEq() {
    // The preferences are written before UpdateEqs, which is handed no bands. Index 0 goes to the
    // key ending in B1, index 9 to B10.
    for (int i = 0; i < 10; ++i)
        Env.SetPrefInt(BandKey(i), tbBand[i]->value());
    Env.SetPrefBool("AudioSw.Eq.Enabled", cbEqEnabled->isChecked());
    if (CQVPlayerVideo* video = Env.Video()) {
        video->UpdateEqs();
        video->SaveEq();
    }
}

void TfrAudioProps::EqSwitched() {
    if (!Loading)
        StoreEq();
}

void TfrAudioProps::ChoosePreset(const QString& name) {
    // A name without bands of its own just becomes the shown entry, and the sliders stay where
    // they are.
    const std::optional<TEqBands> bands = EqPresetBands(name);
    cbPreset->setCurrentIndex(EqPresetIndex(name));
    if (!bands)
        return;
    ManualChange = false;
    for (int i = 0; i < 10; ++i)
        tbBand[i]->setValue((*bands)[i]);
    ManualChange = true;
    cbPreset->setCurrentIndex(EqPresetIndex(name));
    // A slider already in position sends no signal, so this call stores the state even if none
    // moved. The preset's name is not part of it; PrepareToSave writes that.
    StoreEq();
}

QString TfrAudioProps::EqFileErrorText(TEqFileError error) const {
    switch (error) {
        case TEqFileError::Unreadable:
            return Env.MS("AudioProps.Eq.Err.Unreadable");
        case TEqFileError::TooLarge:
            return Env.MS("AudioProps.Eq.Err.TooLarge");
        case TEqFileError::NotText:
            return Env.MS("AudioProps.Eq.Err.NotText");
        case TEqFileError::NoSection:
            return Env.MS("AudioProps.Eq.Err.NoSection");
        // No error gives an empty text, which clears the message label.
        case TEqFileError::None:
            break;
    }
    return QString();
}

bool TfrAudioProps::LoadEqFile(const QString& fileName) {
    const TEqFile file = ReadEqFile(fileName);
    // A file that cannot be used changes nothing but the message; the sliders and the stored bands
    // stay as they were.
    if (!file.Ok) {
        lblMessage->setText(EqFileErrorText(file.Error));
        return false;
    }
    ManualChange = false;
    for (int i = 0; i < 10; ++i)
        tbBand[i]->setValue(file.Bands[i]);
    ManualChange = true;
    cbPreset->setCurrentIndex(1);
    StoreEq();
    // Clamped values still count as loaded, with a notice. Otherwise the label is emptied, so an
    // older error does not linger.
    lblMessage->setText(file.Clamped ? Env.MS("AudioProps.Eq.Err.Clamped") : QString());
    return true;
}

bool TfrAudioProps::SaveEqFile(const QString& fileName) {
    const bool ok = WriteEqFile(fileName, Bands());
    lblMessage->setText(ok ? QString() : QStringLiteral("The file could not be written."));
    return ok;
}

void TfrAudioProps::SetBalance(int position) {
    // KeyPos stays set after a key press, so a later drag with the mouse is snapped by the same
    // rule until 0 is pressed. As with the bands, a corrected position re-enters this method, and
    // only the settled one reaches the tooltip and the renderer.
    const int snapped = SnapBalance(position, KeyPos);
    if (snapped != tbBalance->value()) {
        tbBalance->setValue(snapped);  // comes back here
        return;
    }
    tbBalance->setToolTip(BalanceHint(snapped));
    if (!Loading && Env.MediaLoaded() && Env.Video())
        Env.Video()->SoundSetBalance(snapped);
}

// Keys on the balance bar step by 160 and keep the position off the centre; 0 centres it again.
bool TfrAudioProps::eventFilter(QObject* watched, QEvent* e) {
    if (watched != tbBalance || e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_0) {
        // Cleared before the move, because setValue runs SetBalance at once and KeyPos would still
        // ask it to keep off the centre.
        KeyPos = false;
        tbBalance->setValue(0);
        return true;
    }
    const int step = key == Qt::Key_Left || key == Qt::Key_Down  ? -160
                     : key == Qt::Key_Right || key == Qt::Key_Up ? 160
                                                                 : 0;
    if (step == 0)
        return QDialog::eventFilter(watched, e);
    KeyPos = true;
    // The slider limits the sum to its range: from 9900 the Right key asks for 10060 and ends at
    // 10000. Returning true then keeps the slider from adding its own step.
    tbBalance->setValue(tbBalance->value() + step);
    return true;
}

void TfrAudioProps::PrepareToSave() {
    // Set ahead of the early return, so the text follows the box even when there is no renderer.
    Shift = QString::number(edtShift->value());
    CQVPlayerVideo* video = Env.Video();
    if (Loading || !video)
        return;
    // Starting from the renderer's present parameters keeps the fields that this dialog does not
    // show.
    video->audioParams = video->SoundGetParams();
    // Has to be compared before the next line, which makes both sides equal. A change of the
    // switcher is reported as needing a media reload.
    NeedMediaReload = cbEnableAudioSwitcher->isChecked() != (video->audioParams.use_strim_switcher != 0);
    video->audioParams.use_strim_switcher = cbEnableAudioSwitcher->isChecked();
    video->audioParams.audio_time_shift = edtShift->value();
    video->audioParams.normalize_method = cbNormalize->currentIndex();
    video->audioParams.normalize_recover = cbRegain->isChecked();
    Env.SetPref("AudioSw.Eq.Preset", cbPreset->currentText());
    StoreEq();
    // Sent last, once the fields are filled in and the equalizer is stored.
    video->SoundSetPrms(video->audioParams);
}

void TfrAudioProps::accept() {
    PrepareToSave();
    Shift = QString::number(edtShift->value());
    QDialog::accept();
}

void TfrAudioProps::reject() {
    // Keeps late widget signals from storing over the values restored below. Escape and the
    // window's close button also end up in this method.
    Loading = true;
    for (int i = 0; i < 10; ++i)
        Env.SetPrefInt(BandKey(i), SavedBands[i]);
    Env.SetPrefBool("AudioSw.Eq.Enabled", SavedEqEnabled);
    Env.SetPref("AudioSw.Eq.Preset", SavedPreset);
    if (CQVPlayerVideo* video = Env.Video()) {
        video->UpdateEqs();
        video->SaveEq();
        if (HaveSavedParams) {
            video->audioParams = SavedParams;
            video->SoundSetPrms(SavedParams);
        }
        if (Env.MediaLoaded()) {
            // The stream is switched back only if another one is selected now, and the balance is
            // set after that, because a switch can change the balance the renderer reports.
            if (SavedStream >= 0 && SavedStream != cbSoundStream->currentIndex())
                video->SetAudioStream(SavedStream, -1);
            video->SoundSetBalance(SavedBalance);
        }
    }
    // The old switcher state is back in force, so the caller has no reason to reload the media.
    NeedMediaReload = false;
    QDialog::reject();
}

}  // namespace qv
