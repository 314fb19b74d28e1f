/*
 * Builds the three tabs of the video page and moves their values between the controls and the
 * stored preferences. The constructor creates the controls without captions, UpdateLang supplies
 * texts and translated lists, ReadPrefs loads the stored values, and ApplyChanges writes them back
 * and notifies the host. Several lists are stored as plain indexes, so the order of their entries
 * is part of the stored format. Free functions hold the correction rules for speed, zoom step,
 * quality code and screenshot folder, apart from the widgets. Signal handlers keep labels and
 * enabled states in step with the controls.
 */
#include "settings/CfgPgVideo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/SettingsSnapshot.h"
#include "foundation/DialogRows.h"
#include "foundation/SysHlp.h"
#include "menus/PickerMenus.h"
#include "menus/PlaybackSubmenus.h"
#include "settings/PageControls.h"

namespace qv {

namespace {

// The renderers that can be chosen draw the picture with mpv and OpenGL; the two beside the first keep the
// on-screen text rules of the Windows renderer they stand for. The others are listed greyed by their names.
const char* const kRendererNames[kRendererCount] = {"OpenGL through mpv",
                                                    "Video Mixing Renderer 7 RL (VMR7 Renderless)",
                                                    "OpenGL through mpv, as VMR-9 windowless",
                                                    "Video Mixing Renderer 9 RL (VMR9 Renderless)",
                                                    "OpenGL through mpv, as EVR",
                                                    "Enhanced Video Renderer CA (EVR Custom Allocator)",
                                                    "Enhanced Video Renderer Sync (EVR Sync)",
                                                    "madVR",
                                                    "<No Video>"};

// Each row pairs the text shown in the list with the format code that is stored. BuildMiscTab adds
// the texts in this order, so a row's position is also its index in cbYoutubeVQ; IdToTag and
// TagToId depend on that. Rows may move, because the code is stored and not the index, but the
// fallback index in TagToId must then follow the row of "18".
const std::pair<const char*, const char*> kQualities[] = {
    {"MP4     3072p  (4092x3072, H264/AAC)", "38"},
    {"MP4     1080p  (1920x1080, H264/AAC)", "37"},
    {"WebM  1080p  (1920x1080, VP8/Vorbis)", "46"},
    {"MP4      720p   (1280x720,   H264/AAC)", "22"},
    {"WebM   720p   (1280x720,  VP8/Vorbis)", "45"},
    {"FLV       480p   (854x480,    H264/AAC)", "35"},
    {"WebM   480p   (854x480,    VP8/Vorbis)", "44"},
    {"FLV       360p   (640x360,    H264/AAC)", "34"},
    {"MP4      360p   (640x360,    H264/AAC)", "18"},
    {"WebM   360p   (640x360,    VP8/Vorbis)", "43"},
    {"FLV       240p   (400x240,    Sorenson H263/MP3)", "5"}};
constexpr int kQualityCount = int(std::size(kQualities));

// Makes a narrow edit that accepts only text matching the pattern as a whole. The patterns used
// here end in "*", so an empty edit passes too; ApplyChanges and CorrectDeltaZoom deal with that
// case. The edit owns its validator, and the layout it is added to gives the edit its parent.
QLineEdit* Edit(const char* allowed) {
    auto* edit = new QLineEdit;
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(allowed)), edit));
    edit->setMaximumWidth(90);
    return edit;
}

// Check boxes whose state is stored as it stands. ReadPrefs and ApplyChanges both walk this table,
// so one new row covers loading and saving. cbDontshowThumbsDialog is left out because its stored
// value is the opposite of its check mark.
const TControlKey<TCPVideo, QCheckBox> kVideoBoxes[] = {
    {&TCPVideo::cbEnableHardwarePreProcessor, "Video.BCS.DXVA"},
    {&TCPVideo::cbCreateRelatedDirectoryName, "Video.CreateRelatedDirectoryName"},
    {&TCPVideo::cbAspectRatioForced, "Video.AspectRatioForced"},
    {&TCPVideo::cbKeyFrame, "Seek.KeyFrame"},
    {&TCPVideo::cbSaveBCS, "Video.BCS.SaveBCS"},
    {&TCPVideo::cbScrInfoEn, "App.ScreenShotTimestamp"},
    {&TCPVideo::cbVidScr_UseTags, "App.ScreenShotUseTags"},
    {&TCPVideo::cbShowSubs, "App.ScreenshotDisplaySubs"},
};

