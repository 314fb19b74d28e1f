/*
 * Changes one settings page through the real dialog. The work is queued on a zero timer before the
 * preferences command runs, because it must happen while the dialog is open inside that command.
 * It selects the page, applies the change and presses OK or Cancel; the result tells whether the
 * page was reached.
 */
#include "SettingsPageRoad.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "core/CmdCodes.h"
#include "settings/Config.h"

namespace qv {

bool ChangeOnPage(WholeWindow& w, int page, const std::function<void(TConfigPageForm&)>& change, bool ok) {
    bool reached = false;
    QTimer::singleShot(0, [&] {
        QPointer<TfrConfig> dialog = frConfig;
        if (!dialog)
            return;
        const int position = int(dialog->MasIndCat.indexOf(page));
        if (position >= 0)
            dialog->SelectPosition(position);
        if (TConfigPageForm* form = dialog->Page(page); form && dialog->CfgPageIndex == page) {
            reached = true;
            change(*form);
        }
        // The change may have destroyed the dialog, which the QPointer then shows as null.
        if (dialog)
            ok ? dialog->btOkClick() : dialog->btCancelClick();
    });
    // A change that needs a new start asks for it when the dialog has closed: the answer is no.
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [] {
        // Message boxes raised while the dialog still exists are left alone.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && !frConfig)
            box->done(QMessageBox::No);
    });
    answer.start();
    w.Cmd(QVC_APPLICATION_PREFERENCES);
    return reached;
}

}  // namespace qv
