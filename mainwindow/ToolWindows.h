// The program's tool windows as the main window's states see them: those brought to the front after
// the window was sized to the video, and those hidden with the minimised window and shown again on
// restore. Each window registers itself under its name when it is created.
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace qv {

class TToolWindows {
public:
    static TToolWindows& Get();

    void Register(const QString& name, QWidget* window);
    QWidget* Window(const QString& name) const;

    // Hides each visible window of the hide list, in its order, and flags it.
    void SecondWindowHide();
    // Shows each flagged window again, in the list's order, and clears its flag.
    void SecondWindowShow();
    // Brings back a modal radio-station or open dialog that was minimised.
    void RestoreMinimizedWindows();
    // Raises the visible windows of the front list, in its order.
    void BringFormsToFront();
    // Whether the scheduler is shown (the scheduler window is raised once more, last).
    std::function<bool()> IsSchedulerVisible;

    // The orders of the two lists.
    static const QStringList& FrontList();
    static const QStringList& HideList();
    bool Flagged(const QString& name) const { return FHidden.value(name, false); }

private:
    QHash<QString, QPointer<QWidget>> FWindows;
    QHash<QString, bool> FHidden;
};

}  // namespace qv