// Lists stored by the index of the chosen entry, walked by ReadPrefs and ApplyChanges like the
// boxes above. Reordering the entries of one of these lists would change the meaning of
// preferences already stored.
const TControlKey<TCPVideo, QComboBox> kVideoLists[] = {
    {&TCPVideo::cbAspectRatio, "Video.AspectRatio"},
    {&TCPVideo::cbOnTop, "Video.OnTop.Index"},
    {&TCPVideo::cbScrFormat, "App.ScreenShotFormat"},
};

}  // namespace

// The range check also covers -1, the index of a combo box with nothing selected.
QString IdToTag(int index) {
    return index >= 0 && index < kQualityCount ? QLatin1String(kQualities[index].second)
                                               : QStringLiteral("18");
}

int TagToId(const QString& code) {
    for (int i = 0; i < kQualityCount; ++i)
        if (code == QLatin1String(kQualities[i].second))
            return i;
    // Index 8 is the row of "18", the same entry IdToTag falls back to, so the two defaults must
    // change together. A stored "22" gives 3 and is written back as "22"; an unknown code selects
    // row 8 and is stored as "18" on the next apply.
    return 8;
}

// The tests run from the top down, so each needs only its lower bound: 47 fails the first, passes
// the second and gives 40. Positions up to 20 stay as they are. Every result maps to itself (80,
// 40, 30, 20), which tbSpeedChange needs to come to rest.
int SnapSpeed(int position) {
    if (position > 60)
        return 80;
    if (position > 35)
        return 40;
    if (position > 25)
        return 30;
    if (position > 20)
        return 20;
    return position;
}

int CorrectDeltaZoom(const QString& text) {
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    // Text that toInt cannot turn into an int counts as no number: an empty edit gives 5, and so
    // does a row of digits too long for an int. Otherwise "0" becomes 1 and "72" becomes 50.
    return !number ? 5 : std::clamp(value, 1, 50);
}

QString ScreenshotFolder(const QString& typed, const QString& picturesFolder) {
    // A "%" alone does not reject the text, since an existing folder may have one in its name. A
    // missing folder without "%" is also kept as typed. The default name is appended without a
    // separator, so picturesFolder has to end with one.
    if (typed.trimmed().isEmpty() || (typed.contains('%') && !QDir(typed).exists()))
        return picturesFolder + QStringLiteral("Qorvane");
    return typed;
}

TCPVideo::TCPVideo(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CPVideo");
    pcTabs = new QTabWidget;
    // The order of these calls fixes the tab numbers that UpdateLang uses for the captions and
    // that Config.ActiveTabVideo stores.
    pcTabs->addTab(tsRO = BuildOutputTab(), QString());
    pcTabs->addTab(tsMisc = BuildMiscTab(), QString());
    pcTabs->addTab(tsScrs = BuildScreenshotTab(), QString());
    (new QVBoxLayout(this))->addWidget(pcTabs);
    // The clamp keeps a stored number outside the three tabs from selecting a page that does not
    // exist.
    pcTabs->setCurrentIndex(std::clamp(ReadInteger("Config.ActiveTabVideo"), 0, 2));
}

QWidget* TCPVideo::BuildOutputTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    grid->addWidget(lblRendType = new QLabel, 0, 0);
    grid->addWidget(cbRendType = new QComboBox, 0, 1);
    for (const char* name : kRendererNames)
        cbRendType->addItem(QLatin1String(name));
    // The outputs this system cannot offer stay listed, greyed, with the reason.
    if (auto* model = qobject_cast<QStandardItemModel*>(cbRendType->model()))
        for (int i = 0; i < kRendererCount; ++i) {
            // A disabled entry cannot be picked by the user, but setCurrentIndex still accepts it.
            // ReadPrefs can therefore show a stored renderer that is greyed here, and applying the
            // page without touching the list keeps that choice.
            model->item(i)->setEnabled(RendererAvailable(i));
            model->item(i)->setToolTip(RendererMissingReason(i));
        }
    grid->addWidget(lblRendNote = new QLabel, 1, 1);
    lblRendNote->setWordWrap(true);
    grid->addWidget(lblMonitorForFullScr = new QLabel, 2, 0);
    grid->addWidget(cbMonitorForFullScr = new QComboBox, 2, 1);
    grid->addWidget(cbEnableHardwarePreProcessor = new QCheckBox, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    return tab;
}

