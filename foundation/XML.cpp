#include "foundation/XML.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <utility>

#include "foundation/KeptFiles.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"

namespace {

bool IsBlank(QChar c) {
    return c.unicode() <= ' ';
}

QString TrimLeftBlanks(const QString& s) {
    qsizetype start = 0;
    while (start < s.size() && IsBlank(s[start]))
        ++start;
    return start == 0 ? s : s.mid(start);
}

QString TrimRightBlanks(const QString& s) {
    qsizetype end = s.size();
    while (end > 0 && IsBlank(s[end - 1]))
        --end;
    return end == s.size() ? s : s.left(end);
}

int ToInt(const QString& text, bool* ok) {
    bool parsed = false;
    int value = text.toInt(&parsed, 10);
    if (ok)
        *ok = parsed;
    return parsed ? value : 0;
}

// Blank indentation, built once per depth.
const QString& Indent(int depth) {
    thread_local std::vector<QString> cache;
    while (int(cache.size()) <= depth)
        cache.push_back(QString(cache.size() * 2, QLatin1Char(' ')));
    return cache[depth];
}

bool IsAllBlanks(QStringView s) {
    return std::all_of(s.begin(), s.end(), IsBlank);
}

// The tag name as written. A nameless element gets a blank after "<": "<>" would end its parent and
// "</>" would read as an end tag.
QString WrittenName(const TXMLNode& node) {
    return node.Tag.isEmpty() ? QStringLiteral(" ") : node.Tag;
}

void AppendEncoded(QString& out, const QString& str);

// One tag per line, so that the line mode reads back what either mode read. Text of an element with
// children stands right before its first child: a line break there would become part of it.
void WriteNode(QString& out, const TXMLNode& node, int depth, bool indent = true) {
    if (indent)
        out += Indent(depth);
    out += QLatin1Char('<');
    out += WrittenName(node);
    for (const TXMLAttr& attr : node.Attrs) {
        out += QLatin1Char(' ');
        out += attr.Name;
        out += QLatin1String("=\"");
        AppendEncoded(out, attr.Value);
        out += QLatin1Char('"');
    }
    if (node.Nodes.empty()) {
        if (node.Content.isEmpty()) {
            out += QLatin1String("/>\r\n");
        } else {
            out += QLatin1Char('>') + node.Content + QLatin1String("</") + node.Tag + QLatin1String(">\r\n");
        }
        return;
    }
    out += QLatin1Char('>');
    const bool inlineText = !node.Content.isEmpty();
    if (inlineText)
        out += node.Content;
    else
        out += QLatin1String("\r\n");
    for (size_t i = 0; i < node.Nodes.size(); ++i)
        WriteNode(out, *node.Nodes[i], depth + 1, i > 0 || !inlineText);
    out += Indent(depth) + QLatin1String("</") + node.Tag + QLatin1String(">\r\n");
}

}  // namespace

// ---- TXMLNode -------------------------------------------------------------------------------------

void TXMLNode::AddAttr(const QString& name, const QString& value) {
    Attrs.push_back({name, value});
}

void TXMLNode::SetAttr(const QString& name, const QString& value) {
    for (TXMLAttr& attr : Attrs) {
        if (QVSameText(attr.Name, name)) {
            attr.Value = value;
            return;
        }
    }
    AddAttr(name, value);
}

