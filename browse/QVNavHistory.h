// The open dialog's Back and Forward: the folders the dialog has shown, in order, and where the user
// stands among them. Going back and then to a new folder cuts the forward part off.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

class TQVNavigatorHistory {
public:
    // Called after every change of the shown folder. A change that Back or Forward caused is not recorded.
    void OnChangeFolder(const QString& shown);
    // The folder to show for Back or Forward; nothing when there is no step that way.
    std::optional<QString> BackNavigator();
    std::optional<QString> ForwardNavigator();

    const QStringList& Stack() const { return slHistoryStack; }
    int Index() const { return iHistoryStackIndex; }
    bool CanGoBack() const { return iHistoryStackIndex > 0; }
    bool CanGoForward() const { return iHistoryStackIndex < slHistoryStack.size() - 1; }

private:
    QStringList slHistoryStack;
    int iHistoryStackIndex = -1;
    // The next folder change is the one a Back or Forward step asked for.
    bool bUseNavigator = false;
};

}  // namespace qv
