/*
 * Builds the playlist settings page, carries its values between the stored preferences and the
 * controls, and paints a seven-row sample of the result. ReadPrefs fills the controls and then
 * runs the enabling rules itself; later clicks go through ColorModeChanged, SimilarFilesChanged
 * and UpdatePreview, and nothing but the open tab is stored until ApplyChanges. UpdateLang gives
 * the two drop-down lists their entries, so it has to run before ReadPrefs can select a stored
 * one. PreviewFont and FLocalFontColor hold the user's own font and text colour apart from the
 * sample, because the sample may be showing a skin's instead.
 */
#include "settings/CfgPgPlayList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/CmdC.h"
#include "core/StatusText.h"
#include "foundation/DialogRows.h"
#include "foundation/OtherGlobalVars.h"
#include "playlist/PlayGrid.h"
#include "settings/PageControls.h"

namespace qv {

namespace {

// Check boxes stored as they show.
const TControlKey<TCPPlayList, QCheckBox> kPlayListChecks[] = {
    {&TCPPlayList::cbNumbers, "PlayList.ShowNumbers"},
    {&TCPPlayList::cbDuration, "PlayList.ShowDuration"},
    {&TCPPlayList::cbCheckDFStart, "PlayList.CheckDFStart"},
    {&TCPPlayList::cbCheckDFOpenPL, "PlayList.CheckDFOpenPL"},
    {&TCPPlayList::cbCheckDFTimer, "PlayList.CheckDFTimer"},
    {&TCPPlayList::cbExtPrecise, "PlayList.ExtPrecise"},
    {&TCPPlayList::cbAddNotPlay, "PlayList.AddNotPlay"},
    {&TCPPlayList::cbReadHashOnAdd, "Playlist.ReadHashOnAdd"},
    {&TCPPlayList::cbNumberSearch, "OnOpen.NumberSearch"},
    {&TCPPlayList::cbProcessAudioFiles, "OnOpen.ProcessAudioFiles"},
    {&TCPPlayList::cbFocusPL, "PlayList.FocusPL"},
    {&TCPPlayList::cbEraseOnExit, "PlayList.EraseOnExit"},
    {&TCPPlayList::cbSearchPath, "Playlist.SearchInPath"},
    {&TCPPlayList::cbPlaylistSkipBrokens, "Playlist.PlaylistSkipBrokens"},
};

// Drops everything above the 24 colour bits, so a stored -1, which arrives as 0xFFFFFFFF, becomes
// 0xFFFFFF, white.
QColor FromRef(quint32 ref) {
    return ColorFromRef(ref & 0xFFFFFF);
}

// Makes a box with a column of radio buttons whose ids count from 0 at the top. Some of these ids
// are stored as settings, so the order of the buttons is part of the saved format. The box has no
// parent until the caller puts it in a layout; the group belongs to owner and comes back through
// the reference.
QGroupBox* RadioBox(QButtonGroup*& group, int count, QObject* owner) {
    auto* box = new QGroupBox;
    auto* column = new QVBoxLayout(box);
    group = new QButtonGroup(owner);
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton;
        group->addButton(button, i);
        column->addWidget(button);
    }
    return box;
}

}  // namespace