void TXMLNode::SetAttrInt(const QString& name, int value) {
    SetAttr(name, QString::number(value));
}
void TXMLNode::SetAttrInt64(const QString& name, qint64 value) {
    SetAttr(name, QString::number(value));
}
void TXMLNode::SetAttrBool(const QString& name, bool value) {
    SetAttr(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

const TXMLAttr* TXMLNode::FindAttr(QStringView name) const {
    for (const TXMLAttr& attr : Attrs)
        if (QVSameText(attr.Name, name))
            return &attr;
    return nullptr;
}

QString TXMLNode::Attr(const QString& name) const {
    const TXMLAttr* attr = FindAttr(name);
    return attr ? attr->Value : QString();
}

int TXMLNode::GetAttrByNameInt(const QString& name) const {
    return ToInt(Attr(name), nullptr);
}

qint64 TXMLNode::GetAttrByNameInt64(const QString& name) const {
    bool ok = false;
    qint64 value = Attr(name).toLongLong(&ok, 10);
    return ok ? value : 0;
}

bool TXMLNode::GetAttrByNameBool(const QString& name) const {
    return QVStringToBool(Attr(name));
}

int TXMLNode::ReadAttributeInteger(const QString& name, bool* ok) const {
    return ToInt(Attr(name), ok);
}

bool TXMLNode::ReadAttributeBool(const QString& name) const {
    return Attr(name) != QLatin1String("0");
}

TXMLNode* TXMLNode::AddNode(std::unique_ptr<TXMLNode> node) {
    node->Parent = this;
    Nodes.push_back(std::move(node));
    return Nodes.back().get();
}

TXMLNode* TXMLNode::AddNode(const QString& nodeName) {
    return AddNode(std::make_unique<TXMLNode>(nodeName));
}

TXMLNode* TXMLNode::FindChild(QStringView name) const {
    for (const auto& child : Nodes)
        if (QVSameText(child->Tag, name))
            return child.get();
    return nullptr;
}

TXMLNode* TXMLNode::Node(const QString& name) const {
    TXMLNode* child = FindChild(name);
    if (!child)
        Log(QStringLiteral("TXMLNode.Node: NOT found requested Node (") + name + QLatin1Char(')'));
    return child;
}

TXMLNode* TXMLNode::NodeByAttrValue(const QString& tag, const QString& attrId,
                                    const QString& attrValue) const {
    for (const auto& child : Nodes) {
        if (!QVSameText(child->Tag, tag))
            continue;
        const TXMLAttr* attr = child->FindAttr(attrId);
        if (attr && QVSameText(attr->Value, attrValue))
            return child.get();
    }
    Log(QStringLiteral("TXMLNode.NodeByAttrValue: NOT found requested Node (") + tag + QStringLiteral(", ") +
        attrId + QStringLiteral(", ") + attrValue + QLatin1Char(')'));
    return nullptr;
}

std::unique_ptr<TXMLNode> TXMLNode::RemoveNode(TXMLNode* node) {
    auto it =
        std::find_if(Nodes.begin(), Nodes.end(), [node](const auto& child) { return child.get() == node; });
    if (it == Nodes.end())
        return nullptr;
    std::unique_ptr<TXMLNode> removed = std::move(*it);
    Nodes.erase(it);
    removed->Parent = nullptr;
    return removed;
}

void TXMLNode::Clear() {
    Content.clear();
    Attrs.clear();
    Nodes.clear();
}

void TXMLNode::CopyFrom(const TXMLNode* node) {
    Clear();
    if (!node || node == this)
        return;
    Tag = node->Tag;
    Content = node->Content;
    Attrs = node->Attrs;
    for (const auto& child : node->Nodes)
        AddNode(child->Tag)->CopyFrom(child.get());
}

// ---- Parser ---------------------------------------------------------------------------------------

class TXMLTree::Parser {
public:
    Parser(const QStringList& lines) : strict_(false), lines_(lines) {}
    Parser(const QString& text, const QStringList& noLines) : strict_(true), lines_(noLines), text_(text) {}

    std::unique_ptr<TXMLNode> ParseDocument() {
        QString tag;
        do {
            tag = ReadTag(nullptr);
        } while (tag.size() >= 2 && tag[1].unicode() < 65);
        if (!tag.startsWith(QLatin1Char('<')))
            return nullptr;  // no markup at all
        return ParseNode(tag, 1);
    }

    bool Broken() const { return broken_; }

private:
    QString ReadTag(QString* content) { return strict_ ? ReadStrictTag(content) : ReadLineTag(); }

    bool LinesRemain() const { return line_ < lines_.size() - 1; }

    const QString& FetchLine() {
        static const QString kNone;
        if (LinesRemain())
            return lines_[++line_];
        endOfInput_ = true;
        return kNone;
    }

    QString ReadLineTag() {
        static const QString kCommentOpen = QStringLiteral("<!--");
        static const QString kCommentClose = QStringLiteral("-->");
        if (restAt_ >= 0) {
            if (QString tag = TakeTagOfRest(); !tag.isNull())
                return tag;
        }
        QString text = restAt_ >= 0 ? TakeRest() : TrimLeftBlanks(FetchLine());
        for (;;) {
            while (text.isEmpty() && LinesRemain())
                text = TrimLeftBlanks(FetchLine());
            if (!text.startsWith(kCommentOpen))
                break;
            text = TrimLeftBlanks(FetchLine());  // a comment line is skipped whole
        }
        if (TrimRightBlanks(text).endsWith(kCommentClose)) {
            // A comment after a tag on the same line is dropped.
            const qsizetype open = text.indexOf(kCommentOpen);
            const qsizetype close = text.indexOf(kCommentClose) + 1;
            const QString piece = text.mid(open < 0 ? 0 : open, close + 2);
            text.remove(piece, Qt::CaseInsensitive);
            text = TrimRightBlanks(TrimLeftBlanks(text));
        }
        // A tag may span lines; one that never closes ends at the end of input. Only the added line is
        // searched for the '>', so a long tag costs no more than its length.
        if (text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('>'))) {
            for (;;) {
                if (!LinesRemain()) {
                    endOfInput_ = broken_ = true;
                    break;
                }
                const QString& next = FetchLine();
                text += QLatin1String("\r\n");
                text += next;
                if (next.contains(QLatin1Char('>')))
                    break;
            }
        }
        KeepTagsAfterTheFirst(text);
        return TrimRightBlanks(text);
    }

    // The end of the tag that starts the text: its first '>' outside a double-quoted value; -1 if none.
    static qsizetype TagEnd(QStringView text) {
        bool quoted = false;
        for (qsizetype i = 1; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('"'))
                quoted = !quoted;
            else if (text[i] == QLatin1Char('>') && !quoted)
                return i;
        }
        return -1;
    }

    // Where the next tag of the line starts at or after `from`, comments passed over; -1 when none does
    // (a comment that does not close on the line drops the rest of it).
    static qsizetype NextTagStart(const QString& line, qsizetype from) {
        static const QString kCommentOpen = QStringLiteral("<!--");
        static const QString kCommentClose = QStringLiteral("-->");
        for (;;) {
            const qsizetype at = line.indexOf(QLatin1Char('<'), from);
            if (at < 0 || !QStringView(line).sliced(at).startsWith(kCommentOpen))
                return at;
            const qsizetype close = line.indexOf(kCommentClose, at + kCommentOpen.size());
            if (close < 0)
                return -1;
            from = close + kCommentClose.size();
        }
    }

    // Several elements on one line ("<A/><B/>", "<A>text</A>") are read one tag at a time: the text is cut
    // after the first tag, and the tags after it are taken from the line by later reads (text between tags
    // is dropped, as the line mode drops all text).
    void KeepTagsAfterTheFirst(QString& text) {
        if (!text.startsWith(QLatin1Char('<')))
            return;
        const qsizetype end = TagEnd(text);
        if (end < 0 || end + 1 >= text.size())
            return;
        const qsizetype next = NextTagStart(text, end + 1);
        if (next < 0)
            return;
        rest_ = text;
        restAt_ = next;
        text.truncate(end + 1);
    }

    // The next tag of the line being read, taken out alone: each read costs the length of its tag, not of
    // the rest of the line (a long line of many tags, or of very deep nesting, was read in quadratic time).
    // Null when the tag does not end on the line: the rest is then read as a line of its own.
    QString TakeTagOfRest() {
        const QStringView rest = QStringView(rest_).sliced(restAt_);
        const qsizetype end = TagEnd(rest);
        if (end < 0)
            return QString();
        QString tag = rest.first(end + 1).toString();
        restAt_ = NextTagStart(rest_, restAt_ + end + 1);
        if (restAt_ < 0)
            rest_.clear();
        return tag;
    }

    QString TakeRest() {
        QString text = TrimRightBlanks(rest_.mid(restAt_));
        rest_.clear();
        restAt_ = -1;
        return text;
    }

    QString ReadStrictTag(QString* content) {
        QString tag;
        bool inTag = false;
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_++];
            if (c == QLatin1Char('<'))
                inTag = true;
            if (inTag) {
                tag += c;
            } else if (content) {
                content->append(c);
            }
            if (c != QLatin1Char('>') || !inTag)
                continue;
            if (!tag.startsWith(QLatin1String("<!--")))
                return tag;
            if (tag.endsWith(QLatin1String("-->"))) {
                tag.clear();
                inTag = false;
            }
        }
        endOfInput_ = true;
        if (!tag.isEmpty())
            broken_ = true;
        return tag;
    }

    std::unique_ptr<TXMLNode> ParseNode(const QString& tag, int depth,
                                        const TXMLNode* previousSibling = nullptr) {
        if (tag.size() <= 2)
            return nullptr;
        auto node = std::make_unique<TXMLNode>();
        ParseAttrs(tag, *node, previousSibling);
        if (tag.endsWith(QLatin1String("/>")))
            return node;
        QString content;
        QString next = ReadTag(strict_ ? &content : nullptr);
        node->Content = content;
        const QString endTag = QLatin1String("</") + node->Tag + QLatin1Char('>');
        const TXMLNode* lastChild = nullptr;
        while (!aborted_ && next.size() > 2 && next != endTag) {
            if (depth >= kMaxDepth) {
                aborted_ = broken_ = true;
                break;
            }
            if (auto child = ParseNode(next, depth + 1, lastChild))
                lastChild = node->AddNode(std::move(child));
            if (aborted_)
                break;
            next = ReadTag(nullptr);
        }
        if (next != endTag && endOfInput_)
            broken_ = true;
        // Blanks before the first child are the layout of the file, not text of the element.
        if (!node->Nodes.empty() && IsAllBlanks(node->Content))
            node->Content.clear();
        return node;
    }

    // Siblings usually repeat the names of the one before: share those strings instead of allocating.
    static QString SharedName(QStringView name, const QString* candidate) {
        if (candidate && *candidate == name)
            return *candidate;
        return name.toString();
    }

    // Name and attributes of a tag. Only double-quoted values count; characters between a name and
    // its opening quote are ignored; a value that is not closed is dropped.
    static void ParseAttrs(const QString& tag, TXMLNode& node, const TXMLNode* previousSibling) {
        QStringView inner = QStringView(tag).sliced(1);
        if (inner.endsWith(QLatin1Char('>')))
            inner.chop(1);
        if (inner.endsWith(QLatin1Char('/')))
            inner.chop(1);
        const qsizetype n = inner.size();
        qsizetype i = 0;
        while (i < n && IsCharOrDigit(inner[i]))
            ++i;
        node.Tag = SharedName(inner.first(i), previousSibling ? &previousSibling->Tag : nullptr);
        if (previousSibling)
            node.Attrs.reserve(previousSibling->Attrs.size());
        AttrNames names;
        // While the names come in the order of the sibling before, whose names are distinct, none can
        // repeat one before it: they are added without a search.
        bool asSibling = previousSibling != nullptr;
        while (i < n) {
            while (i < n && !IsCharOrDigit(inner[i]))
                ++i;
            const qsizetype nameStart = i;
            while (i < n && IsCharOrDigit(inner[i]))
                ++i;
            if (i >= n)
                return;
            const QStringView name = inner.sliced(nameStart, i - nameStart);
            ++i;  // the character that ends the name is not examined further
            while (i < n && inner[i] != QLatin1Char('"'))
                ++i;
            const qsizetype valueStart = ++i;
            while (i < n && inner[i] != QLatin1Char('"'))
                ++i;
            if (i >= n)
                return;
            const size_t index = node.Attrs.size();
            const QString* candidate = previousSibling && index < previousSibling->Attrs.size()
                                           ? &previousSibling->Attrs[index].Name
                                           : nullptr;
            QString value = DecodeEntities(inner.sliced(valueStart, i - valueStart).toString());
            asSibling = asSibling && candidate && *candidate == name;
            if (asSibling)
                node.AddAttr(*candidate, value);
            else
                names.Set(node, SharedName(name, candidate), value);
            ++i;
        }
    }

    // SetAttr for a tag being parsed: a repeated name keeps the last value. Past a few attributes the
    // names are looked up in a hash, so a tag with very many attributes is not quadratic.
    class AttrNames {
    public:
        void Set(TXMLNode& node, const QString& name, const QString& value) {
            if (node.Attrs.size() < kLinearLimit) {
                node.SetAttr(name, value);
                return;
            }
            if (index_.isEmpty()) {
                for (size_t i = 0; i < node.Attrs.size(); ++i)
                    index_.insert(Key(node.Attrs[i].Name), i);
            }
            const QString key = Key(name);
            const auto found = index_.constFind(key);
            if (found != index_.cend()) {
                node.Attrs[*found].Value = value;
                return;
            }
            index_.insert(key, node.Attrs.size());
            node.AddAttr(name, value);
        }

    private:
        static constexpr size_t kLinearLimit = 16;
        static QString Key(const QString& name) {
            QString key = name;
            for (QChar& c : key)
                if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                    c = QChar(c.unicode() - 32);
            return key;
        }
        QHash<QString, size_t> index_;
    };

    const bool strict_;
    QString rest_;           // a line of several tags, whose tag at restAt_ is read next
    qsizetype restAt_ = -1;  // -1: no tag of the line before is left
    const QStringList& lines_;
    qsizetype line_ = -1;
    const QString text_;
    qsizetype pos_ = 0;
    bool endOfInput_ = false;
    bool broken_ = false;
    bool aborted_ = false;
};

