/*
 * Builds the settings page for on-screen messages and subtitles as four tabs and moves its values
 * between the controls and the stored preferences. The constructor creates the controls without
 * texts; UpdateLang supplies the captions and list entries, and ReadPrefs fills in the values and
 * ends with ApplyRules. From then on, toggles run small rule slots that enable or disable
 * dependent controls and redraw two previews, a painted sample and a formatted info text.
 * FPreviewFont has no control of its own: it holds the chosen font between ReadPrefs, ChooseFont
 * and ApplyChanges. ApplyChanges compares the controls with the old stored values before
 * overwriting them, because that comparison decides whether the media must be opened again.
 */
#include "settings/CfgPgOSD.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/DialogRows.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "core/SettingsSnapshot.h"
#include "menus/PickerMenus.h"
#include "settings/CodecsIni.h"
#include "settings/InfoStrPreview.h"
#include "settings/OsdPreview.h"
#include "settings/PageControls.h"

namespace qv {

namespace {

// Section and key in the codecs ini, not in the normal preferences. ReadPrefs and ApplyChanges
// must use the same pair, and both take a missing value as 1, that is, switched on.
constexpr const char* kSplitterSection = "INT MKV Splitter";
constexpr const char* kEmbeddedFonts = "LoadEmbeddedFonts";

// Subtitle boxes: key, and whether a change needs the media opened again.
struct TSubsBox {
    // Pointer to a member of the page, resolved with this->*Box. The table can therefore be
    // constant and shared, while the check box it leads to belongs to the page at hand.
    QCheckBox* TCPOSD::*Box;
    const char* Key;
    bool Reload;
};
// One row is enough to have a box read in ReadPrefs and compared and stored in ApplyChanges. The
// last three rows carry false: changing cbMOD32, for example, is stored but does not set
// NeedReloadMedia.
const TSubsBox kSubsBoxes[] = {
    {&TCPOSD::cbPrebuf, "Subtitles.Prebuf", true},
    {&TCPOSD::cbForcedOnly, "Subtitles.ForcedOnly", true},
    {&TCPOSD::cbExternal, "Subtitles.Loading.External", true},
    {&TCPOSD::cbEmbedded, "Subtitles.Loading.Embedded", true},
    {&TCPOSD::cbShowSubs, "Subtitles.Show", true},
    {&TCPOSD::cbEnableAnims, "Subtitles.Texture.Anim", true},
    {&TCPOSD::cbBlockVS, "Subtitles.BlockVSFilter", true},
    {&TCPOSD::cbPreferXySub, "Subtitles.PreferXySub", true},
    {&TCPOSD::cbMOD32, "Subtitles.PicSize.Horiz", false},
    {&TCPOSD::cbRememberSubDir, "Subtitles.RememberLastDir", false},
    {&TCPOSD::cbSubsActivateExternal, "Subtitles.SetExternalAsActive", false},
};

// These keys store the position in the list, not its text, so the order of the entries filled in
// by UpdateLang is part of the stored format. A change in any of the three asks for the media to
// be reopened.
const TControlKey<TCPOSD, QComboBox> kSubsLists[] = {
    {&TCPOSD::cbVertPad, "Subtitles.PicSize.Vert"},
    {&TCPOSD::cbResolution, "Subtitles.PicSize.Resolution"},
    {&TCPOSD::cbMaxTexSz, "Subtitles.Texture.MaxRes"},
};

// The check boxes of the look tab that store their key as they are.
const TControlKey<TCPOSD, QCheckBox> kLookBoxes[] = {
    {&TCPOSD::cbShowPauseTime, "OSD.ShowPauseTime"},   {&TCPOSD::cbShowNamePause, "Nastr.ShowNamePause"},
    {&TCPOSD::cbShowTotalTime, "OSD.ShowTotalTime"},   {&TCPOSD::cbShowPosDurInfo, "OSD.ShowPosDurInfo"},
    {&TCPOSD::cbShowChapterPos, "OSD.ShowChapterPos"}, {&TCPOSD::cbShowSize, "OSD.ShowSize"},
    {&TCPOSD::cbSubDir, "Subtitles.Folder.Use"},       {&TCPOSD::cbShadowColor, "OSD.Shadow.Use"},
    {&TCPOSD::cbOutlineColor, "OSD.Outline.Use"},      {&TCPOSD::cbUseSkinColor, "OSD.UseSkinColor"},
    {&TCPOSD::cbAA, "OSD.Info.Antialiasing"},          {&TCPOSD::cbInfoEnabled, "OSD.InfoStrEnabled"},
};

// The pattern admits digits only, so no sign or blank can be typed, but it also accepts an empty
// field and sets no upper limit. Code that turns the text into a number must still handle a failed
// conversion. The validator is a child of the edit and is deleted with it.
QLineEdit* DigitsEdit() {
    auto* edit = new QLineEdit;
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    edit->setMaximumWidth(80);
    return edit;
}

// Created without a parent; the button gets one when the layout it is added to is installed on the
// tab.
QToolButton* SmallButton(const QString& text) {
    auto* b = new QToolButton;
    b->setText(text);
    return b;
}

}  // namespace

// The text the "D" button puts into the editor. Tags stand in braces, and a part that depends on a
// condition is enclosed by an opening tag and its slashed twin, as in
// {IFHASVIDEO}...{/IFHASVIDEO}. The line breaks are real ones, unlike the escaped ones ReadPrefs
// converts.
QString DefaultInfoTemplate() {
    return QStringLiteral(
        "{TITLE}{FORMAT} \n"
        "{IFHASVIDEO}Video: {VIDEOWIDTH}x{VIDEOHEIGHT}@{VIDEOFPS} ({VIDEOFORMAT}){/IFHASVIDEO}\n"
        "{IFHASAUDIO}Audio: {AUDIOSTREAM}/{AUDIOSTREAMSCOUNT}, {AUDIOLANGUAGE}, "
        "({AUDIOFORMAT}){/IFHASAUDIO}");
}

TCPOSD::TCPOSD(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CPOSD");
    pcTabs = new QTabWidget;
    // Each builder stores its controls in the page's members and returns the finished tab. The
    // order here fixes the tab positions, which UpdateLang uses for the captions and
    // "Config.ActiveTabOSD" for the last open tab.
    pcTabs->addTab(gbInfo = BuildLookTab(), QString());
    pcTabs->addTab(gbSubs = BuildSubsTab(), QString());
    pcTabs->addTab(tsSubsAdds = BuildPictureTab(), QString());
    pcTabs->addTab(lbInfoStr = BuildInfoTab(), QString());
    (new QVBoxLayout(this))->addWidget(pcTabs);
    // Connected after the tabs are added, since adding the first tab already emits currentChanged
    // and the slot needs mmInfoPreview, which BuildInfoTab creates last.
    connect(pcTabs, &QTabWidget::currentChanged, this, &TCPOSD::btnInfoPreviewRefreshClick);
    // A stored position outside the four tabs is pulled to the nearest one: 7 opens tab 3 and -1
    // opens tab 0.
    pcTabs->setCurrentIndex(std::clamp(ReadInteger("Config.ActiveTabOSD"), 0, 3));
}

TCPOSD::~TCPOSD() = default;

QWidget* TCPOSD::BuildLookTab() {
    auto* tab = new QWidget;
    // Takes the member pointer by reference, so one call creates the box, stores it in the member
    // and hands it on to addWidget.
    auto box = [](QCheckBox*& cb) { return cb = new QCheckBox; };
    auto radio = [](QRadioButton*& rb) { return rb = new QRadioButton; };

    gbOSDType = new QGroupBox;
    auto* type = new QVBoxLayout(gbOSDType);
    rgType = new QButtonGroup(this);
    // The loop runs over addresses of the members because the buttons do not exist yet; radio(*rb)
    // fills each member before it joins the group. No ids are given, as the reading and writing
    // code asks the buttons themselves which one is checked.
    for (QRadioButton** rb : {&rbOSDOver, &rbOSDWith, &rbOSDOff}) {
        type->addWidget(radio(*rb));
        rgType->addButton(*rb);
    }

    gbBackground = new QGroupBox;
    auto* background = new QGridLayout(gbBackground);
    rgBG = new QButtonGroup(this);
    background->addWidget(radio(rbBG0), 0, 0);
    background->addWidget(radio(rbBG1), 1, 0);
    background->addWidget(bbBGColor = new TColorButton, 1, 1);
    rgBG->addButton(rbBG0, 0);
    rgBG->addButton(rbBG1, 1);
    background->addWidget(box(cbShadowColor), 2, 0);
    background->addWidget(bgShadow = new TColorButton, 2, 1);
    background->addWidget(box(cbOutlineColor), 3, 0);
    background->addWidget(bgOutline = new TColorButton, 3, 1);
    background->addWidget(box(cbUseSkinColor), 4, 0, 1, 2);
    background->addWidget(box(cbAA), 5, 0, 1, 2);

    gbInfoPos = new QGroupBox;
    auto* pos = new QGridLayout(gbInfoPos);
    rgPos = new QButtonGroup(this);
    // The group id is the number stored in "OSD.Info.Pos". Ids 0 to 2 fill the top row and 3 to 5
    // the bottom one, so n = 4 lands in grid row 2, column 1: bottom centre. Renumbering would
    // change what stored positions mean.
    for (int n = 0; n < 6; ++n) {
        auto* rb = new QRadioButton;
        rgPos->addButton(rb, n);
        pos->addWidget(rb, n < 3 ? 0 : 2, n % 3, n < 3 ? Qt::AlignTop : Qt::AlignBottom);
    }
    // Grid row 1 holds no button; its minimum height keeps the top and bottom choices apart like
    // the edges of a picture.
    pos->setRowMinimumHeight(1, 24);

    pnInfoPreview = new QLabel;
    pnInfoPreview->setMinimumSize(280, 70);
    pnInfoPreview->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter turns a press on the sample into ChooseFont and
    // also redraws the sample when the label is resized.
    pnInfoPreview->installEventFilter(this);
    btnFont = new QPushButton;
    bgOSDColor = new TColorButton;
    auto* font = new QHBoxLayout;
    font->addWidget(btnFont, 1);
    font->addWidget(bgOSDColor);

    gbAddition = new QGroupBox;
    auto* addition = new QGridLayout(gbAddition);
    addition->addWidget(lblOSDInfoShow = new QLabel, 0, 0);
    addition->addWidget(edInfoDur = DigitsEdit(), 0, 1);
    addition->addWidget(Label2 = new QLabel, 0, 2);
    addition->addWidget(lbMinDuration = new QLabel, 1, 0);
    addition->addWidget(udMinDuration = new QSpinBox, 1, 1);
    // QSpinBox limits what setValue is given, so a stored 0 appears as 1 and is written back as 1
    // by ApplyChanges.
    udMinDuration->setRange(1, 60);
    addition->addWidget(Label4 = new QLabel, 1, 2);
    // Rows 0 and 1 hold the two durations, so the six boxes take rows 2 to 7, each across all
    // three columns.
    int row = 2;
    for (QCheckBox** cb : {&cbShowSize, &cbShowPauseTime, &cbShowNamePause, &cbShowTotalTime,
                           &cbShowPosDurInfo, &cbShowChapterPos})
        addition->addWidget(box(*cb), row++, 0, 1, 3);

    auto* left = new QVBoxLayout;
    left->addWidget(gbOSDType);
    left->addWidget(gbBackground);
    left->addWidget(gbInfoPos);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(pnInfoPreview);
    right->addLayout(font);
    right->addWidget(gbAddition);
    right->addStretch(1);
    auto* columns = new QHBoxLayout(tab);
    columns->addLayout(left);
    columns->addLayout(right, 1);

    // Watching two of the three type buttons is enough: the group is exclusive, so switching to
    // rbOSDOff always unchecks one of these two. In the same way rbBG0 alone reports both
    // directions of the background choice.
    connect(rbOSDOver, &QRadioButton::toggled, this, &TCPOSD::ShadowRule);
    connect(rbOSDWith, &QRadioButton::toggled, this, &TCPOSD::ShadowRule);
    connect(rbBG0, &QRadioButton::toggled, this, &TCPOSD::ShadowRule);
    connect(cbUseSkinColor, &QCheckBox::toggled, this, &TCPOSD::cbUseSkinColorClick);
    for (QCheckBox* cb : {cbAA, cbShadowColor, cbOutlineColor, cbShowChapterPos})
        connect(cb, &QCheckBox::toggled, this, &TCPOSD::RepaintPreviews);
    for (TColorButton* colour : {bgOSDColor, bbBGColor, bgShadow, bgOutline})
        connect(colour, &TColorButton::ColorChanged, this, [this, colour](quint32 ref) {
            // The button is set back to the storable form of the colour when the two differ, so
            // the colour shown, the preview and the value ApplyChanges later writes agree.
            const quint32 storable = StorableColorRef(ref);
            if (storable != ref)
                colour->SetColorRef(storable);
            RepaintPreviews();
        });
    connect(btnFont, &QPushButton::clicked, this, &TCPOSD::ChooseFont);
    connect(udMinDuration, &QSpinBox::valueChanged, this, &TCPOSD::UpdatePosDurHint);
    return tab;
}

QWidget* TCPOSD::BuildSubsTab() {
    auto* tab = new QWidget;
    auto box = [](QCheckBox*& cb) { return cb = new QCheckBox; };
    gbLoading = new QGroupBox;
    auto* loading = new QVBoxLayout(gbLoading);
    for (QCheckBox** cb : {&cbShowSubs, &cbRememberSubDir, &cbSubsActivateExternal, &cbMkvLoadEmbFonts})
        loading->addWidget(box(*cb));
    gbBlockVS = new QGroupBox;
    auto* block = new QVBoxLayout(gbBlockVS);
    for (QCheckBox** cb : {&cbBlockVS, &cbExternal, &cbEmbedded, &cbPreferXySub})
        block->addWidget(box(*cb));
    gbSubDir = new QGroupBox;
    auto* dir = new QHBoxLayout(gbSubDir);
    dir->addWidget(box(cbSubDir));
    dir->addWidget(btnSubsDirs = new QPushButton);
    btnSubsDef = new QPushButton;
    auto* all = new QVBoxLayout(tab);
    all->addWidget(gbLoading);
    all->addWidget(gbBlockVS);
    all->addWidget(gbSubDir);
    all->addWidget(btnSubsDef, 0, Qt::AlignLeft);
    all->addStretch(1);
    // This direct link looks at cbSubDir alone. It cannot open the button while external subtitles
    // are off, because cbExternalClick has then disabled the whole group, and a child of a
    // disabled widget stays disabled.
    connect(cbSubDir, &QCheckBox::toggled, btnSubsDirs, &QWidget::setEnabled);
    connect(cbExternal, &QCheckBox::toggled, this, &TCPOSD::cbExternalClick);
    connect(cbBlockVS, &QCheckBox::toggled, this, &TCPOSD::cbBlockVSClick);
    connect(btnSubsDirs, &QPushButton::clicked, this, &TCPOSD::btnSubsDirsClick);
    connect(btnSubsDef, &QPushButton::clicked, this, &TCPOSD::btnSubsDefClick);
    return tab;
}

QWidget* TCPOSD::BuildPictureTab() {
    auto* tab = new QWidget;
    gbPicOut = new QGroupBox;
    auto* out = new QVBoxLayout(gbPicOut);
    out->addWidget(cbForcedOnly = new QCheckBox);
    out->addWidget(cbPrebuf = new QCheckBox);
    gbPicSize = new QGroupBox;
    auto* size = new QGridLayout(gbPicSize);
    size->addWidget(lblVertPadding = new QLabel, 0, 0);
    size->addWidget(cbVertPad = new QComboBox, 0, 1, 1, 3);
    size->addWidget(lblResolution = new QLabel, 1, 0);
    size->addWidget(cbResolution = new QComboBox, 1, 1);
    size->addWidget(edtW = DigitsEdit(), 1, 2);
    size->addWidget(edtH = DigitsEdit(), 1, 3);
    size->addWidget(lblHorizPadding = new QLabel, 2, 0);
    size->addWidget(cbMOD32 = new QCheckBox, 2, 1);
    size->addWidget(lblHorizCont = new QLabel, 2, 2, 1, 2);
    GroupBox1 = new QGroupBox;
    auto* texture = new QGridLayout(GroupBox1);
    texture->addWidget(cbEnableAnims = new QCheckBox, 0, 0, 1, 2);
    texture->addWidget(lblMaxTexSize = new QLabel, 1, 0);
    texture->addWidget(cbMaxTexSz = new QComboBox, 1, 1);
    texture->addWidget(lblBufSz = new QLabel, 2, 0);
    texture->addWidget(udBufSz = new QSpinBox, 2, 1);
    // A stored size outside 0 to 100 is shown as the nearer limit, and that limit is what
    // ApplyChanges compares and writes.
    udBufSz->setRange(0, 100);
    auto* all = new QVBoxLayout(tab);
    all->addWidget(gbPicOut);
    all->addWidget(gbPicSize);
    all->addWidget(GroupBox1);
    all->addStretch(1);
    // The list has three entries, so index > 1 means the last one: only there can a width and
    // height be typed. ApplyRules repeats the test, because setting an index that is already
    // current emits no signal.
    connect(cbResolution, &QComboBox::currentIndexChanged, this, [this](int index) {
        edtW->setEnabled(index > 1);
        edtH->setEnabled(index > 1);
    });
    return tab;
}

QWidget* TCPOSD::BuildInfoTab() {
    auto* tab = new QWidget;
    cbInfoEnabled = new QCheckBox;
    mmInfoStr = new QPlainTextEdit;
    mmInfoPreview = new QPlainTextEdit;
    mmInfoPreview->setReadOnly(true);
    InfoFill = SmallButton(QStringLiteral(">"));
    mmInfoDef = SmallButton(QStringLiteral("D"));
    mmInfoClear = SmallButton(QStringLiteral("X"));
    pmInfoFillNew = new QMenu(this);
    auto* buttons = new QVBoxLayout;
    for (QToolButton* b : {InfoFill, mmInfoDef, mmInfoClear})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* editor = new QHBoxLayout;
    editor->addWidget(mmInfoStr, 1);
    editor->addLayout(buttons);
    auto* all = new QVBoxLayout(tab);
    all->addWidget(cbInfoEnabled);
    all->addLayout(editor, 1);
    all->addWidget(mmInfoPreview, 1);
    connect(cbInfoEnabled, &QCheckBox::toggled, this, &TCPOSD::cbInfoEnabledClick);
    // Uses pressed rather than clicked, so the menu opens while the button is going down. The menu
    // code receives two callbacks: one looks up texts, the other hands a tag to OSD_mmInfoStr for
    // insertion at the cursor.
    connect(InfoFill, &QToolButton::pressed, this, [this] {
        SetOsdInfoMenu(
            pmInfoFillNew, [this](const QString& key) { return MS(key); },
            [this](const QString& tag) { OSD_mmInfoStr(tag); });
        pmInfoFillNew->exec(QCursor::pos());
    });
    connect(mmInfoDef, &QToolButton::clicked, this, [this] {
        mmInfoStr->setPlainText(DefaultInfoTemplate());
        // The preview otherwise follows key releases in the editor, and setPlainText causes none,
        // so it is refreshed by hand.
        btnInfoPreviewRefreshClick();
    });
    connect(mmInfoClear, &QToolButton::clicked, mmInfoStr, &QPlainTextEdit::clear);
    mmInfoStr->installEventFilter(this);
    // Mouse events of a scrolling text widget arrive at its viewport, key events at the widget
    // itself. That is why the preview is filtered on its viewport and the editor directly.
    mmInfoPreview->viewport()->installEventFilter(this);
    return tab;
}

// ---- Reading and applying ----

void TCPOSD::ReadPrefs() {
    LogEnter("ReadPrefs");
    TCodecsIni codecs(Host().PrefsFolder());
    cbMkvLoadEmbFonts->setChecked(codecs.ReadDword(kSplitterSection, kEmbeddedFonts).value_or(1) != 0);
    // Three buttons come from two stored flags, and the order settles conflicts: "over" is the
    // default, OSD.WithVideo replaces it, and a false OSD.Enabled wins over both. With
    // OSD.WithVideo true and OSD.Enabled false, rbOSDOff ends up checked.
    rbOSDOver->setChecked(true);
    if (ReadBool("OSD.WithVideo"))
        rbOSDWith->setChecked(true);
    if (!ReadBool("OSD.Enabled"))
        rbOSDOff->setChecked(true);
    (ReadBool("OSD.BG.IsColor") ? rbBG1 : rbBG0)->setChecked(true);
    bbBGColor->SetColorRef(quint32(ReadInteger("OSD.BG.Color")));
    // The stored text may carry its line breaks as the four visible characters \r\n; the editor
    // needs real breaks in their place.
    mmInfoStr->setPlainText(ReadString("OSD.InfoStr").replace(QLatin1String("\\r\\n"), QLatin1String("\n")));
    edInfoDur->setText(QString::number(ReadInteger("OSD.Info.Duration")));
    udMinDuration->setValue(ReadInteger("OSD.Info.MinDuration"));
    const int pos = ReadInteger("OSD.Info.Pos");
    // The group has buttons only for ids 0 to 5 and returns null for others, so anything outside 1
    // to 5 falls back to 0. A stored 9 selects the first position instead of dereferencing null.
    rgPos->button(pos >= 1 && pos <= 5 ? pos : 0)->setChecked(true);
    for (const auto& b : kLookBoxes)
        (this->*b.Box)->setChecked(ReadBool(QLatin1String(b.Key)));
    FPreviewFont = QFont(ReadString("OSD.Info.Font.Family"));
    // Qt does not accept a point size of zero or less, so 1 is the floor here, as it is in
    // ChooseFont.
    FPreviewFont.setPointSize(std::max(ReadInteger("OSD.Info.Font.Size"), 1));
    FPreviewFont.setBold(ReadBool("OSD.Info.Font.Bold"));
    bgOSDColor->SetColorRef(quint32(ReadInteger("OSD.Info.Font.Color")));
    bgShadow->SetColorRef(quint32(ReadInteger("OSD.Shadow.Color")));
    bgOutline->SetColorRef(quint32(ReadInteger("OSD.Outline.Color")));
    for (const TSubsBox& b : kSubsBoxes)
        (this->*b.Box)->setChecked(ReadBool(QLatin1String(b.Key)));
    for (const auto& l : kSubsLists)
        SetListIndex(this->*l.Box, ReadInteger(QLatin1String(l.Key)));
    edtW->setText(ReadString("Subtitles.PicSize.W"));
    edtH->setText(ReadString("Subtitles.PicSize.H"));
    udBufSz->setValue(ReadInteger("Subtitles.Texture.BufSz"));
    // The setters above already ran some slots while part of the controls still held old values,
    // and a setter that changes nothing runs none. One pass at the end brings every dependent
    // state in line with the final values.
    ApplyRules();
    LogLeave("ReadPrefs");
}

// Calls the rule slots directly, without waiting for signals. The order matters for btnSubsDirs:
// it is first set from cbSubDir alone, and cbExternalClick, coming later, narrows that to both
// boxes being checked.
void TCPOSD::ApplyRules() {
    btnInfoPreviewRefreshClick();
    cbUseSkinColorClick();
    edtW->setEnabled(cbResolution->currentIndex() > 1);
    edtH->setEnabled(cbResolution->currentIndex() > 1);
    cbInfoEnabledClick();
    btnSubsDirs->setEnabled(cbSubDir->isChecked());
    ShadowRule();
    cbBlockVSClick();
    cbExternalClick();
    btnFont->setText(QStringLiteral("%1, %2").arg(FPreviewFont.family()).arg(FPreviewFont.pointSize()));
}

void TCPOSD::ApplyChanges() {
    LogEnter("ApplyChanges");
    RegAvaCached = false;
    UseIniCached = false;
    TCodecsIni codecs(Host().PrefsFolder());
    // Must run before WriteDword, which would make both sides equal. If the section does not exist
    // yet there is no earlier choice to compare with, so the value is written without asking for
    // the media to be reopened.
    if (codecs.SectionExists(kSplitterSection) &&
        (codecs.ReadDword(kSplitterSection, kEmbeddedFonts).value_or(1) != 0) !=
            cbMkvLoadEmbFonts->isChecked())
        NeedReloadMedia = true;
    codecs.WriteDword(kSplitterSection, kEmbeddedFonts, cbMkvLoadEmbFonts->isChecked() ? 1 : 0);
    // A failed save is logged and nothing more; the remaining preferences are still written and
    // applied.
    if (!codecs.Save())
        Log("TCPOSD.ApplyChanges: " + QString::fromLatin1(kCodecsIniName) + " could not be written");

    // The reverse of the two-flag reading in ReadPrefs. "Off" stores false in both flags, so an
    // earlier "with video" choice is not kept behind it.
    WriteBool("OSD.WithVideo", rbOSDWith->isChecked());
    WriteBool("OSD.Enabled", !rbOSDOff->isChecked());
    WriteBool("OSD.BG.IsColor", rbBG1->isChecked());
    // With a transparent background the key is set to 0, so the colour on the button is not
    // remembered for the next time the page is read.
    WriteInteger("OSD.BG.Color", rbBG1->isChecked() ? int(bbBGColor->ColorRef()) : 0);
    WriteString("OSD.InfoStr", mmInfoStr->toPlainText());
    // An empty duration keeps the stored one.
    bool number = false;
    // Conversion also fails for digits that do not fit an int, such as 99999999999, and the stored
    // duration is then kept as well.
    const int duration = edInfoDur->text().toInt(&number);
    if (number)
        WriteInteger("OSD.Info.Duration", duration);
    WriteInteger("OSD.Info.MinDuration", udMinDuration->value());
    // checkedId gives -1 when no button is checked; this stores 0 instead, the same position
    // ReadPrefs falls back to.
    WriteInteger("OSD.Info.Pos", std::max(rgPos->checkedId(), 0));
    for (const auto& b : kLookBoxes)
        WriteBool(QLatin1String(b.Key), (this->*b.Box)->isChecked());
    WriteString("OSD.Info.Font.Family", FPreviewFont.family());
    WriteBool("OSD.Info.Font.Bold", FPreviewFont.bold());
    WriteInteger("OSD.Info.Font.Size", FPreviewFont.pointSize());
    WriteInteger("OSD.Info.Font.Color", int(bgOSDColor->ColorRef()));
    WriteInteger("OSD.Shadow.Color", int(bgShadow->ColorRef()));
    WriteInteger("OSD.Outline.Color", int(bgOutline->ColorRef()));

    // These comparisons need the old stored values, so they must stay ahead of the writing loops
    // below; after those, stored and shown values would match and no change would be noticed. The
    // flag is only ever raised on this page, never cleared, so a request made elsewhere survives.
    for (const TSubsBox& b : kSubsBoxes)
        if (b.Reload && ReadBool(QLatin1String(b.Key)) != (this->*b.Box)->isChecked())
            NeedReloadMedia = true;
    for (const auto& l : kSubsLists)
        if (ReadInteger(QLatin1String(l.Key)) != (this->*l.Box)->currentIndex())
            NeedReloadMedia = true;
    if (ReadInteger("Subtitles.Texture.BufSz") != udBufSz->value())
        NeedReloadMedia = true;
    for (const TSubsBox& b : kSubsBoxes)
        WriteBool(QLatin1String(b.Key), (this->*b.Box)->isChecked());
    for (const auto& l : kSubsLists)
        WriteInteger(QLatin1String(l.Key), (this->*l.Box)->currentIndex());
    WriteString("Subtitles.PicSize.W", edtW->text());
    WriteString("Subtitles.PicSize.H", edtH->text());
    WriteInteger("Subtitles.Texture.BufSz", udBufSz->value());
    WriteInteger("Config.ActiveTabOSD", pcTabs->currentIndex());
    HideSubs = !cbShowSubs->isChecked();

    // The host is called last, once the page's keys have been written and HideSubs is set, so none
    // of these calls runs with only half of the page stored.
    Log("OSD - UpdateSettings");
    Host().ApplyOsdSettings();
    Log("Main - UpdateSettings");
    Host().UpdateSettings();
    Host().ApplySubtitleSettings(cbShowPosDurInfo->isChecked());
    LogLeave("ApplyChanges");
}

void TCPOSD::RefreshPageOptions() {
    TConfigPageForm::RefreshPageOptions();
    // Outside expert mode the groups are merely hidden. Their controls still exist and are still
    // read, compared and written, so ApplyChanges keeps their values.
    for (QWidget* w : {gbAddition, gbPicSize, GroupBox1})
        w->setVisible(ExMd);
}

// ---- Rules ----

void TCPOSD::cbUseSkinColorClick() {
    // Skin colours replace the page's own, so the colour buttons are locked and the text colour
    // button disappears. The shadow and antialiasing boxes depend on further choices as well and
    // are left to ShadowRule, which tests the skin box again.
    const bool skin = cbUseSkinColor->isChecked();
    for (TColorButton* colour : {bbBGColor, bgShadow, bgOutline})
        colour->setEnabled(!skin);
    bgOSDColor->setVisible(!skin);
    cbOutlineColor->setEnabled(!skin);
    ShadowRule();
    RepaintPreviews();
}

// A shadow can be chosen only with a coloured background, antialiasing only with the "over" type,
// and neither with skin colours. Disabling leaves the check mark alone, so a choice returns when
// its condition does, and ApplyChanges stores it meanwhile.
void TCPOSD::ShadowRule() {
    const bool skin = cbUseSkinColor->isChecked();
    cbShadowColor->setEnabled(!rbBG0->isChecked() && !skin);
    cbAA->setEnabled(rbOSDOver->isChecked() && !skin);
    RepaintPreviews();
}

void TCPOSD::cbBlockVSClick() {
    // cbExternal and cbEmbedded are open only while cbBlockVS is checked, and cbPreferXySub only
    // while it is not. The boxes keep their marks, so switching back and forth loses nothing.
    cbExternal->setEnabled(cbBlockVS->isChecked());
    cbEmbedded->setEnabled(cbBlockVS->isChecked());
    cbPreferXySub->setEnabled(!cbBlockVS->isChecked());
}

void TCPOSD::cbExternalClick() {
    // Goes by the check mark of cbExternal, not by whether that box is enabled, so cbBlockVSClick
    // does not affect the folder group.
    gbSubDir->setEnabled(cbExternal->isChecked());
    btnSubsDirs->setEnabled(cbExternal->isChecked() && cbSubDir->isChecked());
}

void TCPOSD::cbInfoEnabledClick() {
    // The casts give the braced list a single element type; without them the loop would not
    // compile, as the pointers are of different classes.
    for (QWidget* w : {static_cast<QWidget*>(mmInfoStr), static_cast<QWidget*>(mmInfoPreview),
                       static_cast<QWidget*>(InfoFill), static_cast<QWidget*>(mmInfoDef),
                       static_cast<QWidget*>(mmInfoClear)})
        w->setEnabled(cbInfoEnabled->isChecked());
    // The preview's colours depend on the same box, so it is redrawn in grey on black or in the
    // chosen colours.
    btnInfoPreviewRefreshClick();
}

void TCPOSD::UpdatePosDurHint() {
    // The text is fetched afresh each time because the replacement uses up its placeholder. With 5
    // in the number box, "%s" or "%S" becomes "5". This runs when the number changes and at the
    // end of UpdateLang.
    QString hint = MS("Config.OSD.ShowPosDurInfo.Hint");
    hint.replace(QLatin1String("%s"), QString::number(udMinDuration->value()), Qt::CaseInsensitive);
    cbShowPosDurInfo->setToolTip(hint);
}

// ---- Previews ----

TOsdPreviewLook TCPOSD::PreviewLook() const {
    // Collects what the sample should look like from the controls as they stand, before anything
    // is stored. Shadow and antialiasing count only if their box is both checked and enabled, so a
    // mark kept under a disabled box is not drawn. The outline needs just its mark, so it also
    // shows with skin colours, then in the host's outline colour.
    TOsdPreviewLook look;
    look.Font = FPreviewFont;
    look.ColorBackground = rbBG1->isChecked();
    look.UseShadow = cbShadowColor->isChecked() && cbShadowColor->isEnabled();
    look.UseOutline = cbOutlineColor->isChecked();
    look.Antialias = cbAA->isChecked() && cbAA->isEnabled();
    if (cbUseSkinColor->isChecked()) {
        const TOsdColors colours = Host().OsdColors(true);
        look.Text = ColorFromRef(colours.Font);
        look.Background = ColorFromRef(colours.Background);
        look.Shadow = ColorFromRef(colours.Shadow);
        look.Outline = ColorFromRef(colours.Outline);
    } else {
        look.Text = ColorFromRef(bgOSDColor->ColorRef());
        look.Background = ColorFromRef(bbBGColor->ColorRef());
        look.Shadow = ColorFromRef(bgShadow->ColorRef());
        look.Outline = ColorFromRef(bgOutline->ColorRef());
    }
    return look;
}

void TCPOSD::RepaintPreviews() {
    // Does nothing until both the label and the last colour button exist, since PreviewLook reads
    // the colour buttons and the picture is painted at the label's size.
    if (!pnInfoPreview || !bgOutline)
        return;
    pnInfoPreview->setPixmap(QPixmap::fromImage(PaintOsdPreview(pnInfoPreview->size(), PreviewLook())));
}

void TCPOSD::ChooseFont() {
    const auto font = TRowAsker::Instance().Font(this, FPreviewFont);
    // No font comes back when the choice is abandoned, and everything stays as it was.
    if (!font)
        return;
    // Only family, size and weight are taken over, matching the three font keys ApplyChanges
    // writes; italics or underlining from the chosen font are dropped. A font sized in pixels
    // reports a point size of -1, which becomes 1.
    FPreviewFont.setFamily(font->family());
    FPreviewFont.setPointSize(std::max(font->pointSize(), 1));
    FPreviewFont.setBold(font->bold());
    btnFont->setText(QStringLiteral("%1, %2").arg(FPreviewFont.family()).arg(FPreviewFont.pointSize()));
    RepaintPreviews();
}

void TCPOSD::btnInfoPreviewRefreshClick() {
    QFont font = FPreviewFont;
    mmInfoPreview->setFont(font);
    QColor text = Qt::lightGray, back = Qt::black;
    if (cbInfoEnabled->isChecked()) {
        // Colours come from the host or from the page's buttons. The two zeros fill the shadow and
        // outline members, which this text preview does not use.
        const TOsdColors colours = cbUseSkinColor->isChecked()
                                       ? Host().OsdColors(true)
                                       : TOsdColors{bgOSDColor->ColorRef(), bbBGColor->ColorRef(), 0, 0};
        text = ColorFromRef(colours.Font);
        // A text widget cannot show the video behind it, so black stands for the transparent
        // background.
        back = rbBG1->isChecked() ? ColorFromRef(colours.Background) : QColor(Qt::black);
    }
    // Starts from the widget's current palette so that roles other than text and base keep their
    // colours.
    QPalette palette = mmInfoPreview->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, back);
    mmInfoPreview->setPalette(palette);
    mmInfoPreview->setPlainText(FormatInfoPreview(mmInfoStr->toPlainText()));
}