QWidget* TCPVideo::BuildMiscTab() {
    auto* tab = new QWidget;
    gbAspectRatio = new QGroupBox;
    auto* ratio = new QGridLayout(gbAspectRatio);
    ratio->addWidget(cbAspectRatioForced = new QCheckBox, 0, 0, 1, 2);
    ratio->addWidget(cbAspectRatio = new QComboBox, 1, 0, 1, 2);
    ratio->addWidget(lbAspectRatioCustom = new QLabel, 2, 0);
    ratio->addWidget(edAspectRatio = Edit("[0-9:]*"), 2, 1);
    gbSeek = new QGroupBox;
    auto* seek = new QGridLayout(gbSeek);
    seek->addWidget(lbKeySeek = new QLabel, 0, 0);
    seek->addWidget(edKeySeek = Edit("[0-9]*"), 0, 1);
    seek->addWidget(lbKeyJump = new QLabel, 1, 0);
    seek->addWidget(edKeyJump = Edit("[0-9]*"), 1, 1);
    seek->addWidget(cbKeyFrame = new QCheckBox, 2, 0, 1, 2);
    gbOnTop = new QGroupBox;
    (new QVBoxLayout(gbOnTop))->addWidget(cbOnTop = new QComboBox);
    gbTubes = new QGroupBox;
    (new QVBoxLayout(gbTubes))->addWidget(cbYoutubeVQ = new QComboBox);
    for (const auto& [text, code] : kQualities)
        cbYoutubeVQ->addItem(QLatin1String(text));
    auto* speed = new QGridLayout;
    speed->addWidget(lbSpeedChange = new QLabel, 0, 0);
    speed->addWidget(tbSpeed = new QSlider(Qt::Horizontal), 0, 1);
    // Positions are tenths of the displayed factor, so the bar runs from x0.1 to x8.0. The upper
    // end must be at least 80, the largest value SnapSpeed returns.
    tbSpeed->setRange(1, 80);
    speed->addWidget(lbSpeed = new QLabel, 0, 2);
    speed->addWidget(lblDeltaZoom = new QLabel, 1, 0);
    speed->addWidget(cbDeltaZoom = Edit("[0-9]*"), 1, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(gbAspectRatio);
    left->addWidget(gbSeek);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(gbOnTop);
    right->addWidget(gbTubes);
    right->addLayout(speed);
    right->addWidget(cbSaveBCS = new QCheckBox);
    right->addStretch(1);
    auto* columns = new QHBoxLayout(tab);
    columns->addLayout(left);
    columns->addLayout(right);
    connect(cbAspectRatioForced, &QCheckBox::toggled, cbAspectRatio, &QWidget::setEnabled);
    connect(cbAspectRatio, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index 5 is the custom ratio, the sixth entry of the list filled in UpdateLang. ReadPrefs
        // repeats this rule and needs the same number.
        edAspectRatio->setEnabled(index == 5);
        lbAspectRatioCustom->setEnabled(index == 5);
    });
    connect(tbSpeed, &QSlider::valueChanged, this, &TCPVideo::tbSpeedChange);
    // Corrects the text only when editing ends, so that a half-typed number is left alone. A
    // setText from code does not emit editingFinished, so the handler does not call itself.
    connect(cbDeltaZoom, &QLineEdit::editingFinished, this,
            [this] { cbDeltaZoom->setText(QString::number(CorrectDeltaZoom(cbDeltaZoom->text()))); });
    return tab;
}

