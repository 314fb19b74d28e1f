// Binds models to names (compared ignoring ASCII letter case); owns one proxy per name ever used.
#pragma once

#include <QList>
#include <QString>

#include "foundation/Models.h"

class TBasicModelManager {
public:
    TBasicModelManager() = default;
    virtual ~TBasicModelManager();
    TBasicModelManager(const TBasicModelManager&) = delete;
    TBasicModelManager& operator=(const TBasicModelManager&) = delete;

    // In order of first use; places of compacted proxies are empty.
    QList<TModelProxy*> Proxies;

    TModelProxy* GetProxy(const QString& name);
    TModel* GetModel(const QString& name);
    // Registers the model under the name (nullptr unregisters); an earlier model is neither destroyed
    // nor told.
    TModelProxy* SetModel(const QString& name, TModel* model);
    void DestroyModel(const QString& name);
    void CompactProxies();
};
