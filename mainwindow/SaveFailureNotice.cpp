#include "mainwindow/SaveFailureNotice.h"

#include <QMessageBox>
#include <QWidget>

#include "foundation/KeptFiles.h"

namespace qv {

TSaveFailureNotice::TSaveFailureNotice(QWidget* window, std::function<QString(const QString&)> text)
    : FWindow(window), FText(std::move(text)) {
    // Saves run on workers too: the box is shown from the interface thread.
    SetSaveFailureListener([this](const QString& fileName, const QString&) {
        QMetaObject::invokeMethod(
            this, [this, fileName] { Show(fileName); }, Qt::QueuedConnection);
    });
}

TSaveFailureNotice::~TSaveFailureNotice() {
    SetSaveFailureListener({});
}

void TSaveFailureNotice::Show(const QString& fileName) {
    if (FShown)
        return;
    FShown = true;
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Qorvane"), FText(fileName),
                                QMessageBox::Ok, FWindow);
    box->setObjectName(QStringLiteral("frSaveFailed"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace qv
