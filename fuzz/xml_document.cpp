// The XML reader in line mode (xml_line) or strict mode (xml_strict), the writer and the entity codec:
// whatever the reader builds, the writer saves so that the same mode reads the same tree back.
#include "FuzzSupport.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/XML.h"

static int XmlRoundTrip(const uint8_t* data, size_t size, bool strict) {
    const QString text = QVDecodeText(fuzz::Bytes(data, size));
    fuzz::Check(TXMLTree::DecodeEntities(TXMLTree::EncodeEntities(text)) == text, "entity codec round trip");

    TXMLTree first;
    first.LoadFromText(text, strict);
    if (!first.Root)
        return 0;
    const QByteArray saved = QByteArray("\xEF\xBB\xBF") + first.SaveToString().toUtf8();
    TXMLTree second;
    fuzz::Check(second.LoadFromText(QVDecodeText(saved), strict), "a saved document reads back");
    fuzz::Check(fuzz::SameTree(first.Root.get(), second.Root.get()), "a saved document reads back the same");
    return 0;
}

QV_FUZZ_TARGET(xml_line, [](const uint8_t* data, size_t size) { return XmlRoundTrip(data, size, false); });
QV_FUZZ_TARGET(xml_strict, [](const uint8_t* data, size_t size) { return XmlRoundTrip(data, size, true); });
