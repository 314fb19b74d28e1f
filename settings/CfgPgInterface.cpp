/*
 * Builds the tabs of the interface page, fills their controls from the stored settings and writes
 * them back on apply. The languages come with ReadPrefs, while the skins folder is read when its
 * tab comes up or at the latest on apply. An accepted skin is worn by the window at once but not
 * stored; FPreviewed remembers that, and either ApplySkins or the destructor settles it.
 * ApplyChanges compares old stored values with the controls before it overwrites them, and calls
 * the host to take up the result after the last write. UpdateLang gives most lists their entries,
 * so it has to run before ReadPrefs can choose one.
 */
#include "settings/CfgPgInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <unistd.h>

#include "core/SysText.h"
#include "foundation/DialogRows.h"
#include "foundation/FileNameBytes.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVVerInfo.h"
#include "core/SettingsSnapshot.h"
#include "menus/PickerMenus.h"
#include "settings/PageControls.h"
#include "settings/PopupEditorTab.h"
#include "settings/SkinsTab.h"
#include "skin/QVLangList.h"

namespace qv {

namespace {

// A choice is stored by its index, so typing a text of one's own, which has no index, is ruled
// out.
QComboBox* List() {
    auto* list = new QComboBox;
    list->setEditable(false);
    return list;
}

// The check boxes that store "1" or "0" under their key, in reading order.
const TControlKey<TCPInterface, QCheckBox> kInterfaceChecks[] = {
    {&TCPInterface::cbBookMarkMkv, "OnOpen.BookMarkMkv"},
    {&TCPInterface::cbCaptionWnd, "FrontEnd.AlwaysWindowCaption"},
    {&TCPInterface::cbCaptionNoFullScr, "FrontEnd.NeverFullScrCaption"},
    {&TCPInterface::cbStickyWindow, "FrontEnd.Sticky"},
    {&TCPInterface::cbShowHints, "FrontEnd.ShowHints"},
    {&TCPInterface::cbAspectRatioVF, "FrontEnd.AspectRatioVF"},
    {&TCPInterface::cbAspectRatioVF_PList, "FrontEnd.AspectRatioVF_PList"},
    {&TCPInterface::cbDoNotAcrossWorkArea, "FrontEnd.DoNotAcrossWorkArea"},
    {&TCPInterface::cbNameFromTags, "FrontEnd.CaptionFromTags"},
    {&TCPInterface::cbBmks_PlayingOnly, "FrontEnd.Bmks_PlayingOnly"},
    {&TCPInterface::cbShowSkinLogo, "FrontEnd.ShowSkinLogo"},
    {&TCPInterface::cbPlaylistUseTags, "Playlist.Tags"},
};

// The lists whose current index is stored as a number under their key. The order of the entries
// made in UpdateLang is therefore part of the stored format. The tray list is handled apart in
// ReadPrefs and ApplyChanges.
const TControlKey<TCPInterface, QComboBox> kInterfaceLists[] = {
    {&TCPInterface::cbRememberPanelsState, "FrontEnd.RememberPanelsState"},
    {&TCPInterface::cbTypeOpenFile, "Nastr.GlobalOpenWinNew"},
    {&TCPInterface::cbMC_Left, "FrontEnd.Tray.Left"},
    {&TCPInterface::cbMC_LeftDbl, "FrontEnd.Tray.LeftDbl"},
    {&TCPInterface::cbMC_Middle, "FrontEnd.Tray.Middle"},
    {&TCPInterface::cbMC_MiddleClk, "FrontEnd.Tray.Middle_Wheel"},
};

QStringList Keys(std::initializer_list<const char*> keys) {
    QStringList list;
    for (const char* key : keys)
        list << QLatin1String(key);
    return list;
}

}  // namespace

TCPInterface::TCPInterface(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CPInterface");
    pcTabs = new QTabWidget;
    tsLangs = new QWidget;
    lngLst = new TQVLangList(tsLangs);
    (new QVBoxLayout(tsLangs))->addWidget(lngLst);
    // Both builders must run before the connections below, because they create the controls whose
    // pointers the class declares without a starting value.
    tsInt = BuildInterfaceTab();
    tsTray = BuildTrayTab();
    tsPopup = new TPopupEditorTab([this](const QString& key) { return MS(key); },
                                  [this](bool save, const QString& title) {
                                      const QString start = Host().PrefsFolder();
                                      const QString filter = QStringLiteral("Qorvane PopupMenu (*.pm)");
                                      QString file = save ? Host().AskSaveFile(this, title, start, filter)
                                                          : Host().AskOpenFile(this, title, start, filter);
                                      // A typed name such as "menu" becomes "menu.pm", while
                                      // "menu.txt" keeps its own suffix. An empty answer stays
                                      // empty, so the editor does not get a file called ".pm".
                                      if (save && !file.isEmpty() && QFileInfo(file).suffix().isEmpty())
                                          file += QStringLiteral(".pm");
                                      return file;
                                  });
    // The element last edited is stored as soon as it changes and does not wait for an apply.
    tsPopup->ElementChanged = [this](int element) { WriteInteger("Popup.ElementItemIndex", element); };
    // Defaults are written at once, not on apply. Each list is read back after its write, so the
    // editor receives what the settings now return and not merely what it sent. Only Items is
    // filled in the answer.
    tsPopup->WriteDefaultsNow = [this](const TPopupLists& defaults) {
        TPopupLists stored;
        for (int i = 0; i < kPopupElementCount; ++i) {
            WriteString(PopupItemsKey(i), defaults.Items[i]);
            stored.Items[i] = ReadString(PopupItemsKey(i));
        }
        return stored;
    };
    tsSkins = new TSkinsTab;
    // Inserting or moving a tab here shifts the meaning of the numbers already stored under
    // Config.ActiveTabInterface.
    pcTabs->addTab(tsLangs, QString());
    pcTabs->addTab(tsSkins, QString());
    pcTabs->addTab(tsInt, QString());
    pcTabs->addTab(tsTray, QString());
    pcTabs->addTab(tsPopup, QString());
    (new QVBoxLayout(this))->addWidget(pcTabs);

    connect(lngLst, &TQVLangList::AcceptItem, this, &TCPInterface::LangClick);
    connect(tsSkins, &TSkinsTab::SkinAccepted, this, &TCPInterface::PreviewSkin);
    // Only an address that IsSkinWebAddress accepts is handed to the host; another one is dropped
    // without a message.
    connect(tsSkins, &TSkinsTab::WebAddressClicked, this, [this](const QString& url) {
        if (IsSkinWebAddress(url))
            Host().OpenWebAddress(url);
    });
    // Reading the skins folder is put off until the tab is really looked at. RefreshPageOptions
    // marks the tab unfilled, so the next visit reads the folder again.
    connect(pcTabs, &QTabWidget::currentChanged, this, [this] {
        if (pcTabs->currentWidget() == tsSkins && !tsSkins->Filled())
            FillSkins();
    });
    connect(cbTray, &QComboBox::currentIndexChanged, this, &TCPInterface::cbTrayChange);
    connect(cbAspectRatioVF, &QCheckBox::toggled, this, &TCPInterface::cbAspectRatioVFClick);
    connect(cbDoNotAcrossWorkArea, &QCheckBox::toggled, this, &TCPInterface::cbDoNotAcrossWorkAreaClick);
    // ReadPrefs applies the same rule by hand, because toggled is not sent when the loaded value
    // equals the one already shown.
    connect(cbBookMarkMkv, &QCheckBox::toggled, cbBmks_PlayingOnly, &QWidget::setEnabled);
    for (QLineEdit* edit : {edtCaptionTags, edtPlaylistTags}) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in the edit's own coordinates and has to be mapped to the screen.
        // exec returns only after the menu has closed, so the menu can live on the stack.
        connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint& at) {
            QMenu picker(this);
            SetTagsMenu(
                &picker, [this](const QString& key) { return MS(key); }, edit);
            picker.exec(edit->mapToGlobal(at));
        });
    }
    // A change of either colour sends both to the host for display straight away. They are stored
    // only in ApplyChanges.
    for (TColorButton* swatch : {shMinTLColorLeft, shMinTLColorRight})
        connect(swatch, &TColorButton::ColorChanged, this, [this] {
            Host().SetThinTimeLineColors(shMinTLColorLeft->ColorRef(), shMinTLColorRight->ColorRef());
        });
}

