// The decoder page (expert mode): the internal splitters and decoders switched on and off one by one,
// the hardware-decoding options, fast opening and the external frame-rate renderer. The page leaves a
// signature of its switches when it reads and when it applies them; the dialog reloads the playing
// media when the two differ.
#pragma once

#include "settings/ConfigPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace qv {

struct TCodecRow {
    const char* Text;
    const char* Key;  // empty for a header row
};
// The rows of the two lists, headers included ("------- Splitters -------").
extern const TCodecRow kSplitterRows[19];
extern const TCodecRow kDecoderRows[51];
// The decoder row of the audio header.
inline constexpr int IndexAudio = 25;

class TfrDirectShow : public TConfigPageForm {
    Q_OBJECT
public:
    TfrDirectShow(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;

    QLabel *lIntSplitters, *lIntDecoders, *lblIntCodecsDesc_1, *lblIntCodecsDesc_2, *lblDXVACompat;
    QListWidget *chbIntSplitters, *chbIntDecoders;
    QComboBox* cbDXVACompatCheck;
    QCheckBox *cbDisDxvaSD, *cbUseFastOpen, *cbAllowZelvicRender;

    // The signature of the switches: one character per decoder and splitter row ("1" checked, "0"
    // unchecked or grayed), the compatibility item ("-1" for none), then the three boxes.
    QString DecoderStatus() const;
    // Checks or unchecks every row of a list that can be switched; the headers follow.
    void CheckAll(QListWidget* list, bool on);

private:
    void FillList(QListWidget* list, const TCodecRow* rows, int count);
    void ItemChanged(QListWidget* list, QListWidgetItem* item);
    void RecomputeHeaders(QListWidget* list);
    void SetGroup(QListWidget* list, int header, Qt::CheckState state);
    QString ListStatus(const QListWidget* list) const;

    bool FUpdating = false;
};

}  // namespace qv