// ---- TXMLTree -------------------------------------------------------------------------------------

void TXMLTree::Clear() {
    Root.reset();
}

bool TXMLTree::LoadFromStream(const QStringList& lines, bool useStrictParsing) {
    if (useStrictParsing) {
        QString text;
        for (const QString& line : lines)
            text += line + QLatin1String("\r\n");
        return ParseStrict(text);
    }
    Clear();
    Parser parser(lines);
    Root = parser.ParseDocument();
    return Root && !parser.Broken();
}

bool TXMLTree::LoadFromText(const QString& text, bool useStrictParsing) {
    // The strict mode scans the text as it is, so line breaks inside text come back unchanged.
    return useStrictParsing ? ParseStrict(text) : LoadFromStream(QVSplitLines(text), false);
}

bool TXMLTree::ParseStrict(const QString& text) {
    Clear();
    const QStringList noLines;
    Parser parser(text, noLines);
    Root = parser.ParseDocument();
    return Root && !parser.Broken();
}

bool TXMLTree::LoadFromFile(const QString& fileName, bool useStrictParsing) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Log(QStringLiteral("ERROR: CANNOT OPEN XML!"));
        return false;
    }
    const QString text = QVDecodeText(file.readAll());
    if (file.error() != QFileDevice::NoError || !LoadFromText(text, useStrictParsing)) {
        Log(QStringLiteral("ERROR: CANNOT OPEN XML!"));
        return false;
    }
    return true;
}