// Yields a colour for whatever text is stored: an unknown name, an empty text and a malformed
// number all come out black. A leading $ marks hexadecimal, anything else that is not a name is
// read as decimal, so "$0000FF" and "255" both give red, which sits in the lowest byte.
QColor PlaylistColor(const QString& stored) {
    const QString t = stored.trimmed();
    // The keys have to be in lower case, because the stored name is lowered before the lookup.
    static const QHash<QString, QColor> names{
        {"clblack", Qt::black},
        {"clwhite", Qt::white},
        {"clsilver", QColor(0xC0, 0xC0, 0xC0)},
        {"clgray", Qt::gray},
        {"clred", Qt::red},
        {"clnavy", QColor(0, 0, 0x80)},
        {"clblue", Qt::blue},
        {"clhighlight", QColor(0x33, 0x99, 0xFF)},
        {"clwindow", Qt::white},
        {"clwindowtext", Qt::black},
    };
    if (t.startsWith("cl", Qt::CaseInsensitive))
        return names.value(t.toLower(), Qt::black);
    bool ok = false;
    // Parsed as 64 bits and cut to 32 afterwards, so that "$FFFFFFFF", too large for an int, and
    // "-1" both pass and end as white.
    const qlonglong value = t.startsWith('$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok);
    return ok ? FromRef(quint32(value)) : QColor(Qt::black);
}

// ---- preview ----

TPlaylistPreview::TPlaylistPreview(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(120);
}

// Allows 1.625 pixels a point, but no less than the font's own height, so that text is not cut
// off. 10 points give 16.25, rounded to 16, and 12 points give 19.5, rounded to 20. A font sized
// in pixels reports -1 points and is treated as having 10.
int TPlaylistPreview::RowHeight() const {
    const int pt = font().pointSize() > 0 ? font().pointSize() : 10;
    return std::max(int(std::lround(pt * 1.625)), fontMetrics().height());
}

// The roles hang on zero-based positions: row 1 is playing, row 4 deleted and row 5 repeated,
// while Selected picks the highlighted row. FillRows therefore has to supply at least six rows for
// all the colours to be seen.
void TPlaylistPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Background);
    const int h = RowHeight();
    for (int i = 0; i < Rows.size(); ++i) {
        const QRect row(0, i * h, width(), h);
        const bool selected = i == Selected;
        p.fillRect(row, selected ? Selection : Background);
        QColor text = Text;
        // Taken afresh for each row, so the strike-out of the deleted row does not carry on to the
        // rows after it.
        QFont f = font();
        if (i == 1)
            text = Playing;
        else if (i == 4) {
            text = Deleted;
            f.setStrikeOut(StrikeOutDeleted);
        } else if (i == 5)
            text = Repeat;
        p.setFont(f);
        p.setPen(text);
        p.drawText(row.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, Rows[i]);
        if (selected) {
            // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and
            // height. Taking one off each keeps the right and bottom edges inside the row: a row
            // of 200 by 16 gets a rectangle of 199 by 15.
            p.setPen(QPen(Text, 1, Qt::DotLine));
            p.drawRect(row.adjusted(0, 0, -1, -1));
        }
    }
}

// ---- page ----

