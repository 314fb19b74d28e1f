// The core's preferences: their folder, their load, save and reset, the first start's options and the
// import of an older version's file.
#include "core/QVCore.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>

#include <QTextStream>
#include <climits>
#include <cstdio>

#include "core/Alert.h"
#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/CorePlayListHost.h"
#include "core/CorePrefs.h"
#include "core/KeptPlayList.h"
#include "core/ListReadAhead.h"
#include "core/QVProxyWnd.h"
#include "core/QVUpdate.h"
#include "core/SettingsSnapshot.h"
#include "core/StartUpSettings.h"
#include "core/WholeStore.h"
#include "foundation/KeptFiles.h"
#include "foundation/ModelMgr.h"
#include "foundation/MultiLogEx.h"
#include "foundation/NiceModels.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/PartBudget.h"
#include "foundation/QVFolders.h"
#include "foundation/QVLangMgr.h"
#include "foundation/QVVerInfo.h"
#include "foundation/QVXMLPrefs.h"
#include "playlist/PlayListText.h"

#include "foundation/SysHlp.h"
#include "playlist/PlayList.h"
#include "skin/VisualView.h"

namespace qv {

namespace {

constexpr int kOldestImportedVersion = 492;
constexpr int kOldestImportedBuild = 2456;

int VersionNumber(const QString& dotted) {
    return QString(dotted).remove('.').toInt();
}

// Primary language ids of the user's locale and the language file each selects.
QString LanguageOfLocale(const QLocale& locale) {
    static const std::pair<QLocale::Language, const char*> table[] = {
        {QLocale::Chinese, "Chinese"},
        {QLocale::Czech, "Czech"},
        {QLocale::German, "German"},
        {QLocale::Greek, "Greek"},
        {QLocale::Spanish, "Spanish"},
        {QLocale::Finnish, "Finnish"},
        {QLocale::French, "French"},
        {QLocale::Hungarian, "Hungarian"},
        {QLocale::Italian, "Italian"},
        {QLocale::Japanese, "Japanese"},
        {QLocale::Korean, "Korean"},
        {QLocale::Dutch, "Dutch"},
        {QLocale::NorwegianBokmal, "Norwegian"},
        {QLocale::Polish, "Polish"},
        {QLocale::Romanian, "Romanian"},
        {QLocale::Russian, "Russian"},
        {QLocale::Croatian, "Croatian"},
        {QLocale::Slovak, "Slovak"},
        {QLocale::Swedish, "Swedish"},
        {QLocale::Turkish, "Turkish"},
        {QLocale::Ukrainian, "Ukrainian"},
        {QLocale::Belarusian, "Belarusian"},
        {QLocale::Slovenian, "Slovenian"},
        {QLocale::Estonian, "Estonian"},
        {QLocale::Latvian, "Latvian"},
        {QLocale::Lithuanian, "Lithuanian"},
    };
    for (const auto& [language, name] : table) {
        if (locale.language() == language)
            return name;
    }
    return "English";
}

// The language a start without a preference file takes, before its questions.
QString LanguageOfNewStart(const QString& programFolder) {
    const QString language = LanguageOfLocale(QLocale::system());
    return QFileInfo::exists(programFolder + "Langs/" + language + ".txt") ? language
                                                                           : QStringLiteral("English");
}

}  // namespace

// ---- Preferences ----

QString TCore::GetPrefsDir() const {
    return QVPrefsFolder(FOptions.ProgramFolder, FOptions.UserDataFolder);
}

namespace {

// A key the file lacks (taken out by hand, or by another editor) takes its default, as a new start has
// it: read as empty it would switch a setting off or drop a number to the bottom of its range. Entries
// of lists (a key the defaults hold more than once) are the user's to remove and stay removed.
int FillMissingPrefs(TCorePrefs& prefs, TCorePrefs& defaults) {
    defaults.LoadDefaults();
    QHash<QString, int> counts;
    for (const QString& entry : defaults.Keys())
        ++counts[entry];
    int filled = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QString& entry = it.key();
        if (it.value() == 1 && !prefs.KeyExists(entry)) {
            prefs.WriteString(entry, defaults.ReadString(entry));
            ++filled;
        }
    }
    return filled;
}

}  // namespace

