#pragma once
// Renaming a playlist entry's file within its folder, retitling it, and the dialog that asks for both.
#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TPlayList;

enum class TRenameCheck { Ok, Unchanged, Empty, BadName, TooLong, Exists };

// The new path for oldPath renamed to newName in the same folder. A name is refused when it is empty,
// ".", "..", holds a slash or a null character, or is longer than the file system allows (255 bytes).
TRenameCheck CheckNewName(const QString& oldPath, const QString& newName, QString* newPath = nullptr);

// The language key of the message for a refused name; empty for Ok and Unchanged.
QString RenameCheckText(TRenameCheck check);

// What the dialog shows: 0 the file name only, 1 the title only, 2 the title of an address with the
// address above it, 3 file name and title.
class TfrmRename : public QDialog {
    Q_OBJECT
public:
    // ms gives the language texts; tagsOn enables the title lock.
    TfrmRename(int status, bool tagsOn, std::function<QString(const QString&)> ms, QWidget* parent = nullptr);

    int RenameStatus() const { return FStatus; }
    bool flOk = false;

    QLabel* lblIn = nullptr;
    QWidget* pName = nullptr;
    QLabel* lblNewName = nullptr;
    QLineEdit* edtOut = nullptr;
    QLabel* lblTitle = nullptr;
    QWidget* pTitle = nullptr;
    QLabel* lblNewTitle = nullptr;
    QLineEdit* edtNewTitle = nullptr;
    QCheckBox* cbBlockedTitle = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCansel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finish(bool ok);

    int FStatus;
};

// What renaming an entry needs of the window.
struct TRenameEnv {
    std::function<QString(const QString& key)> MS;
    // Shows the filled dialog modally; true when the user confirmed.
    std::function<bool(TfrmRename& dialog)> Run;
    // Stops the loaded file before it is renamed.
    std::function<void()> StopPlaying;
    std::function<void(const QString& text)> Warn;
    QString LoadedFileName;
    QWidget* Parent = nullptr;
};

// Renames the entry at index: the title of its first selected bookmark, else its file (within its
// folder) and its title; an address only gets a title. True when anything changed.
bool RenameEntry(TPlayList& list, int index, const TRenameEnv& env);