// PreviewSkin has already put the stored name back under FrontEnd.Skin, so a plain reload is
// enough here. ApplySkins clears FPreviewed once it has dealt with a chosen skin.
TCPInterface::~TCPInterface() {
    // A preview that was not applied goes: the window wears the stored skin again.
    if (FPreviewed && !AudioSkinShown())
        Host().ReloadSkin();
}

// ---- Skins ----

bool TCPInterface::AudioSkinShown() const {
    // True while the audio list option is on and the loaded skin is the audio one, letter case
    // aside. PreviewSkin and ApplySkins then leave FrontEnd.Skin alone. The answer comes from the
    // host's snapshot, so a tick not yet applied on the page does not count.
    const TSettingsSnapshot& st = Host().Snapshot();
    return st.stMinAudioList && Host().LoadedSkin().compare(st.stSkinA, Qt::CaseInsensitive) == 0;
}

void TCPInterface::FillSkins() {
    LogEnter("FillSkins");
    const TSettingsSnapshot& st = Host().Snapshot();
    // The qv:: prefix is needed: within the class the plain name finds this method, which takes no
    // arguments.
    const TSkinOffer offer = qv::FillSkins(
        Host().ProgramFolder() + "Skins", MS("Config.Skin.BuiltIn"),
        PreviewSize(ReadInteger("Nastr.Skin.PreviewSkinWidth"), ReadInteger("Nastr.Skin.PreviewSkinHeight")));
    // While the audio skin is loaded, the first name handed over is the snapshot's stSkinV;
    // otherwise it is the stored FrontEnd.Skin.
    tsSkins->Fill(offer, AudioSkinShown() ? st.stSkinV : ReadString("FrontEnd.Skin"), st.stSkinA);
    LogLeave("FillSkins");
}

