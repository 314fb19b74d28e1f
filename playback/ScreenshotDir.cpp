/*
 * Builds the path for a screenshot from the media's name and the settings. DetermineScreenshotDir
 * first makes the file name, then settles the folder, creating it where needed, and joins the two
 * at the end. ConfineFileName cleans both the file name and the optional subfolder, so text from a
 * media title cannot add path levels of its own.
 */
#include "playback/ScreenshotDir.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/MultiLogEx.h"
#include "foundation/QVFolders.h"
#include "foundation/SysHlp.h"

namespace {

constexpr int kMaxNameLength = 128;
const QString kFallbackName = QStringLiteral("Qorvane Screenshot");

// The text up to its last ".", when that dot is not the first character.
QString DropExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 ? name.left(dot) : name;
}

}  // namespace

bool EnsureFolder(const QString& folder) {
    return !folder.isEmpty() && (QFileInfo(folder).isDir() || QDir().mkpath(folder));
}

QString ScreenshotExtension(int format) {
    switch (format) {
        case 0:
            return QStringLiteral(".bmp");
        case 1:
            return QStringLiteral(".jpg");
        default:
            return QStringLiteral(".png");
    }
}

// The order matters: dropping control characters and trimming can turn a harmless-looking name
// into "..", or leave nothing, so the test for those comes last. Separators become "_", so "a/b"
// gives "a_b".
QString ConfineFileName(const QString& name, bool windowsRules) {
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c == u'\u2028' || c == u'\u2029')
            continue;
        safe += c == '/' || c == '\\' ? QChar('_') : c;
    }
    if (windowsRules)
        safe = TSystemHelper::GetValidFileName(safe, false);
    safe = safe.trimmed();
    if (safe.size() > kMaxNameLength)
        safe = safe.left(kMaxNameLength);
    if (safe.isEmpty() || safe == "." || safe == "..")
        return kFallbackName;
    return safe;
}

QString DetermineScreenshotDir(const QString& FileName, const QString& OriginalFileName,
                               bool AddFileNameToResult, bool DoBMP, bool SpecifyStamp, bool DropExt,
                               bool ValidFN, const TScreenshotSettings& settings) {
    const auto log = [&](const QString& line) {
        if (settings.Log)
            settings.Log(line);
    };
    const QString fileName = FileName.trimmed();
    const QString original = OriginalFileName.trimmed();
    log(QStringLiteral("+DetermineScreenshotDir(\"%1\", \"%2\", %3)")
            .arg(fileName, original,
                 QStringList{LogBool(AddFileNameToResult), LogBool(DoBMP), LogBool(SpecifyStamp),
                             LogBool(DropExt), LogBool(ValidFN)}
                     .join(", ")));

    const QString extension = DoBMP ? ScreenshotExtension(0) : ScreenshotExtension(settings.Format);
    const QString stamp =
        SpecifyStamp ? TSystemHelper::FormatHNS("{H}-{M}-{S}-{MS}", true, settings.PositionMs) : QString();
    log(" ->Stamp: " + stamp);
    log(" ->Fmt: " + extension);

    QString name = fileName;
    // A path is cut to its last component. A URL, or a path ending in "/", is kept whole, and its
    // separators become "_" further down.
    if (!name.contains("://") && !QFileInfo(name).fileName().isEmpty())
        name = QFileInfo(name).fileName();
    if (name.size() > kMaxNameLength)
        name = kFallbackName;
    name = DropExtension(ConfineFileName(name, ValidFN));
    if (ValidFN)
        name.replace('.', '_');
    // Cleaned a second time because dropping the extension can expose a new bad ending: "..."
    // becomes "..", and "Film .mkv" leaves a trailing space. With ValidFN, no stamp and JPEG,
    // "/films/My.Film.mkv" ends as "My_Film-.jpg".
    name = ConfineFileName(name, ValidFN) + '-' + stamp + extension;
    log(" ->FN: " + name);

    QString folder = settings.Folder.trimmed();
    log(" ->ScrDir: " + folder);
    if (folder.isEmpty() || !EnsureFolder(folder))
        folder = settings.PicturesFolder;
    EnsureFolder(folder);
    log(" ->Path 0: " + folder);
    if (settings.RelatedFolder) {
        // The extension goes before the cleaning here, so the cleaned text is used as it is. The
        // Windows rules apply whatever ValidFN says.
        const QString related = ConfineFileName(DropExtension(QFileInfo(original).fileName()), true);
        log(" ->NandRD: " + related);
        folder = QVWithTrailingSlash(folder) + related;
        EnsureFolder(folder);
        log(" ->Path 1: " + folder);
    }
    QString result = QVWithTrailingSlash(folder);
    // The last dot in the name is the extension's own, so dropping from it leaves the rest of the
    // name whole.
    if (AddFileNameToResult)
        result += DropExt ? DropExtension(name) : name;
    log(" ->Path 2: " + result);
    log("-DetermineScreenshotDir: " + result);
    return result;
}