QString TXMLTree::SaveToString() const {
    QString out;
    out.reserve(64 * 1024);
    out += QLatin1String("<?xml version=\"1.0\"?>\r\n");
    if (Root)
        WriteNode(out, *Root, 0);
    return out;
}

QString TXMLTree::ElementText(const TXMLNode& node, int depth) {
    QString out;
    WriteNode(out, node, depth);
    return out;
}

bool TXMLTree::SaveToFile(const QString& fileName) const {
    if (SaveFileWholeIfChanged(fileName, "\xEF\xBB\xBF" + SaveToString().toUtf8()))
        return true;
    Log(QStringLiteral("ERROR: CANNOT CREATE XML!"));
    return false;
}

TXMLNode* TXMLTree::FindNode(const QString& path, bool logMisses) const {
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!Root || segments.size() < 2)
        return nullptr;
    TXMLNode* current = Root.get();
    TXMLNode* found = nullptr;
    for (qsizetype i = 1; i < segments.size(); ++i) {
        found = logMisses ? current->Node(segments[i]) : current->FindChild(segments[i]);
        if (found)
            current = found;
    }
    return found;
}

void TXMLTree::FindNodes(const QString& path, const QString& neededNode, TXMLNodeList& list) const {
    TXMLNode* parent = FindNode(path);
    if (!parent)
        return;
    for (const auto& child : parent->Nodes)
        if (QVSameText(child->Tag, neededNode))
            list.append(child.get());
}

