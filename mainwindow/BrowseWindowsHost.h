// The open dialogs' view of the program, over the settings, the playlist and the player as roles and the
// little of the window they need, and the commands that open them: Open URL (kept for the run) and the
// explorer-style dialog (one per opening).
#pragma once

#include <QPointer>

#include "browse/BrowseHost.h"
#include "browse/OpenURLDialog.h"
#include "browse/formOpenDialog.h"
#include "browse/formOpenExDialog.h"
#include "browse/formOpenWin.h"
#include "core/CoreHost.h"

class QWidget;

namespace qv {

// What the open dialogs need of the main window that no role of the core offers.
class TBrowseWindow {
public:
    virtual ~TBrowseWindow() = default;
    // The window the dialogs stand over.
    virtual QWidget& Widget() = 0;
    // The menu of favourite files at globalPos.
    virtual void PopupFavoriteFiles(const QPoint& globalPos) = 0;
    // The skin's picture of that name; null while no skin is set.
    virtual QImage SkinImage(const QString& id) const = 0;
};

class TBrowseWindowsHost : public TBrowseHost {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TPlaybackRole& Playback;
        TListRole& List;
        TListViewRole& ListView;
    };
    TBrowseWindowsHost(TBrowseWindow& window, TRoles roles);
    ~TBrowseWindowsHost() override;

    // The Open URL command: brings a shown window to the front, else shows it modally and opens the
    // radio browser afterwards when the user asked for it.
    void OpenUrl();
    TfrOpenURL* OpenUrlWindow() const { return FOpenURL; }
    // The Open and Add commands' explorer-style dialog, shown modally and freed when it closes.
    void RunOpenDialog(bool openOrAdd);
    TfrmOpenDialog* OpenDialog() const { return FOpenDialog; }
    // The classic add-files window, kept for the run; true when its play button started playback.
    bool RunClassicWindow();
    TfrmOpenWin* ClassicWindow() const { return FOpenWin; }
    // The sofa pickers: made when missing, then (again) prepared and shown; not modal.
    void ShowRemotePicker(TfrmOpenExDialog::Kind kind);
    TfrmOpenExDialog* RemotePicker(TfrmOpenExDialog::Kind kind) const;
    // The media picker takes the commands first, the subtitle picker when it is the only one.
    bool RemotePickerCommand(int code);
    // Cancels the media picker, else the subtitle picker; false when neither is open.
    bool ClosePicker();

    TCorePrefs& Prefs() override;
    TSettingsSnapshot& Snapshot() override;
    QString MS(const QString& key) const override;
    QString PrefsDir() const override;
    QString DefaultFolder() const override;
    void Alert(const QString& text) override;
    void Cmd(int code) override;
    void PopupFavoriteFiles(const QPoint& globalPos) override;
    int CommandOfKey(const QString& keyName) const override;
    QImage SkinImage(const QString& id) const override;
    QString LoadedFileName() const override;
    void SubsLoadExternal(const QString& fileName) override;
    int PlCount() const override;
    void PlClear() override;
    void AddWhenListIn(std::function<void()> add, const QStringList& paths) override;
    int PlAddList(const QStringList& paths, const QString& filter) override;
    int PlAddNamed() const override;
    int PlAddListRowsStay(const QStringList& paths) override;
    int PlFirstAddNamed() const override;
    int PlAddFolder(const QString& folder, const QString& filter) override;
    int PlAddEntry(const QString& path) override;
    void PlPlayEntry(int index) override;
    bool PlWhenListIn(bool play) override;
    bool PlIsSubtitle(const QString& path) const override;
    bool PlEntryExists(const QString& path) const override;
    int PlEntryIndex(const QString& path, bool shouldBePlaying) const override;
    QString PlPath(int index) const override;
    int PlPlayPos() const override;
    int PlSelIndex() const override;
    void PlSelect(int index) override;
    void PlRepaint() override;

private:
    QWidget* DialogParent() const;

    TBrowseWindow& Window;
    TRoles Roles;
    int FAddMark = 0;  // the playlist's network lists asked for before the last add
    QPointer<TfrOpenURL> FOpenURL;
    QPointer<TfrmOpenDialog> FOpenDialog;
    QPointer<TfrmOpenWin> FOpenWin;
    QPointer<TfrmOpenExDialog> FMediaPicker;
    QPointer<TfrmOpenExDialog> FSubsPicker;
};

}  // namespace qv
