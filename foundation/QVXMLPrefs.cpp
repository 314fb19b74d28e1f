/*
 * Keeps the preferences as one XML tree and turns dotted keys into element paths and attributes. A
 * load fills the tree from a file or from the built-in defaults; reads and writes then work in
 * memory until SavePrefs writes the active file. FActiveFile and FStream decide whether keys are
 * answered at all, and sHeadNode must be set before keys are resolved or the tree is saved. A
 * broken file is salvaged by laying its readable values over the defaults.
 */
#include "foundation/QVXMLPrefs.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <limits>

#include "foundation/KeptFiles.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/QVVerInfo.h"

const QString CXMLPrefs::kBuiltInDefaults = QStringLiteral(":/builtin/INITPREFS.xml");

namespace {

const QString kHeadNode = QStringLiteral("APP");

struct Range {
    const char16_t* key;
    qint64 min;
    qint64 max;
};

// Documented ranges of numbers the store hands out. Fewer bytes than this make every media hash alike.
constexpr Range kRanges[] = {
    {u"Media.UseBytes", 1024, std::numeric_limits<int>::max()},
};

// Only listed keys are limited: for Media.UseBytes a stored 500 reads as 1024, while other keys
// pass unchanged.
qint64 ClampToRange(const QString& key, qint64 value) {
    for (const Range& range : kRanges)
        if (QVSameText(key, QStringView(range.key)))
            return std::clamp(value, range.min, range.max);
    return value;
}

int CountValues(const TXMLNode& node) {
    int count = int(node.Attrs.size());
    for (const auto& child : node.Nodes)
        count += CountValues(*child);
    return count;
}

// Lays every value of source over target: elements are matched by name (ASCII case ignored) and by
// their position among siblings of that name; elements target lacks are copied whole. Nameless elements
// (what a broken end tag leaves) are skipped. Returns how many values were laid.
int OverlayValues(TXMLNode& target, const TXMLNode& source) {
    int laid = int(source.Attrs.size());
    for (const TXMLAttr& attr : source.Attrs)
        target.SetAttr(attr.Name, attr.Value);
    // Only the children present before the merge are indexed, so copies added below never become a
    // match. With one Item in target and three in source, the first is merged and the other two
    // are appended.
    QHash<QString, std::vector<TXMLNode*>> targetChildren;
    for (const auto& child : target.Nodes)
        targetChildren[child->Tag.toUpper()].push_back(child.get());
    QHash<QString, size_t> seen;
    for (const auto& child : source.Nodes) {
        if (child->Tag.isEmpty())
            continue;
        const QString key = child->Tag.toUpper();
        const size_t index = seen[key]++;
        const std::vector<TXMLNode*>& matches = targetChildren[key];
        if (index < matches.size()) {
            laid += OverlayValues(*matches[index], *child);
        } else {
            TXMLNode* copy = target.AddNode(child->Tag);
            copy->CopyFrom(child.get());
            laid += CountValues(*child);
        }
    }
    return laid;
}

}  // namespace

// With no active file and no stream flag IsUsable turns false, so reads give empty values and
// writes do nothing; the tree itself stays.
void CXMLPrefs::InitBasics() {
    FActiveFile.clear();
    sHeadNode.clear();
    FStream = false;
}

bool IsPrefsDocument(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The head element comes after a declaration, comments and blanks: the start of the file tells.
    const QString text = QVDecodeText(file.read(64 * 1024));
    // Each round skips blanks and one declaration or comment; one that is not closed within the
    // part read ends the search with false.
    qsizetype at = 0;
    for (;;) {
        while (at < text.size() && (text[at].isSpace() || text[at] == QChar(0xFEFF)))
            ++at;
        const bool declaration = text.mid(at, 2) == QLatin1String("<?");
        if (!declaration && text.mid(at, 4) != QLatin1String("<!--"))
            break;
        const QLatin1String close = declaration ? QLatin1String("?>") : QLatin1String("-->");
        at = text.indexOf(close, at);
        if (at < 0)
            return false;
        at += close.size();
    }
    // Position just after the name: a letter, digit or underscore there means a longer name, so an
    // element APPS is refused while APP followed by a blank is accepted.
    const qsizetype nameEnd = at + 1 + kHeadNode.size();
    return text.mid(at, 1) == QLatin1String("<") &&
           QVSameText(text.mid(at + 1, kHeadNode.size()), kHeadNode) &&
           (nameEnd == text.size() || !(text[nameEnd].isLetterOrNumber() || text[nameEnd] == u'_'));
}

