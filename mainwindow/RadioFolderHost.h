// Radio mode as the main window runs it: the window's side of the radio folder (player, playlist panel,
// caption, preferences) and the directory panel's side.
#pragma once

#include "radio/RadioFolder.h"

namespace qv {

class TfrMain;

class TMainRadioFolderHost : public TRadioFolderHost {
public:
    explicit TMainRadioFolderHost(TfrMain& form) : F(form), FRadio(*this) {}

    // The command and start-up switch.
    void RadioOnOff(bool onRadio);
    TRadioFolder& Radio() { return FRadio; }

    TSettingsSnapshot& Snapshot() override;
    bool PlaylistExternal() const override;
    bool AdvDir() const override;
    bool PanelBuilt() const override;
    QString PanelFolder() const override;
    QString PanelPlayedFile() const override;
    void SelectFN(const QString& fileName) override;
    void ChangePL_DIR(bool on) override;
    void GoMyPath(const QString& folder) override;
    void AdvDirPlay(TOpenStart start = {}) override;
    QString LoadedFileName() const override;
    TPlayerState PlayerState() const override;
    TOpenStart StartOfLoaded() const override;
    void PlayCommand(TOpenStart start) override;
    bool PlaylistVisible() const override;
    bool WindowShown() const override;
    void Stop() override;
    void Cmd(int code) override;
    void RefreshCaption() override;

private:
    TfrMain& F;
    TRadioFolder FRadio;
};

}  // namespace qv
