/*
 * Edits the look, place and timing of the subtitles with a live trial on the playing video. Fill
 * puts a settings record into the controls and Settings reads one back; a user's change goes
 * through StyleTouched or PlaceTouched to ShowLive, which writes the preferences at once and calls
 * the video's SetSubsPrefs. The constructor therefore copies the preferences and the two
 * apply-once globals first, and reject puts them back. ApplyChanges is the final step of both OK
 * and the defaults button. While Loading is set, the touch handlers and ShowLive return at once.
 */
#include "playback/frSubtitles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/DialogRows.h"
#include "foundation/OtherGlobalVars.h"
#include "playback/ColorText.h"
#include "playback/PlaybackDialogEnv.h"
#include "playback/QVPlayerVideo.h"

namespace qv {

namespace {

const QString kSample = QStringLiteral("Subtitles look like this");
// The command that shows or hides the subtitles.
constexpr int kSubtitlesShowCommand = 352;

QIcon Swatch(quint32 ref) {
    QPixmap pixmap(16, 12);
    pixmap.fill(ColorFromRef(ref));
    return QIcon(pixmap);
}

}  // namespace

// A list of the named colours and a last entry that asks for any colour.
class TSubsColorBox : public QComboBox {
public:
    // Called after the user picks an entry, not after SetRef, so code that sets a colour must do
    // its own follow-up.
    std::function<void()> OnChange;

    explicit TSubsColorBox(const QString& customText, QWidget* parent)
        : QComboBox(parent), Custom(customText) {
        // Each entry carries its colour value as item data, which SetRef searches for and Picked
        // reads; the shown name drops its first two characters.
        for (const ColorText::TNamedColor& c : ColorText::Named())
            addItem(Swatch(c.Value), QString::fromLatin1(c.Name).mid(2), c.Value);
        addItem(Custom);
        view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
        // This signal comes only from the user's choice, also when the same entry is picked again,
        // so the last entry can open the colour dialog repeatedly.
        connect(this, &QComboBox::activated, this, [this](int index) { Picked(index); });
    }

    quint32 Ref() const { return FRef; }

    // Selects the entry for a colour. One that is in the list selects its name and resets the last
    // entry to its plain caption; any other turns the last entry into that colour, with its text
    // and swatch.
    void SetRef(quint32 ref) {
        FRef = ref & 0xFFFFFF;
        const int named = findData(FRef);
        const int last = count() - 1;
        if (named >= 0 && named < last) {
            setItemText(last, Custom);
            setItemIcon(last, QIcon());
            setCurrentIndex(named);
            return;
        }
        setItemText(last, ColorText::Format(FRef));
        setItemIcon(last, Swatch(FRef));
        setCurrentIndex(last);
    }

private:
    void Picked(int index) {
        if (index < count() - 1) {
            FRef = itemData(index).toUInt();
        } else {
            // A cancelled dialog gives no colour; setting the old one again moves the selection
            // from the last entry back to the entry of the old colour.
            const std::optional<QColor> chosen = TRowAsker::Instance().Color(this, ColorFromRef(FRef));
            SetRef(chosen ? ColorToRef(*chosen) : FRef);
        }
        if (OnChange)
            OnChange();
    }

    QString Custom;
    quint32 FRef = 0;
};

// The sample line in the chosen font and colours over silver, with a shadow and an outline one pixel
// wide, softened as the video's renderer softens its text.
class TSubsPreview : public QWidget {
public:
    QFont Font;
    quint32 Colors[3] = {0xFFFFFF, 0, 0};

    explicit TSubsPreview(QWidget* parent) : QWidget(parent) { setMinimumSize(320, 64); }

