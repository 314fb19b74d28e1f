/*
 * Carries a model's change to its listeners. StateChanged calls the model's own notifier first and
 * then that of its proxy, provided the proxy still points back to this model. SetModel tells both
 * lists of the name.
 */
#include "foundation/Models.h"

TBlindHandler BlindHandler(const void* object, const char* routine, std::function<void()> call) {
    TBlindHandler handler;
    handler.Object = object;
    handler.Routine = routine;
    handler.Call = std::move(call);
    return handler;
}

void TBlindNotifier::Attach(const TBlindHandler& listener) {
    Listeners.append(listener);
}

void TBlindNotifier::Detach(const TBlindHandler& listener) {
    // Entries are blanked, not removed, so the indexes of a Notify under way still fit.
    for (TBlindHandler& entry : Listeners) {
        if (!entry.IsEmpty() && entry == listener)
            entry = TBlindHandler();
    }
}

void TBlindNotifier::Notify() {
    // Listeners attached during the run wait for the next one; the second bound covers a list that
    // has shrunk.
    const qsizetype count = Listeners.size();
    for (qsizetype i = 0; i < count && i < Listeners.size(); ++i) {
        const TBlindHandler entry = Listeners[i];  // a copy: the listener may change the list
        if (!entry.IsEmpty())
            entry.Call();
    }
}

TModel::TModel(const TBlindHandler& listener) {
    if (!listener.IsEmpty())
        StateChangedNotifier.Attach(listener);
}

TModel::~TModel() {
    // The proxy is cleared without a notification.
    if (OwnerProxy && OwnerProxy->FModel == this)
        OwnerProxy->FModel = nullptr;
}

void TModel::StateChanged() {
    StateChangedNotifier.Notify();
    if (OwnerProxy && OwnerProxy->FModel == this)
        OwnerProxy->ModelStateChangedNotifier.Notify();
}

void TModelProxy::SetModel(TModel* newModel) {
    // A replaced model is no longer registered here and may outlive this proxy.
    if (FModel && FModel != newModel && FModel->OwnerProxy == this)
        FModel->OwnerProxy = nullptr;
    FModel = newModel;
    ModelChangedNotifier.Notify();
    ModelStateChangedNotifier.Notify();
}
