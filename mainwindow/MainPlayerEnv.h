// The program around the player and the skin's controls, as they ask for it: the running preferences they
// read and write, the settings snapshot the player's settings are made from, the program's and the
// preferences' folders, the language's texts, the log and the clipboard, and the commands and named models
// the skin's buttons run. It owns no state of its own: what it answers comes from the
// preferences, the snapshot and the running core, and the window's messages, commands, report templates
// and skin colours are asked of the window through TPlayerEnvWindow.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "core/CoreHost.h"
#include "playback/PlayerEnv.h"
#include "skin/SkinEnvRole.h"

class QWidget;

namespace qv {

// What the player's surroundings need of the main window.
class TPlayerEnvWindow {
public:
    virtual ~TPlayerEnvWindow() = default;
    // The window a message box stands over; the box shows only while the window does.
    virtual QWidget* Widget() = 0;
    // The program folder the window was given; empty for the executable's own folder.
    virtual QString ProgramFolder() const = 0;
    // Lines the renderer settings get (forced outputs in headless runs).
    virtual QStringList RendererExtras() const = 0;
    // An on-screen message, as the window shows one.
    virtual void Info(const QString& text, int additionalDur, int addToFontSize) = 0;
    // The text of the last on-screen message, shown or not.
    virtual QString LastInfo() const = 0;
    // Runs a program command by its code.
    virtual void Command(int code) = 0;
    // The tag template filled for the playing entry (left as it is while no report reader was made).
    virtual QString FormatInfo(const QString& templ, bool ignorePositionDuration) = 0;
    // The skin's picture of that name; null while no skin is set.
    virtual QImage SkinImage(const QString& id) const = 0;
};

class TMainPlayerEnv : public TPlayerEnv, public TSkinEnvRole {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
    };
    // prefs gives the running preferences, or null before they exist.
    TMainPlayerEnv(TPlayerEnvWindow& window, TRoles roles, TCorePrefs* (*prefs)());

    // TPlayerEnv
    void setPrefText(const QString& key, const QString& value) override;
    std::optional<QList<TPrefListItem>> prefList(const QString& path) const override;
    QString prefsDir() const override;
    TPlayerSettings playerSettings() const override;
    QStringList extraRendererSettings() const override { return Window.RendererExtras(); }
    QString programDir() const override;
    void log(const QString& line) override;
    QString lang(const QString& key) const override;
    std::optional<TOsdMessageColors> skinOsdColors() const override;
    void info(const QString& text, int additionalDur, int addToFontSize) override {
        Window.Info(text, additionalDur, addToFontSize);
    }
    QString lastInfo() const override { return Window.LastInfo(); }
    void alert(const QString& text) override;
    void putClipboard(const QString& text) override;
    void executeCommand(int code) override { Window.Command(code); }
    QString formatInfo(const QString& templ, bool ignorePositionDuration) override {
        return Window.FormatInfo(templ, ignorePositionDuration);
    }

    // TSkinEnvRole (the named models are the core's, set as Models)
    void Cmd(int code) override { Window.Command(code); }
    QString LangText(const QString& key) override { return lang(key); }
    void Info(const QString& text) override { Window.Info(text, 0, 0); }
    void SetPref(const QString& key, const QString& value) override { setPrefText(key, value); }
    QString ProgramDir() override { return programDir(); }

private:
    TPlayerEnvWindow& Window;
    TRoles Roles;
    TCorePrefs* (*RunningStore)();  // the running preferences, or null
};

}  // namespace qv
