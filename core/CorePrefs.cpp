/*
 * Keeps the preferences in one CXMLPrefs object and reads and writes them by dotted key. The typed
 * readers of TCorePrefs are built on ReadString, so a missing key reaches them as empty text.
 * Loading a file or the defaults puts a new object in place of the old, so a reference from
 * Store() must not be kept across it.
 */
#include "core/CorePrefs.h"

#include <functional>

#include "foundation/QVVerInfo.h"
#include "foundation/QVXMLPrefs.h"

namespace qv {

namespace {

const QString kHead = "APP";

}  // namespace

int TCorePrefs::ReadInteger(const QString& key) const {
    // Text that is no whole number gives 0: " 12 " reads as 12, "12s" as 0.
    return ReadString(key).trimmed().toInt();
}

bool TCorePrefs::ReadBool(const QString& key) const {
    const QString text = ReadString(key);
    return !text.isEmpty() && !text.startsWith('0');
}

QString ProgramBuild() {
    return CVersionInfo().FormatInfo("{b}");
}

TXMLCorePrefs::TXMLCorePrefs() : FPrefs(std::make_unique<CXMLPrefs>()) {}

// Defined here because unique_ptr needs the full CXMLPrefs type to delete it, and the header only
// declares that class.
TXMLCorePrefs::~TXMLCorePrefs() = default;

QString TXMLCorePrefs::ReadString(const QString& key) const {
    return FPrefs->ExistAttr(key) ? FPrefs->ReadString(key) : QString();
}

void TXMLCorePrefs::WriteString(const QString& key, const QString& value) {
    FPrefs->Write(key, value);
}

bool TXMLCorePrefs::KeyExists(const QString& key) const {
    return FPrefs->ExistAttr(key);
}

bool TXMLCorePrefs::LoadFromFile(const QString& fileName) {
    // Read into a second object, so a file that fails either test leaves the current preferences
    // untouched.
    auto prefs = std::make_unique<CXMLPrefs>();
    if (!prefs->LoadPrefsFromFile(fileName, kHead))
        return false;
    const TXMLNode* root = prefs->Document().Root.get();
    if (!root || root->Tag.compare(kHead, Qt::CaseInsensitive) != 0)
        return false;
    FPrefs = std::move(prefs);
    return true;
}

void TXMLCorePrefs::LoadDefaults() {
    FPrefs = std::make_unique<CXMLPrefs>();
    FPrefs->LoadDefaults();
}

int TXMLCorePrefs::SalvageFromFile(const QString& fileName) {
    return FPrefs->SalvageFromFile(fileName);
}

bool TXMLCorePrefs::SaveToFile(const QString& fileName) const {
    if (FPrefs->ActiveFile().isEmpty() || FPrefs->ActiveFile() == fileName)
        return FPrefs->SavePrefs(fileName);
    return FPrefs->Document().SaveToFile(fileName);
}

QString TXMLCorePrefs::RootAttr(const QString& name) const {
    const QString stamped = ReadString("App." + name);
    if (!stamped.isEmpty())
        return stamped;
    const TXMLNode* root = FPrefs->Document().Root.get();
    return root ? root->Attr(name) : QString();
}

QStringList TXMLCorePrefs::Keys() const {
    QStringList keys;
    // The root's tag and its own attributes are left out: an attribute Repeat on a Playlist
    // element under the root gives "Playlist.Repeat".
    std::function<void(const TXMLNode*, const QString&)> walk = [&](const TXMLNode* node,
                                                                    const QString& prefix) {
        for (const TXMLAttr& attr : node->Attrs)
            keys << prefix + attr.Name;
        for (const auto& child : node->Nodes)
            walk(child.get(), prefix + child->Tag + ".");
    };
    if (const TXMLNode* root = FPrefs->Document().Root.get()) {
        for (const auto& child : root->Nodes)
            walk(child.get(), child->Tag + ".");
    }
    return keys;
}

}  // namespace qv
