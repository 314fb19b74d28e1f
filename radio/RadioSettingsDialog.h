// The radio browser's settings: section names, colours and visibility, the grid's font size, and the
// switches for section colours, keeping the filter and refreshing names when playing. Every change but
// the names acts at once; the names are taken by Close (Esc drops them).
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "radio/RadioLists.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qv {

class TCorePrefs;

// The row of a font size in the size list "8", "10", "12", "14", "18", "24"; 0 for any other size.
int SizeToIndex(int size);

// What the dialog changed on the browser.
enum class TRadioSettingsChange { Colors, FontSize, Sections, Names, Defaults, Options };

class TfrmAddRadioSettings : public QDialog {
    Q_OBJECT
public:
    TfrmAddRadioSettings(TCorePrefs& prefs, std::function<QString(const QString&)> ms,
                         std::function<bool(quint32&)> askColor, QWidget* parent = nullptr);

    // Shows the browser's settings and the preferences; the browser is told of every change.
    void Open(TRadioSettings* settings, std::function<void(TRadioSettingsChange)> changed);

    void PickColor(int section);
    void SetFontSizeText(const QString& text);
    void SetSectionColors(bool on);
    void SetSaveFilter(bool on);
    void SetReloadName(bool on);
    void SetSectionShown(int section, bool shown);
    void SetSectionName(int section, const QString& name);
    void btnCloseClick();
    void btnDefaultClick();

    int FontSizeIndex() const;
    bool SectionBoxChecked(int section) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildLayout();
    void UpdateLang();
    void LoadValues();
    void Notify(TRadioSettingsChange change);
    void ShowSwatch(int section);

    TCorePrefs& Prefs;
    std::function<QString(const QString&)> MS;
    std::function<bool(quint32&)> AskColor;
    TRadioSettings* Settings = nullptr;
    std::function<void(TRadioSettingsChange)> Changed;
    bool OffRefresh = false;

    std::array<QLineEdit*, kSectionCount> edtRazdelText{};  // entry 0 unused
    std::array<QToolButton*, kSectionCount> shRColor{};
    std::array<QCheckBox*, kSectionCount> cbR{};
    std::array<QLabel*, kSectionCount> lblName{};
    std::array<QLabel*, kSectionCount> lblColor{};
    QLabel* lblFontSize;
    QCheckBox* cbEnableRSColor;
    QComboBox* cbFontSize;
    QCheckBox* cbSaveFilter;
    QCheckBox* cbReloadName;
    QPushButton* btnClose;
    QPushButton* btnDefault;
};

}  // namespace qv
