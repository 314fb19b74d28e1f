// Says once on screen that a state file could not be saved (every failure is in the log already): a
// full disk or a read-only folder would otherwise lose the user's settings without a word.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace qv {

class TSaveFailureNotice : public QObject {
public:
    // text gives the language's message for a file or folder name and the system's reason.
    TSaveFailureNotice(QWidget* window, std::function<QString(const QString&, const QString&)> text);
    ~TSaveFailureNotice() override;
    TSaveFailureNotice(const TSaveFailureNotice&) = delete;
    TSaveFailureNotice& operator=(const TSaveFailureNotice&) = delete;

    bool Shown() const { return FShown; }

private:
    void Show(const QString& name, const QString& reason);

    QPointer<QWidget> FWindow;
    std::function<QString(const QString&, const QString&)> FText;
    bool FShown = false;
};

}  // namespace qv