void TCPOSD::OSD_mmInfoStr(const QString& tag) {
    // Conditional tags need a closing partner, so both are inserted at once: IFHASAUDIO gives
    // "{IFHASAUDIO} .. {/IFHASAUDIO}", while TITLE gives just "{TITLE}". The text goes in at the
    // cursor and replaces a selection.
    if (tag == QLatin1String("IFHASVIDEO") || tag == QLatin1String("IFHASAUDIO"))
        mmInfoStr->insertPlainText(QStringLiteral("{%1} .. {/%1}").arg(tag));
    else
        mmInfoStr->insertPlainText('{' + tag + '}');
}

bool TCPOSD::eventFilter(QObject* watched, QEvent* e) {
    if (watched == pnInfoPreview) {
        if (e->type() == QEvent::MouseButtonPress) {
            ChooseFont();
            // Returning true ends the press here; the label does not process it after the font
            // choice.
            return true;
        }
        if (e->type() == QEvent::Resize)
            RepaintPreviews();
        return TConfigPageForm::eventFilter(watched, e);
    }
    // The filter is already active on the sample label before the info tab is built, and the next
    // test calls viewport() on this pointer.
    if (!mmInfoPreview)
        return TConfigPageForm::eventFilter(watched, e);
    if (watched == mmInfoPreview->viewport() && e->type() == QEvent::MouseButtonPress)
        btnInfoPreviewRefreshClick();
    if (watched == mmInfoStr && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Press and release of the circumflex are both swallowed, so it cannot be typed into the
        // template. The text is tested as well as the key codes because some layouts produce the
        // character from another key or as a dead key.
        if (key->text() == QLatin1String("^") || key->key() == Qt::Key_AsciiCircum ||
            key->key() == Qt::Key_Dead_Circumflex)
            return true;
        // A filter sees an event before the widget does, so at a key press the editor still has
        // its old text. By the release the character is in, and the preview can show it.
        if (e->type() == QEvent::KeyRelease)
            btnInfoPreviewRefreshClick();
    }
    return TConfigPageForm::eventFilter(watched, e);
}

