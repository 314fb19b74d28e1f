#include "core/CorePrefs.h"

#include <functional>

#include "foundation/XML.h"

namespace qv {

namespace {

TXMLNode* ChildNamed(const TXMLNode* parent, const QString& name) {
    for (const auto& child : parent->Nodes) {
        if (child->Tag.compare(name, Qt::CaseInsensitive) == 0)
            return child.get();
    }
    return nullptr;
}

const TXMLAttr* AttrNamed(const TXMLNode* node, const QString& name) {
    for (const TXMLAttr& attr : node->Attrs) {
        if (attr.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &attr;
    }
    return nullptr;
}

}  // namespace

TXMLCorePrefs::TXMLCorePrefs(QString defaultsFile)
    : FDefaultsFile(std::move(defaultsFile)), FTree(std::make_unique<TXMLTree>()) {}

TXMLCorePrefs::~TXMLCorePrefs() = default;

TXMLNode* TXMLCorePrefs::Element(const QStringList& path, bool create) const {
    if (!FTree->Root) {
        if (!create)
            return nullptr;
        FTree->Root = std::make_unique<TXMLNode>("APP");
    }
    TXMLNode* node = FTree->Root.get();
    for (const QString& name : path) {
        TXMLNode* child = ChildNamed(node, name);
        if (!child) {
            if (!create)
                return nullptr;
            child = node->AddNode(name);
        }
        node = child;
    }
    return node;
}

QString TXMLCorePrefs::ReadString(const QString& key) const {
    QStringList path = key.split('.');
    const QString attr = path.takeLast();
    const TXMLNode* node = Element(path, false);
    const TXMLAttr* found = node ? AttrNamed(node, attr) : nullptr;
    return found ? found->Value : QString();
}

void TXMLCorePrefs::WriteString(const QString& key, const QString& value) {
    QStringList path = key.split('.');
    const QString attr = path.takeLast();
    TXMLNode* node = Element(path, true);
    if (const TXMLAttr* found = AttrNamed(node, attr)) {
        node->SetAttr(found->Name, value);
    } else {
        node->SetAttr(attr, value);
    }
}

bool TXMLCorePrefs::KeyExists(const QString& key) const {
    QStringList path = key.split('.');
    const QString attr = path.takeLast();
    const TXMLNode* node = Element(path, false);
    return node && AttrNamed(node, attr);
}

bool TXMLCorePrefs::LoadFromFile(const QString& fileName) {
    auto tree = std::make_unique<TXMLTree>();
    if (!tree->LoadFromFile(fileName, true) || !tree->Root ||
        tree->Root->Tag.compare("APP", Qt::CaseInsensitive) != 0) {
        return false;
    }
    FTree = std::move(tree);
    return true;
}

void TXMLCorePrefs::LoadDefaults() {
    auto tree = std::make_unique<TXMLTree>();
    if (!tree->LoadFromFile(FDefaultsFile, true) || !tree->Root)
        tree->Root = std::make_unique<TXMLNode>("APP");
    FTree = std::move(tree);
}

bool TXMLCorePrefs::SaveToFile(const QString& fileName) const {
    return FTree->Root && FTree->SaveToFile(fileName);
}

QString TXMLCorePrefs::RootAttr(const QString& name) const {
    return FTree->Root ? FTree->Root->Attr(name) : QString();
}

QStringList TXMLCorePrefs::Keys() const {
    QStringList keys;
    std::function<void(const TXMLNode*, const QString&)> walk = [&](const TXMLNode* node,
                                                                    const QString& prefix) {
        for (const TXMLAttr& attr : node->Attrs)
            keys << prefix + attr.Name;
        for (const auto& child : node->Nodes)
            walk(child.get(), prefix + child->Tag + ".");
    };
    if (FTree->Root) {
        for (const auto& child : FTree->Root->Nodes)
            walk(child.get(), child->Tag + ".");
    }
    return keys;
}

}  // namespace qv
