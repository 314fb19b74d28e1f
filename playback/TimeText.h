#pragma once
// Times on screen and in the log: "{H}:{M}:{S}" from milliseconds.
#include <QString>

namespace TimeText {

// Hours without leading zeros, minutes and seconds in two digits, seconds rounded.
QString FormatHMS(qint64 ms);

}  // namespace TimeText