TCPPlayList::TCPPlayList(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CPPlayList");
    // These helpers store the new widget in its member and also return it for the layout. The
    // members have no initial value, so nothing may read one before its line here has run.
    auto check = [](QCheckBox*& box) { return box = new QCheckBox; };
    auto color = [](TColorButton*& box) { return box = new TColorButton; };

    // View
    auto* view = new QWidget;
    auto* viewGrid = new QGridLayout(view);
    rgExternalBox = RadioBox(rgExternal, 2, this);
    rgColorBox = RadioBox(rgColor, 2, this);
    viewGrid->addWidget(rgExternalBox, 0, 0);
    viewGrid->addWidget(rgColorBox, 0, 1);
    gbAdvColor = new QGroupBox;
    auto* colors = new QGridLayout(gbAdvColor);
    int row = 0;
    // The pairs hold the addresses of the members so that the loop can fill them in. The row
    // number moves on only with the button, which keeps label and button level, and ends at 5, the
    // row of the font button.
    for (auto [label, box] : {std::pair{&lbCursorColor, &cbSelectionColor},
                              {&lbBackgroungColor, &cbBackgroundColor},
                              {&lblRepeatColor, &cbRepeatColor},
                              {&lbDeletedColor, &cbDeletedColor},
                              {&lbPlayingColor, &cbPlayingColor}}) {
        colors->addWidget(*label = new QLabel, row, 0);
        colors->addWidget(color(*box), row++, 1);
        connect(*box, &TColorButton::ColorChanged, this, [this] { UpdatePreview(); });
    }
    colors->addWidget(bbFont = new QPushButton, row, 0, 1, 2);
    viewGrid->addWidget(gbAdvColor, 1, 0);
    lbPList = new TPlaylistPreview;
    viewGrid->addWidget(lbPList, 1, 1);
    viewGrid->addWidget(check(cbNumbers), 2, 0);
    viewGrid->addWidget(check(cbDuration), 2, 1);
    gbCheckDF = new QGroupBox;
    auto* checks = new QVBoxLayout(gbCheckDF);
    checks->addWidget(check(cbCheckDFStart));
    checks->addWidget(check(cbCheckDFOpenPL));
    checks->addWidget(check(cbCheckDFTimer));
    viewGrid->addWidget(gbCheckDF, 3, 0, 1, 2);
    viewGrid->setRowStretch(4, 1);

    // Misc
    auto* misc = new QWidget;
    auto* miscGrid = new QGridLayout(misc);
    gbAddFiles = new QGroupBox;
    auto* add = new QGridLayout(gbAddFiles);
    add->addWidget(check(cbExtPrecise), 0, 0, 1, 2);
    add->addWidget(LOnDragFiles = new QLabel, 1, 0);
    add->addWidget(cbOnDragFiles = new QComboBox, 1, 1);
    add->addWidget(check(cbAddNotPlay), 2, 0, 1, 2);
    add->addWidget(check(cbPlayOnAddFromCmdLine), 3, 0, 1, 2);
    add->addWidget(check(cbReadHashOnAdd), 4, 0, 1, 2);
    add->addWidget(lblSortFilesOnAdd = new QLabel, 5, 0);
    add->addWidget(cbSortFilesOnAdd = new QComboBox, 5, 1);
    miscGrid->addWidget(gbAddFiles, 0, 0);
    gbAddReplacing = RadioBox(addReplacing, 3, this);
    miscGrid->addWidget(gbAddReplacing, 0, 1);
    gbTypLoad = RadioBox(typLoad, 3, this);
    // Shortcuts to the buttons with ids 0, 1 and 2; the casts hold because RadioBox creates plain
    // radio buttons. Unlike typSearch and addReplacing, this choice is not stored as an id but
    // spread over two keys.
    rbImmediately = static_cast<QRadioButton*>(typLoad->button(0));
    rbSearchForNewFiles = static_cast<QRadioButton*>(typLoad->button(1));
    rbNever = static_cast<QRadioButton*>(typLoad->button(2));
    // The check boxes share the column under the radio buttons but stay out of the button group,
    // so each can be ticked on its own.
    auto* load = static_cast<QVBoxLayout*>(gbTypLoad->layout());
    load->addWidget(check(cbDeletePreviousFile));
    load->addWidget(check(cbNumberSearch));
    load->addWidget(check(cbProcessAudioFiles));
    miscGrid->addWidget(gbTypLoad, 1, 0);
    cbTypSearch = RadioBox(typSearch, 3, this);
    miscGrid->addWidget(cbTypSearch, 1, 1);
    auto* more = new QVBoxLayout;
    for (QCheckBox** box : {&cbFocusPL, &cbEraseOnExit, &cbSearchPath, &cbPlaylistSkipBrokens})
        more->addWidget(check(*box));
    miscGrid->addLayout(more, 2, 0, 1, 2);
    miscGrid->setRowStretch(3, 1);

    pcTabs = new QTabWidget;
    pcTabs->addTab(view, QString());
    pcTabs->addTab(misc, QString());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcTabs);

    // idClicked comes from the user's clicks and not from setChecked, which is why ReadPrefs has
    // to apply the same rules itself.
    connect(rgColor, &QButtonGroup::idClicked, this, [this] { ColorModeChanged(); });
    connect(typLoad, &QButtonGroup::idClicked, this, [this] { SimilarFilesChanged(); });
    connect(addReplacing, &QButtonGroup::idClicked, this,
            [this](int id) { cbPlayOnAddFromCmdLine->setEnabled(id == 0); });
    connect(cbNumbers, &QCheckBox::toggled, this, [this] { FillRows(); });
    connect(bbFont, &QPushButton::clicked, this, [this] { ChooseFont(); });
    const int tab = ReadInteger("Config.ActiveTabPlayList");
    if (tab >= 0 && tab < pcTabs->count())
        pcTabs->setCurrentIndex(tab);
}

TCPPlayList::~TCPPlayList() {
    // The tab widget is a child of the page and is deleted later, by the base destructor, so it
    // can still be asked here.
    WriteInteger("Config.ActiveTabPlayList", pcTabs->currentIndex() == 1 ? 1 : 0);
}

