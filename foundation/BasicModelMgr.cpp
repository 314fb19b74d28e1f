/*
 * Keeps a list of proxies that bind names to models. Lookup, registration and destruction go
 * through GetProxy, which adds a proxy for a name it does not find, so asking for an unknown model
 * also lengthens the list. CompactProxies leaves null entries behind, which is why the loops test
 * the pointer first.
 */
#include "foundation/BasicModelMgr.h"

#include "foundation/MultiLogEx.h"

TBasicModelManager::~TBasicModelManager() {
    Log("TBasicModelManager.Destroy: Proxies left=" + QString::number(Proxies.size()));
    for (TModelProxy* proxy : Proxies) {
        if (proxy && proxy->FModel) {
            Log("!TBasicModelManager.Destroy: Not freed entity=\"" + proxy->FName + "\"");
            TModel* model = proxy->FModel;
            // The proxy lets go of the model before the delete, so it never points at a dead
            // object.
            proxy->FModel = nullptr;
            delete model;
        }
    }
    qDeleteAll(Proxies);
}

TModelProxy* TBasicModelManager::GetProxy(const QString& name) {
    for (TModelProxy* proxy : Proxies) {
        if (proxy && proxy->FName.compare(name, Qt::CaseInsensitive) == 0)
            return proxy;
    }
    auto* proxy = new TModelProxy(name);
    Proxies.append(proxy);
    return proxy;
}

TModel* TBasicModelManager::GetModel(const QString& name) {
    return GetProxy(name)->FModel;
}

TModelProxy* TBasicModelManager::SetModel(const QString& name, TModel* model) {
    TModelProxy* proxy = GetProxy(name);
    if (model)
        model->OwnerProxy = proxy;
    proxy->SetModel(model);
    return proxy;
}

void TBasicModelManager::DestroyModel(const QString& name) {
    TModel* model = GetModel(name);
    if (!model)
        return;
    // Unregistering comes first, while the model still exists; the proxy itself stays in the list.
    SetModel(name, nullptr);
    delete model;
}

void TBasicModelManager::CompactProxies() {
    for (TModelProxy*& proxy : Proxies) {
        if (proxy && proxy->IsUnused()) {
            delete proxy;
            proxy = nullptr;
        }
    }
}
