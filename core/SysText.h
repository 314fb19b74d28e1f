// Texts of skinned text controls ("{POS}", "{DUR}", "{TITLE}", "{TIME}") and the language list of the
// pickers with its version check.
#pragma once

#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace qv {

struct TSysTextState {
    bool PanelsVisible = true;  // the control panel or the caption bar is shown
    bool PlayerExists = false;
    bool FileLoaded = false;
    bool Radio = false;
    qint64 Position = 0;      // ms
    qint64 Duration = 0;      // ms
    qint64 RadioElapsed = 0;  // ms since the stream started
    bool ReversePlayTime = false;
    bool RemoveZerosOfTime = false;
    QString SkinName;       // the loaded skin
    QString AudioSkinName;  // "Nastr.Skin.SkinA"
    QString Caption;
};

// The template with its tags replaced; nothing when neither panel is visible.
std::optional<QString> SysText(QString Template, const TSysTextState& state, const QTime& now);

struct TLangs {
    QString Name;  // file name with extension
    QString LangName, LangAuthor, LangUpdatedBy, LangFlagCode;
    bool IsOldVersion = false;
};

// False when the program version is not a number; old is then left unchanged.
bool CheckLangVer(const QString& playerVer, const QString& langVer, bool& old);
// The language files of the folder, sorted by LangName (stable, case-sensitive).
QList<TLangs> LoadSortedLangs(const QString& langsFolder, const QString& playerVer);

}  // namespace qv