QWidget* TCPVideo::BuildScreenshotTab() {
    auto* tab = new QWidget;
    gbSSDir = new QGroupBox;
    auto* dir = new QVBoxLayout(gbSSDir);
    dir->addWidget(edScrShDir = new TPathEdit(TPathEdit::Kind::Folder));
    dir->addWidget(cbCreateRelatedDirectoryName = new QCheckBox);
    TntGroupBox1 = new QGroupBox;
    auto* format = new QGridLayout(TntGroupBox1);
    format->addWidget(cbScrFormat = new QComboBox, 0, 0, 1, 2);
    cbScrFormat->addItems(
        {"BMP - Windows Bitmap (*.bmp)", "JPG - JPEG Image (*.jpg)", "PNG - Portable Net. Gfx (*.png)"});
    format->addWidget(tbQual = new QSlider(Qt::Horizontal), 1, 0);
    tbQual->setRange(10, 99);
    format->addWidget(lblQual = new QLabel, 1, 1);
    Memo1 = new QPlainTextEdit;
    btnTags = new QToolButton;
    btnTags->setText(QStringLiteral(">"));
    btnDef = new QToolButton;
    btnDef->setText(QStringLiteral("D"));
    // The menu is in no layout, so the page is made its parent and deletes it.
    pmInfoFillNew = new QMenu(this);
    auto* stampButtons = new QVBoxLayout;
    stampButtons->addWidget(btnTags);
    stampButtons->addWidget(btnDef);
    stampButtons->addStretch(1);
    auto* stamp = new QHBoxLayout;
    stamp->addWidget(Memo1, 1);
    stamp->addLayout(stampButtons);
    auto* all = new QVBoxLayout(tab);
    all->addWidget(gbSSDir);
    all->addWidget(TntGroupBox1);
    all->addWidget(cbScrInfoEn = new QCheckBox);
    all->addLayout(stamp, 1);
    // Going through the addresses of the members creates each box, stores it in its member and
    // places it in one step. The order here is the order on the tab.
    for (QCheckBox** cb : {&cbVidScr_UseTags, &cbShowSubs, &cbDontshowThumbsDialog})
        all->addWidget(*cb = new QCheckBox);
    // The activated signal comes only from a choice by the user, unlike currentIndexChanged, which
    // ReadPrefs would also trigger. That is why true can be passed for byUser here.
    connect(cbScrFormat, &QComboBox::activated, this, [this] { cbScrFormatChange(true); });
    connect(tbQual, &QSlider::valueChanged, this, &TCPVideo::tbQualChange);
    // Reacts to the press and not to the release, so the menu opens at the mouse pointer straight
    // away. Its texts are looked up through MS on each press and so follow the current language.
    // The chosen tag goes to OSD_mmInfoStr.
    connect(btnTags, &QToolButton::pressed, this, [this] {
        SetOsdInfoMenu(
            pmInfoFillNew, [this](const QString& key) { return MS(key); },
            [this](const QString& tag) { OSD_mmInfoStr(tag); });
        pmInfoFillNew->exec(QCursor::pos());
    });
    connect(btnDef, &QToolButton::clicked, this, [this] {
        Memo1->setPlainText(QStringLiteral("{TITLE}{FORMAT} \nPosition: {POSITION} / {DURATION}"));
    });
    return tab;
}

// ---- Rules ----

void TCPVideo::tbSpeedChange() {
    const int snapped = SnapSpeed(tbSpeed->value());
    // Moving the bar to the snapped position emits valueChanged again, which re-enters this method
    // with a value that no longer changes; that inner call writes the label. At 47 the bar jumps
    // to 40, and the second pass shows 4.0 with the locale's decimal sign. Without the return the
    // outer call would write the label once more.
    if (snapped != tbSpeed->value()) {
        tbSpeed->setValue(snapped);
        return;
    }
    lbSpeed->setText(QLocale().toString(snapped / 10.0, 'f', 1).prepend('x'));
}

void TCPVideo::tbQualChange() {
    const int q = tbQual->value();
    lblQual->setText(QString::number(q) + '%');
    QPalette palette = lblQual->palette();
    if (q < 30)
        palette.setColor(QPalette::WindowText, Qt::red);
    else if (q > 30 && q < 60)
        palette.setColor(QPalette::WindowText, ColorFromRef(0x00AAD5));
    else if (q > 60)
        palette.setColor(QPalette::WindowText, ColorFromRef(0x008000));
    lblQual->setPalette(palette);
}

