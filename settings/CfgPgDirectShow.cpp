/*
 * Presents two checkable lists, splitters and decoders, together with a few decoding options, and
 * moves their states between the controls and two stores: the general settings and the renderer's
 * own file, reached through TCodecsIni. The row tables drive everything, as a table index is also
 * the row number in the list. A header row carries no setting; its check mark is derived from the
 * rows below it and sets them when clicked. Every change made by code runs with FUpdating set, so
 * that ItemChanged does not answer its own changes. ReadPrefs and ApplyChanges each leave a
 * DecoderStatus text in the shared state for comparison.
 */
#include "settings/CfgPgDirectShow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include "settings/CodecsIni.h"
#include "settings/PageControls.h"

namespace qv {

// The position of a row is its row in the list and its place in the signature, so table and list
// must stay in step. A header needs both marks: an empty key, which reading and writing skip, and
// a text starting with "---", which IsHeader looks for. The size 19 is repeated in the
// constructor, ReadPrefs and ApplyChanges.
const TCodecRow kSplitterRows[19] = {
    {"------- Splitters -------", ""},
    {"AVI", "Codecs.Splitters.AVI"},
    {"CDDA (AUDIO CD)", "Codecs.Splitters.CDDA"},
    {"CDXA (VCD/SVCD/XCD)", "Codecs.Splitters.CDXA"},
    {"DTS/AC3", "Codecs.Splitters.DTSAC3"},
    {"DVD Video Title Set", "Codecs.Splitters.VTS"},
    {"FLAC", "Codecs.Splitters.FLAC"},
    {"FLV", "Codecs.Splitters.FLV"},
    {"Matroska (MKV)", "Codecs.Splitters.MATROSKA"},
    {"MP4/MOV", "Codecs.Splitters.MP4"},
    {"MPEG AUDIO", "Codecs.Splitters.MPA"},
    {"MPEG PS/TS/PVA", "Codecs.Splitters.MPEG"},
    {"OGG", "Codecs.Splitters.OGG"},
    {"REALMEDIA", "Codecs.Splitters.REALMEDIA"},
    {"SHOUTCAST", "Codecs.Splitters.SHOUTCAST"},
    {"MusePack", "Codecs.Splitters.MPAC"},
    {"HTTP/UDP Reader", "Codecs.Splitters.UDP"},
    {"TTA/APE/WAV/WAV64/WavPack, ...", "Codecs.Splitters.TAK"},
    {"RAW Streams (MPEG 1/2, H264, VC-1)", "Codecs.Splitters.RAW"},
};

// Two groups share this list: the video header is row 0 with entries 1 to 24, the audio header is
// row 25 with entries 26 to 50. A row added to the video part moves the audio header, so
// IndexAudio has to follow, as do the places where the size 51 is written out.
const TCodecRow kDecoderRows[51] = {
    {"-------- Video --------", ""},
    {"HEVC/H265 (Software, CPU)", "Codecs.Video.H265"},
    {"AVC/H264 (Hardware, GPU)", "Codecs.Video.H264DXVA"},
    {"AVC/H264 (Software, CPU)", "Codecs.Video.H264"},
    {"MPEG-2 (Hardware, GPU)", "Codecs.Video.MPEG2DXVA"},
    {"MPEG-2 (Software, CPU)", "Codecs.Video.MPEG2"},
    {"VC-1 (Hardware, GPU)", "Codecs.Video.VC1DXVA"},
    {"VC-1 (Software, CPU)", "Codecs.Video.VC1"},
    {"WMV-3 (Hardware, GPU)", "Codecs.Video.WMV3DXVA"},
    {"WMV 1/2/3 (Software, CPU)", "Codecs.Video.WMV"},
    {"DivX", "Codecs.Video.DIVX"},
    {"XviD", "Codecs.Video.XVID"},
    {"FLV 1/4", "Codecs.Video.FLV4"},
    {"MS MPEG-4, AMV Video, Indeo", "Codecs.Video.MSMPEG4AMVIND"},
    {"MPEG-1 Video", "Codecs.Video.MPEG1"},
    {"Real Video", "Codecs.Video.RV"},
    {"VP 3/5/6", "Codecs.Video.VP356"},
    {"VP 7/8/9", "Codecs.Video.VP8"},
    {"Theora", "Codecs.Video.Theora"},
    {"H263, SVQ 1/3", "Codecs.Video.H263SVQ"},
    {"DV/DVHD/DVCPRO 25/50/100", "Codecs.Video.DV"},
    {"Screen Recorders (CSCD, TSCC, QT RLE, Fraps)", "Codecs.Video.SCRREC"},
    {"Lossless (Lagarith, FFV1, HuffYUV)", "Codecs.Video.LOSSLESS"},
    {"Others (UtVid, Dirac, ProRes, PNG, CLLC, MJPEG, ...)", "Codecs.Video.OTHERS"},
    {"Uncompressed (v210, v410, Y800, I420, ...)", "Codecs.Video.QTUNCOMP"},
    {"-------- Audio --------", ""},
    {"AAC", "Codecs.Audio.AAC"},
    {"AC3", "Codecs.Audio.AC3"},
    {"ALAC", "Codecs.Audio.ALAC"},
    {"AMR", "Codecs.Audio.AMR"},
    {"DTS", "Codecs.Audio.DTS"},
    {"FLAC", "Codecs.Audio.FLAC"},
    {"LPCM", "Codecs.Audio.LPCM"},
    {"MPEG-1/2/3 AUDIO", "Codecs.Audio.MPA"},
    {"NELLYMOSER", "Codecs.Audio.NELLY"},
    {"PS2 AUDIO (PCM/ADPCM)", "Codecs.Audio.PS2AUD"},
    {"PCM/IMA4/ADPCM", "Codecs.Audio.PCM"},
    {"Real Audio", "Codecs.Audio.RA"},
    {"Vorbis", "Codecs.Audio.VORBIS"},
    {"QDM2", "Codecs.Audio.QDM2"},
    {"ALS", "Codecs.Audio.ALS"},
    {"WavPack", "Codecs.Audio.WV"},
    {"MusePack (MPC)", "Codecs.Audio.MPC"},
    {"Monkey Audio (APE)", "Codecs.Audio.APE"},
    {"TrueSpeech", "Codecs.Audio.DSP_TS"},
    {"Windows Media Audio Pro", "Codecs.Audio.WMAPRO"},
    {"Windows Media Audio Lossless", "Codecs.Audio.WMALOSS"},
    {"Windows Media Audio v1/v2", "Codecs.Audio.WMA12"},
    {"Windows Media Audio Voice", "Codecs.Audio.WMAVOICE"},
    {"Indeo Audio", "Codecs.Audio.IAC"},
    {"TAK", "Codecs.Audio.TAK"},
};

namespace {

// The renderer's settings-file values of the hardware decoding options (the renderer over mpv reads neither).
const QString kCompatCheckKey = QString(kVideoDecoderSection) + "/DXVACheckCompatibility";
// These joined forms serve ShowStoredOnly in UpdateLang. Reading and writing pass section and
// value name separately, so a renamed value must be changed there too.
const QString kNoHardwareForSdKey = QString(kVideoDecoderSection) + "/DisableDXVA_SD";

// The test goes by the visible text, so no ordinary entry may begin with three dashes.
bool IsHeader(const QListWidgetItem* item) {
    return item->text().startsWith("---");
}

// Gives the row after the last entry of a group, which is the next header or the end of the list.
// For the decoders, header 0 gives 25 and header 25 gives 51. The result is at least header + 1,
// so loops that step from header to header always move on.
int GroupEnd(const QListWidget* list, int header) {
    int end = header + 1;
    while (end < list->count() && !IsHeader(list->item(end)))
        ++end;
    return end;
}

// Entries of settings that cannot act are disabled; they keep their stored state.
bool Switchable(const QListWidgetItem* item) {
    return item->flags().testFlag(Qt::ItemIsEnabled);
}

// A header whose entries are all disabled is disabled too, with their hint.
void DisableFixedGroups(QListWidget* list) {
    // Stepping by GroupEnd relies on row 0 being a header, as it is in both tables.
    for (int header = 0; header < list->count(); header = GroupEnd(list, header)) {
        const int end = GroupEnd(list, header);
        bool any = false;
        for (int row = header + 1; row < end; ++row)
            any = any || Switchable(list->item(row));
        // The second condition spares a header without entries, which has no first entry to take
        // the hint from.
        if (!any && end > header + 1) {
            QListWidgetItem* item = list->item(header);
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            item->setToolTip(list->item(header + 1)->toolTip());
        }
    }
}

}  // namespace

// Order matters here: the lists are filled before their signals are connected, so building the
// rows does not run ItemChanged.
TfrDirectShow::TfrDirectShow(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("frDirectShow");
    lIntSplitters = new QLabel;
    lIntDecoders = new QLabel;
    chbIntSplitters = new QListWidget;
    chbIntDecoders = new QListWidget;
    FillList(chbIntSplitters, kSplitterRows, 19);
    FillList(chbIntDecoders, kDecoderRows, 51);
    lblIntCodecsDesc_1 = new QLabel;
    lblIntCodecsDesc_2 = new QLabel;
    for (QLabel* l : {lblIntCodecsDesc_1, lblIntCodecsDesc_2})
        l->setWordWrap(true);
    lblDXVACompat = new QLabel;
    cbDXVACompatCheck = new QComboBox;
    cbDXVACompatCheck->addItems({"0", "1", "2", "3"});
    cbDisDxvaSD = new QCheckBox;
    cbUseFastOpen = new QCheckBox;
    cbAllowZelvicRender = new QCheckBox;

    auto* grid = new QGridLayout(this);
    grid->addWidget(lIntSplitters, 0, 0);
    grid->addWidget(lIntDecoders, 0, 1);
    grid->addWidget(chbIntSplitters, 1, 0);
    grid->addWidget(chbIntDecoders, 1, 1);
    grid->addWidget(lblIntCodecsDesc_1, 2, 0, 1, 2);
    grid->addWidget(lblIntCodecsDesc_2, 3, 0, 1, 2);
    auto* options = new QGridLayout;
    options->addWidget(lblDXVACompat, 0, 0);
    options->addWidget(cbDXVACompatCheck, 0, 1);
    options->addWidget(cbDisDxvaSD, 1, 0, 1, 2);
    options->addWidget(cbUseFastOpen, 2, 0);
    options->addWidget(cbAllowZelvicRender, 2, 1);
    options->setColumnStretch(1, 1);
    grid->addLayout(options, 4, 0, 1, 2);
    // Spare height goes to the row of the two lists.
    grid->setRowStretch(1, 1);

    for (QListWidget* list : {chbIntSplitters, chbIntDecoders}) {
        // The signal carries only the item, so the list is captured to tell the handler which of
        // the two it belongs to.
        connect(list, &QListWidget::itemChanged, this,
                [this, list](QListWidgetItem* item) { ItemChanged(list, item); });
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
            // The menu is built on each request, so its texts are looked up in the current
            // language and UpdateLang need not touch them.
            QMenu menu;
            menu.addAction(MS("CheckAll"), this, [this, list] { CheckAll(list, true); });
            menu.addSeparator();
            menu.addAction(MS("UncheckAll"), this, [this, list] { CheckAll(list, false); });
            // For a scrolling list Qt gives the position relative to the viewport, so it is mapped
            // from there and not from the list widget.
            menu.exec(list->viewport()->mapToGlobal(at));
        });
    }
}