void TCPPlayList::UpdateLang() {
    pcTabs->setTabText(0, MS("Config.Playlist.tsView"));
    pcTabs->setTabText(1, MS("Config.Playlist.tsMisc"));
    SetTexts(rgExternalBox, MS_TAS("Config.PlayList.External"));
    SetTexts(rgExternal->button(0), MS("Config.PlayList.External.0"));
    SetTexts(rgExternal->button(1), MS("Config.PlayList.External.1"));
    SetTexts(rgColorBox, MS_TAS("Config.Color"));
    SetTexts(rgColor->button(0), MS("Config.PlayList.Color.0"));
    SetTexts(rgColor->button(1), MS("Config.PlayList.Color.1"));
    SetTexts(gbAdvColor, MS_TAS("Config.PlayList.ColorAddition"));
    SetTexts(lbCursorColor, MS("Config.PlayList.Color.Cursor"));
    SetTexts(lbBackgroungColor, MS("Config.PlayList.Color.BGround"));
    SetTexts(lblRepeatColor, MS("Config.Playlist.RepeatColor"));
    cbRepeatColor->setToolTip(MS("Config.Playlist.RepeatColor.Hint"));
    SetTexts(lbDeletedColor, MS("Config.Playlist.DeletedColor"));
    SetTexts(lbPlayingColor, MS("Config.Playlist.PlayingColor"));
    SetTexts(bbFont, MS("Config.Font"));
    SetTexts(cbNumbers, MS("Config.PlayList.ShowNumbers"), MS("Config.PlayList.ShowNumbers.Hint"));
    SetTexts(cbDuration, MS("Config.PlayList.ShowDuration"), MS("Config.PlayList.ShowDuration.Hint"));
    SetTexts(gbCheckDF, MS_TAS("Config.PlayList.CheckDF"));
    SetTexts(cbCheckDFStart, MS("Config.PlayList.CheckDFStart"));
    SetTexts(cbCheckDFOpenPL, MS("Config.PlayList.CheckDFOpenPL"), MS("Config.PlayList.CheckDFOpenPL.Hint"));
    SetTexts(cbCheckDFTimer, MS("Config.PlayList.CheckDFTimer"), MS("Config.PlayList.CheckDFTimer.Hint"));
    SetTexts(cbNumberSearch, MS("Config.PlayList.NumberSearch"), MS("Config.PlayList.NumberSearch.Hint"));
    SetTexts(cbEraseOnExit, MS("Config.Playlist.Clear"), MS("Config.Playlist.Clear.HInt"));
    SetTexts(cbExtPrecise, MS("Config.Playlist.ExtPrecise"), MS("Config.Playlist.ExtPrecise.HInt"));
    SetTexts(cbAddNotPlay, MS("Config.Playlist.AddNotPlay"), MS("Config.Playlist.AddNotPlay.Hint"));
    SetTexts(cbPlayOnAddFromCmdLine, MS("Config.Playlist.PlayOnAddFromCmdLine"),
             MS("Config.Playlist.PlayOnAddFromCmdLine.Hint"));
    QString focusHint = MS("Config.Playlist.FocusPL.Hint");
    // Without a Center the hint keeps its placeholders unfilled. Otherwise the inner call runs
    // first, so the key of command 206 goes in before that of 253.
    if (Center)
        focusHint = FillPlaceholder(FillPlaceholder(focusHint, Center->GetCommandKey(206)),
                                    Center->GetCommandKey(253));
    SetTexts(cbFocusPL, MS("Config.Playlist.FocusPL"), focusHint);
    SetTexts(LOnDragFiles, MS("Config.Playlist.LOnDragFiles"));
    // What gets stored is the position in the list, not the number in the text key: the last entry
    // uses DragToPl.4 but has index 3.
    RefillList(cbOnDragFiles, {MS("DragToPl.0"), MS("DragToPl.1"), MS("DragToPl.2"), MS("DragToPl.4")});
    SetTexts(gbAddReplacing, MS_TAS("Config.Playlist.gbAddReplacing"));
    SetTexts(addReplacing->button(0), MS("Config.Playlist.rbAddReplacing0"));
    SetTexts(addReplacing->button(1), MS("Config.Playlist.rbAddReplacing1"),
             MS("Config.Playlist.rbAddReplacing1.Hint"));
    SetTexts(addReplacing->button(2), MS("Config.Playlist.rbAddReplacing2"));
    SetTexts(cbReadHashOnAdd, MS("Config.Playlist.ReadHashOnAdd"), MS("Config.Playlist.ReadHashOnAdd.Hint"));
    SetTexts(lblSortFilesOnAdd, MS("Config.Playlist.SortFilesOnAdd"));
    RefillList(cbSortFilesOnAdd,
               {MS("Config.Playlist.SortFilesOnAdd.0"), MS("Config.Playlist.SortFilesOnAdd.1"),
                MS("Config.Playlist.SortFilesOnAdd.2"), MS("Config.Playlist.SortFilesOnAdd.3")});
    SetTexts(gbAddFiles, MS_TAS("Config.OnLoad.gbAddFiles"));
    SetTexts(gbTypLoad, " " + MS_CLS("Command.3230") + " ");
    SetTexts(cbTypSearch, " " + MS_CLS("Command.3235") + " ");
    SetTexts(rbImmediately, MS("Config.OnLoad.OpenMethod.1"), MS("Config.OnLoad.OpenMethod.1.Hint"));
    SetTexts(rbSearchForNewFiles, MS("Config.OnLoad.SearchForNewFiles"),
             MS("Config.OnLoad.SearchForNewFiles.Hint"));
    SetTexts(rbNever, MS("Config.OnLoad.OpenMethod.0"));
    for (int i = 0; i < 3; ++i)
        SetTexts(typSearch->button(i), MS(QString("Config.OnLoad.TypSearch.%1").arg(i)));
    SetTexts(cbProcessAudioFiles, MS("Config.OnLoad.ProcessAudioFiles"));
    SetTexts(cbSearchPath, MS("Config.Playlist.SearchInPath"));
    SetTexts(cbPlaylistSkipBrokens, MS("Config.Playlist.PlaylistSkipBrokens"),
             MS("Config.Playlist.PlaylistSkipBrokens.Hint"));
    SetTexts(cbDeletePreviousFile, MS("Config.Playlist.DeletePreviousFile"));
    FillRows();
}