void TCPVideo::cbScrFormatChange(bool byUser) {
    // Entry 0 is BMP, which has no quality setting, so the bar and its label are shown for the
    // other formats only.
    const bool quality = cbScrFormat->currentIndex() != 0;
    tbQual->setVisible(quality);
    lblQual->setVisible(quality);
    // A format picked by the user starts at quality 80. ReadPrefs passes false, because otherwise
    // the quality it has just loaded would be overwritten.
    if (quality && byUser)
        tbQual->setValue(80);
}

// ---- Reading and applying ----

void TCPVideo::ReadPrefs() {
    LogEnter("ReadPrefs");
    // The monitor list is rebuilt on every read, since monitors can come and go while the program
    // runs.
    cbMonitorForFullScr->clear();
    cbMonitorForFullScr->addItems(MonitorEntries(MS("Forms.Video.AutoDetect"), MS("Primary")));
    const int monitor = ReadInteger("Video.MonitorForFullScr");
    // A stored number with no entry in the present list, such as that of a monitor since
    // unplugged, selects the first entry.
    cbMonitorForFullScr->setCurrentIndex(monitor >= 0 && monitor < cbMonitorForFullScr->count() ? monitor
                                                                                                : 0);
    for (const auto& b : kVideoBoxes)
        (this->*b.Box)->setChecked(ReadBool(QLatin1String(b.Key)));
    edAspectRatio->setText(ReadString("Video.AspectRatioCustom"));
    cbDeltaZoom->setText(QString::number(std::clamp(ReadInteger("Mouse.WheelChange.DeltaZoom"), 1, 50)));
    edKeySeek->setText(ReadString("Seek.KeySeek"));
    edKeyJump->setText(ReadString("Seek.KeyJump"));
    // The outer clamp keeps the index inside the renderer list, so a negative number selects the
    // first entry and one that is too large the last.
    cbRendType->setCurrentIndex(std::clamp(
        MyStrToInt(ReadString("Video.Renderer.Type"), -2147483646, 2147483646), 0, kRendererCount - 1));
    // The folder is stored as hex text; ApplyChanges encodes it with StrToHexStr, the counterpart
    // of this call.
    edScrShDir->SetText(TSystemHelper::HexStrToStr(ReadString("App.ScreenShotDir")));
    // cbAspectRatio and cbOnTop are built empty and get their entries in UpdateLang, so a stored
    // index has an entry to select only after that has run.
    for (const auto& l : kVideoLists)
        SetListIndex(this->*l.Box, ReadInteger(QLatin1String(l.Key)));
    tbQual->setValue(ReadInteger("App.ScreenShotQuality"));
    // Line breaks can be stored as the four characters \r\n written out; the memo needs real ones.
    Memo1->setPlainText(ReadString("App.ScreenShotTimestampInfo").replace(QLatin1String("\\r\\n"), "\n"));
    cbYoutubeVQ->setCurrentIndex(TagToId(ReadString("Codecs.Tubes.Youtube.PreferQuality")));
    // The preference says that the dialog is shown and the box says that it is not, hence the
    // negation here and in ApplyChanges.
    cbDontshowThumbsDialog->setChecked(!ReadBool("Thumbnails.ShowOptions"));
    tbSpeed->setValue(ReadInteger("Video.SpeedPlayRate"));
    // The handlers are called directly because setValue emits valueChanged only when the value
    // changes. If the stored value equals the bar's present one, the labels would otherwise stay
    // without text. The enabled states below are set for the same reason.
    tbSpeedChange();
    tbQualChange();
    cbAspectRatio->setEnabled(cbAspectRatioForced->isChecked());
    edAspectRatio->setEnabled(cbAspectRatio->currentIndex() == 5);
    lbAspectRatioCustom->setEnabled(cbAspectRatio->currentIndex() == 5);
    cbScrFormatChange(false);
    LogLeave("ReadPrefs");
}

// Reads the stored preferences and not the controls, so ApplyChanges can call it before and after
// writing and compare the two results.
QString TCPVideo::AspectSettings() const {
    return ReadString("Video.AspectRatioForced") + '|' + ReadString("Video.AspectRatio") + '|' +
           ReadString("Video.AspectRatioCustom");
}

