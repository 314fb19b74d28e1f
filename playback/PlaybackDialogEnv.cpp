/*
 * Reads preference texts as numbers and flags, so that text that does not parse ends in the
 * caller's fallback or a plain rule.
 */
#include "playback/PlaybackDialogEnv.h"

int TPlaybackDialogEnv::PrefInt(const QString& key, int fallback) const {
    bool ok = false;
    const int value = Pref(key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool TPlaybackDialogEnv::PrefBool(const QString& key) const {
    const QString text = Pref(key).trimmed();
    return !text.isEmpty() && !text.startsWith('0') && text.compare("false", Qt::CaseInsensitive) != 0;
}
