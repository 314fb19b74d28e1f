/*
 * Helpers shared by the C exports: access to a loaded core, the answer for functions this player
 * lacks, and the preparation of text for display. Track names are composed from whatever the track
 * provides, while the escaping and the word breaking work on any string.
 */
#include "renderer/ExportSupport.h"

#include <QFileInfo>
#include <algorithm>

namespace ExportSupport {

MpvCore* loadedCore() {
    PlayerEngine& player = engine();
    return player.isLoaded() ? player.core() : nullptr;
}

WZRResult unsupported(const char* name, WZRResult status) {
    RendererLog::writeOnce(name,
                           QStringLiteral("%1 is not available with this player").arg(QLatin1String(name)));
    return status;
}

// A file's full name is its path: mpv titles a file's track with the file's name alone.
QString trackName(const PlayerEngine::Track& track, bool full) {
    QString name = track.external && full ? track.externalFilename : track.title;
    if (track.external && name.isEmpty())
        name = QFileInfo(track.externalFilename).fileName();
    QStringList extras;
    if (!track.lang.isEmpty())
        extras << track.lang;
    if (!track.codec.isEmpty())
        extras << track.codec;
    // Without a title the first extra takes its place: "eng" and "ac3" give "eng [ac3]", and a
    // track with neither is called "Track 3" after its id.
    if (name.isEmpty())
        name = extras.isEmpty() ? QStringLiteral("Track %1").arg(track.id) : extras.takeFirst();
    if (!extras.isEmpty())
        name += QStringLiteral(" [") + extras.join(QStringLiteral(", ")) + QLatin1Char(']');
    return name;
}

QString escapeAss(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\u2060");  // a word joiner keeps "\n" and friends literal
        else if (c == QLatin1Char('{'))
            escaped += QStringLiteral("\\{");
        else if (c == QLatin1Char('}'))
            escaped += QStringLiteral("\\}");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\N");
        else if (c != QLatin1Char('\r'))
            escaped += c;
    }
    return escaped;
}

namespace {

QString breakWord(QString word, int maxChars) {
    QStringList pieces;
    while (word.size() > maxChars) {
        int cut = maxChars;
        // Only the back half of the piece is searched, so a separator near its start does not
        // leave a tiny piece. With maxChars 10, "/home/user/file" is cut after the '/' at index 5,
        // giving "/home/" and "user/file".
        for (int i = maxChars - 1; i >= maxChars / 2; --i) {
            if (word[i] == QLatin1Char('/') || word[i] == QLatin1Char('\\')) {
                cut = i + 1;
                break;
            }
        }
        pieces << word.left(cut);
        word.remove(0, cut);
    }
    pieces << word;
    return pieces.join(QLatin1Char('\n'));
}

}  // namespace

QString breakLongWords(const QString& text, int maxChars) {
    // At 0 breakWord would cut nothing off and never finish.
    maxChars = std::max(maxChars, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Empty parts are kept, so runs of blanks come back unchanged when the words are joined.
        QStringList words = line.split(QLatin1Char(' '));
        for (QString& word : words) {
            if (word.size() > maxChars)
                word = breakWord(word, maxChars);
        }
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace ExportSupport