void TCPInterface::PreviewSkin(const QString& id) {
    Log("TCPInterface.ReloadSkin");
    if (AudioSkinShown())
        return;
    // ReloadSkin takes no name, so the wanted one stands under FrontEnd.Skin just for the length
    // of the call. The old name must be read before the first write and put back after the reload,
    // or trying a skin would store it.
    const QString stored = ReadString("FrontEnd.Skin");
    WriteString("FrontEnd.Skin", id);
    Host().ReloadSkin();
    WriteString("FrontEnd.Skin", stored);
    FPreviewed = true;
}

void TCPInterface::ApplySkins() {
    // An apply may come without a visit to the skins tab. Filling it first gives SelectedSkin and
    // AudioSkin a list to answer from.
    if (!tsSkins->Filled())
        FillSkins();
    WriteBool("Nastr.Skin.MinAudioList", tsSkins->cbMinAudioList->isChecked());
    // With nothing selected no skin name is written here and FPreviewed keeps its value, so the
    // destructor can still undo a preview.
    const QString chosen = tsSkins->SelectedSkin();
    if (!chosen.isEmpty()) {
        Log("TCPInterface.ApplySkin");
        // The same skin written with blanks or in other letters is not a change.
        if (!AudioSkinShown() && FindSkin({chosen}, ReadString("FrontEnd.Skin")) < 0) {
            // The name goes in before the reload, the same order as in PreviewSkin, but this time
            // it stays.
            WriteString("FrontEnd.Skin", chosen);
            Host().ReloadSkin();
        } else if (!AudioSkinShown() && FPreviewed) {
            // The selected skin is the stored one, yet a preview has changed the window since, so
            // a reload without a write settles it.
            Host().ReloadSkin();
        }
        // This key is written even while the audio skin is shown. It is then the only place that
        // keeps the choice, as FrontEnd.Skin was left alone above, and FillSkins offers stSkinV in
        // that state.
        if (FindSkin({chosen}, ReadString("Nastr.Skin.SkinV")) < 0)
            WriteString("Nastr.Skin.SkinV", chosen);
        FPreviewed = false;
    }
    // Without an installed audio skin to choose, the stored one stays.
    if (!tsSkins->AudioSkin().isEmpty())
        WriteString("Nastr.Skin.SkinA", tsSkins->AudioSkin());
}

