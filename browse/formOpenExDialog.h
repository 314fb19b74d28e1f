// The full-screen pickers worked from the sofa with the few keys a remote control sends: a column of
// drives, the listing of a folder in large type, the path at the top and big buttons at the bottom. The
// media picker hands the chosen file to the playlist and plays it; the subtitle picker loads it into
// the playing file. Not modal: while a picker is open the playback commands move through it.
#pragma once

#include <QFutureWatcher>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <memory>

#include "browse/PickerHandover.h"
#include "browse/RemotePicker.h"

class QLabel;
class QPushButton;

namespace qv {

class TBrowseHost;
class TjsListBox;

class TfrmOpenExDialog : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Media, Subtitles };
    // state: the picker's state for the run (one per kind), which outlives the window.
    TfrmOpenExDialog(Kind kind, TBrowseHost& host, TPickerState& picker, TRemotePickerState& state,
                     QWidget* parent = nullptr);
    ~TfrmOpenExDialog() override;

    // Prepares the window (drives, start folder) and shows it.
    void ShowExDialog();
    // What a re-routed command does; false for a command the picker does not take.
    bool Command(int code);

    void DoFilesListCommand();  // OK: a folder is entered, a file chosen
    void pnlPlay_OnClick();
    void pnlAddToList_OnClick();
    void pnlCancelClick();
    void SelectUpFile() { MoveFile(-1); }
    void SelectDownFile() { MoveFile(1); }
    void SelectUpDrive() { MoveDrive(-1); }
    void SelectDownDrive() { MoveDrive(1); }
    Kind PickerKind() const { return FKind; }
    const TRemotePickerState& State() const { return S; }
    // The folder is still being listed (on a worker: the window answers meanwhile).
    bool Listing() const { return S.Pending(); }

    TjsListBox* lbOpenExList;
    TjsListBox* lbDriversList;
    QLabel* stCurrPath;
    QLabel* stProgress;  // "Reading the folder..." while a long listing runs
    QPushButton* pnlAddToList;
    QPushButton* pnlPlay;
    QPushButton* pnlCancel;

signals:
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void WireLists();
    // The focused list and the hovered button take the active colours, the others the idle ones.
    void PaintFocus(QWidget* focused);
    void DriveChanged();
    void lbOpenExListDblClick();
    void Navigate(const QString& path);
    // Lists the state's folder on a worker; the lists show it when it comes.
    void StartListing(quint64 listing);
    void ListingDone();
    void ShowListingProgress();
    void StopListing();
    void FillLists();
    void MoveFile(int step);
    void MoveDrive(int step);
    void Choose(const QString& path);
    QString StartFolder(QString& startFile) const;

    Kind FKind;
    TBrowseHost& Host;
    TPickerHandover Handover;
    TRemotePickerState& S;
    TPickerPalette Palette;
    bool FClosing = false;
    bool FFilling = false;   // the lists are being refilled: their change events are not the user's
    bool FDblMouse = false;  // a double click opened a folder; its release has not come yet
    QPoint FLastMouse;
    QFutureWatcher<QStringList> FListing;
    quint64 FListingNumber = 0;
    // Shared with the worker, which may outlive the window: it stops when told, and counts as it goes.
    std::shared_ptr<std::atomic_bool> FStopListing;
    std::shared_ptr<std::atomic_int> FListed;
    QTimer FListingProgress;
    QString FSelectWhenListed;  // the playlist's file, selected when its folder's listing comes
};

// The two pickers' states for the run.
TRemotePickerState& MediaPickerState();
TRemotePickerState& SubsPickerState();

}  // namespace qv
