// Stream-kind texts of radio stations turned into the format names the station lists and the recorder use.
#pragma once

#include <QString>

namespace qv {

// "MP3", "OGG", "AAC+", "AAC" when the text holds one of them (in that order, any letter case), else "?".
QString CheckMimeToString(const QString& st);

}  // namespace qv
