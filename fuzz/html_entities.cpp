// The character reference decoder: any text converts without harm, and text without '&' stays as it is.
#include "FuzzSupport.h"
#include "radio/HTMLDecode.h"

static int HtmlEntities(const uint8_t* data, size_t size) {
    static const qv::THTMLDecode decoder;
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    const QString converted = decoder.Convert(text);
    if (!text.contains(QLatin1Char('&')))
        fuzz::Check(converted == text, "text without references is unchanged");
    decoder.ConvertTag(text.left(40));
    decoder.TextToCode(text.left(40));
    return 0;
}

QV_FUZZ_TARGET(html_entities, HtmlEntities);