QWidget* TCPInterface::BuildInterfaceTab() {
    auto* tab = new QWidget;
    // Takes the member by reference, so the new check box is stored in it and returned in one
    // step. The layout that receives the box gives it its parent.
    auto box = [](QCheckBox*& cb) { return cb = new QCheckBox; };

    gbCaption = new QGroupBox;
    auto* caption = new QVBoxLayout(gbCaption);
    caption->addWidget(box(cbCaptionNoFullScr));
    caption->addWidget(box(cbCaptionWnd));

    gbControlPanel = new QGroupBox;
    (new QVBoxLayout(gbControlPanel))->addWidget(cbRememberPanelsState = List());
    // UpdateLang only sets the texts of these four entries, so they must exist beforehand. Because
    // they are never removed, a change of language keeps the choice.
    for (int i = 0; i < 4; ++i)
        cbRememberPanelsState->addItem(QString());
    gbTypeOpenFile = new QGroupBox;
    (new QVBoxLayout(gbTypeOpenFile))->addWidget(cbTypeOpenFile = List());

    gbMinTL = new QGroupBox;
    gbMinTL->setCheckable(false);
    auto* minTL = new QGridLayout(gbMinTL);
    minTL->addWidget(box(cbMinTL), 0, 0, 1, 2);
    minTL->addWidget(lblMinTLHeight = new QLabel, 1, 0);
    minTL->addWidget(edMinTLHeight = new QSpinBox, 1, 1);
    // ReadPrefs passes the same limits, 1 and 99, when it reads the stored height; the two places
    // have to agree.
    edMinTLHeight->setRange(1, 99);
    minTL->addWidget(lblMinTLColorLeft = new QLabel, 2, 0);
    minTL->addWidget(shMinTLColorLeft = new TColorButton, 2, 1);
    minTL->addWidget(lblMinTLColorRight = new QLabel, 3, 0);
    minTL->addWidget(shMinTLColorRight = new TColorButton, 3, 1);

    gbWindow = new QGroupBox;
    auto* window = new QVBoxLayout(gbWindow);
    // The list holds the addresses of the members, since the check boxes do not exist yet and each
    // new one must be stored in its own member.
    for (QCheckBox** cb :
         {&cbStickyWindow, &cbBookMarkMkv, &cbBmks_PlayingOnly, &cbShowSkinLogo, &cbAspectRatioVF,
          &cbAspectRatioVF_PList, &cbDoNotAcrossWorkArea, &cbShowHints, &cbShowCover})
        window->addWidget(box(*cb));

    gbTags = new QGroupBox;
    auto* tags = new QGridLayout(gbTags);
    tags->addWidget(box(cbNameFromTags), 0, 0);
    tags->addWidget(edtCaptionTags = new QLineEdit, 0, 1);
    tags->addWidget(box(cbPlaylistUseTags), 1, 0);
    tags->addWidget(edtPlaylistTags = new QLineEdit, 1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(gbCaption);
    left->addWidget(gbControlPanel);
    left->addWidget(gbTypeOpenFile);
    left->addWidget(gbMinTL);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(gbWindow);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* all = new QVBoxLayout(tab);
    all->addLayout(columns, 1);
    all->addWidget(gbTags);
    return tab;
}

QWidget* TCPInterface::BuildTrayTab() {
    auto* tab = new QWidget;
    gbTray = new QGroupBox;
    (new QVBoxLayout(gbTray))->addWidget(cbTray = List());
    gbTrayMC = new QGroupBox;
    auto* clicks = new QGridLayout(gbTrayMC);
    int row = 0;
    // Each pair holds the addresses of a label and a list member. The row number goes up only in
    // the second call, so both land on the same row.
    for (auto [label, list] :
         {std::pair{&lblTMC_Left, &cbMC_Left}, std::pair{&lblTMC_LeftDbl, &cbMC_LeftDbl},
          std::pair{&lblTMC_Middle, &cbMC_Middle}, std::pair{&lblTBC_MiddleCLK, &cbMC_MiddleClk}}) {
        clicks->addWidget(*label = new QLabel, row, 0);
        clicks->addWidget(*list = List(), row++, 1);
    }
    auto* all = new QVBoxLayout(tab);
    all->addWidget(gbTray);
    all->addWidget(gbTrayMC);
    all->addStretch(1);
    return tab;
}

// ---- Languages ----

void TCPInterface::FillLangs() {
    LogEnter("FillLangs");
    // This name is looked up below as a whole and without regard to case: a stored "german" finds
    // German.txt but not German2.txt. Special characters in it are escaped, so they match only
    // themselves.
    const QString current = ReadString("FrontEnd.Language");
    const QString folder = Host().ProgramFolder() + "Langs";
    QStringList names;
    for (const QString& file : qv::LocalFolderFiles(folder, true)) {
        // Only text files that this process may read are offered. The four characters of the
        // suffix are cut off, so "German.TXT" is listed as "German".
        if (file.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) &&
            ::access(qv::FileNameBytes(qv::PathInFolder(folder, file)).constData(), R_OK) == 0)
            names << file.chopped(4);
    }
    // The list below is filled in this order, which makes a position in names also a position in
    // the list.
    names.sort(Qt::CaseInsensitive);
    // The header of each file: its name, author, translator and whether it is older than the program.
    QHash<QString, TLangs> headers;
    // completeBaseName drops only the last suffix, just as the cut above does: "Pt.br.txt" gives
    // "Pt.br" on both sides, so the lookup by name succeeds.
    for (const TLangs& lang : LoadSortedLangs(folder, CVersionInfo().FormatInfo("{maj}.{min}{ri}")))
        headers.insert(QFileInfo(lang.Name).completeBaseName(), lang);
    lngLst->BeginUpdate();
    lngLst->Clear();
    for (const QString& name : names) {
        // A file without a header gets an empty record here and is still listed, under its file
        // name.
        const TLangs h = headers.value(name);
        // The built-in language ships with the program: never outdated.
        const bool builtIn = name.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0;
        lngLst->AddItem(name, h.LangName.isEmpty() ? name : h.LangName, h.LangAuthor, h.LangUpdatedBy,
                        h.IsOldVersion && !builtIn, builtIn, h.LangFlagCode);
    }
    lngLst->EndUpdate();
    // Without a file for the language in use nothing is chosen, so that OK keeps that language.
    const int inUse = names.indexOf(
        QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(current)),
                           QRegularExpression::CaseInsensitiveOption));
    lngLst->SetItemIndex(inUse);
    lngLst->SetCurrentItem(inUse);
    // With the language in use back on the list, the change mark that ApplyLang may have set is
    // withdrawn. Without its file the mark stays as it was.
    if (inUse >= 0)
        State().FlagChangeLan = 0;
    LogLeave("FillLangs");
}

