/*
 * Setters ignore an equal value and store a new one before StateChanged, so listeners read the new
 * value and one writing it back causes no loop.
 */
#include "foundation/NiceModels.h"

void TCommandModel::Execute() {
    if (!FHandler.IsEmpty())
        FHandler.Call();
}

void TSInt32Model::set_SInt32(qint32 value) {
    if (value == SInt32)
        return;
    SInt32 = value;
    StateChanged();
}

void TStringModel::set_String(const QString& value) {
    if (value == FStr)
        return;
    FStr = value;
    StateChanged();
}

void TObjectModel::SetObj(void* object) {
    if (object == FObject)
        return;
    FObject = object;
    StateChanged();
}
