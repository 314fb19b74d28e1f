// The program around the skin's controls: its named models, its commands and texts, the preferences a
// control switches, the program folder and the browser.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include "foundation/NotBuilt.h"

class TModelManager;
class CXMLPrefs;

class TSkinEnvRole {
public:
    virtual ~TSkinEnvRole() = default;

    // Named models. With a model manager set, the defaults below go through it.
    TModelManager* Models = nullptr;
    // Watches a name: `changed` runs when a model appears under it and when its state changes.
    virtual int WatchModel(const QString& name, std::function<void()> changed);
    virtual void UnwatchModel(int token);
    virtual bool HasModel(const QString& name);
    // The value of an integer model; nothing when the name holds another kind or none.
    virtual std::optional<int> IntModel(const QString& name);
    virtual void ExecuteModel(const QString& name);

    // Commands and texts.
    virtual void Cmd(int /*code*/) { NotBuilt(QStringLiteral("TSkinEnvRole::Cmd")); }
    virtual QString LangText(const QString& key) {
        NotBuilt(QStringLiteral("TSkinEnvRole::LangText"));
        return key;
    }
    virtual void Info(const QString& /*text*/) { NotBuilt(QStringLiteral("TSkinEnvRole::Info")); }

    // A value a control switches goes to the preferences by key (its setting was switched where the
    // skin reads it, see SkinState); with a preference store set, the defaults write there.
    CXMLPrefs* Prefs = nullptr;
    virtual void SetPref(const QString& key, const QString& value);
    virtual void SetPrefBool(const QString& key, bool value);

    // The program folder ("Skins/" lives there).
    virtual QString ProgramDir();
    // Opens a web address in the browser; only http and https reach it.
    virtual void OpenUrl(const QString& url);
};

// Whether a skin's web address may be handed to a browser.
bool IsOpenableSkinUrl(const QString& url);
// Opens `url` through `opener` only when it is http or https; false otherwise.
bool OpenSkinUrl(const QString& url, const std::function<void(const QString&)>& opener);
