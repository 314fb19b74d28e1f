#include "skin/SkinXml.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

bool SkinNode::HasAttr(const QString& name) const {
    for (const auto& a : Attrs)
        if (a.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString SkinNode::Attr(const QString& name) const {
    for (const auto& a : Attrs)
        if (a.first.compare(name, Qt::CaseInsensitive) == 0)
            return a.second;
    return QString();
}

const SkinNode* SkinNode::Child(const QString& tag, const QString& id) const {
    for (const auto& n : Nodes) {
        if (n->Tag.compare(tag, Qt::CaseInsensitive) != 0)
            continue;
        if (id.isNull() || n->Attr(QStringLiteral("id")).compare(id, Qt::CaseInsensitive) == 0)
            return n.get();
    }
    return nullptr;
}

std::vector<const SkinNode*> SkinNode::Children(const QString& tag) const {
    std::vector<const SkinNode*> out;
    for (const auto& n : Nodes)
        if (n->Tag.compare(tag, Qt::CaseInsensitive) == 0)
            out.push_back(n.get());
    return out;
}

bool SkinXmlTree::Parse(const QString& text, bool strict) {
    Root.reset();
    Error.clear();
    QXmlStreamReader reader(text);
    std::unique_ptr<SkinNode> root;
    SkinNode* current = nullptr;
    int depth = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > MaxDepth) {
                Error = QStringLiteral("nesting deeper than %1").arg(MaxDepth);
                return false;
            }
            auto node = std::make_unique<SkinNode>();
            node->Tag = reader.name().toString();
            for (const auto& a : reader.attributes())
                node->Attrs.append({a.name().toString(), a.value().toString()});
            SkinNode* raw = node.get();
            if (!current) {
                root = std::move(node);
            } else {
                raw->Parent = current;
                current->Nodes.push_back(std::move(node));
            }
            current = raw;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (current)
                current = current->Parent;
        } else if (token == QXmlStreamReader::Characters && strict && current && current->Nodes.empty()) {
            if (!reader.isWhitespace())
                current->Content += reader.text();
        }
    }
    if (reader.hasError()) {
        const bool cutOff = reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
        Error = reader.errorString();
        if (strict || !cutOff || !root)
            return false;
    }
    Root = std::move(root);
    return Root != nullptr;
}

QString DecodeSkinText(const QByteArray& bytes) {
    if (auto enc = QStringConverter::encodingForData(bytes)) {
        QStringDecoder dec(*enc);
        QString s = dec.decode(bytes);
        if (s.startsWith(QChar(0xFEFF)))
            s.remove(0, 1);
        return s;
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    QStringDecoder latin("windows-1252");
    if (latin.isValid())
        return latin.decode(bytes);
    return QString::fromLatin1(bytes);
}
