#pragma once
// The playlist in a window of its own: a menu, tool bars of playlist and transport actions, a position
// and a volume bar, a search box and the total duration around a list of the entries (number, title,
// time) that shows the same playlist as the panel's grid.
#include <QAbstractTableModel>
#include <QPoint>
#include <QTableView>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QSlider;
class QToolButton;
class TPlayList;

// What the window needs of the main window and the player.
class TAdvPListHost {
public:
    virtual ~TAdvPListHost() = default;
    virtual void AddFiles() = 0;
    virtual void AddFolder() = 0;
    virtual void SaveAs() = 0;
    virtual void OpenFiles() = 0;
    virtual bool FileLoaded() = 0;
    virtual bool Paused() = 0;
    virtual bool Playing() = 0;  // playing or speed-playing
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void PlayEntry(int index) = 0;
    virtual void Next() = 0;
    virtual void Prev() = 0;
    virtual bool Muted() = 0;
    virtual void ToggleMute() = 0;
    virtual int Volume() = 0;
    virtual int VolumeMax() = 0;
    virtual void SetVolume(int volume) = 0;
    virtual void SeekTo(qint64 ms) = 0;
    virtual bool Busy() = 0;
    virtual int GridSelIndex() = 0;
    virtual void SetGridSelIndex(int index) = 0;
    virtual void LoadSubtitles(const QString& path) = 0;
    virtual bool LoadedHasVideo() = 0;
    // The key's command, when the window's short list of commands has it; true when it ran.
    virtual bool RunKeyCommand(int qtKey, Qt::KeyboardModifiers modifiers) = 0;
    // The main window's context menu with the playlist's entries, at the cursor.
    virtual void ContextMenu(const QPoint& globalPos) = 0;
    // Hides the window through the main window (its playlist button follows).
    virtual void ToggleWindow() = 0;
    // After entries were removed, moved or sorted here: the grid, the playlist buttons and the caption.
    virtual void ListChanged() = 0;
    // The window keeps its place ("PlayList.Pos", "PlayList.Size") in the preferences; the kept texts
    // ("x,y") are empty before it first closed.
    virtual void WritePref(const QString& key, const QString& value) = 0;
    virtual QString KeptPos() const = 0;
    virtual QString KeptSize() const = 0;
};

// The entries as rows of three columns.
class TPlayListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TPlayListModel(TPlayList& list, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Rows follow the entries.
    void Refresh();
    QStringList Captions = {"No", "Title", "Time"};

private:
    TPlayList& FList;
    int FRows = 0;
};

class TPlayListView : public QTableView {
    Q_OBJECT
public:
    TPlayListView(TPlayList& list, QWidget* parent = nullptr);
    TPlayListModel* Model() const { return FModel; }

    void OnPlayListChange();
    int GetCurrentSelected();
    int GetNextSelected();
    void SelectItem(int idx);
    bool IsSelected(int row) const;
    void SetSelected(int row, bool on);
    void ClearSelection();
    void InvertSelection();
    void SelectionUp();
    void SelectionDown();
    int FindFirst(const QString& key);
    int FindNext();
    QString FindKey;
    int FItemSelected = -1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TPlayList& FList;
    TPlayListModel* FModel;
};

class TfrAdvPList : public QWidget {
    Q_OBJECT
public:
    TfrAdvPList(TPlayList& list, TAdvPListHost& host, QWidget* parent = nullptr);
    ~TfrAdvPList() override;

    // Refresh: the total duration and the rows.
    void OnPlayListChange();
    void UpdateLang();
    // Selects the grid's current entry (true) or the playing one (false) and shows the transport state.
    void UpdateSelected(bool useSelIdx);
    void SyncButtons();
    void SetVolumeBar(int volume);
    // The playing position and length (ms) on the position bar, unless the user drags it, and the
    // time label's text.
    void ShowTime(qint64 pos, qint64 dur, const QString& text);

    void aPlay();
    void aClear();
    void aRemove();
    void aCrop();
    int RemoveSelected();
    void DropFiles(const QStringList& names);
    void PlClick();

    TPlayListView* PlayView = nullptr;
    QMenuBar* Menu = nullptr;
    QLineEdit* edtSearch = nullptr;
    QToolButton* sbFind = nullptr;
    QLabel* lbTotalDur = nullptr;
    QLabel* lblCurPos = nullptr;
    QSlider* tbPos = nullptr;
    QSlider* tbVol = nullptr;
    QAction *aAddFiles, *aAddFolder, *aExport, *aImport, *aSortByTitle, *aSortByFileName, *aSortByFullPath,
        *aShuffle, *aShuffleOrder, *aReverse, *aClearAct, *aSelectAll, *aSelectNone, *aSelectInvert, *aMoveUp,
        *aMoveDown, *aRemoveAct, *aCropAct, *aPlayAct, *aPause, *aStop, *aNext, *aPrevious, *aMute;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddDropped(const QStringList& names);
    void MakeActions();
    void MakeLayout();
    void RestoreGeometry();
    void PlDblClick();
    bool ListKey(QKeyEvent* event);
    QString MS(const QString& key) const;

    TPlayList& FList;
    TAdvPListHost& FHost;
};