void TCPPlayList::FillRows() {
    lbPList->Rows.clear();
    constexpr int kRows = 7;
    // RowNumber counts from 0 and also gets the total, hence i - 1 and kRows. The count of seven
    // has to agree with the minimum height set in UpdatePreview.
    for (int i = 1; i <= kRows; ++i)
        lbPList->Rows << (cbNumbers->isChecked() ? TPlayGrid::RowNumber(i - 1, kRows) + ". " : QString()) +
                             MS("Config.PlayList.MediaFile") + " " + QString::number(i);
    lbPList->update();
}

void TCPPlayList::ReadPrefs() {
    PreviewFont = QFont(ReadString("Playlist.Font.Name"));
    // Keeps a zero, negative or huge stored size usable: 0 becomes 6 and 200 becomes 72.
    PreviewFont.setPointSize(std::clamp(ReadInteger("Playlist.Font.Size"), 6, 72));
    PreviewFont.setBold(ReadBool("Playlist.Font.Bold"));
    FLocalFontColor = FromRef(quint32(ReadInteger("Playlist.Font.Color")));
    rgExternal->button(ReadBool("PlayList.External") ? 1 : 0)->setChecked(true);
    rgColor->button(ReadBool("PlayList.UseSkinColor") ? 1 : 0)->setChecked(true);
    for (const auto& c : kPlayListChecks)
        (this->*c.Box)->setChecked(ReadBool(c.Key));
    // The box shows the opposite of the stored flag and ApplyChanges turns it round again, so both
    // places have to change together.
    cbPlayOnAddFromCmdLine->setChecked(!ReadBool("Playlist.PlayOnAddFromCmdLine"));
    SetRadioIndex(typSearch, ReadInteger("OnOpen.TypSearch"));
    const int addMode = ReadInteger("PlayList.AddReplacing");
    SetRadioIndex(addReplacing, addMode);
    cbPlayOnAddFromCmdLine->setEnabled(RadioIndex(addReplacing) == 0);
    // Two keys make three choices, and the new-files flag wins. With it off, only the value 1
    // selects rbImmediately; any other number ends at rbNever.
    if (ReadBool("OnOpen.SearchForNewFiles"))
        rbSearchForNewFiles->setChecked(true);
    else if (ReadInteger("OnOpen.SearchForSimilarFiles") == 1)
        rbImmediately->setChecked(true);
    else
        rbNever->setChecked(true);
    // The texts are kept as read, because WriteColor needs them to tell an untouched colour from a
    // changed one.
    FSelectionRead = ReadString("PlayList.SelectionColor");
    FBackgroundRead = ReadString("PlayList.BackgroundColor");
    cbSelectionColor->SetColorRef(ColorToRef(PlaylistColor(FSelectionRead)));
    cbBackgroundColor->SetColorRef(ColorToRef(PlaylistColor(FBackgroundRead)));
    cbRepeatColor->SetColorRef(quint32(ReadInteger("Playlist.RepeatFileColor")));
    cbDeletedColor->SetColorRef(quint32(ReadInteger("Playlist.DeletedFileColor")));
    cbPlayingColor->SetColorRef(quint32(ReadInteger("Playlist.PlayingFileColor")));
    SetListIndex(cbOnDragFiles, ReadInteger("PlayList.DragToPL"));
    const int sort = ReadInteger("Playlist.SortFilesOnAdd");
    SetListIndex(cbSortFilesOnAdd, sort >= 0 && sort < 4 ? sort : 0);
    cbDeletePreviousFile->setChecked(ReadBool("Playlist.OnlyOneFile"));
    // A missing key counts as on. The page has no control for this setting and only reads it.
    lbPList->StrikeOutDeleted =
        !KeyExists("Playlist.StrikeOutDeleted") || ReadBool("Playlist.StrikeOutDeleted");
    // Has to follow the setting of cbDeletePreviousFile, which it unticks unless
    // rbSearchForNewFiles is chosen.
    SimilarFilesChanged();
    ColorModeChanged();
    FillRows();
}

