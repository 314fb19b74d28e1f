// The preference store as the core sees it, over the program's preference document: dotted keys
// ("Playlist.Repeat"), the version stamp of the saved file, and every key for the upgrade carry-over.
#pragma once

#include <memory>

#include "core/CoreHost.h"

class CXMLPrefs;

namespace qv {

class TXMLCorePrefs : public TCorePrefs {
public:
    TXMLCorePrefs();
    ~TXMLCorePrefs() override;

    QString ReadString(const QString& key) const override;
    void WriteString(const QString& key, const QString& value) override;
    bool KeyExists(const QString& key) const override;
    bool LoadFromFile(const QString& fileName) override;
    void LoadDefaults() override;
    int SalvageFromFile(const QString& fileName) override;
    bool SaveToFile(const QString& fileName) const override;
    // "version" and "build" of the saved file: the stamp of the "App" element, else the root's.
    QString RootAttr(const QString& name) const override;
    QStringList Keys() const override;

    CXMLPrefs& Store() const { return *FPrefs; }

private:
    std::unique_ptr<CXMLPrefs> FPrefs;
};

// The build number of the running program.
QString ProgramBuild();

}  // namespace qv