// Falling back to the stored name means that ApplyLang and LangClick see no difference and do
// nothing when no item is chosen.
QString TCPInterface::SelectedLang() const {
    const TQVLangListItem* item = lngLst->GetItem(lngLst->ItemIndex());
    return item ? item->Lang : ReadString("FrontEnd.Language");
}

void TCPInterface::ApplyLang(const QString& lang) {
    // The same name in other letters is not a change: neither the stored spelling nor the change
    // mark is touched.
    if (lang.compare(ReadString("FrontEnd.Language"), Qt::CaseInsensitive) == 0)
        return;
    WriteString("FrontEnd.Language", lang);
    State().FlagChangeLan = 1;
}

void TCPInterface::LangClick() {
    if (SelectedLang().compare(ReadString("FrontEnd.Language"), Qt::CaseInsensitive) == 0)
        return;
    // Nothing is stored here. The callback is optional; when it is set, it starts the apply, and
    // ApplyChanges of this page stores the language through ApplyLang.
    if (State().ApplyPageChanges)
        State().ApplyPageChanges();
}

// ---- Page operations ----

void TCPInterface::ReadPrefs() {
    LogEnter("ReadPrefs");
    FillLangs();
    const TSettingsSnapshot& st = Host().Snapshot();
    edMinTLHeight->setValue(MyStrToInt(ReadString("Mouse.Area.MinTLHeight"), 1, 99));
    // Colours are stored as signed numbers but used as unsigned ones. A stored -1 is passed on as
    // 4294967295, and the cast in ApplyChanges leads back the other way.
    shMinTLColorLeft->SetColorRef(quint32(ReadInteger("Mouse.Area.MinTLColorLeft")));
    shMinTLColorRight->SetColorRef(quint32(ReadInteger("Mouse.Area.MinTLColorRight")));
    cbMinTL->setChecked(st.stMinTL);
    for (const auto& c : kInterfaceChecks)
        (this->*c.Box)->setChecked(ReadBool(QLatin1String(c.Key)));
    // Apart from cbRememberPanelsState, these lists have no entries until UpdateLang has run, and
    // an index cannot be selected in an empty list.
    for (const auto& l : kInterfaceLists)
        SetListIndex(this->*l.Box, ReadInteger(QLatin1String(l.Key)));
    SetListIndex(cbTray, ReadInteger("FrontEnd.MinimizeToTray"));
    // A stored number without an entry can leave the index at -1. That would enable the click
    // lists in cbTrayChange and be written back on apply, so the first entry is taken.
    if (cbTray->currentIndex() < 0)
        cbTray->setCurrentIndex(0);
    cbShowCover->setChecked(st.stShowCover);
    edtCaptionTags->setText(ReadString("FrontEnd.CaptionTagsFmt"));
    edtPlaylistTags->setText(ReadString("FrontEnd.PlaylistTagsFmt"));
    // The controls send no signal when a loaded value equals the one they already had, so the
    // enabling rules are run by hand.
    cbTrayChange();
    cbAspectRatioVFClick();
    // Run only for a ticked box. With the box off, the call would enable cbAspectRatioVF_PList and
    // so undo what cbAspectRatioVFClick has just set.
    if (cbDoNotAcrossWorkArea->isChecked())
        cbDoNotAcrossWorkAreaClick();
    cbBmks_PlayingOnly->setEnabled(cbBookMarkMkv->isChecked());
    ReadPopup();
    tsSkins->cbMinAudioList->setChecked(ReadBool("Nastr.Skin.MinAudioList"));
    tsSkins->cbAudioSkin->setEnabled(tsSkins->cbMinAudioList->isChecked());
    LogLeave("ReadPrefs");
}

