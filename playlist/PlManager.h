#pragma once
// The playlist manager: named playlists kept as qvp files in the preference folder, one of them the
// active one whose entries the playlist holds.
#include <QDialog>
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
};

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
    TfrPlManager(TPlaylistManager& manager, std::function<QString(const QString&)> ms,
                 QWidget* parent = nullptr);

    void Reload();
    // Asks for a name; empty when cancelled. Tests replace it.
    std::function<QString(const QString& start, const QString& caption)> GetName;

    QLineEdit* edtName = nullptr;
    QPushButton* btnAdd = nullptr;
    QLabel* lblList = nullptr;
    QListWidget* lbQVP = nullptr;
    QPushButton *btnSelect = nullptr, *btnRename = nullptr, *btnCopy = nullptr, *btnDel = nullptr,
                *btnClose = nullptr;

private:
    QString AskName(const QString& start, const QString& caption);

    TPlaylistManager& FManager;
    std::function<QString(const QString&)> FMS;
};