// In the skin's colours the fixed colours and the font are not the user's to choose.
void TCPPlayList::ColorModeChanged() {
    const bool fixed = RadioIndex(rgColor) == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             cbSelectionColor, cbBackgroundColor, cbRepeatColor, cbDeletedColor, cbPlayingColor,
             lbCursorColor, lbBackgroungColor, lblRepeatColor, lbDeletedColor, lbPlayingColor, bbFont})
        w->setEnabled(fixed);
    UpdatePreview();
}

void TCPPlayList::UpdatePreview() {
    QFont font = PreviewFont;
    const QImage skin = RadioIndex(rgColor) == 1 ? Host().PlaylistSkinColors() : QImage();
    auto pixel = [&](int row, const QColor& fallback) {
        // Each colour is one pixel in column 0 of the skin's image, and a row the image does not
        // have falls back to the page's own colour. An image four pixels high gives background,
        // text, playing and selection from rows 0 to 3, while repeat and deleted come from their
        // buttons. With fixed colours the image is null, so every lookup falls back.
        return !skin.isNull() && row < skin.height() ? skin.pixelColor(0, row) : fallback;
    };
    // The skin replaces the family only; size and bold stay the user's, and the change is made on
    // a copy so that PreviewFont is saved as chosen.
    if (RadioIndex(rgColor) == 1 && !Host().PlaylistSkinFont().isEmpty())
        font.setFamily(Host().PlaylistSkinFont());
    lbPList->setFont(font);
    lbPList->Background = pixel(0, FromRef(cbBackgroundColor->ColorRef()));
    lbPList->Text = pixel(1, FLocalFontColor);
    lbPList->Selection = pixel(3, FromRef(cbSelectionColor->ColorRef()));
    lbPList->Playing = pixel(2, FromRef(cbPlayingColor->ColorRef()));
    lbPList->Deleted = pixel(5, FromRef(cbDeletedColor->ColorRef()));
    lbPList->Repeat = pixel(4, FromRef(cbRepeatColor->ColorRef()));
    // RowHeight measures the widget's font, so this has to come after setFont. At 10 points the
    // seven rows need at least 112 pixels.
    lbPList->setMinimumHeight(lbPList->RowHeight() * 7);
    lbPList->update();
}

void TCPPlayList::ChooseFont() {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, PreviewFont, this);
    if (!ok)
        return;
    PreviewFont = chosen;
    UpdatePreview();
}

// With rbNever chosen, the search options are greyed but keep their state. cbDeletePreviousFile is
// stricter: it also loses its tick as soon as another button is chosen, and going back to
// rbSearchForNewFiles does not restore it.
void TCPPlayList::SimilarFilesChanged() {
    const bool never = rbNever->isChecked();
    for (int i = 0; i < 3; ++i)
        typSearch->button(i)->setEnabled(!never);
    cbNumberSearch->setEnabled(!never);
    cbProcessAudioFiles->setEnabled(!never);
    cbDeletePreviousFile->setEnabled(rbSearchForNewFiles->isChecked());
    if (!rbSearchForNewFiles->isChecked())
        cbDeletePreviousFile->setChecked(false);
}