    // Paints from back to front: the shadow three pixels down and right, then the outline, then
    // the text itself. The first softening runs before the outline and text exist, so the shadow
    // is softened twice and the text once.
    QImage Render() const {
        QImage image(size(), QImage::Format_RGB32);
        image.fill(ColorFromRef(0xC0C0C0));
        const QFontMetrics metrics(Font);
        // Centres the line. An exact half goes to the even number: 320 wide with 203 of text
        // leaves 117, and 58.5 gives 58.
        const int x = int(std::nearbyint((width() - metrics.horizontalAdvance(kSample)) / 2.0));
        // The top stops at 0, so a font taller than the preview loses its foot and not its head.
        const int y = std::max(0, int(std::nearbyint((height() - metrics.height()) / 2.0)));
        Draw(image, x + 3, y + 3, Colors[2], 1);
        SubtitleSettings::Antialiasing(image, 20);
        Draw(image, x, y, Colors[1], 1);
        Draw(image, x, y, Colors[0], 0);
        SubtitleSettings::Antialiasing(image, 10);
        return image;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, Render());
    }

private:
    void Draw(QImage& image, int x, int y, quint32 color, int outline) const {
        // The painter ends with each call, so Antialiasing can work on the image between two
        // draws.
        QPainter p(&image);
        p.setFont(Font);
        p.setPen(ColorFromRef(color));
        // drawText places the baseline, so the ascent is added to the top edge: 10 with an ascent
        // of 20 gives 30.
        const int baseline = y + QFontMetrics(Font).ascent();
        for (const QPoint& d : SubtitleSettings::OutlineOffsets(outline))
            p.drawText(x + d.x(), baseline + d.y(), kSample);
    }
};

TfrSubtitles::TfrSubtitles(TPlaybackDialogEnv& env, QWidget* parent) : QDialog(parent), Env(env) {
    setObjectName("frSubtitles");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    BuildControls();
    const QHash<QString, QString> texts = Env.SubtitleTexts();
    // Taken before any control can write a preference; reject puts these texts back key by key.
    for (const QString& key : SubtitleSettings::Keys())
        SavedPrefs.append({key, texts.value(key)});
    SavedRed = subsApplyStylesOnce_Red;
    SavedBlue = subsApplyStylesOnce_Blue;

    const TSubtitleSettings s =
        SubtitleSettings::Read([&texts](const QString& key) { return texts.value(key); });
    Fill(s);
    int override = 0;
    if (CQVPlayerVideo* video = Env.Video()) {
        TSubsSetup setup{};
        video->Subs_GetParams(setup);
        override = setup.overrideStyles;
    }
    // Both flags start raised if styles are already being overridden, by the stored setting, by a
    // one-time flag or by the video's current setup. They must be known before
    // RefreshBlockedStates, which passes the red one on.
    FRedChanged = s.ApplyStyles || subsApplyStylesOnce_Red || override != 0;
    FBlueChanged = s.ApplyStyles || subsApplyStylesOnce_Blue || override != 0;
    RefreshBlockedStates();
    Loading = false;
    btnOk->setFocus();
}

void TfrSubtitles::BuildControls() {
    setWindowTitle(Env.MS("Command.356"));
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(BuildLook());
    columns->addWidget(BuildPlace());
    top->addLayout(columns);
    top->addWidget(BuildTiming());

    lblMessage = new QLabel(this);
    lblMessage->setWordWrap(true);
    lblMessage->setStyleSheet("color: #b00000");
    lblMessage->hide();
    top->addWidget(lblMessage);

    auto* buttons = new QHBoxLayout;
    btnSubs1Load = new QPushButton(Env.MS("SubsProps.Load"), this);
    btnDefaults = new QPushButton(Env.MS("SubsProps.Default"), this);
    btnOk = new QPushButton(Env.MS("SubsProps.Ok"), this);
    btnClose = new QPushButton(Env.MS("Common.Cancel"), this);
    btnOk->setDefault(true);
    buttons->addWidget(btnSubs1Load);
    buttons->addWidget(btnDefaults);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnClose);
    top->addLayout(buttons);
    connect(btnSubs1Load, &QPushButton::clicked, this, [this] { LoadSubtitles(); });
    connect(btnDefaults, &QPushButton::clicked, this, [this] { ApplyDefaults(); });
    connect(btnOk, &QPushButton::clicked, this, &TfrSubtitles::accept);
    connect(btnClose, &QPushButton::clicked, this, &TfrSubtitles::reject);
}