QString TXMLTree::GetXValue(const QString& xpath) const {
    if (!Root)
        return QString();
    TXMLNode* current = Root.get();
    for (const QString& segment : xpath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        TXMLNode* child = current->FindChild(segment);
        if (!child)
            return current->Attr(segment);
        current = child;
    }
    return current->Content;
}

namespace {

// A byte of a file name that is no UTF-8 text is held as the code unit U+DC00 + byte (see
// FileNameBytes.h). XML cannot hold it as it stands, so it is written as its character reference,
// which reads back as the same code unit: a skin or language named in bytes survives a save.
constexpr char16_t kFirstKeptByte = 0xDC80;
constexpr char16_t kLastKeptByte = 0xDCFF;

bool IsKeptByteAt(const QString& str, qsizetype i) {
    const char16_t u = str[i].unicode();
    return u >= kFirstKeptByte && u <= kLastKeptByte && (i == 0 || !str[i - 1].isHighSurrogate());
}

// The kept byte of a reference "&#NNNNN;" at the start of `str`, and the reference's length (0: none).
std::pair<char16_t, qsizetype> KeptByteReference(QStringView str) {
    constexpr qsizetype kLength = 8;  // "&#" + five digits + ";"
    if (str.size() < kLength || !str.startsWith(u"&#") || str[kLength - 1] != QLatin1Char(';'))
        return {0, 0};
    bool ok = false;
    const int code = str.sliced(2, 5).toInt(&ok, 10);
    if (!ok || !str[2].isDigit() || code < kFirstKeptByte || code > kLastKeptByte)
        return {0, 0};
    return {char16_t(code), kLength};
}

}  // namespace

