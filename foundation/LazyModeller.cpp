/*
 * Creates named models in a manager the first time they are set, and remembers which names it
 * added so that only those are destroyed with it. The proxy's calls pass its current name on to
 * the modeller, or straight to the manager for a listener. Names that already have a model keep
 * it.
 */
#include "foundation/LazyModeller.h"

#include "foundation/NiceModels.h"

void TLazyProxy::SetOnCommand(const TBlindHandler& handler) {
    LazyMdlr->NewHandler(Name, handler);
}

void TLazyProxy::SetInt(qint32 value) {
    LazyMdlr->SetInt(Name, value);
}

void TLazyProxy::SetStr(const QString& value) {
    LazyMdlr->SetStr(Name, value);
}

void TLazyProxy::SetOnChange(const TBlindHandler& listener) {
    // Creates nothing, unlike SetInt: without a model of that name the listener is dropped, so set
    // the value first.
    if (TModel* model = LazyMdlr->MdlMgr->GetModel(Name))
        model->Attach(listener);
}

qint32 TLazyProxy::GetInt() {
    return LazyMdlr->GetInt(Name);
}

QString TLazyProxy::GetStr() {
    return LazyMdlr->GetStr(Name);
}

TLazyModeller::TLazyModeller(TModelManager* manager)
    : MdlMgr(manager), FLazyProxy(std::make_unique<TLazyProxy>(this)) {}

TLazyModeller::~TLazyModeller() {
    FLazyProxy.reset();
    DestroyModels();
}

TLazyProxy& TLazyModeller::GetLazyProxy(const QString& name) {
    // One proxy serves all names: a reference kept for "A" acts on "B" after GetLazyProxy("B").
    FLazyProxy->Name = name;
    return *FLazyProxy;
}

void TLazyModeller::NewHandler(const QString& name, const TBlindHandler& handler) {
    if (IsModelExists(name))
        return;
    MdlMgr->SetModel(name, new TCommandModel(handler));
    LazyModels << name;
}

void TLazyModeller::NewInt(const QString& name, qint32 value) {
    if (IsModelExists(name))
        return;
    MdlMgr->SetModel(name, new TSInt32Model(value));
    LazyModels << name;
}

void TLazyModeller::NewString(const QString& name, const QString& value) {
    if (IsModelExists(name))
        return;
    MdlMgr->SetModel(name, new TStringModel(value));
    LazyModels << name;
}

void TLazyModeller::SetInt(const QString& name, qint32 value) {
    // Does nothing for an existing name, so the next call is what updates it.
    NewInt(name, value);
    MdlMgr->SetSInt32(name, value);
}

void TLazyModeller::SetStr(const QString& name, const QString& value) {
    NewString(name, value);
    MdlMgr->SetString(name, value);
}

void TLazyModeller::DestroyModels() {
    for (const QString& name : LazyModels)
        MdlMgr->DestroyModel(name);
    LazyModels.clear();
}