QWidget* TfrSubtitles::BuildLook() {
    auto* look = new QWidget(this);
    auto* v = new QVBoxLayout(look);
    v->setContentsMargins(0, 0, 0, 0);

    auto* colors = new QHBoxLayout;
    const char* const groups[3] = {"SubsProps.Primary", "SubsProps.Outline", "SubsProps.Shadow"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QGroupBox(GroupTitle(Env.MS(groups[i])), look);
        auto* l = new QVBoxLayout(box);
        cbColor[i] = new TSubsColorBox(Env.MS("SubsProps.CustomColor"), box);
        cbColor[i]->OnChange = [this] {
            StyleTouched();
            RepaintPreview();
        };
        l->addWidget(cbColor[i]);
        colors->addWidget(box);
    }
    v->addLayout(colors);

    auto* font = new QHBoxLayout;
    bSubs1Font = new QPushButton(look);
    bSubs1Font->setToolTip(Env.MS("SubsProps.SubsFont.Hint"));
    btnChars = new QPushButton(Env.MS("SubsProps.Chars"), look);
    btnChars->setToolTip(Env.MS("Subtitles.CharsBtn"));
    chPop = new QMenu(this);
    for (const SubtitleSettings::TCharsetItem& item : SubtitleSettings::CharsetItems()) {
        QAction* action = chPop->addAction(QString::fromLatin1(item.Caption));
        action->setObjectName(QStringLiteral("CODE%1").arg(item.Number));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, n = item.Number] { ChooseCharset(n); });
    }
    font->addWidget(bSubs1Font, 1);
    font->addWidget(btnChars);
    v->addLayout(font);
    connect(bSubs1Font, &QPushButton::clicked, this, [this] { ChooseFont(); });
    connect(btnChars, &QPushButton::clicked, this, [this] {
        // The mark is worked out each time the menu opens, from the settings in force, and an
        // action is matched by its position in CharsetItems.
        const int checked = SubtitleSettings::CharsetItemOf(Env.Settings().Subs.Charset);
        const QList<QAction*> actions = chPop->actions();
        for (int i = 0; i < actions.size(); ++i)
            actions[i]->setChecked(i == checked);
        chPop->popup(QCursor::pos());
    });

    pbSubs1Preview = new TSubsPreview(look);
    v->addWidget(pbSubs1Preview, 1);

    auto* gbBorder = new QGroupBox(GroupTitle(Env.MS("SubsProps.Border")), look);
    auto* border = new QGridLayout(gbBorder);
    rbOutline = new QRadioButton(Env.MS("SubsProps.Border.0"), gbBorder);
    rbOpaque = new QRadioButton(Env.MS("SubsProps.Border.1"), gbBorder);
    border->addWidget(rbOutline, 0, 0, 1, 2);
    border->addWidget(rbOpaque, 1, 0, 1, 2);
    udBWidth = AddSpinRow(border, 2, Env.MS("SubsProps.Border.Width"), 0, 10000).Spin;
    udShadDepth = AddSpinRow(border, 3, Env.MS("SubsProps.Border.Depth"), 0, 10000).Spin;
    // A click signal comes only from the user, but valueChanged below also comes from setValue in
    // Fill; Loading keeps that from counting as a change.
    for (QRadioButton* rb : {rbOutline, rbOpaque})
        connect(rb, &QRadioButton::clicked, this, [this] { StyleTouched(); });
    for (QSpinBox* spin : {udBWidth, udShadDepth})
        connect(spin, &QSpinBox::valueChanged, this, [this] { StyleTouched(); });

    auto* gbScale = new QGroupBox(GroupTitle(Env.MS("SubsProps.Scale")), look);
    auto* scale = new QGridLayout(gbScale);
    udScaleX = AddSpinRow(scale, 0, Env.MS("SubsProps.Scale.X"), 0, 1000, 1, "%").Spin;
    udScaleY = AddSpinRow(scale, 1, Env.MS("SubsProps.Scale.Y"), 0, 1000, 1, "%").Spin;
    for (QSpinBox* spin : {udScaleX, udScaleY})
        connect(spin, &QSpinBox::valueChanged, this, [this] { PlaceTouched(); });

    auto* row = new QHBoxLayout;
    row->addWidget(gbBorder);
    row->addWidget(gbScale);
    v->addLayout(row);
    return look;
}

