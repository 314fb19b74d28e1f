// The system's own small XML document model. Not a general XML parser: the line mode reads one tag
// per line (preferences, per-file settings, playlists), the strict mode scans character by character
// and keeps the text content of elements (archived skins, the radio directory). One writer saves both.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct TXMLAttr {
    QString Name;
    QString Value;  // entity-decoded
};

class TXMLNode;
using TXMLNodeList = QList<TXMLNode*>;  // owns nothing

class TXMLNode {
public:
    TXMLNode() = default;
    explicit TXMLNode(const QString& tag) : Tag(tag) {}
    TXMLNode(const TXMLNode&) = delete;
    TXMLNode& operator=(const TXMLNode&) = delete;

    TXMLNode* Parent = nullptr;
    QString Tag;
    QString Content;  // strict mode only
    std::vector<TXMLAttr> Attrs;
    std::vector<std::unique_ptr<TXMLNode>> Nodes;

    int NodeCount() const { return int(Nodes.size()); }

    // Appends without looking for an existing attribute of that name.
    void AddAttr(const QString& name, const QString& value);
    // Replaces the value of the first attribute of that name, or appends one.
    void SetAttr(const QString& name, const QString& value);
    void SetAttrInt(const QString& name, int value);
    void SetAttrInt64(const QString& name, qint64 value);
    void SetAttrBool(const QString& name, bool value);
    void SetAttrByName(const QString& name, const QString& value) { SetAttr(name, value); }
    void SetAttrByNameInt(const QString& name, int value) { SetAttrInt(name, value); }
    void SetAttrByNameInt64(const QString& name, qint64 value) { SetAttrInt64(name, value); }
    void SetAttrByNameBool(const QString& name, bool value) { SetAttrBool(name, value); }

    // Value of the first attribute of that name; empty when there is none.
    QString Attr(const QString& name) const;
    QString GetAttrByName(const QString& name) const { return Attr(name); }
    QString ReadAttributeString(const QString& name) const { return Attr(name); }
    bool IsAttrExists(const QString& name) const { return FindAttr(name) != nullptr; }
    const TXMLAttr* FindAttr(QStringView name) const;

    int GetAttrByNameInt(const QString& name) const;                // 0 when empty or not a number
    qint64 GetAttrByNameInt64(const QString& name) const;           // 0 when empty or not a number
    bool GetAttrByNameBool(const QString& name) const;              // QVStringToBool
    int ReadAttributeInteger(const QString& name, bool* ok) const;  // *ok false when not a number
    bool ReadAttributeBool(const QString& name) const;              // true unless the value is exactly "0"

    TXMLNode* AddNode(std::unique_ptr<TXMLNode> node);
    TXMLNode* AddNode(const QString& nodeName);

    // First child of that name; logs a miss and returns nullptr.
    TXMLNode* Node(const QString& name) const;
    TXMLNode* NodeByName(const QString& name) const { return Node(name); }
    // First child of that name without logging a miss.
    TXMLNode* FindChild(QStringView name) const;
    // First child named tag whose attribute attrId equals attrValue (ASCII case ignored); logs a miss.
    TXMLNode* NodeByAttrValue(const QString& tag, const QString& attrId, const QString& attrValue) const;

    // Takes the child out and hands it to the caller; nullptr when it is not a child.
    std::unique_ptr<TXMLNode> RemoveNode(TXMLNode* node);
    void DestroyNode(TXMLNode* node) { RemoveNode(node); }
    void DestroyNodes() { Nodes.clear(); }
    void ClearAttrs() { Attrs.clear(); }
    // Empties content, attributes and children; the tag stays.
    void Clear();
    // Clear, then a deep copy of the other element (nothing more when it is nullptr).
    void CopyFrom(const TXMLNode* node);
};

class TXMLTree {
public:
    // Deeper nesting makes a document broken; the parse stops there.
    static constexpr int kMaxDepth = 256;

    TXMLTree() = default;
    TXMLTree(const TXMLTree&) = delete;
    TXMLTree& operator=(const TXMLTree&) = delete;

    std::unique_ptr<TXMLNode> Root;

    void Clear();

    // Reads the file (encoding by byte-order mark, else UTF-8 when valid, else Windows-1252) and parses it.
    // False, with "ERROR: CANNOT OPEN XML!" logged, when the file cannot be read or is broken: a tag or
    // element that never closes, nesting deeper than kMaxDepth, or no root element. A broken document
    // keeps the elements read before the fault; an unreadable file leaves the document as it was.
    bool LoadFromFile(const QString& fileName, bool useStrictParsing);
    // Same parse of lines or of a whole text; false when the document is broken (nothing logged).
    bool LoadFromStream(const QStringList& lines, bool useStrictParsing);
    bool LoadFromText(const QString& text, bool useStrictParsing);

    // Writes UTF-8 with a byte-order mark and CR LF, atomically (temporary file renamed into place),
    // one tag per line. Whatever either mode read, the same mode reads back as the same tree.
    // False, with "ERROR: CANNOT CREATE XML!" logged, when it cannot be written.
    bool SaveToFile(const QString& fileName) const;
    // The text SaveToFile writes, without the byte-order mark.
    QString SaveToString() const;
    // One element and its children as SaveToString writes them at that depth (a child of the root is at 1).
    static QString ElementText(const TXMLNode& node, int depth);

    // The element at a slash path whose first segment names the root; a missing middle segment
    // is skipped. nullptr when the last segment is not found or the path names the root alone.
    TXMLNode* FindNode(const QString& path, bool logMisses = true) const;
    // Appends to list every child named neededNode of the element at path.
    void FindNodes(const QString& path, const QString& neededNode, TXMLNodeList& list) const;
    // Walks xpath from the root's children; a segment that is not a child names an attribute of the
    // last element reached. An element at the end of the path gives its content.
    QString GetXValue(const QString& xpath) const;

    // The five named entities, and the character references that EncodeEntities writes so that a value
    // survives a save: CR and LF (a line break inside a value), and the bytes of a file name that is no
    // UTF-8 text (U+DC80..U+DCFF, see FileNameBytes.h; a skin or language folder named in bytes).
    static QString DecodeEntities(const QString& str);
    static QString EncodeEntities(const QString& str);
    static bool IsCharOrDigit(QChar c) {
        return c.unicode() >= 65 || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    }

private:
    class Parser;
    bool ParseStrict(const QString& text);
};
