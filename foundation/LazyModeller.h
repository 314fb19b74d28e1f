// A short way of registering many models in a row, and of destroying them again in creation order.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "foundation/ModelMgr.h"

class TLazyModeller;

class TLazyProxy {
public:
    explicit TLazyProxy(TLazyModeller* modeller) : LazyMdlr(modeller) {}
    // The model the next calls act on; GetLazyProxy overwrites it.
    QString Name;
    // Not owned: the modeller owns this proxy and frees it before destroying its models.
    TLazyModeller* LazyMdlr;

    void SetOnCommand(const TBlindHandler& handler);
    void SetInt(qint32 value);
    void SetStr(const QString& value);
    void SetOnChange(const TBlindHandler& listener);
    qint32 GetInt();
    QString GetStr();
};

class TLazyModeller {
public:
    explicit TLazyModeller(TModelManager* manager);
    ~TLazyModeller();
    TLazyModeller(const TLazyModeller&) = delete;
    TLazyModeller& operator=(const TLazyModeller&) = delete;

    // Not owned, and used by the destructor, so it must outlive the modeller.
    TModelManager* MdlMgr;
    // Names whose models were created here, in creation order; a name found already registered is
    // not added, so its model survives DestroyModels.
    QStringList LazyModels;
    std::unique_ptr<TLazyProxy> FLazyProxy;

    TLazyProxy& GetLazyProxy(const QString& name);

    void NewHandler(const QString& name, const TBlindHandler& handler);
    void NewInt(const QString& name, qint32 value);
    void NewString(const QString& name, const QString& value);
    // Unlike SetInt and SetStr, this leaves an existing name as it is: the new handler is ignored.
    void SetHandler(const QString& name, const TBlindHandler& handler) { NewHandler(name, handler); }
    void SetInt(const QString& name, qint32 value);
    void SetStr(const QString& name, const QString& value);
    qint32 GetInt(const QString& name) { return MdlMgr->GetSInt32(name); }
    QString GetStr(const QString& name) { return MdlMgr->GetString(name); }
    bool IsModelExists(const QString& name) { return MdlMgr->GetModel(name) != nullptr; }
    void DestroyModels();
};