QWidget* TfrSubtitles::BuildPlace() {
    auto* gbAlign = new QGroupBox(GroupTitle(Env.MS("SubsProps.Align")), this);
    auto* v = new QVBoxLayout(gbAlign);
    auto* grid = new QGridLayout;
    gAnchors = new QButtonGroup(this);
    // The button's id is its place in the grid, row by row: 5 is row 1, column 2. AnchorOfButton
    // turns it into the stored anchor number.
    for (int b = 0; b < 9; ++b) {
        rbAnchor[b] = new QRadioButton(gbAlign);
        rbAnchor[b]->setToolTip(QString::number(SubtitleSettings::AnchorOfButton(b)));
        gAnchors->addButton(rbAnchor[b], b);
        grid->addWidget(rbAnchor[b], b / 3, b % 3, Qt::AlignCenter);
        connect(rbAnchor[b], &QRadioButton::clicked, this, [this] { PlaceTouched(); });
    }
    v->addLayout(grid);
    auto* margins = new QGridLayout;
    const char* const keys[4] = {"SubsProps.Align.Left", "SubsProps.Align.Right", "SubsProps.Align.Top",
                                 "SubsProps.Align.Bottom"};
    for (int i = 0; i < 4; ++i) {
        udMargin[i] = AddSpinRow(margins, i, Env.MS(keys[i]), -10000, 10000).Spin;
        connect(udMargin[i], &QSpinBox::valueChanged, this, [this] { PlaceTouched(); });
    }
    v->addLayout(margins);
    cbRelativeTo = new QCheckBox(Env.MS("Subtitles.RelativeTo"), gbAlign);
    cbRelativeTo->setToolTip(Env.MS("Subtitles.RelativeTo.Hint"));
    cbOverlap = new QCheckBox(Env.MS("Subtitles.Overlapping"), gbAlign);
    cbOverlap->setToolTip(Env.MS("Subtitles.Overlapping.Hint"));
    cbFontLeftAlign = new QCheckBox(Env.MS("Subtitles.FontLeftAlign"), gbAlign);
    for (QCheckBox* cb : {cbRelativeTo, cbOverlap, cbFontLeftAlign}) {
        v->addWidget(cb);
        connect(cb, &QCheckBox::clicked, this, [this] { PlaceTouched(); });
    }
    v->addStretch();
    return gbAlign;
}

QWidget* TfrSubtitles::BuildTiming() {
    auto* gbDelay = new QGroupBox(GroupTitle(Env.MS("SubsProps.Delay")), this);
    auto* grid = new QGridLayout(gbDelay);
    eSubs1Delay = new QLineEdit(gbDelay);
    // Key presses go through eventFilter first, which decides what may be typed here.
    eSubs1Delay->installEventFilter(this);
    grid->addWidget(new QLabel(Env.MS("SubsProps.Timing.Delay"), gbDelay), 0, 0);
    grid->addWidget(eSubs1Delay, 0, 1);
    grid->addWidget(new QLabel(Env.MS("SubsProps.Timing.Delay.MS"), gbDelay), 0, 2);
    auto* delayDesc = new QLabel(Env.MS("SubsProps.Timing.Delay.Desc"), gbDelay);
    delayDesc->setWordWrap(true);
    grid->addWidget(delayDesc, 0, 3);
    edtSubR = new QLineEdit(gbDelay);
    edtVidR = new QLineEdit(gbDelay);
    auto* ratio = new QHBoxLayout;
    ratio->addWidget(edtSubR);
    ratio->addWidget(new QLabel(Env.MS("SubsProps.Timing.Ratio.lbl"), gbDelay));
    ratio->addWidget(edtVidR);
    grid->addWidget(new QLabel(Env.MS("SubsProps.Timing.Ratio"), gbDelay), 1, 0);
    grid->addLayout(ratio, 1, 1, 1, 2);
    auto* ratioDesc = new QLabel(Env.MS("SubsProps.Timing.Ratio.Desc"), gbDelay);
    ratioDesc->setWordWrap(true);
    grid->addWidget(ratioDesc, 1, 3);
    grid->setColumnStretch(3, 1);
    for (QLineEdit* edit : {eSubs1Delay, edtSubR, edtVidR})
        connect(edit, &QLineEdit::textEdited, this, [this] { PlaceTouched(); });

    cbUseMediaFPS = new QCheckBox(Env.MS("Config.Subs.UseMediaFPS"), gbDelay);
    connect(cbUseMediaFPS, &QCheckBox::clicked, this, [this] { PlaceTouched(); });
    cbApplyForAllSubs = new QCheckBox(Env.MS("Config.Subs.ApplyStyles"), gbDelay);
    cbApplyForAllSubs->setToolTip(Env.MS("Config.Subs.ApplyStyles.Hint"));
    cbShowSubs = new QCheckBox(Env.MS("Config.Subs.Show"), gbDelay);
    cbShowSubs->setToolTip(Env.MS("Config.Subs.Show.Hint"));
    // This box raises neither flag and only shows the change; cbShowSubs has no handler, as the
    // subtitles are switched on or off in ApplyChanges.
    connect(cbApplyForAllSubs, &QCheckBox::clicked, this, [this] { ShowLive(); });
    auto* switches = new QHBoxLayout;
    switches->addWidget(cbUseMediaFPS);
    switches->addWidget(cbApplyForAllSubs);
    switches->addWidget(cbShowSubs);
    switches->addStretch();
    grid->addLayout(switches, 2, 0, 1, 4);
    return gbDelay;
}

