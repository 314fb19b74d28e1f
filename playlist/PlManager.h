#pragma once
// The playlist manager: named playlists kept as qvp files in the preference folder, one of them the
// active one whose entries the playlist holds.
#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TPlayList;

struct TPlManagerEnv {
    QString PrefsDir;  // with its trailing slash
    std::function<QString()> ActivePath;
    // Makes the path the active playlist (the preference and the window's copy of it).
    std::function<void(const QString& path)> SetActivePath;
    std::function<void()> StopIfLoaded;
    // The playlist was replaced: the grid, the panel and the caption follow.
    std::function<void()> Changed;
    std::function<void(const QString& text)> Warn;
    std::function<QString(const QString& key)> MS;
    // The window's kept place and size, as the settings hold them; keeping a new one.
    std::function<QRect()> KeptPlace;
    std::function<void(const QRect& place)> KeepPlace;
    // The work area of the monitor the main window is on.
    std::function<QRect()> WorkArea;
    QFont ListFont;  // the playlist grid's
};

// Where the stored place and size put the window: the place brought into the work area (a value off
// either side becomes its left or top edge), the width at least 365 and the height at least 200, neither
// beyond the work area. Nothing (an invalid rectangle) while no place is stored (left -1).
QRect PlManagerGeometry(int left, int top, int width, int height, const QRect& workArea);

// A playlist name that stays a plain file name in its folder.
bool PlaylistNameOk(const QString& name);

class TPlaylistManager {
public:
    TPlaylistManager(TPlayList& list, TPlManagerEnv env);

    // The active playlist first when it lies elsewhere, then every qvp of the preference folder.
    void Load();
    const QStringList& Paths() const { return FPaths; }
    const QStringList& Rows() const { return FRows; }
    int Chosen() const { return FChosen; }

    bool Create(const QString& name);
    bool Activate(int row);
    bool Rename(int row, const QString& name);
    bool Copy(int row, const QString& name);
    bool Delete(int row);
    // The path the row's playlist would have under a new name; empty for a bad name.
    QString PathFor(int row, const QString& name) const;

private:
    void SaveCurrent();
    void LoadFrom(const QString& path);
    bool NameRefused(const QString& name, const QString& path);

    TPlayList& FList;
    TPlManagerEnv FEnv;
    QStringList FPaths, FRows;
    int FChosen = -1;
};

class TfrPlManager : public QDialog {
    Q_OBJECT
public:
    TfrPlManager(TPlaylistManager& manager, const TPlManagerEnv& env, QWidget* parent = nullptr);

    void Reload();
    // Asks for a name; empty when cancelled. Tests replace it.
    std::function<QString(const QString& start, const QString& caption)> GetName;

    QLineEdit* edtName = nullptr;
    QPushButton* btnAdd = nullptr;
    QLabel* lblList = nullptr;
    QListWidget* lbQVP = nullptr;
    QPushButton *btnSelect = nullptr, *btnRename = nullptr, *btnCopy = nullptr, *btnDel = nullptr,
                *btnClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString AskName(const QString& start, const QString& caption);
    void RestoreGeometry();

    TPlaylistManager& FManager;
    TPlManagerEnv FEnv;
    std::function<QString(const QString&)> FMS;
};