void TCore::LoadPrefs() {
    FPrefs = FOptions.MakePrefs();
    FPrefsFile = GetPrefsDir() + "QV.xml";
    // A relative name is the user's, from where the program was started.
    const QString named =
        CmdParams.GetPrefsFile(FOptions.CurrentDir.isEmpty() ? QDir::currentPath() : FOptions.CurrentDir);
    if (!named.isEmpty() && QFileInfo::exists(named) && !IsPrefsDocument(named)) {
        // Never written over: another program's XML or the user's notes stay as they are.
        Log(" The named file is not a preference file and is left untouched: " + named);
        FRefusedPrefsFile = named;
    } else if (!named.isEmpty()) {
        FPrefsFile = named;
    }
    // A read-only folder is said now, not found out when the settings are lost at exit.
    CheckFolderTakesSaves(QFileInfo(FPrefsFile).absolutePath());
    if (!QFileInfo(FPrefsFile).isFile()) {
        Log(" Unable to Load Prefs: File is not exists");
        InitPrefs(QString());
        return;
    }
    if (QFileInfo(FPrefsFile).size() > kMaxStateDocumentBytes) {
        // Not read at all: kept aside whole, and the defaults take its place.
        Log(QString(" Unable to Load Prefs: the file is too large (%1 bytes)")
                .arg(QFileInfo(FPrefsFile).size()));
        const bool kept = !KeepBrokenFile(FPrefsFile).isEmpty();
        InitPrefs(QString(), kept);
        if (!kept)
            FPrefsFile.clear();  // never saved over
        return;
    }
    if (!FPrefs->LoadFromFile(FPrefsFile)) {
        Log(" Unable to Laod Prefs: Looks like XML file is broken");
        RecoverBrokenPrefs();
        return;
    }
    FPrefsFileInUse = true;
    if (const int filled = FillMissingPrefs(*FPrefs, *FOptions.MakePrefs()); filled > 0)
        Log(QString(" %1 keys missing from the preferences take their defaults").arg(filled));
    if (SetToNOPortable)
        FPrefs->WriteBool("App.Portable", false);
}

// A broken preference file is kept for the user (older copies numbered), the defaults of a first start
// are made, and every value the broken file still holds is laid over them. When values were recovered
// the start is not a first start.
void TCore::RecoverBrokenPrefs() {
    const QString brokenFile = FPrefsFile;
    const QString kept = KeepBrokenFile(brokenFile, TKeepMode::Copy);
    InitPrefs(QString(), !kept.isEmpty());
    if (kept.isEmpty()) {
        // No copy could be made: the file stays as it is and nothing is saved over it.
        Log(" The broken preferences could not be kept; they are not saved over");
        FPrefsFile.clear();
    }
    const int recovered = FPrefs->SalvageFromFile(kept.isEmpty() ? brokenFile : kept);
    if (recovered == 0)
        return;
    Log(QString(" Recovered %1 values of the broken preferences").arg(recovered));
    FFirstStart = false;
    SavePrefs(false);
}

void TCore::SavePrefs(bool AndFree) {
    const bool gone = FPrefsFileInUse && !FPrefsFile.isEmpty() && !QFileInfo::exists(FPrefsFile);
    if (FPrefsReset && RestartRequested()) {
        // The user asked to start again with the defaults: the run's last state is not laid over them.
        Log("SavePrefs: the defaults were asked for and the program starts again; nothing more is saved");
    } else if (FPrefsReset) {
        if (FPrefs && !FPrefsFile.isEmpty() && !WriteChangesOverDefaults(FPrefsFile))
            Log("SavePrefs: error while saving the changes made after the defaults were asked for");
    } else if (FPrefs && (QFileInfo(FPrefsFile).isFile() || gone)) {
        if (gone) {
            Log("SavePrefs: the preference file is gone; it is made again: " + FPrefsFile);
            QDir().mkpath(QFileInfo(FPrefsFile).absolutePath());
        }
        if (WritePrefs(FPrefsFile))
            FPrefsFileInUse = true;
        else
            Log("SavePrefs: error while saving prefs");
    }
    if (AndFree)
        FPrefs.reset();
}

namespace {

// The skin the preference file keeps as the user's. With the audio skin switched on, the audio skin is
// the look the window wears for a sound file, not the user's choice: a start in it would show the
// audio look with nothing to play. The file keeps the skin the video look returns to.
QString SkinKeptInFile(const QString& stored, const TSettingsSnapshot& st) {
    const QString audio = st.stSkinA.trimmed();
    if (!st.stMinAudioList || audio.isEmpty() || stored.trimmed().compare(audio, Qt::CaseInsensitive) != 0)
        return stored;
    TVisualInput video;
    video.MinAudioList = true;
    video.HasVideo = true;
    video.SkinV = st.stSkinV;
    video.SkinDouble = st.stSkinDouble;
    video.NumActiveSkin = st.stNumActiveSkin;
    return DecideVisualView(video).Skin;
}

}  // namespace

