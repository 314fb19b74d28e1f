#pragma once
// The playlist grid: one row per entry and, when shown, one row per bookmark under its entry. It paints
// only the rows in view, keeps the selection in the entries' own flags and edits the list (delete, move,
// drag to reorder).
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/TextMeasureCache.h"
#include "playlist/PlayListSettings.h"

#include "playlist/PlayGridHost.h"

class TPlayList;
class TPlayEntry;
class TModelManager;

enum TPLMouseAction { maNone = 0, maMoveWindow = 1 };

class TPlayGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    // host may be nullptr: a neutral host is used.
    TPlayGrid(TPlayList* list, TPlayGridHost* host, QWidget* parent = nullptr);
    ~TPlayGrid() override;

    // Listens to the object model "PlayList" until the grid is destroyed.
    void AttachToModels(TModelManager* manager);
    // The manager is gone before the grid: nothing is left to detach from.
    void ForgetModels() { FModels = nullptr; }

    // ---- State (see the class comment) ----
    bool FShowBookmarks = true;
    bool ShowNumbers = false;
    bool ShowDuration = false;
    QString FindKey;
    bool bDragging = false;
    bool bMultiSelect = false;
    bool bNeedResetSelection = false;
    int FOriginallySelected = -1;
    int MinIndex = -1, MaxIndex = -1;
    int SelIndex = -1;
    int BmkSelIndex = -1;
    int PrevCellIndex = 0;
    TPLMouseAction PLMouseAction = TPLMouseAction::maNone;
    QPoint MouseDownPos, MouseDownFormPos;

    QColor BackgroundColor = QColor(0xFF, 0, 0);
    QColor TextColor, TextSelColor, SelBGColor, RepeatFileColor, BrokenFileColor, LastPlayedColor,
        BookMarkColor, BookmarkActiveColor, SoundColor;
    QImage stBookmarkColor;

    // ---- Rows and repaint ----
    void Clear();
    int RowCount() const { return FRowCount; }
    int DefaultRowHeight() const { return FRowHeight; }
    int TopRow() const;
    void SetTopRow(int row);
    int CurrentRow() const { return FCurrentRow; }
    // Maps a row to (entry, bookmark); bookmark -1 for an entry row; both -1 past the last row.
    void PosToEntry(int index, int& FilePos, int& BkMkPos) const;
    // The row of an entry's own row.
    int EntryRow(int entry) const;
    void Invalidate();
    // Rows came at the end: the scroll bar takes the new length, and the rows shown are painted again
    // only when new ones come into view or the numbers grow a digit.
    void RowsAppended();
    bool GetManualInvalidate() const { return FManualInvalidate; }
    void SetManualInvalidate(bool Value) { FManualInvalidate = Value; }
    // Safe from any thread: the repaint runs on the interface thread.
    void RequestRepaint();
    void OnPlayListChanging();
    void SetShowBookmarks(bool Value);
    void NewColors();
    void NewFont();
    QString GetFontName();
    int GetFontSize();
    QFont GridFont() const { return FFont; }
    // The font the rows are drawn in: the skin's when the list takes the skin's look.
    QFont CellFont();

    // ---- Skin values ----
    void skin_SetTimeBold(bool Val);
    void skin_SetDefaultFont(const QString& Val);
    void skin_SetDefaultFontSz(int Val);
    void skin_SetRowHeight(int Val);
    void skin_SetRowHeightCalcMode(const QString& Val);
    void skin_SetTextOutAdd1(int Val) { Fskin_TextOutAdd1 = Val; }
    void skin_SetBmkMarkerPos(int Val) { Fskin_BmkMarkerPos = Val; }
    bool skin_IsTimeBold() const { return Fskin_IsTimeBold; }
    QString skin_DefaultFont() const { return Fskin_DefaultFont; }
    int skin_DefaultFontSz() const { return Fskin_DefaultFontSz; }
    int skin_RowHeight() const { return Fskin_RowHeight; }
    QString skin_RowHeightCalcMode() const { return Fskin_RowHeightCalcMode; }

    // ---- Texts of a row (also used by the drawing) ----
    QString TitleText(int entry);
    int NumberDigits() const;
    // The number the row of `entry` carries in a list of `count` entries, padded with zeros to the
    // count's digits ("7" of 9, "007" of 150).
    static QString RowNumber(int entry, int count);
    QString DurationText(TPlayEntry* e, bool bluRayRule);
    static QString FormatDuration(qint64 ms);
    // Where the duration column of the rows last drawn begins in a row; the row's right edge without
    // durations.
    int DurationColumnLeft(const QRect& rect) const;
    static int BookmarkTitleX(int bookmarkNumber);

    // ---- Selection ----
    void SelectDown(bool doResetSelection);
    void SelectUp(bool doResetSelection);
    void SelectHome(bool doResetSelection);
    void SelectEnd(bool doResetSelection);
    void SelectItem(int Idx);
    // Moves the view the least that brings the entry's row into it.
    void ScrollToEntry(int entry);
    void SelectAll();
    void ResetSelection();
    int GetSelectedItem() const;
    std::vector<TPlayEntry*> GetSelectedItems() const;
    int FindFirst(const QString& Key);
    int FindNext();
    void Scrolling();

    // ---- Editing and playing ----
    void Delete();
    void MoveUp();
    void MoveDown();
    void SwapMembers(int ItemA, int ItemB);
    void PlaySelection(bool doPlaying);
    void PlaySelectionForced() { PlaySelection(true); }
    // Plays or seeks the current row as a double click does.
    void WMDblClick();
    // Runs play at once, unless the entry is an address: that is tried first (without waiting here); a
    // dead one is marked broken and what plays goes on, a live one is played if it is still selected.
    void PlayWhenReachable(int index, std::function<void()> play);

    // Moves the main window by the cursor's travel since MouseDownPos, with the edge rules of the work area.
    void MoveWindowBy(const QPoint& cursor);

    // The row under a point of the viewport; -1 below the rows.
    int RowAt(const QPoint& pos) const;
    int LastFullyVisibleRow() const;

    TPlayList* PlayList() const { return FList; }

