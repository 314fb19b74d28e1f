// The history settings dialog: category names, colours and visibility, the table's colours and
// font, the day limits with their colours, the defaults for new records, the minimum playing time,
// the age limit and the kept filters. Colours, category visibility, the font and the kept-filters
// switch are stored when changed; the rest by the Close button.
#pragma once

#include <QDialog>
#include <QPalette>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace qv {

class THistoryHost;
class TColorButton;

class TfrmHistorySettings : public QDialog {
    Q_OBJECT
public:
    TfrmHistorySettings(THistoryHost& host, QWidget* parent = nullptr);
    void btnCloseClick();
    void btnDefaultClick();
    // "mm:ss" with its separator and digits forced; any other length gives "30:00".
    static QString FixShortTime(const QString& text);

    std::array<QLineEdit*, 7> edtRazdelText{};
    std::array<TColorButton*, 7> shRColor{};
    std::array<QCheckBox*, 7> cbR{};
    std::array<QSpinBox*, 3> edthLastDays{};
    std::array<TColorButton*, 3> shColor{};
    std::array<QComboBox*, 3> edtDefault{};  // for new records, audio files and short files
    QCheckBox *cbEnableHistoryColor = nullptr, *cbChekFileExist = nullptr, *cbHistoryProsmType = nullptr,
              *cbRazdelAudio = nullptr, *cbRazdelShort = nullptr, *cbBold = nullptr, *cbSaveFilter = nullptr,
              *cbVideoOnly = nullptr;
    QSpinBox *edtPlayTimeHistory = nullptr, *edtMediaHistoryMax = nullptr, *edtHistoryMaxDay = nullptr;
    QLineEdit* edtMaxShortTime = nullptr;
    QComboBox* cbFontSize = nullptr;
    TColorButton *shDeleteFileFontColor = nullptr, *shDeleteFileBrushColor = nullptr,
                 *shDurMinViewColor = nullptr, *shCursorColorAll = nullptr, *shCursorColorSelect = nullptr;
    // The table's ground and text: a left click chooses, a right click gives back the system's colour.
    TColorButton *shGridColor = nullptr, *shGridFontColor = nullptr;

signals:
    // A colour of the table was stored: the table repaints with it.
    void ColoursChanged();

private:
    void Build();
    void Load();
    QList<QWidget*> FColourControls;  // enabled only while the colour rules are on
    TColorButton* StoredColor(const QString& key);
    TColorButton* SystemOrStoredColor(const QString& key, QPalette::ColorRole role);
    void ShowStoredColor(TColorButton* button, const QString& key, int fallback);
    void EnableColours(bool on);
    THistoryHost& Host;
};

}  // namespace qv