// Muted by Loading, so the many signals from setting the controls neither raise a flag nor send
// anything to the video.
void TfrSubtitles::Fill(const TSubtitleSettings& s) {
    // The previous value is restored at the end, not a plain false, so a call from inside another
    // loading phase leaves that one muted.
    const bool loading = Loading;
    Loading = true;
    cbColor[0]->SetRef(s.Primary);
    cbColor[1]->SetRef(s.Outline);
    cbColor[2]->SetRef(s.Shadow);
    (s.Opaque ? rbOpaque : rbOutline)->setChecked(true);
    udBWidth->setValue(s.BorderWidth);
    udShadDepth->setValue(s.ShadowDepth);
    const int button = SubtitleSettings::ButtonOfAnchor(s.Anchor);
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // the buttons are set; an anchor without a button can then leave all nine clear.
    gAnchors->setExclusive(false);
    for (int b = 0; b < 9; ++b)
        rbAnchor[b]->setChecked(b == button);
    gAnchors->setExclusive(true);
    cbRelativeTo->setChecked(s.RelativeTo);
    const int margins[4] = {s.Left, s.Right, s.Top, s.Bottom};
    for (int i = 0; i < 4; ++i)
        udMargin[i]->setValue(margins[i]);
    udScaleX->setValue(s.ScaleX);
    udScaleY->setValue(s.ScaleY);
    FFont = QFont(s.FontName);
    // QFont wants a point size above 0, so a stored 0 becomes 1.
    FFont.setPointSize(std::max(1, s.FontSize));
    FFont.setBold(s.Bold);
    FFont.setItalic(s.Italic);
    FCharset = s.Charset;
    eSubs1Delay->setText(s.Delay);
    edtSubR->setText(s.SpeedSubs);
    edtVidR->setText(s.SpeedVideo);
    cbUseMediaFPS->setChecked(s.UseMediaFPS);
    cbOverlap->setChecked(s.Overlap);
    cbFontLeftAlign->setChecked(s.LeftAlign);
    cbApplyForAllSubs->setChecked(s.ApplyStyles);
    cbShowSubs->setChecked(s.Show);
    RepaintPreview();
    Loading = loading;
}

// The reverse of Fill: builds a record from the controls, the font and the character set without
// checking it. ShowLive and ApplyChanges run Invalid on it before they write.
TSubtitleSettings TfrSubtitles::Settings() const {
    TSubtitleSettings s;
    s.Primary = cbColor[0]->Ref();
    s.Outline = cbColor[1]->Ref();
    s.Shadow = cbColor[2]->Ref();
    s.FontName = FFont.family();
    s.FontSize = FFont.pointSize();
    s.Charset = FCharset;
    s.Bold = FFont.bold();
    s.Italic = FFont.italic();
    s.ScaleX = udScaleX->value();
    s.ScaleY = udScaleY->value();
    s.Opaque = !rbOutline->isChecked();
    s.BorderWidth = udBWidth->value();
    s.ShadowDepth = udShadDepth->value();
    const int button = gAnchors->checkedId();
    // No button checked keeps the stored anchor.
    s.Anchor = button >= 0 ? SubtitleSettings::AnchorOfButton(button) : 0;
    s.Left = udMargin[0]->value();
    s.Right = udMargin[1]->value();
    s.Top = udMargin[2]->value();
    s.Bottom = udMargin[3]->value();
    s.RelativeTo = cbRelativeTo->isChecked();
    s.Delay = eSubs1Delay->text();
    s.SpeedSubs = edtSubR->text();
    s.SpeedVideo = edtVidR->text();
    s.UseMediaFPS = cbUseMediaFPS->isChecked();
    s.Overlap = cbOverlap->isChecked();
    s.LeftAlign = cbFontLeftAlign->isChecked();
    s.ApplyStyles = cbApplyForAllSubs->isChecked();
    s.Show = cbShowSubs->isChecked();
    return s;
}

