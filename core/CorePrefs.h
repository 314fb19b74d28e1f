// The preference document as the core's store: an XML tree with root "APP" where the dotted key
// "Playlist.Repeat" is the attribute "Repeat" of the element "Playlist" (names compared ignoring case).
#pragma once

#include <QString>
#include <memory>

#include "core/CoreHost.h"

class TXMLTree;
class TXMLNode;

namespace qv {

class TXMLCorePrefs : public TCorePrefs {
public:
    // defaultsFile: the built-in default document.
    explicit TXMLCorePrefs(QString defaultsFile = ":/builtin/INITPREFS.xml");
    ~TXMLCorePrefs() override;

    QString ReadString(const QString& key) const override;
    void WriteString(const QString& key, const QString& value) override;
    bool KeyExists(const QString& key) const override;
    bool LoadFromFile(const QString& fileName) override;
    void LoadDefaults() override;
    bool SaveToFile(const QString& fileName) const override;
    QString RootAttr(const QString& name) const override;
    QStringList Keys() const override;

private:
    TXMLNode* Element(const QStringList& path, bool create) const;

    QString FDefaultsFile;
    std::unique_ptr<TXMLTree> FTree;
};

}  // namespace qv
