/*
 * Turns preference text into numbers and switches, with the caller's default for text that does
 * not parse.
 */
#include "playback/PlayerHost.h"

#include <algorithm>

int TPlayerHost::prefInt(const QString& key, int def) const {
    bool ok = false;
    const int value = prefText(key).trimmed().toInt(&ok);
    return ok ? value : def;
}

int TPlayerHost::prefInt(const QString& key, int def, int min, int max) const {
    // The default is clamped too: 0 with 1..9 gives 1; min must not exceed max.
    return std::clamp(prefInt(key, def), min, max);
}

bool TPlayerHost::prefBool(const QString& key, bool def) const {
    const QString text = prefText(key).trimmed().toLower();
    if (text == "true" || text == "1" || text == "-1" || text == "yes")
        return true;
    if (text == "false" || text == "0" || text == "no")
        return false;
    // Numbers other than 1, -1 and 0 land here: "2" gives the default.
    return def;
}