QString TXMLTree::DecodeEntities(const QString& str) {
    if (!str.contains(QLatin1Char('&')))
        return str;
    static const std::pair<QStringView, QChar> kEntities[] = {
        {QStringView(u"&amp;"), QLatin1Char('&')},   {QStringView(u"&lt;"), QLatin1Char('<')},
        {QStringView(u"&gt;"), QLatin1Char('>')},    {QStringView(u"&quot;"), QLatin1Char('"')},
        {QStringView(u"&apos;"), QLatin1Char('\'')}, {QStringView(u"&#13;"), QLatin1Char('\r')},
        {QStringView(u"&#10;"), QLatin1Char('\n')},
    };
    QString out;
    out.reserve(str.size());
    // One pass: the output of a replacement is never read again, so "&amp;lt;" stays "&lt;".
    for (qsizetype i = 0; i < str.size();) {
        bool replaced = false;
        if (str[i] == QLatin1Char('&')) {
            if (const auto [kept, length] = KeptByteReference(QStringView(str).sliced(i)); length > 0) {
                out += QChar(kept);
                i += length;
                continue;
            }
            for (const auto& [entity, ch] : kEntities) {
                if (QVStartsText(QStringView(str).sliced(i), entity)) {
                    out += ch;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += str[i++];
    }
    return out;
}

namespace {

// The named entity or line break reference that stands for c in a written value; empty for c itself.
QLatin1String EntityOf(char16_t c) {
    switch (c) {
        case '&':
            return QLatin1String("&amp;");
        case '<':
            return QLatin1String("&lt;");
        case '>':
            return QLatin1String("&gt;");
        case '"':
            return QLatin1String("&quot;");
        case '\'':
            return QLatin1String("&apos;");
        case '\r':
            return QLatin1String("&#13;");
        case '\n':
            return QLatin1String("&#10;");
        default:
            return QLatin1String();
    }
}

// Appends str encoded; the characters between two that need a reference go in as one run, so a value
// with none costs one append.
void AppendEncoded(QString& out, const QString& str) {
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < str.size(); ++i) {
        const QLatin1String entity = EntityOf(str[i].unicode());
        const bool kept = entity.isEmpty() && IsKeptByteAt(str, i);
        if (entity.isEmpty() && !kept)
            continue;
        out.append(str.constData() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        if (kept)
            out += QLatin1String("&#") + QString::number(str[i].unicode()) + QLatin1Char(';');
        else
            out += entity;
    }
    out.append(str.constData() + plainFrom, str.size() - plainFrom);
}

}  // namespace

QString TXMLTree::EncodeEntities(const QString& str) {
    QString out;
    out.reserve(str.size() + 16);
    AppendEncoded(out, str);
    return out;
}
