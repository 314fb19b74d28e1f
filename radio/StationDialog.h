// The dialog in which one radio station is entered or edited. State 1 serves the radio browser (the
// caller reads the fields after OK); state 2 writes a new station file into the directory panel's folder;
// state 3 rewrites (and, when its name changed, renames) the station file selected there.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QLabel;

namespace qv {

class TCorePrefs;
struct TSettingsSnapshot;

// The directory panel's file list in its radio folder mode, as the dialog uses it.
class TStationFolder {
public:
    virtual ~TStationFolder() = default;
    virtual QString Folder() const = 0;  // with a trailing '/'
    virtual QString SelectedFile() const = 0;
    virtual QStringList Files() const = 0;
    virtual void SelectFile(const QString& path) = 0;
    virtual void Refresh() = 0;
};

struct TStationDialogServices {
    TCorePrefs* prefs = nullptr;
    TSettingsSnapshot* st = nullptr;  // set with prefs
    std::function<QString(const QString&)> ms;
    std::function<void(const QString&)> message;
    std::function<bool(const QString& caption, const QString& text)> askYesNo;
    // State 1: makes the browser's row with that URL current; false when there is none.
    std::function<bool(const QString& url)> findInBrowser;
    TStationFolder* folder = nullptr;  // states 2 and 3
};

class TfrmRS_NewItem : public QDialog {
    Q_OBJECT
public:
    TfrmRS_NewItem(TStationDialogServices services, QWidget* parent = nullptr);

    int State = 1;
    bool isOk = false;
    // A URL handed over by the directory panel for state 2; emptied by every AdvDirSet.
    QString NameUrlAdvDir;
    // Section names 0..7 (0: the stations without a section).
    std::array<QString, 8> SectionNames;
    int FontSize = 8;

    // Prepares states 2 and 3 (state 3 reads the selected station file).
    void AdvDirSet();
    // Applies texts, fonts and bounds; also run at each activation.
    void Prepare();

    // Field values.
    QString Url() const;
    QString Name() const;
    QString Genre() const;
    QString FormatText() const;
    int FormatIndex() const;
    QString Kbps() const;
    QString Country() const;
    QString Language() const;
    QString Note() const;
    int Section() const;
    void SetFields(const QString& url, const QString& name, const QString& genre, int format,
                   const QString& kbps, const QString& co, const QString& lang, const QString& note,
                   int section);
    void PasteUrl(const QString& text);
    bool OkEnabled() const;

    void btnOKClick();
    void btnCancelClick();
    void btnCheckClick();
    // The file OK writes in state 3 (the one selected when the dialog was prepared).
    QString EditedFile() const { return FEditedFile; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void BuildLayout();
    void ReadStationFile(const QString& path);
    bool WriteStationFile();
    void SaveBounds();

    TStationDialogServices S;
    QString FEditedFile;
    QTabWidget* Tabs;
    QLineEdit* edtURL;
    QLineEdit* edtName;
    QLineEdit* edtGenre;
    QComboBox* cbFormat;
    QLineEdit* edtKbps;
    QLineEdit* edtCo;
    QLineEdit* edtLang;
    QComboBox* cbRazdel;
    QPlainTextEdit* edtNote;
    QPushButton* btnCheck;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    std::array<QLabel*, 8> Labels{};
};

}  // namespace qv