bool TCore::WritePrefs(const QString& fileName) {
    if (!FPrefs)
        return false;
    if (FPrefsReset)
        return WriteChangesOverDefaults(fileName);
    // The store keeps the skin worn for the rest of the run; only the file gets the user's.
    const TSettingsSnapshot& st = FRoles.Settings.Snapshot();
    const QString kept = SkinKeptInFile(st.stSkin, st);
    if (kept == st.stSkin)
        return FPrefs->SaveToFile(fileName);
    return SavePrefsWith(*FPrefs, fileName, {{QStringLiteral("FrontEnd.Skin"), kept}});
}

QHash<QString, QString> TCore::PrefValuesAsKept() const {
    QHash<QString, QString> values = PrefValues(*FPrefs);
    const TSettingsSnapshot& st = FRoles.Settings.Snapshot();
    if (const QString kept = SkinKeptInFile(st.stSkin, st); kept != st.stSkin)
        values.insert(QStringLiteral("FrontEnd.Skin"), kept);
    return values;
}

bool TCore::ResetPrefs() {
    if (!FPrefsFile.isEmpty() && !MoveToBackup(FPrefsFile))
        return false;
    Log("TCore.ResetPrefs: the next start makes the built-in defaults");
    FPrefsReset = true;
    FPrefsFileInUse = false;
    FPrefsAtReset = PrefValuesAsKept();
    FWrittenOverDefaults.clear();
    return true;
}

// The user goes on with the settings of the run after asking for the defaults: what they change from
// now on (a setting confirmed with OK, a toggle, the window's place) is theirs, and the next start has
// it over its defaults. The values they did not touch are not written: the defaults take their place.
bool TCore::WriteChangesOverDefaults(const QString& fileName) {
    const QMap<QString, QString> changed = ChangedPrefValues(FPrefsAtReset, PrefValuesAsKept());
    if (changed.isEmpty()) {
        if (fileName == FWrittenOverDefaults && QFile::exists(fileName) && !QFile::remove(fileName))
            return false;
        FWrittenOverDefaults.clear();
        return true;
    }
    std::unique_ptr<TCorePrefs> prefs = FOptions.MakePrefs();
    MakeStartPrefs(*prefs, LanguageOfNewStart(FOptions.ProgramFolder));
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        prefs->WriteString(it.key(), it.value());
    if (!prefs->SaveToFile(fileName))
        return false;
    Log(QString("WriteChangesOverDefaults: %1 values changed after the reset kept in %2")
            .arg(changed.size())
            .arg(fileName));
    FWrittenOverDefaults = fileName;
    return true;
}

void TCore::InitPrefs(const QString& overrideLanguage, bool save) {
    Step("+TCore.InitPrefs");
    QString language = overrideLanguage.isEmpty() ? LanguageOfLocale(QLocale::system()) : overrideLanguage;
    if (!QFileInfo::exists(FOptions.ProgramFolder + "Langs/" + language + ".txt"))
        language = "English";
    std::function<void()> ask;
    if (FOptions.AskStartOptions && overrideLanguage.isEmpty())
        ask = [this, &language] { AskStartOptions(language); };
    MakeStartPrefs(*FPrefs, language, ask);
    // The defaults go to the file in use: one named on the command line keeps its own name.
    if (FPrefsFile.isEmpty())
        FPrefsFile = GetPrefsDir() + "QV.xml";
    QDir().mkpath(QFileInfo(FPrefsFile).absolutePath());
    // A first start ended during its questions asks them again at the next start.
    if (save && !FQuitting && FPrefs->SaveToFile(FPrefsFile))
        FPrefsFileInUse = true;
    FFirstStart = overrideLanguage.isEmpty();
    Step("-TCore.InitPrefs");
}