void TCPVideo::ApplyChanges() {
    LogEnter("ApplyChanges");
    // Has to be taken before the first write below, or the comparison at the end would find no
    // difference.
    const QString aspectBefore = AspectSettings();
    // The validators let these edits be empty, so a blank one gets its default before it is
    // stored. The text is put into the edit itself, so the page shows what was saved.
    const std::pair<QLineEdit*, const char*> fallbacks[] = {
        {edKeySeek, "10"}, {edKeyJump, "10"}, {edAspectRatio, "47:20"}};
    for (const auto& [edit, text] : fallbacks)
        if (edit->text().trimmed().isEmpty())
            edit->setText(QLatin1String(text));
    WriteInteger("Video.MonitorForFullScr", cbMonitorForFullScr->currentIndex());
    WriteString("Video.AspectRatioCustom", edAspectRatio->text());
    // Corrected again here, because editingFinished comes only with Return or the loss of focus
    // and the edit may still hold raw text.
    WriteInteger("Mouse.WheelChange.DeltaZoom", CorrectDeltaZoom(cbDeltaZoom->text()));
    WriteString("Seek.KeySeek", edKeySeek->text());
    WriteString("Seek.KeyJump", edKeyJump->text());
    // The comparison must come before the write in order to see the old renderer. The flag is only
    // ever set here, not cleared, so a request already pending survives.
    if (ReadInteger("Video.Renderer.Type") != cbRendType->currentIndex())
        NeedReloadMedia = true;
    WriteInteger("Video.Renderer.Type", cbRendType->currentIndex());
    // Only named: the first screenshot makes the folder, so a user who never takes one finds none.
    const QString folder = ScreenshotFolder(edScrShDir->Text(), Host().PicturesFolder());
    WriteString("App.ScreenShotDir", TSystemHelper::StrToHexStr(folder));
    for (const auto& b : kVideoBoxes)
        WriteBool(QLatin1String(b.Key), (this->*b.Box)->isChecked());
    for (const auto& l : kVideoLists)
        WriteInteger(QLatin1String(l.Key), (this->*l.Box)->currentIndex());
    WriteInteger("Video.SpeedPlayRate", tbSpeed->value());
    WriteString("App.ScreenShotTimestampInfo", Memo1->toPlainText());
    WriteInteger("App.ScreenShotQuality", tbQual->value());
    WriteString("Codecs.Tubes.Youtube.PreferQuality", IdToTag(cbYoutubeVQ->currentIndex()));
    WriteBool("Thumbnails.ShowOptions", !cbDontshowThumbsDialog->isChecked());
    // The open tab is remembered only when the page is applied.
    WriteInteger("Config.ActiveTabVideo", pcTabs->currentIndex());
    Host().UpdateSettings();
    // The playing video keeps a ratio chosen from the menu unless the page's ratio settings changed.
    if (AspectSettings() != aspectBefore)
        Host().ApplyAspectRatio();
    LogLeave("ApplyChanges");
}

void TCPVideo::RefreshPageOptions() {
    TConfigPageForm::RefreshPageOptions();
    // These controls are shown only while ExMd is set. Hidden ones keep their values, and
    // ApplyChanges goes on writing them. The casts give the braced list the single element type it
    // needs.
    for (QWidget* w : {static_cast<QWidget*>(tbSpeed), static_cast<QWidget*>(lbSpeed),
                       static_cast<QWidget*>(lbSpeedChange),
                       static_cast<QWidget*>(cbEnableHardwarePreProcessor), static_cast<QWidget*>(cbSaveBCS)})
        w->setVisible(ExMd);
}

void TCPVideo::OSD_mmInfoStr(const QString& tag) {
    // Inserts at the text cursor and replaces any selection: the tag TITLE becomes {TITLE}.
    Memo1->insertPlainText('{' + tag + '}');
}

