// The XML reader in line mode (QV_FUZZ_STRICT 0) or strict mode (1), the writer and the entity codec:
// whatever the reader builds, the writer saves so that the same mode reads the same tree back.
#include "FuzzSupport.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/XML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr bool strict = QV_FUZZ_STRICT != 0;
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