// ---- Subtitle lists ----

void TCPOSD::btnSubsDirsClick() {
    // Covers a click that arrives although the folder box is unchecked: the button is put back
    // into its disabled state and no dialog opens.
    if (!cbSubDir->isChecked()) {
        btnSubsDirs->setEnabled(false);
        return;
    }
    // This edit goes through the host at once, not through ApplyChanges. A true result raises
    // NeedReloadApp, which this page does not lower again; the language list below works the same
    // way.
    if (Host().EditSubtitleFolders(this))
        NeedReloadApp = true;
}

void TCPOSD::btnSubsDefClick() {
    if (Host().EditSubtitleLanguages(this))
        NeedReloadApp = true;
}

// ---- Texts ----

void TCPOSD::UpdateLang() {
    pcTabs->setTabText(0, MS_TAS("Config.OSD.Info"));
    pcTabs->setTabText(1, MS_TAS("Config.OSD.Subs"));
    pcTabs->setTabText(2, MS_TAS("Config.OSD.SubsAdds"));
    pcTabs->setTabText(3, MS("Config.OSD.Info.Text"));
    SetTexts(cbMkvLoadEmbFonts, MS("cbMkvLoadEmbFonts"));
    SetTexts(btnSubsDirs, MS("Config.Subs.ChoiceDirs"));
    SetTexts(gbOSDType, MS_TAS("Config.OSD.Type"));
    SetTexts(rbOSDOver, MS("Config.OSD.Type.Over"));
    SetTexts(rbOSDOff, MS("Config.OSD.Type.OSDOff"));
    SetTexts(rbOSDWith, MS("Config.OSD.Type.With"), MS("Config.OSD.Type.With.Hint"));
    SetTexts(gbBackground, MS_TAS("Config.OSD.BG"));
    SetTexts(rbBG0, MS("Config.OSD.BG.Transparent"), MS("Config.OSD.BG.Transparent.Hint"));
    SetTexts(rbBG1, MS("Config.OSD.BG.Color"), MS("Config.OSD.BG.Color.Hint"));
    bbBGColor->setToolTip(MS("Config.OSD.BGShape.Hint"));
    bgShadow->setToolTip(MS("Config.OSD.ShadowShape.Hint"));
    bgOutline->setToolTip(MS("Config.OSD.OutlineShape.Hint"));
    SetTexts(gbAddition, MS_TAS("Config.OSD.Info.Addition"));
    SetTexts(lblOSDInfoShow, MS("Config.OSD.Show"), MS("Config.OSD.Time.Hint"));
    SetTexts(lbMinDuration, MS("Config.OSD.lbMinDuration"));
    SetTexts(gbInfoPos, MS_TAS("Config.OSD.Info.Position"), MS_TAS("Config.OSD.Pos.Hint"));
    SetTexts(gbSubDir, MS("Config.OSD.Subs.Dir"));
    SetTexts(cbShowSize, MS("Config.OSD.ShowSize"), MS("Config.OSD.ShowSize.Hint"));
    SetTexts(Label2, MS("Config.OSD.TimeName"));
    SetTexts(Label4, MS("Config.OSD.Minutes"));
    SetTexts(cbAA, MS("Config.OSD.AA"), MS("Config.OSD.AA.Hint"));
    SetTexts(cbShadowColor, MS("Config.OSD.Shadow"), MS("Config.OSD.Shadow.Hint"));
    SetTexts(cbOutlineColor, MS("Config.OSD.Outline"), MS("Config.OSD.Outline.Hint"));
    SetTexts(cbUseSkinColor, MS("Config.OSD.UseSkinColor"));
    SetTexts(cbShowPauseTime, MS("Config.OSD.ShowPauseTime"), MS("Config.OSD.ShowPauseTime.Hint"));
    SetTexts(cbShowNamePause, MS("Config.OSD.ShowNamePause"));
    SetTexts(cbShowTotalTime, MS("Config.OSD.ShowTotalTime"), MS("Config.OSD.ShowTotalTime.Hint"));
    SetTexts(cbShowPosDurInfo, MS("Config.OSD.ShowPosDurInfo"));
    SetTexts(cbShowChapterPos, MS("Config.OSD.ShowChapterPos"));
    SetTexts(gbLoading, MS_TAS("Config.Subs.Loading"));
    SetTexts(cbExternal, MS("Config.Subs.External"), MS("Config.Subs.External.Hint"));
    SetTexts(cbEmbedded, MS("Config.Subs.Embedded"), MS("Config.Subs.Embedded.Hint"));
    SetTexts(gbPicOut, MS_TAS("Config.Subs.PicOut"));
    SetTexts(cbForcedOnly, MS("Config.Subs.ForcedOnly"));
    SetTexts(gbPicSize, MS_TAS("Config.Subs.PicSize"));
    SetTexts(lblVertPadding, MS("Config.Subs.VertPadding"));
    SetTexts(lblResolution, MS("Config.Subs.Resolution"));
    SetTexts(lblHorizPadding, MS("Config.Subs.HorizPadding"));
    SetTexts(lblHorizCont, MS("Config.Subs.HorizPadding2"));
    SetTexts(cbMOD32, MS("Config.Subs.MOD32"), MS("Config.Subs.MOD32.Hint"));
    SetTexts(cbRememberSubDir, MS("Config.Subs.RememberSubsDir"), MS("Config.Subs.RememberSubsDir.Hint"));
    InfoFill->setToolTip(MS("Config.Info.btnFill"));
    mmInfoDef->setToolTip(MS("Config.Info.btnDefault"));
    mmInfoClear->setToolTip(MS("Config.Info.btnClear"));
    SetTexts(cbInfoEnabled, MS("Config.OSD.InfoEnabled"));
    SetTexts(cbShowSubs, MS("Config.Subs.Show"), MS("Config.Subs.Show.Hint"));
    SetTexts(cbPrebuf, MS("Config.Subs.PreBuf"), MS("Config.Subs.PreBuf.Hint"));
    SetTexts(GroupBox1, MS_TAS("Config.Subs.Tx"));
    SetTexts(cbEnableAnims, MS("Config.Subs.Anim"), MS("Config.Subs.Anim.Hint"));
    SetTexts(gbBlockVS, MS("Config.OSD.BlockVS"));
    SetTexts(cbBlockVS, MS("Config.OSD.BlockVS"), MS("Config.OSD.BlockVS.Hint"));
    SetTexts(lblMaxTexSize, MS("Config.Subs.MaxTexSz"));
    SetTexts(lblBufSz, MS("Config.Subs.BufSz"));
    SetTexts(btnSubsDef, MS("Config.OSD.SubsDef"));
    SetTexts(cbSubsActivateExternal, MS("Config.Subs.SetExternalSubs"),
             MS("Config.Subs.SetExternalSubs.Hint"));
    SetTexts(cbPreferXySub, MS("Config.OSD.PreferXySubForMadVR"), MS("Config.OSD.PreferXySubForMadVR.Hint"));
    QStringList pads, resolutions;
    // Entry i takes the text with number i, so the position equals the number stored through
    // kSubsLists. An added text belongs at the end, with the loop limit raised; inserting one
    // earlier would shift the meaning of stored values.
    for (int i = 0; i <= 4; ++i)
        pads << MS(QStringLiteral("Config.Subs.VertPadding.%1").arg(i));
    for (int i = 0; i <= 2; ++i)
        resolutions << MS(QStringLiteral("Config.Subs.Resolution.%1").arg(i));
    RefillList(cbVertPad, pads);
    RefillList(cbResolution, resolutions);
    // Only the first entry is translated. The sizes are stored by position, so a stored 2 means
    // 1920x1080 as long as this order stays.
    RefillList(cbMaxTexSz, {MS("Config.Subs.MaxTexSz.Desk"), "2560x1600", "1920x1080", "1320x900", "1280x720",
                            "1024x768", "800x600", "640x480", "512x384", "384x288"});
    // Follows the SetTexts calls so that the tooltip of cbShowPosDurInfo is rebuilt in the new
    // language with the current number.
    UpdatePosDurHint();
    cbExternalClick();
    ShowStoredOnly(cbEnableAnims, "Subtitles.Texture.Anim");
    ShowStoredOnly(cbMaxTexSz, "Subtitles.Texture.MaxRes");
    ShowStoredOnly(udBufSz, "Subtitles.Texture.BufSz");
}

}  // namespace qv