// Builds one item per table row, in table order. All start checked; the stored states arrive with
// ReadPrefs.
void TfrDirectShow::FillList(QListWidget* list, const TCodecRow* rows, int count) {
    for (int i = 0; i < count; ++i) {
        auto* item = new QListWidgetItem(QString::fromLatin1(rows[i].Text), list);
        // The flags are set as a whole, so this comes before ShowStoredOnly; done later it would
        // enable a disabled item again.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        ShowStoredOnly(item, QString::fromLatin1(rows[i].Key));
        if (IsHeader(item)) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setForeground(QColor(0, 0, 0xC0));
            item->setBackground(QColor(0xC0, 0xC0, 0xC0));
        }
    }
    // Runs after the loop because a header can be judged only when all entries of its group exist.
    DisableFixedGroups(list);
}

// Sets the entries below a header and leaves disabled ones alone. The callers set FUpdating first,
// otherwise each changed row would come back through ItemChanged.
void TfrDirectShow::SetGroup(QListWidget* list, int header, Qt::CheckState state) {
    for (int row = header + 1; row < GroupEnd(list, header); ++row)
        if (Switchable(list->item(row)))
            list->item(row)->setCheckState(state);
}

// Derives each header's mark from its entries, disabled ones included. In the video group of 24
// entries, 0 checked gives an unchecked header, 24 a checked one and 10 a partly checked one. Must
// run with FUpdating set, since a changed header would otherwise be taken for a click and
// overwrite its group.
void TfrDirectShow::RecomputeHeaders(QListWidget* list) {
    for (int header = 0; header < list->count(); header = GroupEnd(list, header)) {
        int checked = 0;
        const int end = GroupEnd(list, header);
        for (int row = header + 1; row < end; ++row)
            checked += list->item(row)->checkState() == Qt::Checked ? 1 : 0;
        const int size = end - header - 1;
        // The test for zero comes first, so a group without entries ends up unchecked and not
        // checked.
        list->item(header)->setCheckState(checked == 0      ? Qt::Unchecked
                                          : checked == size ? Qt::Checked
                                                            : Qt::PartiallyChecked);
    }
}

