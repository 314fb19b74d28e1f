#pragma once
// What the player needs of the program around it: preferences, texts, the log, messages and commands.
#include "playback/PlayerTypes.h"

class TPlayerEnv {
public:
    virtual ~TPlayerEnv() = default;

    // Writes a preference by its dotted key; the settings snapshot follows.
    virtual void setPrefText(const QString& key, const QString& value) = 0;
    // The children of a preference list element; nullopt when the element is missing.
    virtual std::optional<QList<TPrefListItem>> prefList(const QString& path) const = 0;
    virtual QString prefsDir() const = 0;
    // The settings as they are now (a page or a menu may have changed them since the last call).
    virtual TPlayerSettings playerSettings() const = 0;
    // Lines added to the [System] section of the renderer settings, such as forced outputs for runs
    // without sound or screen ("vo=null").
    virtual QStringList extraRendererSettings() const {
        NotBuilt(QStringLiteral("TPlayerEnv::extraRendererSettings"));
        return {};
    }
    virtual QString programDir() const = 0;
    virtual void log(const QString& line) = 0;
    virtual QString lang(const QString& key) const = 0;
    // The skin's colours for on-screen messages; nullopt when the skin has none.
    virtual std::optional<TOsdMessageColors> skinOsdColors() const = 0;
    // On-screen message through the system's own display.
    virtual void info(const QString& text, int additionalDur = 0, int addToFontSize = 0) = 0;
    // The text of the last on-screen message, shown or not.
    virtual QString lastInfo() const = 0;
    // A plain message box.
    virtual void alert(const QString& text) = 0;
    virtual void putClipboard(const QString& text) = 0;
    // Runs a program command by its code (the disc's root menu is 501).
    virtual void executeCommand(int /*code*/) { NotBuilt(QStringLiteral("TPlayerEnv::executeCommand")); }
    // The tag template filled for the playing entry; with ignorePositionDuration the position and
    // duration tags stay as they are (the renderer's stamp fills them).
    virtual QString formatInfo(const QString& templ, bool ignorePositionDuration) = 0;
    void setPrefInt(const QString& key, int value) { setPrefText(key, QString::number(value)); }
};
