// The model manager with typed access and listeners by name.
#pragma once

#include "foundation/BasicModelMgr.h"

class TModelManager : public TBasicModelManager {
public:
    // Told when a model is registered under the name, replaced or removed.
    void Attach(const QString& name, const TBlindHandler& handler);
    // Also told when the registered model's state changes.
    void AttachWithState(const QString& name, const TBlindHandler& handler);
    void Detach(const QString& name, const TBlindHandler& handler);
    void DetachWithState(const QString& name, const TBlindHandler& handler);

    // A command runs its handler; an integer model toggles between 0 and 1; anything else does nothing.
    void Execute(const QString& name);
    qint32 GetSInt32(const QString& name);
    void SetSInt32(const QString& name, qint32 value);
    QString GetString(const QString& name);
    void SetString(const QString& name, const QString& value);
    void* GetObject(const QString& name);

    template <class Kind>
    Kind* ModelOfKind(const QString& name) {
        return dynamic_cast<Kind*>(GetModel(name));
    }
};
