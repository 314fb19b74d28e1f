// The DVD page: the folder the disc-folder picker starts at, the preferred languages of disc menus,
// audio and subtitles, what happens when a DVD opens, the default drives, and playing an inserted disc.
#pragma once

#include "settings/ConfigPage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qv {

class TPathEdit;

// A default drive as stored: a path (device or mount point) as it is, else the first three characters
// of a drive text ("E:\"); text of one or two characters is empty.
QString CutDiskLetter(const QString& text);

class TCPDvd : public TConfigPageForm {
    Q_OBJECT
public:
    TCPDvd(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;
    void RefreshPageOptions() override;

    QGroupBox *gbDvd, *gbDvdDefaultLang, *rgEventsDvd, *gbDefaultDevice;
    QRadioButton *rbLastUsed, *rbUserDefined;
    TPathEdit* edtPath;
    QLabel *lblMenu, *lblAudio, *lblSubs;
    QComboBox *cbMenus, *cbAudios, *cbSubsos;
    QButtonGroup* rgEvents;
    QLabel *lblCDDVD, *lblBluray, *lblAudioCD;
    QComboBox *edtCDDVD, *edtBD, *edtACD;
    QPushButton *btnBrowseCDDVD, *btnBrowseBD, *btnBrowseACD;
    QCheckBox* cbPlayInsertDisk;

private:
    void FolderChoice();
    void BrowseDrive(QComboBox* edit);
    void ReadLanguage(QComboBox* list, const QString& key);
    void WriteLanguage(QComboBox* list, const QString& key);
};

}  // namespace qv