void TCPVideo::UpdateLang() {
    pcTabs->setTabText(0, MS("Config.Video.tsRO"));
    pcTabs->setTabText(1, MS("Config.Video.tsMisc"));
    pcTabs->setTabText(2, MS("Config.Video.tsScreens"));
    SetTexts(gbOnTop, MS_TAS("Config.Video.gbOnTop"));
    cbOnTop->setToolTip(MS("Config.Video.OnTop.Hint"));
    // The position of each text is the number stored in Video.OnTop.Index, so new entries belong
    // at the end.
    RefillList(cbOnTop, {MS("Config.Video.cbOnTop.0"), MS("Config.Video.cbOnTop.1"),
                         MS("Config.Video.cbOnTop.2"), MS("Config.Video.cbKeepOnTop")});
    SetTexts(gbSeek, MS_TAS("Config.Seek"));
    SetTexts(lbKeySeek, MS("Config.Seek.Keys"));
    SetTexts(lbKeyJump, MS("Config.Seek.Jump"));
    SetTexts(lblRendType, MS("Config.Video.RendType"), MS("Config.Video.RendType.Hint"));
    cbRendType->setToolTip(MS("Config.Video.RendType.Hint"));
    SetTexts(lblRendNote, MS("Config.Video.RendNote"));
    SetTexts(cbEnableHardwarePreProcessor, MS("Command.3380"), MS("VideoProps.EnableDXVAColor.Hint"));
    ShowStoredOnly(cbEnableHardwarePreProcessor, "Video.BCS.DXVA");
    SetTexts(lblMonitorForFullScr, MS("Config.Video.MonitorForFullScr"),
             MS("Config.Video.MonitorForFullScr.Hint"));
    cbMonitorForFullScr->setToolTip(MS("Config.Video.MonitorForFullScr.Hint"));
    SetTexts(gbSSDir, MS_TAS("Config.ScreenShotDir"));
    SetTexts(cbCreateRelatedDirectoryName, MS("Config.ScreenShotDir.CreateRelatedDirectoryName"),
             MS("Config.Video.Dir.Hint"));
    SetTexts(gbAspectRatio, MS_TAS("Config.Video.AspectRatio"));
    cbAspectRatio->setToolTip(MS("Config.Video.AspectRatioCb.Hint"));
    QStringList ratios;
    // The position in this list is the stored ratio, not the command number, and the numbers are
    // deliberately not in rising order. Command 315 stands at index 5, the one that enables the
    // custom ratio edit; moving it means changing that index in BuildMiscTab and ReadPrefs as
    // well.
    for (int command : {311, 312, 313, 314, 318, 315, 317})
        ratios << MS(QStringLiteral("Command.%1").arg(command));
    RefillList(cbAspectRatio, ratios);
    SetTexts(cbAspectRatioForced, MS("Config.Video.AspectRatioForced"),
             MS("Config.Video.AspectRatioForced.Hint"));
    SetTexts(lbAspectRatioCustom, MS("Config.AspectRatioCustom"));
    SetTexts(lblDeltaZoom, MS("Config.DeltaZoom"));
    SetTexts(lbSpeedChange, MS("Config.Speed"));
    lbSpeed->setToolTip(MS("Config.Video.lbSpeed"));
    tbSpeed->setToolTip(MS("Config.Speed.Tb.Hint"));
    SetTexts(cbScrInfoEn, MS("Config.Video.Screenshots.Timestamp"), MS("Config.Video.ScrOSD.Hint"));
    edScrShDir->Edit()->setToolTip(MS("Config.Video.ScrEdt.Hint"));
    edScrShDir->Button()->setToolTip(MS("Config.Video.Browse"));
    SetTexts(cbKeyFrame, MS("Config.Video.KeyFrame"));
    SetTexts(cbSaveBCS, MS("Config.Video.BCS.SaveBCS"), MS("Config.Video.BCS.SaveBCS.Hint"));
    SetTexts(TntGroupBox1, MS_TAS("Config.Video.ScrType"));
    tbQual->setToolTip(MS("Config.Video.ScrQuality"));
    btnTags->setToolTip(MS("Config.Info.btnFill"));
    btnDef->setToolTip(MS("Config.Info.btnDefault"));
    SetTexts(gbTubes, MS_TAS("Config.Video.Tubes"));
    SetTexts(cbVidScr_UseTags, MS("Config.Video.CaptionFromTags"));
    SetTexts(cbShowSubs, MS("Config.Subs.Show"));
    SetTexts(cbDontshowThumbsDialog, MS("SaveThumbnails.DoNotDisplayDialog"));
}

}  // namespace qv
