#pragma once
// Deleting the files of playlist entries from disk, to the trash or for good, with the optional deletion
// log, and the dialog that asks for it.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class TPlayList;

// Appends the quoted path as one line to the deletion log; a new UTF-16 log begins with its byte-order
// mark. False when the log could not be written.
bool WriteHistoryDeleteFile(const QString& logPath, const QString& file, bool unicode);

// The name as the dialog shows it: at most 70 characters, longer ones cut to 69 and "...".
QString CutLongFn(const QString& name);

struct TDeleteEnv {
    std::function<bool(const QString& path)> IsPlaying;
    std::function<void()> StopPlayback;
    std::function<void(const QString& line)> Log;
    QString HistoryLog;  // empty: no deletion log
    bool HistoryUnicode = true;
    // Moves a file to the trash; QFile::moveToTrash when empty.
    std::function<bool(const QString& path)> MoveToTrash;
    // Tells the user which files stayed; a message box when empty.
    std::function<void(const QString& text)> Warn;
};

struct TDeleteResult {
    QStringList Deleted;
    QStringList Failed;
    bool PlayingDeleted = false;
};

// Deletes each file (a read-only one too); playback stops first when the playing file is among them.
// A file is written to the deletion log only once it is gone.
TDeleteResult DeleteFilesFromDisk(const QStringList& files, bool toTrash, const TDeleteEnv& env);

class TfrmDelFiles : public QDialog {
    Q_OBJECT
public:
    TfrmDelFiles(TPlayList& list, TDeleteEnv env, QWidget* parent = nullptr);

    void PrepareFiles(const QStringList& files);
    // Deletes, removes the deleted files' entries and closes; the result of the last deletion.
    void btnOkClick();
    const TDeleteResult& Result() const { return FResult; }
    // The entry to select afterwards (-1 when the list is empty); set by btnOkClick.
    int NextSelection() const { return FNextSelection; }

    QStringList Fls;
    QLabel* lblAttent = nullptr;
    QLabel *lbl1 = nullptr, *lbl2 = nullptr, *lbl3 = nullptr, *lbldots = nullptr, *lbl4 = nullptr;
    QCheckBox* cbDeleteToRecycleBin = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillLines();

    TPlayList& FList;
    TDeleteEnv FEnv;
    TDeleteResult FResult;
    int FNextSelection = -1;
};