bool CXMLPrefs::LoadPrefsFromFile(const QString& fileName, const QString& headNodeName) {
    Log(QStringLiteral("CXMLPrefs.LoadPrefsFromFile: ") + fileName);
    // Has to come before the new head name is set and the tree is cleared, or changes held only in
    // memory would be lost.
    if (!FActiveFile.isEmpty())
        SavePrefs(QString());
    SetHeadNode(headNodeName);
    NDoc.Clear();
    if (!NDoc.LoadFromFile(fileName, false))
        return false;
    FActiveFile = fileName;
    return true;
}

bool CXMLPrefs::LoadPrefsFromStream(QIODevice& stream, const QString& headNodeName) {
    SetHeadNode(headNodeName);
    NDoc.Clear();
    const bool ok = NDoc.LoadFromText(QVDecodeText(stream.readAll()), false);
    // Set even when parsing failed, so the store stays usable. FActiveFile is not touched, so with
    // no file active the first save has to bring a name.
    FStream = true;
    return ok;
}

bool CXMLPrefs::LoadDefaults() {
    QFile resource(kBuiltInDefaults);
    if (!resource.open(QIODevice::ReadOnly)) {
        Log(QStringLiteral("CXMLPrefs.LoadDefaults: built-in defaults are missing"));
        SetHeadNode(kHeadNode);
        NDoc.Clear();
        FStream = true;
        return false;
    }
    return LoadPrefsFromStream(resource, kHeadNode);
}

CXMLPrefs::Origin CXMLPrefs::LoadPrefsOrDefaults(const QString& fileName) {
    if (!QFile::exists(fileName)) {
        Log(QStringLiteral(" Unable to Load Prefs: File is not exists"));
        LoadDefaults();
        if (!SavePrefs(fileName))
            Log(QStringLiteral("SavePrefs: error while saving prefs"));
        return Origin::Defaults;
    }
    if (LoadPrefsFromFile(fileName, kHeadNode))
        return Origin::File;

    Log(QStringLiteral(" Unable to Laod Prefs: Looks like XML file is broken"));
    // Taken out before LoadDefaults clears the tree: it holds what could still be read from the
    // file.
    std::unique_ptr<TXMLNode> readable = std::move(NDoc.Root);
    LoadDefaults();
    LaySalvagedValues(readable.get());

    // The copy has to exist before SavePrefs below writes to the same name and replaces the broken
    // text.
    const QString brokenCopy = KeepBrokenFile(fileName);
    if (brokenCopy.isEmpty())
        return Origin::Recovered;  // never write over a file that could not be kept: memory only
    if (!SavePrefs(fileName))
        Log(QStringLiteral("SavePrefs: error while saving prefs"));
    return Origin::Recovered;
}

int CXMLPrefs::SalvageFromFile(const QString& fileName) {
    TXMLTree broken;
    // The result is ignored, since a broken file is expected to report failure; what counts is the
    // part of the tree it left.
    broken.LoadFromFile(fileName, false);
    return LaySalvagedValues(broken.Root.get());
}

int CXMLPrefs::LaySalvagedValues(const TXMLNode* readable) {
    if (!readable || !NDoc.Root || !QVSameText(readable->Tag, NDoc.Root->Tag))
        return 0;
    // The root's own attributes only say which program wrote the file: they are laid, not counted.
    const int laid = OverlayValues(*NDoc.Root, *readable) - int(readable->Attrs.size());
    Log(QStringLiteral("CXMLPrefs: %1 values salvaged from the broken preferences").arg(laid));
    return laid;
}

bool CXMLPrefs::SavePrefs(const QString& fn) {
    // An active file wins over fn. The name becomes active before the write, so after a failed
    // save later calls with an empty fn try it again.
    if (FActiveFile.isEmpty()) {
        if (fn.isEmpty())
            return false;
        FActiveFile = fn;
    }
    TXMLNode* head = NDoc.Root ? NDoc.Root->FindChild(sHeadNode) : nullptr;
    if (!head)
        return false;
    // With the compiled-in numbers this stamps version 4.9.2 and build 2506.
    const CVersionInfo version;
    head->SetAttr(QStringLiteral("version"), version.FormatInfo(QStringLiteral("{maj}.{min}{ri}")));
    head->SetAttr(QStringLiteral("build"), version.FormatInfo(QStringLiteral("{b}")));
    return NDoc.SaveToFile(FActiveFile);
}

