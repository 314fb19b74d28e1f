// The folder favourites: twenty numbered folder slots kept in a small INI file ("Favorites", keys Path0
// to Path19), and the window in which the user goes to one, replaces one with the folder shown, or
// reorders them. The window works for an opener that has a current folder and can go to a folder.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class TCorePrefs;
struct TSettingsSnapshot;

constexpr int kFavoriteSlots = 20;

// The slots of a favourites file; a missing key is an empty slot. Nothing when the file is missing.
std::optional<QStringList> ReadFavoriteSlots(const QString& fileName);
bool WriteFavoriteSlots(const QString& fileName, const QStringList& folders);
// The favourites file in use: "OpenWin.Favorites.FavoriteName", else "Favorite.ini" in the preference
// folder.
QString CurrentFavoriteFile(const TSettingsSnapshot& st);

struct TFavoriteOpener {
    std::function<QString()> CurrentFolder;
    std::function<void(const QString&)> GoTo;
    // A right click on Go: the menu of favourites files at the global position.
    std::function<void(const QPoint&)> PopupFiles;
    std::function<void(const QString&)> Alert;
};

// A new favourites file's name made a valid file name: \ / : * " < > | ? become "_".
QString FavoriteFileName(const QString& name);
// The folder of user favourites files: "OpenWin.Favorites.PathUserFavorites", else prefsDir.
QString FavoritesFolder(const TSettingsSnapshot& st, const QString& prefsDir);

// The dialog that makes a new favourites file of twenty empty slots and makes it the one in use.
class TfrmNewFavorite : public QDialog {
    Q_OBJECT
public:
    TfrmNewFavorite(TCorePrefs& prefs, TSettingsSnapshot& st, const QString& prefsDir,
                    std::function<QString(const QString&)> ms, std::function<void(const QString&)> alert,
                    QWidget* parent = nullptr);
    void btnOkClick();
    QLineEdit* edtName;

private:
    TCorePrefs& Prefs;
    TSettingsSnapshot& St;
    QString FPrefsDir;
    std::function<QString(const QString&)> MS;
    std::function<void(const QString&)> Alert;
};

class TfrmZakladki : public QDialog {
    Q_OBJECT
public:
    TfrmZakladki(TCorePrefs& prefs, TSettingsSnapshot& st, const QString& prefsDir,
                 std::function<QString(const QString&)> ms, TFavoriteOpener opener,
                 QWidget* parent = nullptr);

    // Reads the current favourites file into the slots and selects the opener's folder.
    void LoadFavorite();
    void pnlOkClick();      // go to the selected slot's folder
    void pnlReloadClick();  // the selected slot takes the opener's folder
    void btnUpClick();
    void btnDownClick();
    QStringList Slots() const;
    // Slot numbers before the folders, or the folders alone ("OpenWin.Favorites.ShowNumber").
    bool ShowNumber() const { return FShowNumber; }
    void SetShowNumber(bool on);
    void NewFavoriteFile();  // a right click on Replace

    QListWidget* lbDirectory;
    QPushButton* pnlOk;
    QPushButton* pnlReload;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Swap(int step);

    TCorePrefs& Prefs;
    TSettingsSnapshot& St;
    QString FPrefsDir;
    std::function<QString(const QString&)> MS;
    TFavoriteOpener Opener;
    // The slots differ from the file (or there is no file and a slot was set).
    bool FChanged = false;
    bool FShowNumber = false;
};

}  // namespace qv
