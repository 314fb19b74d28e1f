// The preference store: one XML document in memory, read and written by dotted keys such as
// "Video.Renderer.Common.Resizer" (element path Video/Renderer/Common, attribute Resizer).
// Element and attribute names ignore the case of ASCII letters.
#pragma once

#include <QIODevice>
#include <QString>

#include "foundation/XML.h"

// Whether an existing file is a preference document, whole or broken: its first element is the
// preferences' head element. A file of anything else (another program's XML, notes, binary data, an
// empty file) is not, and is never written over.
bool IsPrefsDocument(const QString& fileName);

class CXMLPrefs {
public:
    // How LoadPrefsOrDefaults came by its document.
    enum class Origin { File, Defaults, Recovered };

    static const QString kBuiltInDefaults;  // ":/builtin/INITPREFS.xml"

    CXMLPrefs() = default;
    CXMLPrefs(const CXMLPrefs&) = delete;
    CXMLPrefs& operator=(const CXMLPrefs&) = delete;

    void InitBasics();
    void SetHeadNode(const QString& headNodeName) { sHeadNode = headNodeName; }

    // Saves the current document first when a file is active. False when the file cannot be read
    // or is broken.
    bool LoadPrefsFromFile(const QString& fileName, const QString& headNodeName);
    // Loads a document (the built-in defaults) without making any file active.
    bool LoadPrefsFromStream(QIODevice& stream, const QString& headNodeName);
    bool LoadDefaults();

    // The preference file at start-up: fileName when it loads; the built-in defaults, saved under
    // fileName, when it is missing; when it is broken, it is kept as "<fileName>.broken" (older copies
    // numbered, see KeepBrokenFile) and every value that could still be read is laid over the defaults.
    // A save that fails is logged and the store keeps working in memory.
    Origin LoadPrefsOrDefaults(const QString& fileName);

    // Lays every value that can still be read from a broken preference file over the document (elements
    // matched by name and position, missing ones added). Returns how many values were laid below the
    // root; 0 when the file yields nothing or its root is not the document's.
    int SalvageFromFile(const QString& fileName);

    // Writes the active file (fn becomes active when none is). Stamps "version" and "build" of the
    // running program into the child named like the head element. False when nothing could be written.
    bool SavePrefs(const QString& fn);

    QString ReadString(const QString& key);
    int ReadInteger(const QString& key);
    qint64 ReadInt64(const QString& key);
    bool ReadBool(const QString& key);
    bool ExistAttr(const QString& key);

    // A key can only be written when its element exists.
    void Write(const QString& key, const QString& value, bool immediateSave = false);
    void Write(const QString& key, const char* value, bool immediateSave = false);
    void Write(const QString& key, int value, bool immediateSave = false);
    void Write(const QString& key, bool value, bool immediateSave = false);
    void Write(const QString& key, qint64 value, bool immediateSave = false);
    void WriteString(const QString& key, const QString& value) { Write(key, value); }
    void WriteStr(const QString& key, const QString& value) { Write(key, value); }
    void WriteInteger(const QString& key, qint64 value) { Write(key, value); }
    void WriteInt(const QString& key, qint64 value) { Write(key, value); }
    void WriteBool(const QString& key, bool value) { Write(key, value); }

    // The one write routine; writeType is "strunicode", "integer", "int64" or "bool".
    void SetAttrValue(const QString& key, const QString& writeType, const QString& value);

    bool IsUsable() const { return !FActiveFile.isEmpty() || FStream; }
    QString ActiveFile() const { return FActiveFile; }
    TXMLTree& Document() { return NDoc; }

private:
    struct KeyPath {
        QString path;  // "/APP/Video/Renderer/Common"
        QString attr;  // "Resizer"
    };
    KeyPath SplitKey(const QString& key) const;
    // The attribute text; empty (and a log line) when the element is missing.
    QString GetAttrValue(const QString& key);
    int LaySalvagedValues(const TXMLNode* readable);

    QString FActiveFile;
    bool FStream = false;
    QString sHeadNode;
    TXMLTree NDoc;
};
