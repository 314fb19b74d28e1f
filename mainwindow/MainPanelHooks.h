/*
 * Declares the playlist panel's hooks as the main window fills them in. The panel depends on the
 * abstract hooks alone, and this class ties them to the form.
 */
#pragma once

#include "mainwindow/PlayListPanel.h"

namespace qv {

class TfrMain;

class TMainPanelHooks : public TPlayListPanelHooks {
public:
    explicit TMainPanelHooks(TfrMain& form);
    bool PlaylistPanelVisible() override;
    bool MainFormActive() override;
    void SetPrevNextEnabled(bool prev, bool next) override;
    void PlayListShown(bool shown, bool) override;
    void ToggleFullScreen() override;
    qint64 PlayerDuration() override;
    qint64 PlayerPos() override;
    bool SkinLoaded() override;
    QString SkinName() override;
    QImage SkinImage(const QString& id) override;
    QString SkinPlaylistAttr(const QString& name) override;
    void PauseMissingFileCheck() override;
    bool IsRepeatOneFile() override;
    // No value means that nothing is stored for the hash, which is different from a stored 0.
    std::optional<qint64> StoredDuration(const QString& hash) override;
    void TogglePlaylistSize() override;
    void AdvWindowSelect(int entry) override;
    void AdvWindowUpdateSelected() override;
    void ResumeMissingFileCheck() override;
    bool SendToMainWindow(QEvent* event) override;
    void SetPanelHint(const QString& hint) override;
    void SetCaption() override;
    void PanelColorsChanged(const QColor& background, const QFont& font, const QColor& textSelColor) override;
    void SetTextSelColorGlobal(const QColor& color) override;
    // Moving the window by a press below the playlist's rows.
    QPoint WindowPos() override;
    // Together with WindowPos(), MoveWindow() and WorkArea() this works in frame coordinates, so
    // the values can be combined without correction.
    QSize WindowSize() override;
    void MoveWindow(const QPoint& topLeft) override;
    bool WindowMovable() override;
    QRect WorkArea() override;

private:
    // A plain reference, not ownership: the form has to live longer than the hooks.
    TfrMain& F;
};

}  // namespace qv