// A colour left as it was read keeps its stored form (a name stays a name); a new one is a number.
void TCPPlayList::WriteColor(const QString& key, TColorButton* box, const QString& read) {
    // Compares the colours, not the texts. With "clWhite" read and the button still at 0xFFFFFF,
    // the name is written again; after red is picked, 255 is written. Picking the same colour anew
    // counts as untouched.
    if (ColorToRef(PlaylistColor(read)) == box->ColorRef())
        WriteString(key, read);
    else
        WriteInteger(key, int(box->ColorRef()));
}

void TCPPlayList::ApplyChanges() {
    LogEnter("ApplyChanges");
    const bool fixed = RadioIndex(rgColor) == 0;
    for (const auto& c : kPlayListChecks)
        WriteBool(c.Key, (this->*c.Box)->isChecked());
    // With the skin's colours in use, these two keys and the font colour further down are left
    // alone, so the user's fixed colours are still there on switching back.
    if (fixed) {
        WriteColor("PlayList.SelectionColor", cbSelectionColor, FSelectionRead);
        WriteColor("PlayList.BackgroundColor", cbBackgroundColor, FBackgroundRead);
    }
    WriteInteger("PlayList.UseSkinColor", fixed ? 0 : 1);
    const bool external = RadioIndex(rgExternal) == 1;
    // Compared before writing, because afterwards the stored value could no longer show whether
    // the user changed it.
    if (ReadBool("PlayList.External") != external) {
        WriteBool("PlayList.External", external);
        NeedAppReload = true;
    }
    WriteInteger("Playlist.RepeatFileColor", int(cbRepeatColor->ColorRef()));
    WriteInteger("Playlist.DeletedFileColor", int(cbDeletedColor->ColorRef()));
    WriteInteger("Playlist.PlayingFileColor", int(cbPlayingColor->ColorRef()));
    // The two bookmark colours have no buttons on this page; they follow the font colour and the
    // playing colour, in both colour modes.
    WriteInteger("Playlist.BookmarkColor", int(ColorToRef(FLocalFontColor)));
    WriteInteger("Playlist.BookmarkActiveColor", int(cbPlayingColor->ColorRef()));
    WriteBool("Playlist.PlayOnAddFromCmdLine", !cbPlayOnAddFromCmdLine->isChecked());
    const int drag = std::max(cbOnDragFiles->currentIndex(), 0);
    WriteInteger("PlayList.DragToPL", drag);
    // Index 3 is the last entry of the list, and choosing it also sets this separate flag.
    WriteBool("Playlist.AskOnDropFiles", drag == 3);
    WriteInteger("OnOpen.TypSearch", std::max(RadioIndex(typSearch), 0));
    // The reverse of the reading in ReadPrefs: rbImmediately gives 1 and false,
    // rbSearchForNewFiles 0 and true, rbNever 0 and false.
    WriteInteger("OnOpen.SearchForSimilarFiles", rbImmediately->isChecked() ? 1 : 0);
    WriteBool("OnOpen.SearchForNewFiles", rbSearchForNewFiles->isChecked());
    WriteInteger("PlayList.AddReplacing", std::max(RadioIndex(addReplacing), 0));
    WriteString("Playlist.Font.Name", PreviewFont.family());
    WriteInteger("Playlist.Font.Size", PreviewFont.pointSize());
    if (fixed)
        WriteInteger("Playlist.Font.Color", int(ColorToRef(FLocalFontColor)));
    WriteBool("Playlist.OnlyOneFile", cbDeletePreviousFile->isChecked() && rbSearchForNewFiles->isChecked());
    WriteBool("Playlist.Font.Bold", PreviewFont.bold());
    WriteInteger("Playlist.SortFilesOnAdd", std::max(cbSortFilesOnAdd->currentIndex(), 0));
    Host().ApplyPlaylistLook();
    LogLeave("ApplyChanges");
}

void TCPPlayList::RefreshPageOptions() {
    TConfigPageForm::RefreshPageOptions();
    // Hiding a control does not reset it: ApplyChanges still writes the hidden ones with the
    // values ReadPrefs gave them.
    for (QWidget* w : std::initializer_list<QWidget*>{
             cbRepeatColor, lblRepeatColor, cbDeletedColor, lbDeletedColor, cbPlayingColor, lbPlayingColor,
             cbTypSearch, cbFocusPL, cbSearchPath, cbPlaylistSkipBrokens, cbDeletePreviousFile, gbCheckDF,
             lblSortFilesOnAdd, cbSortFilesOnAdd})
        w->setVisible(ExMd);
}

}  // namespace qv
