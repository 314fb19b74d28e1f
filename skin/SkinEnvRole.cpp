/*
 * Answers the skin's requests from the model manager, the preference store and Qt. While Models is
 * null, lookups come back false or empty and execution does nothing; a null Prefs makes SetPref
 * drop its value. Watches live in one table shared by the objects of this class, keyed by the
 * token that UnwatchModel needs to remove them.
 */
#include "skin/SkinEnvRole.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <map>

#include "foundation/ModelMgr.h"
#include "foundation/NiceModels.h"
#include "foundation/QVXMLPrefs.h"

namespace {
struct ModelWatch {
    QString Name;
    TBlindHandler Handler;
};
std::map<int, ModelWatch>& ModelWatches() {
    static std::map<int, ModelWatch> w;
    return w;
}
}  // namespace

// Tokens start at 1, so 0 means that no watch was set, and passing 0 to UnwatchModel finds no
// entry and does nothing.
int TSkinEnvRole::WatchModel(const QString& name, std::function<void()> changed) {
    if (!Models)
        return 0;
    static int next = 0;
    const int token = ++next;
    // The entry's address is the handler's identity, so Detach finds exactly this one.
    ModelWatch& w = ModelWatches()[token];
    w.Name = name;
    w.Handler = BlindHandler(&w, "SkinModelLink", std::move(changed));
    Models->AttachWithState(name, w.Handler);
    return token;
}

void TSkinEnvRole::UnwatchModel(int token) {
    auto it = ModelWatches().find(token);
    if (it == ModelWatches().end())
        return;
    // Detach comes before erase, because the entry owns the handler that identifies the link.
    if (Models)
        Models->DetachWithState(it->second.Name, it->second.Handler);
    ModelWatches().erase(it);
}

bool TSkinEnvRole::HasModel(const QString& name) {
    return Models && Models->GetModel(name);
}

std::optional<int> TSkinEnvRole::IntModel(const QString& name) {
    if (!Models)
        return std::nullopt;
    if (auto* m = Models->ModelOfKind<TSInt32Model>(name))
        return m->get_SInt32();
    return std::nullopt;
}

void TSkinEnvRole::ExecuteModel(const QString& name) {
    if (Models)
        Models->Execute(name);
}

void TSkinEnvRole::SetPref(const QString& key, const QString& value) {
    if (Prefs)
        Prefs->Write(key, value);
}

void TSkinEnvRole::SetPrefBool(const QString& key, bool value) {
    // Without a store the flag goes through the virtual SetPref as "1" or "0", so a host that
    // overrides only SetPref still receives it.
    if (Prefs)
        Prefs->Write(key, value);
    else
        SetPref(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString TSkinEnvRole::ProgramDir() {
    return QCoreApplication::applicationDirPath();
}

void TSkinEnvRole::OpenUrl(const QString& url) {
    OpenSkinUrl(url, [](const QString& u) { QDesktopServices::openUrl(QUrl(u)); });
}

bool IsOpenableSkinUrl(const QString& url) {
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    // The host test turns away addresses without one, such as a plain relative path.
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool OpenSkinUrl(const QString& url, const std::function<void(const QString&)>& opener) {
    if (!IsOpenableSkinUrl(url))
        return false;
    opener(url.trimmed());
    return true;
}