QWidget* TfrSubtitles::Preview() const {
    return pbSubs1Preview;
}

// The index must be 0 to 2, for text, outline and shadow. SetRef does not report a change, so the
// two steps of the OnChange handler are repeated here.
void TfrSubtitles::SetColor(int which, quint32 ref) {
    cbColor[which]->SetRef(ref);
    StyleTouched();
    RepaintPreview();
}

void TfrSubtitles::ChooseFont() {
    const std::optional<QFont> chosen = TRowAsker::Instance().Font(this, FFont);
    if (chosen) {
        // Only the attributes that the settings record can hold are taken over; a font sized in
        // pixels reports -1 points and becomes 1.
        FFont.setFamily(chosen->family());
        FFont.setPointSize(std::max(1, chosen->pointSize()));
        FFont.setBold(chosen->bold());
        FFont.setItalic(chosen->italic());
        RepaintPreview();
    }
    StyleTouched();
}

void TfrSubtitles::ChooseCharset(int number) {
    // The choice is stored at once and survives Cancel, because this flag makes reject skip the
    // key. It goes through PlaceTouched, so it raises the blue flag and leaves the anchors' lock
    // alone.
    WasSet = true;
    FCharset = number & 0xFF;
    Env.SetPrefInt("Subtitles.View.Font.Charset", FCharset);
    for (QAction* action : chPop->actions())
        action->setChecked(false);
    PlaceTouched();
}

void TfrSubtitles::ApplyDefaults() {
    // Dropped first, so that ApplyChanges turns the one-time overrides off; Fill does not raise
    // them again because it is muted. The window then closes through QDialog::accept, since its
    // own accept would apply everything a second time.
    FRedChanged = FBlueChanged = false;
    Env.SetPrefInt("Subtitles.View.Font.Charset", 1);
    Fill(SubtitleSettings::Defaults(Settings()));
    if (ApplyChanges())
        QDialog::accept();
}

// A successful load closes the window as Cancel does, so changes tried out here are put back.
void TfrSubtitles::LoadSubtitles() {
    if (Env.AddSubtitles())
        reject();
}

// For the look: colours, font and border. The red flag can change whether the anchors are locked,
// so their state is refreshed before the trial.
void TfrSubtitles::StyleTouched() {
    if (Loading)
        return;
    FRedChanged = true;
    RefreshBlockedStates();
    ShowLive();
}

// For place, scale, timing and character set, none of which needs the anchors' state worked out
// again.
void TfrSubtitles::PlaceTouched() {
    if (Loading)
        return;
    FBlueChanged = true;
    ShowLive();
}

// Writes the controls to the preferences at once, with or without a video, and passes them on to
// the video if there is one. The blue global is left to ApplyChanges.
void TfrSubtitles::ShowLive() {
    if (Loading)
        return;
    const TSubtitleSettings s = Settings();
    // An entry that does not pass, such as one half typed, ends the trial here and the preferences
    // written last stay.
    if (SubtitleSettings::Invalid(s))
        return;
    SubtitleSettings::Write([this](const QString& k, const QString& v) { Env.SetPref(k, v); }, s, !WasSet);
    if (CQVPlayerVideo* video = Env.Video()) {
        // Set before SetSubsPrefs so that the call already runs with it, as in ApplyChanges and
        // reject.
        subsApplyStylesOnce_Red = FRedChanged;
        video->SetSubsPrefs();
        SentLive = true;
    }
}

bool TfrSubtitles::AnchorsEnabled() const {
    // One button stands for all nine, since RefreshBlockedStates switches them together.
    return rbAnchor[0]->isEnabled();
}

