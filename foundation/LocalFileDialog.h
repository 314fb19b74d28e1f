// Qt's own file dialog lists a name that is no UTF-8 text with replacement characters (U+FFFD), and that
// name then names no file: picking such a file or folder says "not found", and a name chosen for saving
// over such a file would be written as a new file. This dialog takes such picks by the names' own bytes
// (see FileNameBytes.h).
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace qv {

// The local name of a name as Qt shows it: each part that does not exist is matched against the
// entries of its folder read by their bytes, a run of replacement characters standing for a run of
// bytes that are no text. A part that matches no entry, or several, is left as it is (a new name typed
// for saving).
QString LocalNameOfShown(const QString& shown);

class TLocalFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    // The dialog starts in `directory` (a folder, or a file in it) and reads no folder before it.
    explicit TLocalFileDialog(QWidget* parent = nullptr, const QString& caption = QString(),
                              const QString& directory = QString(), const QString& filter = QString());

    // The chosen files (or folder) by their own bytes.
    QStringList LocalSelectedFiles() const;
    // A folder chosen by its own bytes; empty when the dialog was cancelled.
    static QString AskFolder(QWidget* parent, const QString& title, const QString& start);

    void accept() override;

private:
    // Whether every choice exists by its bytes as the mode asks (a file, or a folder) although Qt
    // cannot find it.
    bool PickedOnlyByBytes() const;
    // For saving over a file that only its bytes name: the same question Qt asks for others.
    bool ReplaceConfirmed(const QString& local);
};

}  // namespace qv
