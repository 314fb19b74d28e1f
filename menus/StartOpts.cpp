/*
 * Lays out the first-start dialog, fills its lists and captions, and leaves the user's choices in
 * public members for the caller to read after it closes. The folders and the Lang function have to
 * be set before PrepareStrs and Prepare, which read them. Ready, Enter and the close box take what
 * is shown, while Escape sets fixed defaults. These ways meet in closeEvent, where two flags tell
 * whether the results are already settled. Accepting a language keeps the dialog open and renews
 * its captions.
 */
#include "menus/StartOpts.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/SysText.h"
#include "foundation/MultiLogEx.h"
#include "settings/PageControls.h"
#include "settings/SkinChoice.h"
#include "skin/QVLangList.h"
#include "skin/QVSkinList.h"

namespace qv {

namespace {

constexpr const char* kBuiltInSkin = "<QVOmega>";

// The name a language is stored under: its file's name without ".txt".
QString LanguageId(const TLangs& lang) {
    return QFileInfo(lang.Name).completeBaseName();
}

}  // namespace

TfrmStartOpts::TfrmStartOpts(QWidget* parent) : QDialog(parent) {
    setObjectName("frmStartOpts");
    Log("TfrmStartOpts.CreateParams");
    // Without the customize hint the desktop's defaults apply and the window manager adds minimise and
    // maximise buttons to a dialog of a fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(717, 398);

    gbSkins = new QGroupBox(this);
    gbSkins->setGeometry(2, 2, 431, 393);
    SknLst = new TQVSkinList(gbSkins);
    SknLst->setObjectName("SknLst");
    SknLst->setGeometry(5, 18, gbSkins->width() - 10, gbSkins->height() - 20);
    // Enter (or a double click) on a skin is Ready, as Enter is anywhere else in the dialog.
    connect(SknLst, &TQVSkinList::AcceptItem, this, &TfrmStartOpts::btnOKClick);
    connect(SknLst, &TQVSkinList::URLClick, this, [this](const QString& url) {
        if (!IsSkinWebAddress(url))
            return;
        if (OnSkinUrl)
            OnSkinUrl(url);
        else
            QDesktopServices::openUrl(QUrl(url));
    });

    const int right = 440, width = 273;
    gbLangs = new QGroupBox(this);
    gbLangs->setGeometry(right, 2, width, 207);
    LngLst = new TQVLangList(gbLangs);
    LngLst->setObjectName("LngLst");
    LngLst->setGeometry(5, 18, gbLangs->width() - 10, gbLangs->height() - 20);
    connect(LngLst, &TQVLangList::AcceptItem, this, &TfrmStartOpts::LangClick);

    // The references let one helper fill either set of members. The button ids equal the array
    // positions, so that checkedId() can later index rbOpts and rbCodecs directly.
    const auto radioGroup = [this](int top, QGroupBox*& box, QRadioButton*(&buttons)[2],
                                   QButtonGroup*& group) {
        box = new QGroupBox(this);
        box->setGeometry(right, top, width, 62);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(8, 2, 8, 2);
        column->setSpacing(0);
        group = new QButtonGroup(box);
        for (int i = 0; i < 2; ++i) {
            buttons[i] = new QRadioButton(box);
            group->addButton(buttons[i], i);
            column->addWidget(buttons[i]);
        }
        connect(group, &QButtonGroup::idClicked, this, [this] {
            if (isVisible())
                SknLst->setFocus();
        });
    };
    radioGroup(212, rgOpts, rbOpts, FOpts);
    radioGroup(277, rgCodecs, rbCodecs, FCodecs);
    // There is nothing outside the player to decode with: the choice stays as stored, greyed.
    ShowStoredOnly(rbCodecs[0], QStringLiteral("Codecs.UseInternal"));

    btnGo = new QPushButton(this);
    btnGo->setGeometry(right, 342, width, 25);
    btnGo->setFocusPolicy(Qt::NoFocus);
    QFont bold = btnGo->font();
    bold.setBold(true);
    btnGo->setFont(bold);
    connect(btnGo, &QPushButton::clicked, this, &TfrmStartOpts::btnOKClick);
    lblLater = new QLabel(this);
    lblLater->setGeometry(right, 369, width, 14);
    lblLater2 = new QLabel(this);
    lblLater2->setGeometry(right, 383, width, 14);
    for (QLabel* label : {lblLater, lblLater2})
        label->setAlignment(Qt::AlignHCenter);
}

const QStringList& TfrmStartOpts::TextKeys() {
    static const QStringList keys{
        "StartOpts",        "StartOpts.Options",         "StartOpts.Options.System",  "StartOpts.Options.App",
        "StartOpts.Codecs", "StartOpts.Codecs.External", "StartOpts.Codecs.Internal", "StartOpts.Skin",
        "StartOpts.Go",     "StartOpts.Default",         "Config.Language",           QString(),
        QString(),          "StartOpts.Later1",          "StartOpts.Later2"};
    return keys;
}

QStringList TfrmStartOpts::Texts(const std::function<QString(const QString&)>& lang, const QString& defLang,
                                 const QString& playerVersion) {
    QStringList texts;
    for (const QString& key : TextKeys())
        texts << (key.isEmpty() || !lang ? QString() : lang(key));
    texts[11] = defLang;
    texts[12] = playerVersion;
    return texts;
}

// A list of fewer than fifteen texts is turned down before any widget is touched, since the fixed
// positions up to 14 are read without further checks.
void TfrmStartOpts::PrepareStrs(const QStringList& texts, bool fillLangs) {
    if (texts.size() < 15)
        return;
    setWindowTitle(texts[0]);
    rgOpts->setTitle(texts[1]);
    rbOpts[0]->setText(texts[2]);
    rbOpts[1]->setText(texts[3]);
    rgCodecs->setTitle(texts[4]);
    rbCodecs[0]->setText(texts[5]);
    rbCodecs[1]->setText(texts[6]);
    const QString codecsHint = Lang ? Lang(QStringLiteral("StartOpts.Codecs.Hint")) : QString();
    rgCodecs->setToolTip(codecsHint);
    rbCodecs[1]->setToolTip(codecsHint);
    gbSkins->setTitle(texts[7]);
    btnGo->setText(texts[8]);
    gbLangs->setTitle(texts[10]);
    // Stored ahead of the list filling below, which passes it to LoadSortedLangs.
    PlayerVersion = texts[12];
    lblLater->setText(texts[13]);
    lblLater2->setText(texts[14]);
    // LangClick passes false: it runs from the list's own AcceptItem signal, so the items stay in
    // place while that signal is being handled.
    if (fillLangs) {
        LngLst->BeginUpdate();
        LngLst->Clear();
        for (const TLangs& lang : LoadSortedLangs(LangsFolder, PlayerVersion)) {
            const QString id = LanguageId(lang);
            // The built-in language ships with the program: never outdated.
            const bool builtIn = id.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0;
            LngLst->AddItem(id, lang.LangName.isEmpty() ? id : lang.LangName, lang.LangAuthor,
                            lang.LangUpdatedBy, lang.IsOldVersion && !builtIn, builtIn, lang.LangFlagCode);
        }
        LngLst->EndUpdate();
    }
    // -1 stands for an empty list, 0 for no match. The loop runs to the end, so of several equal
    // names the last is selected.
    int chosen = LngLst->GetItemCount() > 0 ? 0 : -1;
    for (int i = 0; i < LngLst->GetItemCount(); ++i)
        if (LngLst->GetItem(i)->Lang.compare(texts[11], Qt::CaseInsensitive) == 0)
            chosen = i;
    LngLst->SetCurrentItem(chosen);
    LngLst->SetItemIndex(chosen);
}

void TfrmStartOpts::Prepare(bool isPortable, bool isInternal, const QString& preferredSkin) {
    const TSkinOffer offer = FillSkins(SkinsFolder, Lang ? Lang("Config.Skin.BuiltIn") : QString(),
                                       {SknLst->ImageWidth(), SknLst->ImageHeight()});
    const QStringList ids = FillSkinList(*SknLst, offer.Skins);
    // The preferred skin is found by its whole identifier, not by a part of it.
    const int preferred = FindSkin(ids, preferredSkin);
    // FindSkin gives a negative number for a skin that isn't in the list; row 0 is then selected.
    SknLst->SetItemIndex(preferred >= 0 ? preferred : 0);
    rbOpts[isPortable ? 1 : 0]->setChecked(true);
    rbCodecs[isInternal ? 1 : 0]->setChecked(true);
}

QString TfrmStartOpts::SelectedLang() const {
    const TQVLangListItem* item = LngLst ? LngLst->GetItem(LngLst->ItemIndex()) : nullptr;
    return item ? item->Lang : QString();
}

// close() ends the dialog through QDialog's rejection even for Ready, so the caller has to look at
// the flags and not at the dialog's result code.
void TfrmStartOpts::btnOKClick() {
    TakeShown();
    close();
}

void TfrmStartOpts::TakeShown() {
    bReadyClicked = true;
    // With no button checked checkedId() is -1, and the two tests then give the same values as the
    // members start with: -1 == 1 makes Portable false, -1 != 0 makes InternalCodecs true.
    Portable = FOpts->checkedId() == 1;
    InternalCodecs = FCodecs->checkedId() != 0;
    ChoisenSkin = QString::fromLatin1(kBuiltInSkin);
    if (const TQVSkinListItem* item = SknLst->GetItem(SknLst->ItemIndex()))
        ChoisenSkin = item->Skin;
}

void TfrmStartOpts::btnDefaultClick() {
    Portable = false;
    InternalCodecs = true;
    // Set before close(), or closeEvent would call TakeShown and overwrite these defaults with
    // what is shown.
    bDefClicked = true;
    ChoisenSkin = QString::fromLatin1(kBuiltInSkin);
    close();
}

void TfrmStartOpts::LangClick() {
    const QString language = SelectedLang();
    if (language.isEmpty())
        return;
    // The handler runs before the captions are asked for, because the caller loads the new
    // language's texts in it and Lang is to answer from those.
    if (OnLanguage)
        OnLanguage(language);
    const int opts = FOpts->checkedId(), codecs = FCodecs->checkedId();
    PrepareStrs(Texts(Lang, language, PlayerVersion), false);
    if (opts >= 0)
        rbOpts[opts]->setChecked(true);
    if (codecs >= 0)
        rbCodecs[codecs]->setChecked(true);
    update();
}

// Escape is caught ahead of QDialog, whose own handling rejects the dialog without a close event,
// so that no results would be taken.
void TfrmStartOpts::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        btnDefaultClick();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        btnOKClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Closed by the window's close box: the choices shown are taken.
void TfrmStartOpts::closeEvent(QCloseEvent* e) {
    if (!bReadyClicked && !bDefClicked)
        TakeShown();
    QDialog::closeEvent(e);
    // QDialog ignores the event if the window is still visible after its rejection; accepting it
    // afterwards lets the window close in that case too.
    e->accept();
}

void TfrmStartOpts::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Delayed until the event loop runs again, when the show event has been dealt with. SknLst as
    // the context drops the call if the list is destroyed first.
    QTimer::singleShot(0, SknLst, [this] { SknLst->setFocus(); });
}

}  // namespace qv