void TCPInterface::ReadPopup() {
    TPopupLists lists;
    for (int i = 0; i < kPopupElementCount; ++i) {
        lists.Items[i] = ReadString(PopupItemsKey(i));
        lists.Enabl[i] = ReadBool(PopupEnablKey(i));
    }
    // The element index is read with the limits 0 and kPopupElementCount - 1, the positions that
    // the lists have.
    tsPopup->Load(lists, ReadBool("Popup.EnableCustomPL"),
                  MyStrToInt(ReadString("Popup.ElementItemIndex"), 0, kPopupElementCount - 1));
}

void TCPInterface::ApplyPopup() {
    WriteBool("Popup.EnableCustomPL", tsPopup->EnableCustomPL());
    // One copy of the editor's lists serves both loops, so texts and switches belong to the same
    // state.
    const TPopupLists lists = tsPopup->Lists();
    for (int i = 0; i < kPopupElementCount; ++i)
        WriteString(PopupItemsKey(i), lists.Items[i]);
    for (int i = 0; i < kPopupElementCount; ++i)
        WriteBool(PopupEnablKey(i), lists.Enabl[i]);
}

void TCPInterface::ApplyChanges() {
    LogEnter("ApplyChanges");
    // Skins are dealt with ahead of Host().UpdateSettings(), because AudioSkinShown decides by the
    // host's snapshot.
    ApplySkins();
    ApplyLang(SelectedLang());
    // The comparison needs the old stored value, so it must stay above the write of the same key
    // further down; after that write the two would be equal and no restart would be asked for.
    if (ReadInteger("FrontEnd.MinimizeToTray") != cbTray->currentIndex())
        NeedReloadApp = true;
    // Kept for the end of the method, since the loop over the check boxes overwrites the stored
    // value before the reload is due.
    const bool logoChanged = ReadBool("FrontEnd.ShowSkinLogo") != cbShowSkinLogo->isChecked();
    WriteInteger("Mouse.Area.MinTLHeight", edMinTLHeight->value());
    WriteInteger("Mouse.Area.MinTLColorLeft", int(shMinTLColorLeft->ColorRef()));
    WriteInteger("Mouse.Area.MinTLColorRight", int(shMinTLColorRight->ColorRef()));
    WriteBool("Mouse.Area.MinTL", cbMinTL->isChecked());
    // This key is written here although the loop below writes it again. The test that follows
    // compares the new stored value with the host's snapshot, so the write has to come first.
    WriteBool("OnOpen.BookMarkMkv", cbBookMarkMkv->isChecked());
    if (ReadBool("OnOpen.BookMarkMkv") != Host().Snapshot().stBookmarkMkv)
        NeedReloadMedia = true;
    // This test and the one for the hints must run before the two loops, which overwrite the
    // values they compare with.
    if (ReadInteger("FrontEnd.RememberPanelsState") != cbRememberPanelsState->currentIndex())
        NeedReloadApp = true;
    if (ReadBool("FrontEnd.ShowHints") != cbShowHints->isChecked())
        NeedReloadApp = true;
    for (const auto& c : kInterfaceChecks)
        WriteBool(QLatin1String(c.Key), (this->*c.Box)->isChecked());
    for (const auto& l : kInterfaceLists)
        WriteInteger(QLatin1String(l.Key), (this->*l.Box)->currentIndex());
    WriteInteger("FrontEnd.MinimizeToTray", cbTray->currentIndex());
    WriteString("FrontEnd.CaptionTagsFmt", edtCaptionTags->text());
    WriteString("FrontEnd.PlaylistTagsFmt", edtPlaylistTags->text());
    ApplyPopup();
    WriteBool("FrontEnd.ShowCover", cbShowCover->isChecked());
    // Several instances and the audio list do not go together: the value ApplySkins has just
    // written is replaced by false. The check box is then disabled and set from the stored value,
    // so the page shows what really applies.
    if (ReadBool("FrontEnd.MultiInstance"))
        WriteBool("Nastr.Skin.MinAudioList", false);
    tsSkins->cbMinAudioList->setEnabled(!ReadBool("FrontEnd.MultiInstance"));
    tsSkins->cbMinAudioList->setChecked(ReadBool("Nastr.Skin.MinAudioList"));
    // Tab positions are the stored tab codes: languages, skins, interface, tray, menus.
    WriteInteger("Config.ActiveTabInterface", pcTabs->currentIndex());
    Host().SetHintsShown(cbShowHints->isChecked());
    // All settings of the page are written by now, so the host does not work from a half-written
    // set. The audio skin, the playlist and the idle picture are brought up to date afterwards.
    Host().UpdateSettings();
    Host().ApplyAudioSkin();
    // A reload made in ApplySkins came before the logo option was written, so a changed logo needs
    // one of its own.
    if (logoChanged)
        Host().ReloadSkin();
    Host().ApplyPlaylistLook();
    Host().RedrawIdlePicture();
    LogLeave("ApplyChanges");
}