// Reacts to a click on a row. A header passes its new state down to its group, an ordinary entry
// changes only itself, and in both cases the headers are worked out afresh.
void TfrDirectShow::ItemChanged(QListWidget* list, QListWidgetItem* item) {
    // The changes made below emit the same signal again; this guard ends those nested calls.
    if (FUpdating)
        return;
    FUpdating = true;
    const int row = list->row(item);
    if (IsHeader(item))
        SetGroup(list, row, item->checkState() == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
    // Needed after a header click too: if a disabled entry kept an unchecked state, the header the
    // user just checked becomes partly checked.
    RecomputeHeaders(list);
    FUpdating = false;
}

void TfrDirectShow::CheckAll(QListWidget* list, bool on) {
    FUpdating = true;
    // Headers are passed over because RecomputeHeaders sets them from the final state of the
    // entries.
    for (int row = 0; row < list->count(); ++row)
        if (Switchable(list->item(row)) && !IsHeader(list->item(row)))
            list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    RecomputeHeaders(list);
    FUpdating = false;
}

QString TfrDirectShow::ListStatus(const QListWidget* list) const {
    QString status;
    // Headers count as rows here. A partly checked one gives '0', the same as an unchecked one.
    for (int row = 0; row < list->count(); ++row)
        status += list->item(row)->checkState() == Qt::Checked ? '1' : '0';
    return status;
}

// Decoders come first, then splitters. With a level chosen the text has 51 + 19 + 1 + 3 = 74
// characters. It is meant for comparing with another result of this method, so a change of the
// order needs no change elsewhere on this page.
QString TfrDirectShow::DecoderStatus() const {
    auto box = [](const QCheckBox* cb) {
        return cb->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    };
    return ListStatus(chbIntDecoders) + ListStatus(chbIntSplitters) +
           QString::number(cbDXVACompatCheck->currentIndex()) + box(cbDisDxvaSD) + box(cbUseFastOpen) +
           box(cbAllowZelvicRender);
}

void TfrDirectShow::ReadPrefs() {
    LogEnter("ReadPrefs");
    // Without the guard each changed row would recompute the headers; now this happens once per
    // list, after all rows are set.
    FUpdating = true;
    for (int row = 0; row < 19; ++row)
        if (*kSplitterRows[row].Key)
            chbIntSplitters->item(row)->setCheckState(ReadBool(kSplitterRows[row].Key) ? Qt::Checked
                                                                                       : Qt::Unchecked);
    for (int row = 0; row < 51; ++row)
        if (*kDecoderRows[row].Key)
            chbIntDecoders->item(row)->setCheckState(ReadBool(kDecoderRows[row].Key) ? Qt::Checked
                                                                                     : Qt::Unchecked);
    RecomputeHeaders(chbIntSplitters);
    RecomputeHeaders(chbIntDecoders);
    FUpdating = false;
    // Level 1 and an unchecked box are the defaults. They are set first, so a missing section or
    // value leaves them in place, and a second read does not keep what was shown before.
    cbDXVACompatCheck->setCurrentIndex(1);
    cbDisDxvaSD->setChecked(false);
    const TCodecsIni ini(Host().PrefsFolder());
    if (ini.SectionExists(kVideoDecoderSection)) {
        if (const auto level = ini.ReadDword(kVideoDecoderSection, "DXVACheckCompatibility"))
            SetListIndex(cbDXVACompatCheck, int(*level));
        if (const auto sd = ini.ReadDword(kVideoDecoderSection, "DisableDXVA_SD"))
            cbDisDxvaSD->setChecked(*sd != 0);
    }
    cbUseFastOpen->setChecked(ReadBool("Codecs.UseFastOpen"));
    cbAllowZelvicRender->setChecked(ReadBool("Codecs.UseZelvicRender"));
    // The state when the dialog first showed the page: reading again after an apply (a language
    // change, the expert switch) must not hide a change made earlier in the same dialog.
    if (State().DecoderStatusIn.isEmpty())
        State().DecoderStatusIn = DecoderStatus();
    LogLeave("ReadPrefs");
}

// Writes every entry, disabled ones too; those go back with the state ReadPrefs gave them.
void TfrDirectShow::ApplyChanges() {
    LogEnter("ApplyChanges");
    for (int row = 0; row < 19; ++row)
        if (*kSplitterRows[row].Key)
            WriteBool(kSplitterRows[row].Key, chbIntSplitters->item(row)->checkState() == Qt::Checked);
    for (int row = 0; row < 51; ++row)
        if (*kDecoderRows[row].Key)
            WriteBool(kDecoderRows[row].Key, chbIntDecoders->item(row)->checkState() == Qt::Checked);
    // Taken from the controls, in the same form as the text ReadPrefs kept, so the two can be
    // compared directly.
    State().DecoderStatusOut = DecoderStatus();
    WriteInteger("Config.ActivePage", State().SelectedPosition);
    TCodecsIni ini(Host().PrefsFolder());
    // With no level selected the index is -1; the value is then not written.
    if (cbDXVACompatCheck->currentIndex() >= 0)
        ini.WriteDword(kVideoDecoderSection, "DXVACheckCompatibility", cbDXVACompatCheck->currentIndex());
    ini.WriteDword(kVideoDecoderSection, "DisableDXVA_SD", cbDisDxvaSD->isChecked() ? 1 : 0);
    ini.Save();
    WriteBool("Codecs.UseFastOpen", cbUseFastOpen->isChecked());
    WriteBool("Codecs.UseZelvicRender", cbAllowZelvicRender->isChecked());
    LogLeave("ApplyChanges");
}

// The rows of the two lists keep the fixed names of the tables; only the labels, options and
// levels are translated.
void TfrDirectShow::UpdateLang() {
    lIntSplitters->setText(MS("lIntSplitters"));
    lIntDecoders->setText(MS("lIntDecoders"));
    SetTexts(lblDXVACompat, MS("Config.Codecs.DXVACompat"));
    QStringList levels;
    for (int i = 0; i < 4; ++i)
        levels << MS("Config.Codecs.DXVACompat." + QString::number(i));
    RefillList(cbDXVACompatCheck, levels);
    SetTexts(cbDisDxvaSD, MS("Config.Codecs.DisableDXVASD"), MS("Config.Codecs.DisableDXVASD.Hint"));
    // Each ShowStoredOnly call follows the text calls for the same control, so a hint it sets is
    // not overwritten by SetTexts.
    ShowStoredOnly(lblDXVACompat, kCompatCheckKey);
    ShowStoredOnly(cbDXVACompatCheck, kCompatCheckKey);
    ShowStoredOnly(cbDisDxvaSD, kNoHardwareForSdKey);
    SetTexts(lblIntCodecsDesc_1, MS("lblIntCodecsDesc_1"));
    SetTexts(lblIntCodecsDesc_2, MS("lblIntCodecsDesc_2"));
    SetTexts(cbUseFastOpen, MS("Config.Directshow.UseFastOpen"), MS("Config.Directshow.UseFastOpen.Hint"));
    SetTexts(cbAllowZelvicRender, MS("Config.Codecs.AllowZelvicRend"));
    ShowStoredOnly(cbAllowZelvicRender, "Codecs.UseZelvicRender");
}

}  // namespace qv