// With the head APP, "Video.Renderer.Common.Resizer" splits at its last dot into
// /APP/Video/Renderer/Common and Resizer; a key without dots names an attribute of /APP itself.
CXMLPrefs::KeyPath CXMLPrefs::SplitKey(const QString& key) const {
    const qsizetype lastDot = key.lastIndexOf(QLatin1Char('.'));
    KeyPath result;
    result.attr = key.mid(lastDot + 1);
    result.path = QLatin1Char('/') + sHeadNode;
    if (lastDot > 0)
        result.path += QLatin1Char('/') + key.left(lastDot).replace(QLatin1Char('.'), QLatin1Char('/'));
    return result;
}

QString CXMLPrefs::GetAttrValue(const QString& key) {
    if (!IsUsable())
        return QString();
    const KeyPath keyPath = SplitKey(key);
    TXMLNode* node = NDoc.FindNode(keyPath.path);
    if (!node) {
        Log(QStringLiteral("CXMLPrefs.GetAttrValue: FATAL node not found - ") + keyPath.path);
        return QString();
    }
    return node->Attr(keyPath.attr);
}

QString CXMLPrefs::ReadString(const QString& key) {
    return GetAttrValue(key);
}

// Base 10 only. Text that is no number, or too large for an int, gives 0 and is not clamped.
int CXMLPrefs::ReadInteger(const QString& key) {
    bool ok = false;
    const int value = GetAttrValue(key).toInt(&ok, 10);
    return ok ? int(ClampToRange(key, value)) : 0;
}

qint64 CXMLPrefs::ReadInt64(const QString& key) {
    bool ok = false;
    const qint64 value = GetAttrValue(key).toLongLong(&ok, 10);
    return ok ? ClampToRange(key, value) : 0;
}

bool CXMLPrefs::ReadBool(const QString& key) {
    return QVStringToBool(GetAttrValue(key));
}

bool CXMLPrefs::ExistAttr(const QString& key) {
    if (!IsUsable())
        return false;
    const KeyPath keyPath = SplitKey(key);
    TXMLNode* node = NDoc.FindNode(keyPath.path, false);
    return node && node->IsAttrExists(keyPath.attr);
}

void CXMLPrefs::SetAttrValue(const QString& key, const QString& writeType, const QString& value) {
    if (!IsUsable())
        return;
    static const QStringList kKinds = {QStringLiteral("strunicode"), QStringLiteral("integer"),
                                       QStringLiteral("int64"), QStringLiteral("bool")};
    // Only the name of the kind is checked; that the value suits it is up to the caller, as the
    // Write overloads see to.
    if (!kKinds.contains(writeType)) {
        Log(QStringLiteral("CXMLPrefs.SetAttrValue: UNKNOWN type - ") + writeType);
        return;
    }
    const KeyPath keyPath = SplitKey(key);
    TXMLNode* node = NDoc.FindNode(keyPath.path);
    if (!node) {
        Log(QStringLiteral("CXMLPrefs.SetAttrValue: FATAL cannot find Node - ") + keyPath.path);
        return;
    }
    node->SetAttr(keyPath.attr, value);
}

void CXMLPrefs::Write(const QString& key, const QString& value, bool immediateSave) {
    SetAttrValue(key, QStringLiteral("strunicode"), value);
    if (immediateSave)
        SavePrefs(QString());
}

// Needed for string literals: without this overload they would convert to bool, which C++ prefers
// to building a QString, and be stored as 1.
void CXMLPrefs::Write(const QString& key, const char* value, bool immediateSave) {
    Write(key, QString::fromUtf8(value), immediateSave);
}

void CXMLPrefs::Write(const QString& key, int value, bool immediateSave) {
    SetAttrValue(key, QStringLiteral("integer"), QString::number(value));
    if (immediateSave)
        SavePrefs(QString());
}

void CXMLPrefs::Write(const QString& key, bool value, bool immediateSave) {
    // QVStringToBool reads this back by its first character, so "0" is what makes false.
    SetAttrValue(key, QStringLiteral("bool"), value ? QStringLiteral("1") : QStringLiteral("0"));
    if (immediateSave)
        SavePrefs(QString());
}

void CXMLPrefs::Write(const QString& key, qint64 value, bool immediateSave) {
    SetAttrValue(key, QStringLiteral("int64"), QString::number(value));
    if (immediateSave)
        SavePrefs(QString());
}