// The user chooses the language, the storage place, the decoders and the skin; the choices are stored
// before the defaults are written out.
void TCore::AskStartOptions(QString& language) {
    ReloadLang();
    TStartChoices choices;
    choices.ProgramFolder = FOptions.ProgramFolder;
    choices.PlayerVersion = CVersionInfo().FormatInfo("{maj}.{min}{ri}");
    choices.Language = language;
    choices.Portable = QVHasPortableMarker(FOptions.ProgramFolder);
    const TStartUpSettings startUp = ReadStartUpSettings(*FPrefs);
    choices.InternalCodecs = startUp.InternalCodecs;
    choices.Skin = startUp.Skin;
    choices.SwitchLanguage = [this](const QString& chosen) {
        FPrefs->WriteString("FrontEnd.Language", chosen);
        ReloadLang();
    };
    FRoles.Tools.ShowStartOptions(choices);
    if (!choices.Language.isEmpty())
        language = choices.Language;
    FPrefs->WriteString("FrontEnd.Language", language);
    ReloadLang();
    FPrefs->WriteBool("Codecs.UseInternal", choices.InternalCodecs);
    if (!choices.Skin.isEmpty())
        FPrefs->WriteString("FrontEnd.Skin", choices.Skin);
    const QString defaultFile = GetPrefsDir() + "QV.xml";
    SetPortableMarker(choices.Portable);
    if (FPrefsFile.isEmpty() || FPrefsFile == defaultFile)
        FPrefsFile = GetPrefsDir() + "QV.xml";
}

// The marker file in the program folder keeps the preferences there; a read-only program folder keeps
// them in the user's folder.
void TCore::SetPortableMarker(bool portable) {
    const QString marker = FOptions.ProgramFolder + "QV.portable";
    if (portable == QFileInfo::exists(marker))
        return;
    if (!portable) {
        if (!QFile::remove(marker))
            Log(" Unable to remove the portable marker " + marker);
        return;
    }
    QFile file(marker);
    if (!QFileInfo(FOptions.ProgramFolder).isWritable() || !file.open(QIODevice::WriteOnly))
        Log(" Unable to create the portable marker " + marker);
}

void TCore::MakeStartPrefs(TCorePrefs& prefs, const QString& language, const std::function<void()>& ask) {
    prefs.LoadDefaults();
    prefs.WriteString("FrontEnd.Language", language);
    if (ask)
        ask();
    prefs.WriteBool("App.Portable", QVHasPortableMarker(FOptions.ProgramFolder));
    WriteFirstStartFolders(prefs);
    WriteLanguageDefaults(prefs);
}

// The texts of the preferences' own language (not the one the program runs in: the settings' Defaults
// make the file of a new start in the system's language): the disc languages, and the history's
// categories named in it instead of their placeholders "#1" to "#7". A text the language lacks leaves the
// built-in value.
void TCore::WriteLanguageDefaults(TCorePrefs& prefs) {
    CLanguageManager language;
    language.ProgramFolder = FOptions.ProgramFolder;
    if (!FOptions.LangText && !language.ReLoadLngFile(ReadStartUpSettings(prefs).Language)) {
        Log(" No language file for the new start's texts");
        return;
    }
    const auto text = [&](const QString& key) {
        const QString found = FOptions.LangText ? FOptions.LangText(key) : language.GetLngStr(key);
        return found.isEmpty() || found.startsWith('<') || found.startsWith('{') ? QString() : found;
    };
    if (const QString discs = text("Lang.Cfg.Dvd"); !discs.isEmpty()) {
        for (const char* key : {"DVD.Langs.Menu", "DVD.Langs.Audio", "DVD.Langs.Subs"})
            prefs.WriteString(key, discs);
    }
    // The built-in defaults name them "#1" to "#7".
    for (int i = 1; i <= 7; ++i) {
        const QString n = QString::number(i);
        if (const QString name = text("History.DefaultRazdelName" + n); !name.isEmpty())
            prefs.WriteString("History.Razdel.Text_h" + n, TSystemHelper::StrToHexStr(name));
    }
}

// The screenshot, recording, playlist-folder and radio folders of a fresh preference set (stored encoded).
// The screenshot folder is only named: the first screenshot makes it, so that a user who never takes one
// finds no empty folder in the pictures.
void TCore::WriteFirstStartFolders(TCorePrefs& prefs) {
    const TSystemHelper helper;
    const QString shots = helper.GetMyPicturesFolder() + "Qorvane";
    prefs.WriteString("App.ScreenShotDir", TSystemHelper::StrToHexStr(shots));
    Log(" -> ScreenshotDir: " + shots);
    const QString docs = helper.GetMyDocsFolder();
    if (!docs.isEmpty() && QFileInfo(docs).isDir()) {
        prefs.WriteString("Radio.Recording.SavePath", TSystemHelper::StrToHexStr(docs));
        prefs.WriteString("PLDir.MyPath", TSystemHelper::StrToHexStr(docs));
    }
    // The program folder is read-only once installed: the station lists live with the preferences.
    // Made now, so that radio mode has a folder to show before the first station is saved.
    const QString radio = GetPrefsDir() + "Radio";
    prefs.WriteString("Radio.Play.PlayPath", TSystemHelper::StrToHexStr(radio));
    if (!QDir().mkpath(radio))
        Log(" -> Exception when CreateDir for the radio folder");
}

