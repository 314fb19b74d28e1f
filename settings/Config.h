// The settings dialog: a tree of categories, the page of the chosen category, OK, Cancel, Defaults
// and the expert-mode switch. Pages are made when their category is first chosen and applied together
// on OK; the opener then reloads the media or asks to restart as the pages ask.
#pragma once

#include <QDialog>
#include <QVector>
#include <array>

#include "settings/ConfigPages.h"

class QLabel;
class QPushButton;
class QStackedLayout;
class QTimer;
class QTreeWidget;

namespace qv {

class TfrConfig : public QDialog {
    Q_OBJECT
public:
    explicit TfrConfig(TConfigHost& host, const TConfigPageFactories& factories = ConfigPageFactories(),
                       QWidget* parent = nullptr);
    ~TfrConfig() override;

    // The page shown (its page index) and the pages made so far.
    int CfgPageIndex = 0;
    std::array<TConfigPageForm*, kCategoryCount> CfgPages{};
    // The result of the last apply: the open media must be reloaded.
    bool NeedMediaReload = false;
    bool ExMd = false;
    // The page index of each tree position.
    QVector<int> MasIndCat;

    // Builds the tree for the mode and selects the remembered position.
    void MakeIlCats();
    void TuneLang();
    void AttachPage(int index);
    void DetachPage();
    void DestroyPages();
    // The page of the given index when it exists.
    TConfigPageForm* Page(int index) const;
    // Applies every page made, in page order, and collects what they ask for.
    void ApplyPageChanges();
    // Around a modal child window of a page: the child on top, the stay-on-top timer held.
    void SwitchCfgTopPos(QWidget* activeWnd, bool disableTimer);
    // Selects the tree position (the user's click).
    void SelectPosition(int position);
    int SelectedPosition() const;

    void btOkClick();
    void btCancelClick();
    void btnDefaultsClick();
    void btnProMode_Click();
    // The bulk preference file beside the program (right click on the tree).
    void ImportNastr();
    // F9 on the interface page: the extra controls shown or hidden.
    void ToggleShowImport();
    // A media key or application command sent to the dialog; true when it was taken (the global-keys
    // page captures it, or another page drops it).
    bool OnAppCommand(int command);
    // Every 100 ms: hot keys do not run while the global-keys page is shown; the dialog on top of the
    // main window while it stays on top.
    void GlobKeysOnTmr();
    void OnTopTimer();

    TConfigState& State() { return FState; }
    QTreeWidget* tvCategory = nullptr;
    QLabel* lbPage = nullptr;
    QLabel* imPage = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btnDefaults = nullptr;
    QPushButton* btnProMode = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void BuildForm();
    void tvCategoryChange();
    void SetHeader(int position);
    static void LeaveEnterToOk(QWidget& page);
    QString NodeText(int pageIndex) const;

    TConfigHost& FHost;
    TConfigPageFactories FFactories;
    TConfigState FState;
    bool FirstLoad = true;
    bool FBuilding = false;
    QWidget* pnModuleForm = nullptr;
    QStackedLayout* FStack = nullptr;
    QWidget* Panel1 = nullptr;
    QTimer* ConfigPageAlwayOnTop = nullptr;
    QTimer* tmrDisableGlobalKeys = nullptr;
};

// The one dialog while it exists.
extern TfrConfig* frConfig;

// Where a dialog goes in the work area of its monitor: moved down and right into it, then left and up
// so that it ends inside; on a monitor 600 pixels high with its corner at 0,0 the top becomes 0.
QRect PlaceInWorkArea(const QRect& dialog, const QRect& workArea, const QRect& screen);

}  // namespace qv
