/*
 * Listens for failed saves from its construction to its destruction, carries each report to its
 * own thread and shows a warning box for the first one only.
 */
#include "mainwindow/SaveFailureNotice.h"

#include <QMessageBox>
#include <QWidget>

#include "foundation/KeptFiles.h"

namespace qv {

TSaveFailureNotice::TSaveFailureNotice(QWidget* window,
                                       std::function<QString(const QString&, const QString&)> text)
    : FWindow(window), FText(std::move(text)) {
    // Saves run on workers too: the box is shown from the interface thread.
    SetSaveFailureListener([this](const QString& name, const QString& reason) {
        // Being bound to this object, a queued call still waiting when the object is destroyed is
        // dropped by Qt. Name and reason are captured as copies, since the references end with the
        // listener's call.
        QMetaObject::invokeMethod(
            this, [this, name, reason] { Show(name, reason); }, Qt::QueuedConnection);
    });
}

TSaveFailureNotice::~TSaveFailureNotice() {
    SetSaveFailureListener({});
}

void TSaveFailureNotice::Show(const QString& name, const QString& reason) {
    if (FShown)
        return;
    FShown = true;
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Qorvane"), FText(name, reason),
                                QMessageBox::Ok, FWindow);
    box->setObjectName(QStringLiteral("frSaveFailed"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace qv
