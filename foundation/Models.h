// Observable models met through names: listeners, the model base and the per-name proxy.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// A routine without arguments bound to an object. Two handlers are equal when both the object and the
// routine are the same, whatever their callables.
struct TBlindHandler {
    const void* Object = nullptr;
    QByteArray Routine;
    std::function<void()> Call;

    bool IsEmpty() const { return !Call; }
    bool operator==(const TBlindHandler& other) const {
        return Object == other.Object && Routine == other.Routine;
    }
};

// A member function of an object as a handler.
template <class T>
TBlindHandler BlindHandler(T* object, void (T::*method)()) {
    TBlindHandler handler;
    handler.Object = object;
    handler.Routine = QByteArray(reinterpret_cast<const char*>(&method), sizeof(method));
    handler.Call = [object, method] { (object->*method)(); };
    return handler;
}

// Any callable, named by its owner and a routine name so that it can be detached again.
TBlindHandler BlindHandler(const void* object, const char* routine, std::function<void()> call);

class TBlindNotifier {
public:
    QList<TBlindHandler> Listeners;

    void Attach(const TBlindHandler& listener);
    void Detach(const TBlindHandler& listener);
    bool IsEmpty() const { return Listeners.isEmpty(); }
    // Calls the listeners present when it starts; one detached before its turn is skipped.
    void Notify();
};

class TModelProxy;

class TModel {
public:
    explicit TModel(const TBlindHandler& listener = TBlindHandler());
    virtual ~TModel();
    TModel(const TModel&) = delete;
    TModel& operator=(const TModel&) = delete;

    TBlindNotifier StateChangedNotifier;
    TModelProxy* OwnerProxy = nullptr;

    void Attach(const TBlindHandler& listener) { StateChangedNotifier.Attach(listener); }
    void Detach(const TBlindHandler& listener) { StateChangedNotifier.Detach(listener); }
    // Tells the model's own listeners, then, when registered, the listeners of its name.
    void StateChanged();
};

class TModelProxy {
public:
    explicit TModelProxy(const QString& name) : FName(name) {}

    TModel* FModel = nullptr;
    qint32 Refs = 0;
    QString FName;
    TBlindNotifier ModelChangedNotifier;
    TBlindNotifier ModelStateChangedNotifier;

    void Hold() { ++Refs; }
    void Release() { --Refs; }
    bool IsUnused() const { return !FModel && Refs == 0 && ModelChangedNotifier.IsEmpty(); }
    void SetModel(TModel* newModel);
};
