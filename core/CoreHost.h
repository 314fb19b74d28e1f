// What the core needs of the main window, the player, the playlist and the dialogs. The main window
// installs its implementation; every operation has a neutral default so that the core also runs
// before a subsystem is wired (its commands then log and do nothing) and under test.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/DesktopRole.h"
#include "core/LayoutRole.h"
#include "core/ListRole.h"
#include "core/ListViewRole.h"
#include "core/PlaybackRole.h"
#include "core/RadioRole.h"
#include "core/ToolsRole.h"
#include "core/WindowRole.h"

namespace qv {

struct TSettingsSnapshot;

// The preference store as the core uses it: dotted keys ("Playlist.Repeat"), values as text.
class TCorePrefs {
public:
    virtual ~TCorePrefs() = default;
    virtual QString ReadString(const QString& key) const = 0;
    virtual void WriteString(const QString& key, const QString& value) = 0;
    virtual bool KeyExists(const QString& key) const = 0;
    // False when the file is missing or broken.
    virtual bool LoadFromFile(const QString& fileName) = 0;
    virtual void LoadDefaults() = 0;
    // Lays every value still readable in a broken preference file over the store; how many were laid.
    virtual int SalvageFromFile(const QString& fileName) = 0;
    virtual bool SaveToFile(const QString& fileName) const = 0;
    // "version" and "build" of the root element.
    virtual QString RootAttr(const QString& name) const = 0;
    // Every dotted key of the store that holds a value.
    virtual QStringList Keys() const = 0;

    int ReadInteger(const QString& key) const;
    bool ReadBool(const QString& key) const;  // false for empty text or text beginning with "0"
    void WriteInteger(const QString& key, int value) { WriteString(key, QString::number(value)); }
    void WriteBool(const QString& key, bool value) { WriteString(key, value ? "1" : "0"); }
};

// The choices of the first start: filled with what the program guessed, changed by the user.
struct TStartChoices {
    QString ProgramFolder;  // with a trailing '/'; its "Langs/" and "Skins/" are offered
    QString PlayerVersion;  // "{maj}.{min}{ri}"
    QString Language;       // the language file's name without ".txt"
    bool Portable = false;  // the preferences are kept in the program folder
    bool InternalCodecs = true;
    QString Skin;  // the skin's identifier
    // A language chosen inside the dialog: stored, and its texts loaded at once.
    std::function<void(const QString& language)> SwitchLanguage;
};

// The folder when it exists, else the fallback.
QString ExistingFolderOr(const QString& folder, const QString& fallback);
// Where a file dialog opens: the folder asked for when it exists, else the home folder (a first start
// has no last folder, and a remembered one may be gone).
QString DialogStartFolder(const QString& folder);
// The extension of the first pattern of a dialog's name filter ("Lists (*.qvp *.m3u)" gives "qvp").
QString FilterSuffix(const QString& nameFilter);

// The running program's settings, typed and clamped; loaded when the main window is created and again
// whenever the preferences change.
class TSettingsRole {
public:
    virtual ~TSettingsRole() = default;
    virtual TSettingsSnapshot& Snapshot() = 0;
};

// What the core holds of the program around it: one reference per role, each implemented by the
// part of the main window that owns that concern, and the running settings.
struct THostRoles {
    TSettingsRole& Settings;
    TWindowRole& Window;
    TLayoutRole& Layout;
    TPlaybackRole& Playback;
    TListRole& List;
    TListViewRole& ListView;
    TToolsRole& Tools;
    TRadioRole& Radio;
    TDesktopRole& Desktop;
};

// Every role in one object: what small hosts and the fakes of tests implement.
class TCoreHost : public TSettingsRole,
                  public TWindowRole,
                  public TLayoutRole,
                  public TPlaybackRole,
                  public TListRole,
                  public TListViewRole,
                  public TToolsRole,
                  public TRadioRole,
                  public TDesktopRole {
public:
    // This object for every role; a host whose concerns are kept by parts of their own names those.
    virtual THostRoles Roles();
};

}  // namespace qv
