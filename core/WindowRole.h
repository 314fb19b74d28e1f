// The main window's life cycle, its caption and on-screen messages, and the command arms it routes.
#pragma once

#include <QString>
#include "foundation/NotBuilt.h"

namespace qv {

class TWindowRole {
public:
    virtual ~TWindowRole() = default;

    virtual void CreateMainWindow() { NotBuilt(QStringLiteral("TWindowRole::CreateMainWindow")); }
    // Why the program cannot run, once the main window was created (the renderer module could not be
    // loaded or bound); empty when it can.
    virtual QString StartupError() const = 0;
    virtual void LoadSkin(const QString& /*name*/) { NotBuilt(QStringLiteral("TWindowRole::LoadSkin")); }
    virtual void PosingWindow(bool /*center*/) { NotBuilt(QStringLiteral("TWindowRole::PosingWindow")); }
    virtual void ShowMainWindow() { NotBuilt(QStringLiteral("TWindowRole::ShowMainWindow")); }
    virtual void HideMainWindow() { NotBuilt(QStringLiteral("TWindowRole::HideMainWindow")); }
    virtual void Initialize() { NotBuilt(QStringLiteral("TWindowRole::Initialize")); }
    virtual void Finalize() { NotBuilt(QStringLiteral("TWindowRole::Finalize")); }
    virtual void DestroyMainWindow() { NotBuilt(QStringLiteral("TWindowRole::DestroyMainWindow")); }
    virtual void SetCaption(const QString& /*text*/) { NotBuilt(QStringLiteral("TWindowRole::SetCaption")); }
    virtual void PopupWindow() {
        NotBuilt(QStringLiteral("TWindowRole::PopupWindow"));
    }  // restore when minimised and bring to the front
    virtual bool IsMinimized() const {
        NotBuilt(QStringLiteral("TWindowRole::IsMinimized"));
        return false;
    }
    virtual void Info(const QString& /*text*/) {
        NotBuilt(QStringLiteral("TWindowRole::Info"));
    }  // on-screen message
    virtual void ClsAltCtrlShift() { NotBuilt(QStringLiteral("TWindowRole::ClsAltCtrlShift")); }
    virtual void ShowIdleCover() { NotBuilt(QStringLiteral("TWindowRole::ShowIdleCover")); }
    // The latched state of the skin buttons bound to the command (menus show it as a check mark).
    virtual bool CommandButtonDown(int /*code*/) const {
        NotBuilt(QStringLiteral("TWindowRole::CommandButtonDown"));
        return false;
    }
    virtual void UpdateSettings() { NotBuilt(QStringLiteral("TWindowRole::UpdateSettings")); }
    // Arms of subsystems wired by their own owners (video, subtitles, sound, application and
    // navigation commands); true when the host ran it.
    virtual bool ExecuteOther(int /*code*/) {
        NotBuilt(QStringLiteral("TWindowRole::ExecuteOther"));
        return false;
    }
};

}  // namespace qv
