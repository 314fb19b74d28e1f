/*
 * Turns names into calls on proxies and models. Listeners are kept on the proxy that GetProxy
 * gives for the name, not on the model, so they stay attached when SetModel puts another model
 * there. Typed access casts the model found to the kind asked for. A missing model and one of
 * another kind end alike: reads give 0, an empty string or null, and writes do nothing.
 */
#include "foundation/ModelMgr.h"

#include "foundation/MultiLogEx.h"
#include "foundation/NiceModels.h"

void TModelManager::Attach(const QString& name, const TBlindHandler& handler) {
    GetProxy(name)->ModelChangedNotifier.Attach(handler);
}

void TModelManager::AttachWithState(const QString& name, const TBlindHandler& handler) {
    // The handler joins both lists, and SetModel notifies both, so one replacement calls it twice.
    TModelProxy* proxy = GetProxy(name);
    proxy->ModelChangedNotifier.Attach(handler);
    proxy->ModelStateChangedNotifier.Attach(handler);
}

void TModelManager::Detach(const QString& name, const TBlindHandler& handler) {
    GetProxy(name)->ModelChangedNotifier.Detach(handler);
}

void TModelManager::DetachWithState(const QString& name, const TBlindHandler& handler) {
    TModelProxy* proxy = GetProxy(name);
    // Both lists must be cleared, as Detach alone would leave the state listener in place.
    proxy->ModelChangedNotifier.Detach(handler);
    proxy->ModelStateChangedNotifier.Detach(handler);
}

void TModelManager::Execute(const QString& name) {
    Log("Execute:" + name);
    TModel* model = GetModel(name);
    // A non-zero integer counts as on: 5 becomes 0, and the next call makes it 1.
    if (auto* command = dynamic_cast<TCommandModel*>(model))
        command->Execute();
    else if (auto* integer = dynamic_cast<TSInt32Model*>(model))
        integer->set_SInt32(integer->get_SInt32() == 0 ? 1 : 0);
}

qint32 TModelManager::GetSInt32(const QString& name) {
    auto* model = ModelOfKind<TSInt32Model>(name);
    return model ? model->get_SInt32() : 0;
}

void TModelManager::SetSInt32(const QString& name, qint32 value) {
    if (auto* model = ModelOfKind<TSInt32Model>(name))
        model->set_SInt32(value);
}

QString TModelManager::GetString(const QString& name) {
    auto* model = ModelOfKind<TStringModel>(name);
    return model ? model->get_String() : QString();
}

void TModelManager::SetString(const QString& name, const QString& value) {
    if (auto* model = ModelOfKind<TStringModel>(name))
        model->set_String(value);
}

void* TModelManager::GetObject(const QString& name) {
    auto* model = ModelOfKind<TObjectModel>(name);
    return model ? model->GetObj() : nullptr;
}
