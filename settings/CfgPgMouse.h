// The mouse page: what the buttons, the double click, the extra buttons and the wheel (alone and with
// each combination of Alt, Ctrl and Shift) do, when the pointer hides (Main, Wheel); the seek preview
// (Preview); the areas along the video's edges and their zone frame (Areas); the on-screen regulators
// (Regulators). Every control stands for one preference; the page is built from a table of them.
#pragma once

#include <QList>
#include <QMap>

#include "settings/ConfigPage.h"

class QTabWidget;
class QWidget;

namespace qv {

class TCPMouse : public TConfigPageForm {
    Q_OBJECT
public:
    TCPMouse(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);
    ~TCPMouse() override;

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;
    void RefreshPageOptions() override;

    // The tabs at their positions.
    enum TTab { tsMain, tsWheel, tsPreview, tsArea, tsReg };
    QTabWidget* pcTabs = nullptr;
    // The control of a preference key (a check box, list, number box, colour button or edit).
    QWidget* Control(const QString& key) const { return FControls.value(key); }
    // The code "Config.ActiveTabMouse" keeps for a tab position, and back.
    static int TabCode(int position);
    static int TabPosition(int code);

private:
    void Build();
    void ApplyEnabling();

    QMap<QString, QWidget*> FControls;
    QList<QWidget*> FExpert;
    QMap<QWidget*, QString> FCaptions;  // control or group -> language key
    QMap<QString, int> FReadList;       // lists whose stored value was outside them
    bool FPreviewChanged = false;
};

}  // namespace qv