signals:
    // The main window's own press and release handlers of the grid.
    void GridMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons);
    void GridMouseUp(Qt::MouseButton button, Qt::MouseButtons buttons);
    // The colours or the font were reloaded: the panel restyles its search box.
    void ColorsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // First and last selected entry, kept as the moved range; the selection is kept after the move.
    std::pair<int, int> MarkSelectedRange();
    void SelectionMoved();
    // The list's settings; the defaults while no list is attached.
    const TPlayListSettings& Settings() const;
    // A colour text of the settings (a number or a colour name); fallback when it does not parse.
    QColor SettingColor(const QString& text, const QColor& fallback) const;

    bool HasBookmarkRows(int entry, int playPos) const;
    int BookmarkRowsAbove(int entry) const;
    int CountRows() const;
    void UpdateScrollRange();
    void Repaint();
    void ClearSelection();
    void SelectRow(int row, bool selected);
    void ToggleRow(int row);
    bool IsAudioSkinCompact();
    int FontPixelHeight(const QFont& f) const;

    void DrawCell(QPainter& p, int row, int entry, int bookmark, QRect rect);
    void DrawRaw(QPainter& p, int x, int y, const QString& text, const QColor& color, const QColor& bg);
    void DrawEntryRow(QPainter& p, int entry, const QRect& rect, QFont font, const QColor& textColor,
                      const QColor& bg);
    void DrawBookmarkRow(QPainter& p, int entry, int bookmark, const QRect& rect, const QFont& font,
                         const QColor& bg);

    void DragReorder(int row);
    void UpdateHint(int row);
    void DoubleClickPlay();
    void MarkBroken(const QString& path);

    TPlayList* FList;
    std::unique_ptr<TPlayGridHost> FOwnHost;
    TPlayGridHost* FHost;
    TModelManager* FModels = nullptr;

    bool FManualInvalidate = false;
    int FRowCount = 0;
    int FNumberDigitsPainted = 0;  // the digits of the numbers the rows were last painted with
    int FDurationColumnWidth = 0;  // of the rows last drawn
    int WidestDuration(int first, int rows);
    int FCurrentRow = 0;
    int FRowHeight = 15;
    QFont FFont;
    qv::TTextMeasureCache FTextSizes;  // the rows' names and durations, measured once
    bool Fskin_IsTimeBold = true;
    QString Fskin_DefaultFont = "Tahoma";
    int Fskin_DefaultFontSz = 11;
    int Fskin_RowHeight = 5;
    QString Fskin_RowHeightCalcMode = "auto";
    int Fskin_TextOutAdd1 = 0;
    int Fskin_BmkMarkerPos = 4;
    bool FRightPressed = false;
};