void TCPInterface::RefreshPageOptions() {
    TConfigPageForm::RefreshPageOptions();
    tsSkins->SetUnfilled();
    // The casts are needed because a braced list in a range loop must hold a single type. Controls
    // hidden while ExMd is off still keep their values, and ApplyChanges writes them all the same.
    for (QWidget* w : {static_cast<QWidget*>(cbAspectRatioVF), static_cast<QWidget*>(cbAspectRatioVF_PList),
                       static_cast<QWidget*>(lblTBC_MiddleCLK), static_cast<QWidget*>(cbMC_MiddleClk),
                       static_cast<QWidget*>(gbTags)})
        w->setVisible(ExMd);
}

void TCPInterface::UpdateLang() {
    // Tabs are looked up by their widget, so these captions do not depend on the order of the
    // tabs.
    pcTabs->setTabText(pcTabs->indexOf(tsLangs), MS("Config.Language"));
    pcTabs->setTabText(pcTabs->indexOf(tsSkins), MS("Config.Skin"));
    pcTabs->setTabText(pcTabs->indexOf(tsInt), MS("Config.Interface.Tab"));
    SetTexts(tsSkins->lblAudioSkin, MS("Config.PlayList.lblAudioSkin"),
             MS("Config.PlayList.lblAudioSkin.Hint"));
    tsSkins->cbAudioSkin->setToolTip(MS("Config.PlayList.cbAudioSkin.Hint"));
    SetTexts(tsSkins->cbMinAudioList, MS("Command.3241"), MS("Config.Playlist.MinAudioList.Hint"));
    pcTabs->setTabText(pcTabs->indexOf(tsTray), MS("Config.Interface.Tray"));
    pcTabs->setTabText(pcTabs->indexOf(tsPopup), MS("Config.Interface.Popup"));
    SetTexts(gbCaption, MS_TAS("Config.Caption"));
    SetTexts(cbCaptionNoFullScr, MS("Config.Caption.NoFullScr"), MS("Config.Caption.NoFullScr.Hint"));
    SetTexts(cbCaptionWnd, MS("Config.Caption.Window"), MS("Config.Caption.Window.Hint"));
    SetTexts(gbControlPanel, MS_TAS("Config.Interface.ControlPanel"));
    const QStringList panels = Keys({"Config.Interface.NormalMode", "Config.Interface.Mode1",
                                     "Config.Interface.Mode2", "Config.Interface.RememberPanelsState.Mode3"});
    for (int i = 0; i < panels.size(); ++i)
        cbRememberPanelsState->setItemText(i, MS(panels[i]));
    cbRememberPanelsState->setToolTip(MS("Config.Interface.rgControlPanel.Std"));
    SetTexts(gbTypeOpenFile, ' ' + MS_CLS("Command.3160") + ' ');
    // The stored index is one less than the number in the text key: PopupAdd.1 is stored as 0 and
    // PopupAdd.5 as 4.
    RefillList(cbTypeOpenFile, [this] {
        QStringList texts;
        for (int i = 1; i <= 5; ++i)
            texts << MS(QStringLiteral("PopupAdd.%1").arg(i));
        return texts;
    }());
    SetTexts(gbWindow, MS_TAS("Config.Window"));
    SetTexts(cbStickyWindow, MS("Config.Window.Sticky"), MS("Config.Window.Sticky.Hint"));
    SetTexts(cbBookMarkMkv, MS("Config.OnLoad.BookMarkMkv"), MS("Config.OnLoad.BookMarkMkv.Hint"));
    SetTexts(cbShowSkinLogo, MS("Config.FrontEnd.SkinLogo"));
    SetTexts(cbAspectRatioVF, MS("Command.3221"), MS("Config.Window.AspectRatioVF.Hint"));
    SetTexts(cbAspectRatioVF_PList, MS("Config.Window.AspectRatioVF_PList"),
             MS("Config.Window.AspectRatioVF_PList.Hint"));
    SetTexts(cbDoNotAcrossWorkArea, MS("Config.Window.DoNotAcrossWorkArea"),
             MS("Config.Window.DoNotAcrossWorkArea.Hint"));
    SetTexts(cbBmks_PlayingOnly, MS("Interface.cbBmks_PlayingOnly"));
    SetTexts(cbShowHints, MS("Config.Window.Hints"), MS("Config.Window.Hints.Hint"));
    SetTexts(cbShowCover, MS("Config.Interface.ShowCover"), MS("Config.Interface.ShowCover.Hint"));
    SetTexts(gbMinTL, ' ' + MS("Config.Window.MinTL") + ' ');
    SetTexts(cbMinTL, MS("Config.Window.MinTL"), MS("Config.Window.MinTL.Hint"));
    SetTexts(lblMinTLHeight, MS("Config.Window.lblMinTLHeight"));
    SetTexts(lblMinTLColorLeft, MS("Config.Window.lblMinTLColorLeft"));
    SetTexts(lblMinTLColorRight, MS("Config.Window.lblMinTLColorRight"));
    SetTexts(gbTags, MS("Config.Interface.Tags"));
    SetTexts(cbNameFromTags, MS("Config.Interface.Tags.UseForCaption"));
    SetTexts(cbPlaylistUseTags, MS("Config.Interface.Tags.UseForPlaylist"));
    SetTexts(gbTray, MS_TAS("Config.Window.Tray"));
    // Here the number in the text key equals the index. Entry 0 is the one for which cbTrayChange
    // disables the click lists.
    RefillList(cbTray, [this] {
        QStringList texts;
        for (int i = 0; i <= 3; ++i)
            texts << MS(QStringLiteral("Config.Window.Tray.%1").arg(i));
        return texts;
    }());
    cbTray->setToolTip(MS("Config.Window.Tray.Hint"));
    SetTexts(gbTrayMC, MS_TAS("Config.Interface.Tray.MC"));
    SetTexts(lblTMC_Left, MS("Config.Mouse.Left"));
    SetTexts(lblTMC_LeftDbl, MS("Config.Mouse.LeftDbl"));
    SetTexts(lblTMC_Middle, MS("Config.Interface.Tray.MC.MMB"));
    SetTexts(lblTBC_MiddleCLK, MS("Config.Interface.Tray.MC.MMB_Wheel"));
    // Texts 1 to 5 take the indexes 0 to 4 and the wheel text follows as 5. These indexes are what
    // gets stored, so a new entry belongs at the end.
    QStringList clicks;
    for (int i = 1; i <= 5; ++i)
        clicks << MS(QStringLiteral("Config.Interface.Tray.MC.%1").arg(i));
    clicks << MS("Config.Mouse.WheelType.15");
    for (QComboBox* list : {cbMC_Left, cbMC_LeftDbl, cbMC_Middle})
        RefillList(list, clicks);
    // The position is stored, not the number in the key: WheelType.10 is stored as 2 and
    // WheelType.15 as 3.
    RefillList(cbMC_MiddleClk, {MS("Config.Mouse.WheelType.0"), MS("Config.Mouse.WheelType.1"),
                                MS("Config.Mouse.WheelType.10"), MS("Config.Mouse.WheelType.15")});
    tsPopup->UpdateLang();
}

// ---- Enabling rules ----

void TCPInterface::cbTrayChange() {
    gbTrayMC->setEnabled(cbTray->currentIndex() != 0);
}

void TCPInterface::cbAspectRatioVFClick() {
    const bool on = cbAspectRatioVF->isChecked();
    // The two window options exclude each other, so ticking one disables the other's box. The
    // playlist variant depends on this option and opens with it.
    cbDoNotAcrossWorkArea->setEnabled(!on);
    cbAspectRatioVF_PList->setEnabled(on);
}

void TCPInterface::cbDoNotAcrossWorkAreaClick() {
    const bool on = cbDoNotAcrossWorkArea->isChecked();
    cbAspectRatioVF->setEnabled(!on);
    cbAspectRatioVF_PList->setEnabled(!on);
}

}  // namespace qv
