// A preference store in memory for tests: keys without regard to case, nothing read or written on disk.
#pragma once

#include <QMap>

#include "core/CorePrefs.h"

namespace qv {

class MapPrefs : public TCorePrefs {
public:
    QMap<QString, QString> Values;
    QString ReadString(const QString& key) const override { return Values.value(key.toLower()); }
    void WriteString(const QString& key, const QString& value) override { Values[key.toLower()] = value; }
    bool KeyExists(const QString& key) const override { return Values.contains(key.toLower()); }
    bool LoadFromFile(const QString&) override { return false; }
    void LoadDefaults() override {}
    int SalvageFromFile(const QString&) override { return 0; }
    bool SaveToFile(const QString&) const override { return false; }
    QString RootAttr(const QString&) const override { return {}; }
    QStringList Keys() const override { return Values.keys(); }
};

}  // namespace qv
