// Every file and folder dialog of the program. Qt's own file dialog lists a name that is no UTF-8 text
// with replacement characters (U+FFFD), and that name then names no file: picking such a file or folder
// says "not found", and a name chosen for saving over such a file would be written as a new file. This
// dialog takes such picks by the names' own bytes (see FileNameBytes.h). It also starts in the folder it
// is given and reads no other folder before it (see the constructor).
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace qv {

// The local name of a name as Qt shows it: each part that does not exist is matched against the
// entries of its folder read by their bytes, a run of replacement characters standing for a run of
// bytes that are no text. A part that matches no entry, or several, is left as it is (a new name typed
// for saving).
QString LocalNameOfShown(const QString& shown);

// Names a folder as the toolkit's last visited one when it is destroyed. As the dialog's first base it
// outlives the toolkit's dialog, which writes its own choice of that folder as it goes.
class TLastVisitedNote {
protected:
    ~TLastVisitedNote();
    QUrl LastVisited;
};

class TLocalFileDialog : private TLastVisitedNote, public QFileDialog {
public:
    // The dialog starts in `directory` (a folder, or a file in it that the dialog offers; the home folder
    // when it is empty or its folder is gone) and reads no folder before it.
    explicit TLocalFileDialog(QWidget* parent = nullptr, const QString& caption = QString(),
                              const QString& directory = QString(), const QString& filter = QString());
    ~TLocalFileDialog() override;

    // The chosen files (or folder) by their own bytes.
    QStringList LocalSelectedFiles() const;

    // Modal questions, each answered by its own bytes, empty when the dialog was cancelled. `start` is
    // as for the constructor; `filter` is Qt's (";;" between types).
    static QString AskOpenFile(QWidget* parent, const QString& title, const QString& start,
                               const QString& filter = QString());
    // A new or existing file to write (Qt asks before replacing one).
    static QString AskSaveFile(QWidget* parent, const QString& title, const QString& start,
                               const QString& filter = QString());
    // A folder; the dialog shows folders only.
    static QString AskFolder(QWidget* parent, const QString& title, const QString& start);

    void accept() override;

private:
    // The first chosen name by its bytes once the dialog ran; empty when it was cancelled.
    QString RunForOne();
    // Whether every choice exists by its bytes as the mode asks (a file, or a folder) although Qt
    // cannot find it.
    bool PickedOnlyByBytes() const;
    // For saving over a file that only its bytes name: the same question Qt asks for others.
    bool ReplaceConfirmed(const QString& local);
};

}  // namespace qv
