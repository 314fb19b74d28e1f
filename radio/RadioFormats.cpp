#include "radio/RadioFormats.h"

namespace qv {

QString CheckMimeToString(const QString& st) {
    const QString upper = st.toUpper();
    for (const char* name : {"MP3", "OGG", "AAC+", "AAC"}) {
        if (upper.contains(QLatin1String(name)))
            return QString::fromLatin1(name);
    }
    return QStringLiteral("?");
}

}  // namespace qv