// Locks the nine anchors when AnchorsLocked says so for the current subtitle stream and the red
// flag. Without a video or open media they stay free.
void TfrSubtitles::RefreshBlockedStates() {
    bool locked = false;
    if (CQVPlayerVideo* video = Env.Video(); video && Env.MediaLoaded()) {
        const int count = video->GetSubsStreamsCount();
        const int index = video->GetSubsStreamIndex();
        int type = 0;
        bool styled = false;
        if (count > 0 && index >= 0)
            video->GetSubsStreamName(index, false, type, styled);
        locked = SubtitleSettings::AnchorsLocked(true, count, index, styled, FRedChanged);
    }
    for (QRadioButton* rb : rbAnchor)
        rb->setEnabled(!locked);
}

// Checks first and writes after: an invalid record shows the message, stores nothing and returns
// false, which keeps the window open.
bool TfrSubtitles::ApplyChanges() {
    const TSubtitleSettings s = Settings();
    if (const std::optional<QString> bad = SubtitleSettings::Invalid(s)) {
        lblMessage->setText(Env.MS("SubsProps.Err.Ratio") + ' ' + *bad);
        lblMessage->show();
        return false;
    }
    SubtitleSettings::Write([this](const QString& k, const QString& v) { Env.SetPref(k, v); }, s, !WasSet);
    // The command toggles, so it is sent only when the state differs from the wish: hidden but
    // wanted, or visible but not wanted, are the two cases in which these flags are equal.
    if (HideSubs == s.Show)
        Env.Cmd(kSubtitlesShowCommand);
    subsApplyStylesOnce_Red = FRedChanged;
    subsApplyStylesOnce_Blue = FBlueChanged;
    Env.SettingsChanged();
    if (CQVPlayerVideo* video = Env.Video())
        video->SetSubsPrefs();
    return true;
}

// Copies font and colours into the preview and rebuilds the font button's caption: family and
// size, then the words for bold and italic if they are set.
void TfrSubtitles::RepaintPreview() {
    pbSubs1Preview->Font = FFont;
    for (int i = 0; i < 3; ++i)
        pbSubs1Preview->Colors[i] = cbColor[i] ? cbColor[i]->Ref() : 0;
    pbSubs1Preview->update();
    QString name = FFont.family() + ", " + QString::number(FFont.pointSize());
    if (FFont.bold())
        name += ", " + Env.MS("SubsProps.Bold");
    if (FFont.italic())
        name += ", " + Env.MS("SubsProps.Italic");
    bSubs1Font->setText(name);
}

void TfrSubtitles::accept() {
    if (ApplyChanges())
        QDialog::accept();
}

// Puts back every key the window wrote, except a character set picked from the menu, and shows the
// old look again on the video.
void TfrSubtitles::reject() {
    for (const auto& [key, value] : SavedPrefs) {
        if (!(WasSet && key == "Subtitles.View.Font.Charset"))
            Env.SetPref(key, value);
    }
    CQVPlayerVideo* video = Env.Video();
    // If no trial was sent, the video still has its old look and needs no update.
    if (SentLive && video) {
        subsApplyStylesOnce_Red = SavedRed;
        video->SetSubsPrefs();
    }
    // Set again even after the branch above, so the saved values stand whatever SetSubsPrefs did,
    // and also when nothing was sent.
    subsApplyStylesOnce_Red = SavedRed;
    subsApplyStylesOnce_Blue = SavedBlue;
    QDialog::reject();
}

bool TfrSubtitles::eventFilter(QObject* watched, QEvent* e) {
    if (watched != eSubs1Delay || e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    const QString text = key->text();
    // Only printable keys without Ctrl are judged; arrows, Backspace and Ctrl shortcuts reach the
    // field as usual.
    if (text.isEmpty() || !text[0].isPrint() || key->modifiers() & Qt::ControlModifier)
        return QDialog::eventFilter(watched, e);
    // Becomes the text that is left once the key replaces the selection: "-500" with "500"
    // selected is judged as "-".
    QString kept = eSubs1Delay->text();
    if (eSubs1Delay->hasSelectedText())
        kept.remove(eSubs1Delay->selectionStart(), eSubs1Delay->selectedText().size());
    // There are three outcomes: no character, and the key is swallowed; the same character, and
    // the field handles the key itself; another character, and that one is inserted instead.
    const std::optional<QChar> typed = SubtitleSettings::DelayKey(kept, text[0]);
    if (typed && *typed == text[0])
        return QDialog::eventFilter(watched, e);
    if (typed) {
        eSubs1Delay->insert(QString(*typed));
        PlaceTouched();
    }
    return true;
}

}  // namespace qv
