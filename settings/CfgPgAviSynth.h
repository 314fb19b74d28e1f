// The script page (expert mode): whether media open through a frame-server script, and which script
// of the folder "Plugins/AviSynth" beside the program. The switch and the name are kept; this system's
// decoder cannot run such scripts, which the page says.
#pragma once

#include "settings/ConfigPage.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace qv {

// The script files of the folder: names whose extension is ".avs" in any letter case, sorted.
QStringList AviSynthScripts(const QString& folder);

class TCPAviSynth : public TConfigPageForm {
    Q_OBJECT
public:
    TCPAviSynth(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;

    QCheckBox* cbUseAviSynth;
    QLabel* lblNotSupported;
    QListWidget* lbScript;
    QPlainTextEdit* mmScript;

private:
    QString ScriptFolder() const;
    void FillScripts();
    void lbScriptClick();
};

}  // namespace qv
