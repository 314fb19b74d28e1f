// The four model kinds: command, 32-bit integer, string and object reference.
#pragma once

#include "foundation/Models.h"

// The handler is the command's action and is not in StateChangedNotifier, so Execute does not
// report a state change.
class TCommandModel : public TModel {
public:
    explicit TCommandModel(const TBlindHandler& handler) : FHandler(handler) {}
    TBlindHandler FHandler;
    void Execute();
};

class TSInt32Model : public TModel {
public:
    // The listener is attached before the value is set, but construction notifies nobody; the
    // first call comes with the first different value.
    explicit TSInt32Model(qint32 value, const TBlindHandler& listener = TBlindHandler())
        : TModel(listener), SInt32(value) {}
    qint32 get_SInt32() const { return SInt32; }
    void set_SInt32(qint32 value);

private:
    qint32 SInt32;
};

class TStringModel : public TModel {
public:
    explicit TStringModel(const QString& value, const TBlindHandler& listener = TBlindHandler())
        : TModel(listener), FStr(value) {}
    QString get_String() const { return FStr; }
    void set_String(const QString& value);

private:
    QString FStr;
};

// Holds a bare pointer that it never deletes. Changes are told by address, so altering the object
// itself notifies nobody.
class TObjectModel : public TModel {
public:
    explicit TObjectModel(void* object) : FObject(object) {}
    void* GetObj() const { return FObject; }
    void SetObj(void* object);

private:
    void* FObject;
};