void TCore::UpgradePrefs() {
    Step("+TCore.UpgradePrefs");
    const QString appBuild = ProgramBuild();
    const QString prefsBuild = FPrefs->RootAttr("build");
    const int version = VersionNumber(FPrefs->RootAttr("version"));
    if (appBuild == prefsBuild && version >= kOldestImportedVersion) {
        Step(" Nothing to upgrade");
    } else {
        Step("= AppBuild: " + appBuild + ", PrefsBuild: " + prefsBuild);
        if (version < kOldestImportedVersion || appBuild.toInt() < kOldestImportedBuild) {
            InitPrefs(QString());
        } else {
            // The carry-over file lives beside the preferences: the program folder may be read-only.
            const QString exportFile = GetPrefsDir() + "ExportSet.ini";
            const QString language = ReadStartUpSettings(*FPrefs).Language;
            const QString fileVersion = FPrefs->RootAttr("version");
            if (OnlyExport(exportFile)) {
                InitPrefs(language.isEmpty() ? "English" : language);
                OnlyImport(exportFile, fileVersion);
                FPrefs->SaveToFile(FPrefsFile);
            } else {
                Log("Unable to update export ini, no access?");
            }
        }
    }
    Step("-TCore.UpgradePrefs");
}

bool TCore::OnlyExport(const QString& fileName) const {
    return ExportAllPrefs(*FPrefs, fileName);
}

void TCore::OnlyImport(const QString& fileName, const QString& version) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString key, type, value, ignoreVer;
    auto apply = [&] {
        if (key.isEmpty() || !FPrefs->KeyExists(key) || ChekVerIgnore(ignoreVer, version))
            return;
        if (type == "WRITESTRING") {
            FPrefs->WriteString(key, QString(value).replace("@13@", "\r\n"));
        } else if (type == "WRITEINTEGER" || type == "WRITEINT") {
            bool ok = false;
            const qint64 number = value.toLongLong(&ok);
            if (ok) {
                FPrefs->WriteString(key, QString::number(number));
            } else {
                Log("Error import:" + type + " " + key + " [" + value + "]");
            }
        } else if (type == "WRITEBOOL") {
            FPrefs->WriteBool(key, value == "1");
        }
    };
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('[') && line.endsWith(']')) {
            apply();
            key = line.mid(1, line.size() - 2);
            type = "WRITEINTEGER", value.clear(), ignoreVer.clear();
        } else if (line.startsWith("Type=")) {
            type = line.mid(5);
        } else if (line.startsWith("Value=")) {
            value = line.mid(6);
        } else if (line.startsWith("IgnoreVer=")) {
            ignoreVer = line.mid(10);
        }
    }
    apply();
}

bool TCore::ChekVerIgnore(const QString& VerToIgnore, const QString& version) {
    if (VerToIgnore.isEmpty())
        return false;
    const int current = VersionNumber(version);
    QString list = VerToIgnore;
    const bool bound = list.startsWith('<');
    if (bound)
        list.remove(0, 1);
    const QStringList numbers = list.split(',', Qt::SkipEmptyParts);
    for (int i = 0; i < numbers.size(); ++i) {
        const int number = numbers[i].trimmed().toInt();
        if (i == 0 && bound ? number >= current : number == current)
            return true;
    }
    return false;
}

// ---- Texts ----

QString MS(const QString& key) {
    return Core ? Core->MS(key) : "{" + key + "}";
}

QString MS_TAS(const QString& key) {
    return Core ? " " + Core->MS(key).trimmed() + " " : MS(key);
}

QString ClsText(const QString& source) {
    QString text = source.trimmed();
    if (text.size() <= 4)
        return text;
    if (text.startsWith('[') || text.startsWith('-'))
        text.remove(0, 1);
    if (text.startsWith('-'))
        text.remove(0, 1);
    if (text.endsWith(']') || text.endsWith('-'))
        text.chop(1);
    if (text.endsWith('-'))
        text.chop(1);
    return text;
}

QString MS_CLS(const QString& key) {
    return Core ? ClsText(Core->MS(key)) : MS(key);
}

}  // namespace qv
