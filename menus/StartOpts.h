// The first-start options: shown once, when the program makes its preferences anew, so the user
// chooses the interface language, where the preferences are kept (the user's folder or the program
// folder), the decoders and the skin at once. The dialog only collects the choices; the caller stores
// them. The one thing it does itself is switching its own texts to a language accepted in its list.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qv {

class TQVLangList;
class TQVSkinList;

class TfrmStartOpts : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStartOpts(QWidget* parent = nullptr);

    // The language keys of the fifteen texts PrepareStrs takes, in order; the twelfth and thirteenth
    // places (the language to select, the program version) are not language texts and stay empty.
    static const QStringList& TextKeys();
    // The fifteen texts from the language, with the language to select and the program version.
    static QStringList Texts(const std::function<QString(const QString&)>& lang, const QString& defLang,
                             const QString& playerVersion);
    // Every caption; with fillLangs the language list is filled from langsFolder anew. The language
    // named defLang (letter case aside) is selected, else the first.
    void PrepareStrs(const QStringList& texts, bool fillLangs);
    // The skins of skinsFolder after the built-in one; the skin preferredSkin names is selected, else
    // the built-in one; the two option groups as given.
    void Prepare(bool isPortable, bool isInternal, const QString& preferredSkin);
    // The name of the language selected; empty when none is.
    QString SelectedLang() const;

    // Ready: the choices shown are taken.
    void btnOKClick();
    // Escape: the user's folder, the internal decoders and the built-in skin, whatever is shown.
    void btnDefaultClick();
    // A language accepted in the list: the caller stores it and loads its texts, then every caption
    // follows it while the options stay as chosen.
    void LangClick();

    QString LangsFolder;  // "Langs/" of the program folder
    QString SkinsFolder;  // "Skins/" of the program folder
    QString PlayerVersion;
    std::function<QString(const QString&)> Lang;
    std::function<void(const QString& language)> OnLanguage;
    std::function<void(const QString& url)> OnSkinUrl;

    // The results.
    bool Portable = false;
    bool InternalCodecs = true;
    QString ChoisenSkin;
    bool bReadyClicked = false;
    bool bDefClicked = false;

    QGroupBox* gbSkins = nullptr;
    QGroupBox* gbLangs = nullptr;
    TQVSkinList* SknLst = nullptr;
    TQVLangList* LngLst = nullptr;
    QGroupBox* rgOpts = nullptr;
    QGroupBox* rgCodecs = nullptr;
    QRadioButton* rbOpts[2] = {};
    QRadioButton* rbCodecs[2] = {};
    QPushButton* btnGo = nullptr;
    QLabel* lblLater = nullptr;
    QLabel* lblLater2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void TakeShown();
    QButtonGroup* FOpts = nullptr;
    QButtonGroup* FCodecs = nullptr;
};

}  // namespace qv
