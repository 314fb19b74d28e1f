/*
 * Builds the full path of a recording: it picks the folder, fills the template, falls back to a
 * fixed name if nothing came out, then replaces unusable characters, shortens the name and adds
 * the extension. The folder is joined last, so its own separators are kept. Nothing is created on
 * disk here.
 */
#include "mainwindow/RadioRecording.h"

#include <QFileInfo>

#include "foundation/SysHlp.h"
#include "core/SettingsSnapshot.h"

namespace qv {

namespace {

QString FillTemplate(const QString& templ, const QString& st, const TRecordNameInput& in) {
    QString name;
    for (qsizetype i = 0; i < templ.size(); ++i) {
        if (templ[i] != '{') {
            name += templ[i];
            continue;
        }
        const qsizetype close = templ.indexOf('}', i + 1);
        // Without a closing brace the tag runs to the end of the template, so {DATE still gives
        // the date. An unknown tag adds nothing.
        const qsizetype end = close < 0 ? templ.size() : close;
        const QString tag = templ.mid(i + 1, end - i - 1);
        if (tag == "DATE")
            name += in.Now.toString("yyyy.MM.dd");
        else if (tag == "TIME")
            name += in.Now.toString("hh-mm");
        else if (tag == "TITLE")
            name += in.SplitStream ? (st.isEmpty() ? QStringLiteral("Unkown") : st) : in.PlayPosTitle;
        i = end;
    }
    return name;
}

QString Extension(const QString& ext) {
    const QString kind = ext.toLower();
    if (kind == "aac" || kind == "aac+")
        return ".aac";
    if (kind == "ogg")
        return ".ogg";
    return ".mp3";
}

// Characters a file name cannot hold here become "_"; the name keeps its extension within 255 bytes.
QString SafeFileName(QString name, const QString& extension) {
    for (QChar& c : name) {
        if (c.unicode() < ' ' || c == '/')
            c = '_';
    }
    name = TSystemHelper::GetValidFileName(name, false);
    // The limit counts UTF-8 bytes, not characters: .mp3 leaves 251 bytes, so a name of 200
    // two-byte letters is cut to 125.
    while (!name.isEmpty() && (name + extension).toUtf8().size() > 255)
        name.chop(1);
    return name + extension;
}

}  // namespace

QString GetNameRecord(const QString& st, const QString& ext, const TRecordNameInput& in) {
    const QString folder = MyPath(QFileInfo(in.SavePath).isDir() ? in.SavePath : in.PrefsDir);
    QString name = FillTemplate(in.Template, st, in);
    if (name.isEmpty())
        name = "Unkown";
    return folder + SafeFileName(name, Extension(ext));
}

}  // namespace qv
