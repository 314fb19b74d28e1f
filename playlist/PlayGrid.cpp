/*
 * Draws a playlist as a scrolling grid of rows and turns mouse, wheel and move commands into
 * selection, reordering and playback. The grid owns no entries: it reads them from the list and
 * asks the host for colours, the player's state and window moves. Rows count from the top, with
 * the shown bookmarks of an entry directly below it; PosToEntry turns a row into entry and
 * bookmark, and EntryRow goes back. SelIndex, BmkSelIndex and FCurrentRow together name the
 * current place, while the Selected flags sit in the entries and bookmarks themselves. A change
 * usually ends in Repaint, which recounts the rows, renews the scroll range and schedules the
 * drawing.
 */
#include "playlist/PlayGrid.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "foundation/BandedStyle.h"
#include "foundation/FileNameBytes.h"
#include "foundation/FontHelper.h"
#include "foundation/KeyColor.h"
#include "foundation/ModelMgr.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "playlist/PlayList.h"
#include "playlist/WindowSnap.h"

namespace {

constexpr int kWheelRows = 3;
const QString kNineBlanks = QStringLiteral("         ");
constexpr int kDurationMargin = 8;  // between the duration and the row's right edge

// Case is ignored, so "D:/A.mp3" and "d:/a.MP3" count as the same file wherever the grid compares
// paths through this.
bool SamePath(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QColor FromBGR(quint32 bgr) {
    return TFontHelper::ColorFromBGR(bgr);
}

// Takes the leftmost pixel of the given row and drops its alpha. The caller has to keep the row
// below the image height.
QColor PixelColor(const QImage& image, int row) {
    return QColor::fromRgb(image.pixel(0, row)).toRgb();
}

}  // namespace

// Without a host the grid creates a plain TPlayGridHost and keeps it in FOwnHost, so the methods
// use FHost without testing it. This has to come first, because the setters below call Repaint,
// which asks the host whether the panel is visible.
TPlayGrid::TPlayGrid(TPlayList* list, TPlayGridHost* host, QWidget* parent)
    : QAbstractScrollArea(parent), FList(list), FHost(host) {
    if (!FHost) {
        FOwnHost = std::make_unique<TPlayGridHost>();
        FHost = FOwnHost.get();
    }
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole viewport itself, so Qt need not erase it beforehand, which would
    // only add flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The scroll bar counts rows, not pixels: its value is the index of the row at the top.
    verticalScrollBar()->setSingleStep(1);
    qv::DrawInBands(verticalScrollBar());
    TextColor = FromBGR(0xFFFF00);
    TextSelColor = FromBGR(0xFFFFFF);
    SelBGColor = FromBGR(0xC0C0C0);
    BookMarkColor = TextColor;
    RepeatFileColor = BrokenFileColor = LastPlayedColor = BookmarkActiveColor = SoundColor = TextColor;
    skin_SetTimeBold(true);
    skin_SetDefaultFont("Tahoma");
    skin_SetDefaultFontSz(11);
    skin_SetRowHeight(5);
    skin_SetRowHeightCalcMode("auto");
    skin_SetTextOutAdd1(0);
    skin_SetBmkMarkerPos(4);
    // Comes after the skin setters because it works out the row height from the values they store.
    NewFont();
    Clear();
}

TPlayGrid::~TPlayGrid() {
    // The manager holds a handler bound to this object, so it has to be taken back before the grid
    // is gone. Object and method must be the same pair that AttachToModels registered.
    if (FModels)
        FModels->DetachWithState("PlayList", BlindHandler(this, &TPlayGrid::OnPlayListChanging));
}

// Leaves the former manager before joining the new one; passing null just detaches.
void TPlayGrid::AttachToModels(TModelManager* manager) {
    if (FModels)
        FModels->DetachWithState("PlayList", BlindHandler(this, &TPlayGrid::OnPlayListChanging));
    FModels = manager;
    if (FModels)
        FModels->AttachWithState("PlayList", BlindHandler(this, &TPlayGrid::OnPlayListChanging));
}

// ---- preferences ----

const TPlayListSettings& TPlayGrid::Settings() const {
    // The method returns a reference, so the defaults used without a list must outlive the call;
    // hence the static.
    static const TPlayListSettings defaults;
    return FList ? FList->Settings() : defaults;
}

// Text the host cannot parse yields the fallback. NewColors passes the colour in use as the
// fallback, so an unreadable preference leaves that colour as it was.
QColor TPlayGrid::SettingColor(const QString& text, const QColor& fallback) const {
    const auto value = FHost->ParseColor(text);
    return value ? FromBGR(*value) : fallback;
}

// ---- rows ----

bool TPlayGrid::HasBookmarkRows(int entry, int playPos) const {
    if (!FShowBookmarks)
        return false;
    // In playing-only mode just the entry at the play position may show bookmarks, otherwise each
    // entry may. The caller still has to check that the entry has any.
    return !Settings().BookmarksPlayingOnly || entry == playPos;
}

// One row per entry plus the shown bookmarks. Three entries with 2, 0 and 1 bookmarks give 6 rows;
// in playing-only mode with entry 0 playing they give 5. A play position outside the list adds
// nothing.
int TPlayGrid::CountRows() const {
    if (!FList)
        return 0;
    const int n = FList->Count();
    if (!FShowBookmarks)
        return n;
    const int pp = FList->GetPlayPos();
    if (Settings().BookmarksPlayingOnly) {
        TPlayEntry* e = pp >= 0 && pp < n ? FList->Entries[pp] : nullptr;
        return n + (e ? e->BookmarksCount : 0);
    }
    int rows = n;
    for (const auto& e : FList->Entries)
        rows += e->BookmarksCount;
    return rows;
}

// Finds which entry and bookmark a row shows. BkMkPos is -1 on the entry's own row, and both
// results are -1 past the last row. For an empty list the outputs stay untouched, so callers
// preset them to -1. The row passed in should be zero or more.
void TPlayGrid::PosToEntry(int index, int& FilePos, int& BkMkPos) const {
    if (!FList || FList->Count() == 0)
        return;
    const int n = FList->Count();
    const int pp = FList->GetPlayPos();
    const bool onlyPlaying = Settings().BookmarksPlayingOnly;
    if (!FShowBookmarks || onlyPlaying) {
        // Only one entry at most carries bookmark rows: rows map straight to entries around it.
        const int extra = (FShowBookmarks && pp >= 0 && pp < n) ? FList->Entries[pp]->BookmarksCount : 0;
        // With 5 entries, pp = 2 and 3 bookmarks, rows 0 to 2 are entries 0 to 2, rows 3 to 5 are
        // bookmarks 0 to 2 of entry 2, and rows 6 and 7 are entries 3 and 4. Row 8 gives 8 - 3 =
        // 5, which is not below 5, so it is past the end.
        if (extra == 0 || index <= pp) {
            FilePos = index >= 0 && index < n + extra ? index : -1;
            BkMkPos = -1;
        } else if (index <= pp + extra) {
            FilePos = pp;
            BkMkPos = index - pp - 1;
        } else {
            FilePos = index - extra < n ? index - extra : -1;
            BkMkPos = -1;
        }
        if (FilePos < 0)
            BkMkPos = -1;
        return;
    }
    int row = 0;
    for (int i = 0; i < n; ++i) {
        const int count = FList->Entries[i]->BookmarksCount;
        // Here `row` is the row of entry i itself. With bookmark counts 2, 0, 1, row 4 passes
        // entry 0 (rows 0 to 2) and entry 1 (row 3) and lands on entry 2 with 4 - 4 - 1 = -1, its
        // own row; row 5 gives bookmark 0.
        if (index < row + 1 + count) {
            FilePos = i;
            BkMkPos = index - row - 1;
            return;
        }
        row += 1 + count;
    }
    FilePos = -1;
    BkMkPos = -1;
}

// Counts the bookmark rows of the entries before this one; its own bookmarks come below it and are
// left out. An index past the end is cut to the entry count.
int TPlayGrid::BookmarkRowsAbove(int entry) const {
    if (!FShowBookmarks || !FList)
        return 0;
    const int n = std::min(entry, FList->Count());
    if (Settings().BookmarksPlayingOnly) {
        const int pp = FList->GetPlayPos();
        return pp >= 0 && pp < n ? FList->Entries[pp]->BookmarksCount : 0;
    }
    int rows = 0;
    for (int i = 0; i < n; ++i)
        rows += FList->Entries[i]->BookmarksCount;
    return rows;
}

// The reverse of PosToEntry for an entry's own row: with bookmark counts 2, 0, 1, entry 2 is on
// row 2 + 2 = 4.
int TPlayGrid::EntryRow(int entry) const {
    return entry + BookmarkRowsAbove(entry);
}

int TPlayGrid::TopRow() const {
    return verticalScrollBar()->value();
}

void TPlayGrid::SetTopRow(int row) {
    verticalScrollBar()->setValue(row);
}

// Gives -1 above the viewport and below the last row. With top row 10 and 20-pixel rows, y = 45 is
// row 12. A negative y is turned away first because integer division would round -5 / 20 to 0 and
// so hit the top row.
int TPlayGrid::RowAt(const QPoint& pos) const {
    if (pos.y() < 0)
        return -1;
    const int row = TopRow() + pos.y() / FRowHeight;
    return row < FRowCount ? row : -1;
}

// A row cut off at the bottom edge does not count. A viewport of 105 pixels with 20-pixel rows
// holds 5 whole rows, so with top row 10 the answer is 14. A shorter list ends at its last row,
// and an empty one gives 0.
int TPlayGrid::LastFullyVisibleRow() const {
    const int visible = std::max(1, viewport()->height() / FRowHeight);
    return std::min(TopRow() + visible, std::max(FRowCount, 1)) - 1;
}

void TPlayGrid::UpdateScrollRange() {
    const int visible = std::max(1, viewport()->height() / FRowHeight);
    verticalScrollBar()->setPageStep(visible);
    // The largest top row still leaves a full page: 12 rows with 5 visible give 0 to 7. Shrinking
    // the range can move the value, which comes back through scrollContentsBy and Repaint to this
    // method; the second pass sets the same range, so it ends there.
    verticalScrollBar()->setRange(0, std::max(0, FRowCount - visible));
}

// Puts the current place back on the first entry. The list and the Selected flags stay as they
// are, and nothing happens while an opening is in progress.
void TPlayGrid::Clear() {
    if (FOpeningInProgress)
        return;
    SelIndex = 0;
    PrevCellIndex = 0;
    BmkSelIndex = -1;
    FCurrentRow = 0;
    Invalidate();
}

// Recounts the rows and renews the scroll range, and schedules a paint only when FManualInvalidate
// was set by Repaint. The grid hides itself when the panel is hidden or there are no rows.
void TPlayGrid::Invalidate() {
    if (!FList)
        return;
    const bool panelVisible = FHost->PlaylistPanelVisible();
    if (!panelVisible) {
        setVisible(false);
        if (!FManualInvalidate)
            return;
        // With the panel hidden a manual request still updates the row count and range, but
        // clearing the flag here keeps it from scheduling a paint.
        FManualInvalidate = false;
    }
    if (SelIndex < 0)
        SelIndex = 0;
    // Leaving here with the panel visible keeps FManualInvalidate set, so a repaint asked for
    // during a list update is carried out by the next call after it.
    if (FList->Updating > 0)
        return;
    FRowCount = CountRows();
    if (panelVisible)
        setVisible(FRowCount > 0);
    UpdateScrollRange();
    if (FManualInvalidate) {
        FManualInvalidate = false;
        viewport()->update();
    }
}

// FRowCount still holds the count from before the new rows. If the old end of the list lies below
// the view, the new rows cannot be seen and renewing the scroll range is enough.
void TPlayGrid::RowsAppended() {
    const bool newRowsInView = FRowCount <= TopRow() + viewport()->height() / std::max(1, FRowHeight);
    // Numbers are padded to the width of the largest one, so growing from 99 to 100 entries turns
    // "07" into "007" in rows that are already on screen.
    const bool numbersWiden = ShowNumbers && NumberDigits() != FNumberDigitsPainted;
    if (!isVisible() || newRowsInView || numbersWiden) {
        Repaint();
        return;
    }
    Invalidate();
}

// The flag makes Invalidate schedule a paint. Qt merges pending updates of a widget, so several
// calls during one event cost one drawing.
void TPlayGrid::Repaint() {
    FManualInvalidate = true;
    Invalidate();
}

// Queues the repaint on the grid's event loop, so it runs after the caller has returned and not
// inside its work.
void TPlayGrid::RequestRepaint() {
    QPointer<TPlayGrid> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->Repaint();
        },
        Qt::QueuedConnection);
}

void TPlayGrid::OnPlayListChanging() {
    // Notices that arrive during shutdown are dropped, since Repaint would reach into the list and
    // the host.
    if (ShuttingDown)
        return;
    Repaint();
}

void TPlayGrid::SetShowBookmarks(bool Value) {
    if (FShowBookmarks == Value)
        return;
    FShowBookmarks = Value;
    Repaint();
}

// ---- appearance ----

int TPlayGrid::FontPixelHeight(const QFont& f) const {
    // Qt reports -1 as the point size of a font that was sized in pixels; 8 points are assumed
    // then.
    const int points = f.pointSize() > 0 ? f.pointSize() : 8;
    // A point is 1/72 inch, so 11 points at 96 dpi give 1056 / 72 = 14 pixels, rounded down.
    return points * logicalDpiY() / 72;
}

bool TPlayGrid::IsAudioSkinCompact() {
    return Settings().CompactHeight && Settings().MinAudioList &&
           SamePath(FHost->SkinName(), Settings().AudioSkin);
}

// Later steps win: the base font, then the skin's family and size, then the weight and size for
// the compact audio skin. DrawCell adds strike-out and italics for single rows on its own copy.
QFont TPlayGrid::CellFont() {
    QFont f = FFont;
    if (Settings().UseSkinColor) {
        f.setFamily(Fskin_DefaultFont);
        f.setPointSize(Fskin_DefaultFontSz);
    }
    if (IsAudioSkinCompact()) {
        f.setBold(Settings().AudioFontBold);
        f.setPointSize(Settings().AudioFontSize);
    }
    return f;
}

void TPlayGrid::skin_SetTimeBold(bool Val) {
    Fskin_IsTimeBold = Val;
    Repaint();
}

void TPlayGrid::skin_SetDefaultFont(const QString& Val) {
    // An empty name or one not among the installed families falls back to Tahoma.
    Fskin_DefaultFont = Val.isEmpty() || !QFontDatabase::families().contains(Val) ? "Tahoma" : Val;
    FRowHeight = Fskin_RowHeight;
    if (Fskin_RowHeightCalcMode == u"auto")
        FRowHeight += FontPixelHeight(FFont);
    // The row height is a divisor in RowAt, paintEvent and the scroll range, so it must never drop
    // below 1.
    FRowHeight = std::max(1, FRowHeight);
    Repaint();
}

// Sizes outside 1 to 99 become 11.
void TPlayGrid::skin_SetDefaultFontSz(int Val) {
    Fskin_DefaultFontSz = Val <= 0 || Val >= 100 ? 11 : Val;
    Repaint();
}

// Values outside 0 to 100 become 5. In "auto" mode the value is padding on top of the font height,
// so 5 with a 14-pixel font gives 19; in the other mode it is the whole height.
void TPlayGrid::skin_SetRowHeight(int Val) {
    Fskin_RowHeight = Val < 0 || Val > 100 ? 5 : Val;
    FRowHeight = Fskin_RowHeight;
    if (Fskin_RowHeightCalcMode == u"auto")
        FRowHeight += FontPixelHeight(FFont);
    FRowHeight = std::max(1, FRowHeight);
    Repaint();
}

// Stores either "auto" or an empty string, so the exact comparisons elsewhere work for "AUTO" too.
// The row height itself stays as it is until NewFont or one of the row height setters runs again.
void TPlayGrid::skin_SetRowHeightCalcMode(const QString& Val) {
    Fskin_RowHeightCalcMode = Val.compare("auto", Qt::CaseInsensitive) == 0 ? "auto" : "";
}

QString TPlayGrid::GetFontName() {
    if (Settings().UseSkinColor)
        return FHost->SkinPlaylistAttr("font");
    return Settings().FontName;
}

int TPlayGrid::GetFontSize() {
    const int prefSize = Settings().FontSize;
    if (!Settings().UseSkinColor)
        return prefSize;
    // A skin size that is missing or not a plain number, such as "11pt", gives way to the
    // preference.
    bool ok = false;
    const int size = FHost->SkinPlaylistAttr("fontsz").toInt(&ok);
    return ok ? size : prefSize;
}

void TPlayGrid::NewFont() {
    FFont.setFamily(Settings().FontName);
    // Qt refuses point sizes of zero or less, so the former size is kept for such a setting.
    if (Settings().FontSize > 0)
        FFont.setPointSize(Settings().FontSize);
    FFont.setBold(Settings().FontBold);
    FFont.setItalic(false);
    FFont.setUnderline(false);
    FFont.setStrikeOut(false);
    QFont drawn = CellFont();
    // A fixed skin height is taken as it stands. In the other cases it is padding: a 12-point font
    // at 96 dpi is 16 pixels, and with a padding of 5 the row is 21.
    if (Settings().UseSkinColor && Fskin_RowHeightCalcMode != u"auto")
        FRowHeight = Fskin_RowHeight;
    else
        FRowHeight = FontPixelHeight(drawn) + Fskin_RowHeight;
    // Overrides the height worked out above: 9 points at 96 dpi give 12 + 3 = 15 pixels.
    if (IsAudioSkinCompact())
        FRowHeight = Settings().AudioFontSize * logicalDpiY() / 72 + 3;
    FRowHeight = std::max(1, FRowHeight);
    // Drawing uses these copies, so a change of either setting shows only after NewFont has run.
    ShowNumbers = Settings().ShowNumbers;
    ShowDuration = Settings().ShowDuration;
    Repaint();
}

// Colours come from the preferences, or from the skin's "Color.PL" image when skin colours are on;
// a skin without that image uses the preferences as well. If skin colours are wanted but no skin
// is loaded, the present colours stay.
void TPlayGrid::NewColors() {
    const bool useSkin = Settings().UseSkinColor;
    const QImage colorPL = useSkin && FHost->SkinLoaded() ? FHost->SkinImage("Color.PL") : QImage();
    // The built-in preference values stand in for missing ones.
    auto readPrefs = [this] {
        BackgroundColor = SettingColor(Settings().BackgroundColor, BackgroundColor);
        TextColor = SettingColor(Settings().TextColor, TextColor);
        // Takes the text colour just read, so it has to follow the line above.
        SoundColor = TextColor;
        TextSelColor = SettingColor(Settings().PlayingFileColor, TextSelColor);
        SelBGColor = SettingColor(Settings().SelectionColor, SelBGColor);
        RepeatFileColor = SettingColor(Settings().RepeatFileColor, RepeatFileColor);
        BrokenFileColor = SettingColor(Settings().DeletedFileColor, BrokenFileColor);
        LastPlayedColor = FromBGR(0xC0C0C0);
        BookMarkColor = SettingColor(Settings().BookmarkColor, BookMarkColor);
        BookmarkActiveColor = SettingColor(Settings().BookmarkActiveColor, BookmarkActiveColor);
    };
    if (!useSkin) {
        readPrefs();
    } else if (FHost->SkinLoaded() && colorPL.isNull()) {
        readPrefs();
        // Drops the marker of an earlier skin; DrawBookmarkRow draws none while the image is null.
        stBookmarkColor = QImage();
    } else if (FHost->SkinLoaded()) {
        // Position in this array is the pixel row in the skin image, so the order is part of the
        // skin format and must not change. A shorter image sets only the first colours: with 6
        // rows the last three entries keep their values.
        QColor* rows[] = {&BackgroundColor, &TextColor,       &TextSelColor,
                          &SelBGColor,      &RepeatFileColor, &BrokenFileColor,
                          &LastPlayedColor, &BookMarkColor,   &BookmarkActiveColor};
        for (int r = 0; r < 9 && r < colorPL.height(); ++r)
            *rows[r] = PixelColor(colorPL, r);
        // Pixel row 10 exists only in an image more than 10 high, and row 11 needs at least 12.
        // Row 9 is not read here.
        if (colorPL.height() > 10)
            FHost->SetTextSelColorGlobal(PixelColor(colorPL, 10));
        SoundColor = colorPL.height() >= 12 ? PixelColor(colorPL, 11) : TextColor;
        stBookmarkColor = WithLimeTransparent(FHost->SkinImage("Menu.Bookmark"));
    }
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, BackgroundColor);
    viewport()->setPalette(pal);
    FHost->PanelColorsChanged(BackgroundColor, FFont, TextSelColor);
    emit ColorsChanged();
    Repaint();
}

// ---- texts ----

// One form for every length: minutes without a leading zero below an hour ("0:59", "5:07"), hours
// from an hour on ("1:00:00").
QString TPlayGrid::FormatDuration(qint64 ms) {
    // The limit lies half a second below the hour, the point from which rounding to the nearest
    // second gives a full hour: 3599500 ms takes the hour form, 3599499 ms still the minute form.
    if (ms >= 3600000 - 500)
        return TSystemHelper::FormatHNS("{H}:{M}:{S}", true, ms);
    return TSystemHelper::FormatHNS("{m}:{S}", true, ms);
}

// Expects the number as shown, counting from 1. Fixed places for one, two and three digits keep
// the titles of neighbouring bookmarks in line.
int TPlayGrid::BookmarkTitleX(int bookmarkNumber) {
    if (bookmarkNumber < 10)
        return 49;
    return bookmarkNumber < 100 ? 58 : 64;
}

namespace {

// Counts decimal digits: 9 gives 1, 10 gives 2 and 120 gives 3. Zero is raised to 1 because its
// logarithm is minus infinity.
int DigitsOf(int count) {
    return int(std::log10(double(std::max(1, count)))) + 1;
}

}  // namespace

int TPlayGrid::NumberDigits() const {
    return DigitsOf(FList->Count());
}

// Takes the index from 0 and pads the number to the width of the largest: entry 6 of 120 gives
// "007".
QString TPlayGrid::RowNumber(int entry, int count) {
    return QString("%1").arg(entry + 1, DigitsOf(count), 10, QChar(u'0'));
}

QString TPlayGrid::TitleText(int entry) {
    TPlayEntry* e = FList->Entries[entry];
    // A row shows no more characters than it has pixels: a longer name is cut before it is copied.
    const QString title = QStringView(FList->FormatTags(false, QString(), QString(), e))
                              .left(qMax(1, viewport()->width()))
                              .toString();
    if (!ShowNumbers)
        return " " + title;
    // Remembered so that RowsAppended can tell when the padding on screen has become too narrow.
    FNumberDigitsPainted = NumberDigits();
    return " " + RowNumber(entry, FList->Count()) + ". " + title;
}

QString TPlayGrid::DurationText(TPlayEntry* e, bool bluRayRule) {
    // An entry without a duration but with a hash is looked up in the host's store. What is found
    // is written into the entry, so a positive value spares the lookup on later paints.
    if (e->Duration <= 0 && !e->Hash64k.isEmpty()) {
        if (const auto stored = FHost->StoredDuration(e->Hash64k))
            FList->EditEntry(
                e, [&](TPlayEntry& entry) { entry.Duration = *stored; }, TPlayList::TEntryEdit::Learned);
    }
    // With bluRayRule the length comes from the player in place of the entry. The leading space
    // belongs to the result in both forms, so the text can follow a number directly.
    const qint64 ms = bluRayRule ? FHost->PlayerDuration() : e->Duration;
    return ms <= 0 ? QStringLiteral(" --:--") : " " + FormatDuration(ms);
}

// ---- drawing ----

void TPlayGrid::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), BackgroundColor);
    // During a list update only the background is drawn, since the entries and the row count may
    // not match yet.
    if (!FList || FList->Count() == 0 || FList->IsUpdating())
        return;
    const int top = TopRow();
    // The top row starts at the upper edge, so at most one more row can be partly visible at the
    // bottom: 105 pixels with 20-pixel rows give 5 + 1.
    const int rows = viewport()->height() / FRowHeight + 1;
    int entry = -1, bookmark = -1;
    PosToEntry(top, entry, bookmark);
    // Must be set before the first DrawCell, because DurationColumnLeft reads it to decide where
    // names end.
    FDurationColumnWidth = WidestDuration(entry, rows);
    const int pp = FList->GetPlayPos();
    for (int r = 0; r < rows && top + r < FRowCount && entry >= 0; ++r) {
        const QRect rect(0, r * FRowHeight, viewport()->width(), FRowHeight);
        DrawCell(p, top + r, entry, bookmark, rect);
        TPlayEntry* e = FList->Entries[entry];
        // Steps to the next row without searching from the top again. For an entry with 2
        // bookmarks the value goes -1, 0, 1, and then the next entry starts at -1.
        if (HasBookmarkRows(entry, pp) && bookmark + 1 < e->BookmarksCount) {
            ++bookmark;
        } else {
            ++entry;
            bookmark = -1;
            if (entry >= FList->Count())
                break;
        }
    }
}

// The y passed in is the top of the text; the baseline lies the font's ascent below it. The
// painter's font must be set before the call, as both measuring and drawing use it.
void TPlayGrid::DrawRaw(QPainter& p, int x, int y, const QString& text, const QColor& color,
                        const QColor& bg) {
    // Every character shown takes at least a pixel: what is past the row's width in characters cannot
    // show, and measuring or drawing it would cost time in the length of the name.
    const int fits = qMax(1, viewport()->width() - qMax(0, x));
    const QString shown = text.size() > fits ? text.left(fits) : text;
    const QFontMetrics& fm = FTextSizes.Metrics(p.font());
    // The box of the text is filled first, so text drawn later covers whatever was drawn there
    // before.
    p.fillRect(QRect(x, y, FTextSizes.Advance(p.font(), shown), fm.height()), bg);
    p.setPen(color);
    FTextSizes.Draw(p, QPoint(x, y + fm.ascent()), shown);
}

void TPlayGrid::DrawCell(QPainter& p, int row, int entry, int bookmark, QRect rect) {
    Q_UNUSED(row);
    // One extra pixel above and below makes neighbouring fills overlap, and the row drawn later
    // wins there. Text is placed from this shifted top as well.
    rect.adjust(0, -1, 0, 1);
    QFont font = CellFont();
    QColor bg = BackgroundColor;
    QColor color = TextColor;
    const int n = FList->Count();
    if (entry < 0 || entry >= n)
        entry = n - 1;
    TPlayEntry* e = FList->Entries.GetEntry(entry);
    if (!e) {
        FList->Host().Log("ERROR: PlayGrid exception, Member not assigned");
        return;
    }
    const int pp = FList->GetPlayPos();
    const QString loaded = FList->Host().LoadedFileName();
    const bool playing = entry == pp;
    // The colour tests run from weakest to strongest, each overwriting the one before: sound file,
    // entry at the play position, that entry being loaded, repeat-one. A broken entry overrides
    // them all further down.
    if (FList->IsAudioFile(e->PathFileName, true, false))
        color = SoundColor;
    if (playing)
        color = LastPlayedColor;
    if (playing && !loaded.isEmpty() && SamePath(e->PathFileName, loaded))
        color = TextSelColor;
    if (playing && !loaded.isEmpty() && FHost->IsRepeatOneFile())
        color = RepeatFileColor;
    // A bookmark row shows its own flag, not that of its entry. The index is checked against the
    // Bookmarks list because the rows are counted by BookmarksCount, a separate value.
    const bool selected =
        bookmark < 0 ? e->Selected : bookmark < e->Bookmarks.size() && e->Bookmarks[bookmark].Selected;
    if (selected)
        bg = SelBGColor;
    p.fillRect(rect, bg);
    if (e->IsBroken) {
        font.setStrikeOut(Settings().StrikeOutDeleted);
        color = BrokenFileColor;
    }
    if (e->IsSkipped)
        font.setItalic(true);
    if (bookmark < 0)
        DrawEntryRow(p, entry, rect, font, color, bg);
    else
        DrawBookmarkRow(p, entry, bookmark, rect, font, bg);
}

// The widest duration of the `rows` entries from `first` on, measured in the bold cell font: the rows
// shown end their names at one place, and a list without hours gives its names the room.
int TPlayGrid::WidestDuration(int first, int rows) {
    if (!ShowDuration || first < 0)
        return 0;
    QFont timeFont = CellFont();
    timeFont.setBold(true);
    // Starts from the placeholder, so the column never gets narrower than an unknown duration.
    int widest = FTextSizes.Advance(timeFont, QStringLiteral(" --:--"));
    // `rows` counts grid rows, so when bookmark rows take some of them, entries below the view are
    // measured too and may widen the column.
    for (int i = first; i < std::min(FList->Count(), first + rows); ++i)
        widest = std::max(widest, FTextSizes.Advance(timeFont, DurationText(FList->Entries[i], false)));
    return widest;
}

// QRect::right() is the last pixel inside, hence the + 1. A row 300 wide with a 40-pixel column
// gives 299 + 1 - 8 - 40 = 252. Without durations the name may run to the row's edge at 300.
int TPlayGrid::DurationColumnLeft(const QRect& rect) const {
    if (!ShowDuration)
        return rect.right() + 1;
    return std::max(rect.left(), rect.right() + 1 - kDurationMargin - FDurationColumnWidth);
}

void TPlayGrid::DrawEntryRow(QPainter& p, int entry, const QRect& rect, QFont font, const QColor& textColor,
                             const QColor& bg) {
    TPlayEntry* e = FList->Entries[entry];
    const int y = rect.top() + Fskin_TextOutAdd1;
    p.setFont(font);
    // The name ends before the duration's column, cut with an ellipsis between whole letters.
    const int nameRight = DurationColumnLeft(rect) - 4;
    const QString name = FTextSizes.ElidedRight(font, TitleText(entry), std::max(0, nameRight - rect.left()));
    DrawRaw(p, rect.left(), y, name, textColor, bg);
    // When the loaded file at the play position is an index.bdmv, its duration is taken from the
    // player and not from the entry.
    const bool bluRay = entry == FList->GetPlayPos() && e->FileName.toLower() == u"index.bdmv" &&
                        SamePath(e->PathFileName, FList->Host().LoadedFileName());
    if (ShowDuration) {
        QFont timeFont = font;
        if (Fskin_IsTimeBold)
            timeFont.setBold(true);
        p.setFont(timeFont);
        const QString text = DurationText(e, bluRay);
        // Each duration is aligned to the right by its own width, so shorter ones begin further
        // right than the column does.
        const int x = rect.right() + 1 - kDurationMargin - FTextSizes.Advance(timeFont, text);
        DrawRaw(p, x, y, text, textColor, bg);
    }
    if (Settings().ExtEnabled && Settings().ExtShow) {
        QFont extFont = font;
        extFont.setBold(Settings().ExtBold);
        p.setFont(extFont);
        QString text;
        if (Settings().ExtShowDuration)
            text = DurationText(e, false);
        // The number goes in front of the duration, whose leading space separates them: "(5)
        // 3:20".
        if (Settings().ExtShowNumber)
            text = "(" + QString::number(entry + 1) + ")" + text;
        // Zero stands for the row's own text colour.
        const int extColor = Settings().ExtColor;
        const QColor color = extColor != 0 ? FromBGR(quint32(extColor)) : textColor;
        // The text ends 20 pixels before the row's edge. The blanks added when drawing carry the
        // background fill further right, over what was drawn there before.
        const int x = rect.right() + 1 - (FTextSizes.Advance(extFont, text) + 20);
        DrawRaw(p, x, y, text + kNineBlanks, color, bg);
    }
}

void TPlayGrid::DrawBookmarkRow(QPainter& p, int entry, int bookmark, const QRect& rect, const QFont& font,
                                const QColor& bg) {
    TPlayEntry* e = FList->Entries[entry];
    if (e->BookmarksCount == 0 || bookmark >= e->BookmarksCount || bookmark >= e->Bookmarks.size())
        return;
    QColor color = BookMarkColor;
    // The active colour needs the entry at the play position and the bookmark that its position
    // lookup names for the player's present time.
    if (entry == FList->GetPlayPos() &&
        bookmark == e->GetBookmarkPlayingIndex(!FList->Host().LoadedFileName().isEmpty(), FHost->PlayerPos()))
        color = BookmarkActiveColor;
    p.setFont(font);
    const int y = rect.top() + Fskin_TextOutAdd1 + 1;
    const QString number = QString::number(bookmark + 1) + ".";
    DrawRaw(p, rect.left() + 32, y, number, color, bg);
    if (!stBookmarkColor.isNull())
        p.drawImage(rect.left() + 16, rect.top() + Fskin_BmkMarkerPos, stBookmarkColor);
    // Past the number however many digits it has (a thousand bookmarks and more).
    const int x =
        rect.left() + std::max(BookmarkTitleX(bookmark + 1), 32 + FTextSizes.Advance(font, number + ' '));
    const QString title = FTextSizes.ElidedRight(font, e->Bookmarks[bookmark].Title,
                                                 std::max(0, rect.right() - kDurationMargin - x));
    DrawRaw(p, x, y, title, color, bg);
}

void TPlayGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes how many whole rows fit, and with it the page step and the largest top
    // row.
    UpdateScrollRange();
}

// The distances are ignored because the rows are drawn anew from the scroll bar's value. Qt calls
// this for each change of that value, so SetTopRow alone already leads to a repaint.
void TPlayGrid::scrollContentsBy(int, int) {
    Repaint();
}

// ---- selection ----

void TPlayGrid::ClearSelection() {
    // Clears the flags of entries and bookmarks and ends multi-selection, but leaves the current
    // place alone and does not repaint. Callers that build a multiple selection must set
    // bMultiSelect after this call.
    for (const auto& e : FList->Entries) {
        e->Selected = false;
        for (TBookMark& b : e->Bookmarks)
            b.Selected = false;
    }
    bMultiSelect = false;
}

void TPlayGrid::SelectRow(int row, bool selected) {
    int entry = -1, bookmark = -1;
    PosToEntry(row, entry, bookmark);
    if (entry < 0 || entry >= FList->Count())
        return;
    TPlayEntry* e = FList->Entries[entry];
    if (bookmark < 0)
        e->Selected = selected;
    else if (bookmark < e->Bookmarks.size())
        e->Bookmarks[bookmark].Selected = selected;
}

void TPlayGrid::ToggleRow(int row) {
    int entry = -1, bookmark = -1;
    PosToEntry(row, entry, bookmark);
    if (entry < 0 || entry >= FList->Count())
        return;
    TPlayEntry* e = FList->Entries[entry];
    if (bookmark < 0)
        e->Selected = !e->Selected;
    else if (bookmark < e->Bookmarks.size())
        e->Bookmarks[bookmark].Selected = !e->Bookmarks[bookmark].Selected;
}

void TPlayGrid::ResetSelection() {
    if (FList->Count() == 0)
        return;
    ClearSelection();
    Repaint();
}

// Makes the entry the single selected one. The caller has to repaint and, if needed, scroll to it.
void TPlayGrid::SelectItem(int Idx) {
    if (Idx < 0 || Idx >= FList->Count())
        return;
    ClearSelection();
    FList->Entries[Idx]->Selected = true;
    SelIndex = Idx;
    BmkSelIndex = -1;
    FCurrentRow = EntryRow(Idx);
}

// Scrolls by the smallest distance. An entry above the view becomes the top row, one below becomes
// the last whole row: with rows 10 to 14 shown, row 17 moves the top to 13.
void TPlayGrid::ScrollToEntry(int entry) {
    if (entry < 0 || entry >= FList->Count())
        return;
    const int row = EntryRow(entry);
    if (row < TopRow())
        SetTopRow(row);
    else if (row > LastFullyVisibleRow())
        SetTopRow(TopRow() + row - LastFullyVisibleRow());
}

void TPlayGrid::SelectAll() {
    if (FList->Count() == 0)
        return;
    ClearSelection();
    // Marks the entries only; bookmarks stay unselected.
    for (const auto& e : FList->Entries)
        e->Selected = true;
    bMultiSelect = true;
    Repaint();
}

// Returns the lowest selected index, or -1. Selected bookmarks do not count.
int TPlayGrid::GetSelectedItem() const {
    for (int i = 0; i < FList->Count(); ++i) {
        if (FList->Entries[i]->Selected)
            return i;
    }
    return -1;
}

// The pointers still belong to the list and hold only as long as their entries do.
std::vector<TPlayEntry*> TPlayGrid::GetSelectedItems() const {
    std::vector<TPlayEntry*> items;
    for (const auto& e : FList->Entries) {
        if (e->Selected)
            items.push_back(e.get());
    }
    return items;
}

// Moves by whole entries, passing over bookmark rows. Without a reset the earlier entries stay
// marked, so repeated calls extend the selection.
void TPlayGrid::SelectDown(bool doResetSelection) {
    const int n = FList->Count();
    if (n == 0 || SelIndex < 0 || SelIndex >= n - 1)
        return;
    if (doResetSelection)
        ClearSelection();
    else
        bMultiSelect = true;
    ++SelIndex;
    BmkSelIndex = -1;
    const int row = EntryRow(SelIndex);
    if (row < FRowCount)
        FCurrentRow = row;
    FList->Entries[SelIndex]->Selected = true;
    // Repaint renews the row count and scroll range first, so the scrolling below works with the
    // current limits.
    Repaint();
    if (FCurrentRow > LastFullyVisibleRow())
        SetTopRow(TopRow() + FCurrentRow - LastFullyVisibleRow());
}

void TPlayGrid::SelectUp(bool doResetSelection) {
    const int n = FList->Count();
    if (n == 0)
        return;
    // The index can be -1 after a search without a match, or lie past the end of a shortened list.
    // With 5 entries, 9 becomes 4 and the step then leads to 3.
    SelIndex = std::clamp(SelIndex, 0, n - 1);
    if (doResetSelection)
        ClearSelection();
    else
        bMultiSelect = true;
    SelIndex = std::max(0, SelIndex - 1);
    BmkSelIndex = -1;
    FList->Entries[SelIndex]->Selected = true;
    const int row = EntryRow(SelIndex);
    if (row < FRowCount)
        FCurrentRow = row;
    Repaint();
    if (FCurrentRow < TopRow())
        SetTopRow(FCurrentRow);
}

void TPlayGrid::SelectHome(bool doResetSelection) {
    const int n = FList->Count();
    if (n == 0)
        return;
    const int old = SelIndex;
    SetTopRow(0);
    FCurrentRow = 0;
    SelIndex = 0;
    BmkSelIndex = -1;
    if (doResetSelection) {
        ClearSelection();
        FList->Entries[0]->Selected = true;
    } else {
        bMultiSelect = true;
        // Extending marks everything from the first entry to the former place, that one included.
        for (int i = 0; i <= old && i < n; ++i)
            FList->Entries[i]->Selected = true;
    }
    Repaint();
}

void TPlayGrid::SelectEnd(bool doResetSelection) {
    const int n = FList->Count();
    if (n == 0)
        return;
    const int height = viewport()->height();
    int visible = FRowHeight * n < height ? FRowCount : height / FRowHeight;
    if (n < visible)
        visible = n - 1;
    SetTopRow(FRowCount - visible);
    FCurrentRow = FRowCount - 1;
    const int old = SelIndex;
    SelIndex = n - 1;
    BmkSelIndex = -1;
    if (doResetSelection) {
        ClearSelection();
        FList->Entries[n - 1]->Selected = true;
    } else {
        bMultiSelect = true;
        // Extending marks from the former place to the last entry; a negative place counts as 0,
        // and one past the end marks nothing more.
        for (int i = std::max(old, 0); old <= n - 1 && i < n; ++i)
            FList->Entries[i]->Selected = true;
    }
    Repaint();
}

int TPlayGrid::FindFirst(const QString& Key) {
    FindKey = Key.toUpper();
    if (FList->Count() == 0)
        return -1;
    // FindNext starts one past SelIndex, so -1 makes it begin at the first entry.
    SelIndex = -1;
    const int found = FindNext();
    Repaint();
    return found;
}

// Repeated calls step through entries with the same path. A miss sets SelIndex to -1, so the call
// after it starts over from the top. The Selected flags are not touched.
int TPlayGrid::FindNext() {
    if (FList->Count() == 0)
        return -1;
    int found = -1;
    for (int i = std::max(0, SelIndex + 1); i < FList->Count(); ++i) {
        // The key is a whole path: an entry whose path only lies inside it is another file.
        if (FList->Entries[i]->PathFileName.toUpper() == FindKey) {
            found = i;
            break;
        }
    }
    SelIndex = found;
    Repaint();
    return found;
}

void TPlayGrid::Scrolling() {
    const int n = FList->Count();
    const int pp = FList->GetPlayPos();
    if (n == 0 || (SelIndex == -1 && pp == -1))
        return;
    const bool loaded = !FList->Host().LoadedFileName().isEmpty();
    int t = -1;
    // The play position is the target whenever a file is loaded. Without one, a valid SelIndex is
    // required too, and with no play position SelIndex itself is the target.
    if (pp < 0 && SelIndex >= 0)
        t = SelIndex;
    else if (pp >= 0 && loaded)
        t = pp;
    else if (pp >= 0 && SelIndex >= 0 && pp < n)
        t = pp;
    if (t < 0)
        return;
    const int first = TopRow();
    const int last = LastFullyVisibleRow();
    const int h = last - 1 - first;
    const int half = h / 2;
    bool moved = false;
    int p = 0;
    const bool allBookmarkRows = FShowBookmarks && !Settings().BookmarksPlayingOnly;
    // The view moves only when the target is not in view already.
    if (!allBookmarkRows) {
        // The last whole row does not count as in view. With rows 10 to 14 shown, h is 3 and half
        // is 1: target 40 of 100 gives a top row of 38, so it lands in the middle of 38 to 42.
        // Target 99 is too close to the end and gives 100 - 3 - 2 = 95.
        if (!(first <= t && t <= last - 1)) {
            moved = true;
            p = t - half - 1;
            if (n - t - 1 <= half)
                p = n - h - 2;
            SetTopRow(p >= 0 && p <= n - 1 ? p : 0);
        }
    } else {
        // With the bookmarks of all entries shown, places are grid rows: `a` is the number of
        // bookmark rows, `c` those above the target and `r` the target's own row.
        int a = 0;
        for (const auto& e : FList->Entries)
            a += e->BookmarksCount;
        const int c = BookmarkRowsAbove(t);
        const int r = t + c;
        if (!(first <= r && r <= last - 1)) {
            moved = true;
            p = r - half - 1;
            if (n + a - t - 1 <= half)
                p = n + a - h - 2;
            // For the last entry the view goes to the end of the list so its bookmarks show,
            // unless they would fill the view; then its own row goes to the top.
            if (t == n - 1 && n + a > h) {
                const int lastCount = FList->Entries[n - 1]->BookmarksCount;
                p = lastCount > h - 1 ? r : n + a - h - 2;
            }
            if (p >= 0 && p <= n + a - 1)
                SetTopRow(p);
            else
                SetTopRow(p < 0 && c > 0 ? 0 : c);
        }
    }
    // A view that would start at row 1 starts at row 0, so that no single row stays hidden above.
    if (moved && p <= 1)
        SetTopRow(0);
    if (t >= 0 && t < n) {
        ClearSelection();
        SelIndex = t;
        BmkSelIndex = -1;
        FList->Entries[t]->Selected = true;
        FCurrentRow = EntryRow(t);
    }
    Repaint();
}

// ---- editing ----

void TPlayGrid::Delete() {
    if (FOpeningInProgress || FList->Count() == 0)
        return;
    if (FList->Host().BringSchedulerUp())
        return;
    // i0 and j become the place to select after the delete. While f is false, i0 is looked up
    // afterwards from the remembered path; f turns true when i0 already holds the answer.
    int i0 = SelIndex;
    int j = BmkSelIndex;
    const int pp = FList->GetPlayPos();
    bool f = false;
    QString remembered;
    const bool checkRuns = Settings().CheckMissingAtStart || Settings().CheckMissingByTimer;
    // The answer is kept in checkRuns, so the resume at the end matches this pause. The early
    // returns above come before it and leave nothing paused.
    if (checkRuns)
        FHost->PauseMissingFileCheck();
    const bool keepPlaying = Settings().NotDeletePlayFile && !FList->Host().LoadedFileName().isEmpty() &&
                             !Settings().AdvancedFolders;
    FList->UpdateBegin();
    // Goes backwards so that a removal does not shift the entries still to be visited, and pp
    // stays right until it is reached.
    for (int i = FList->Count() - 1; i >= 0; --i) {
        TPlayEntry* e = FList->Entries[i];
        if (e->Selected) {
            // Remembers the path after the lowest selected entry that still has a follower.
            // Deleting B from A B C D remembers C; deleting B and C remembers D. If nothing
            // follows, the last remaining entry is chosen later.
            if (remembered.isEmpty() && i + 1 < FList->Count())
                remembered = FList->Entries[i + 1]->PathFileName;
            if (i == pp) {
                f = true;
                if (keepPlaying)
                    continue;
            }
            for (int b = e->BookmarksCount - 1; b >= 0; --b)
                FList->DeleteBookMark(i, b);
            FList->DeleteEntry(i);
            continue;
        }
        for (int b = e->BookmarksCount - 1; b >= 0; --b) {
            if (b >= e->Bookmarks.size() || !e->Bookmarks[b].Selected)
                continue;
            // Has to be read before the removal changes the count. When an entry loses its single
            // bookmark, the entry itself becomes the place to return to.
            const bool only = e->BookmarksCount == 1;
            FList->DeleteBookMark(i, b);
            if (only)
                remembered = e->PathFileName;
            if (b == j) {
                if (!f)
                    i0 = i;
                f = true;
            }
        }
    }
    FList->UpdateEnd();
    // The removals have shifted the indexes, so the entry is found again by its path.
    if (!f)
        i0 = remembered.isEmpty() ? -1 : FList->GetEntryIndex(remembered, false);
    const int n = FList->Count();
    if (i0 < 0 || i0 >= n)
        i0 = n - 1;
    // If the bookmark at j is gone, the entry's last remaining one is taken; with none left j
    // becomes -1 and the entry itself is selected.
    if (i0 >= 0 && j >= FList->Entries[i0]->BookmarksCount)
        j = FList->Entries[i0]->BookmarksCount - 1;
    if (n > 0) {
        ClearSelection();
        if (i0 >= 0 && j >= 0) {
            FList->Entries[i0]->Bookmarks[j].Selected = true;
            SelIndex = i0;
            BmkSelIndex = j;
        } else {
            SelIndex = std::max(i0, 0);
            BmkSelIndex = -1;
            FList->Entries[SelIndex]->Selected = true;
        }
        // A bookmark's row lies its index plus one below its entry, and -1 adds nothing.
        FCurrentRow = EntryRow(SelIndex) + std::max(BmkSelIndex + 1, 0);
    }
    FHost->RefreshPlaylistButtons();
    FHost->SetCaption();
    Repaint();
    if (checkRuns)
        FHost->ResumeMissingFileCheck();
}

// Indexes past the end and a swap with itself are ignored. Negative indexes are not tested, so
// callers have to rule them out.
void TPlayGrid::SwapMembers(int ItemA, int ItemB) {
    const int n = FList->Count();
    if (ItemA < n && ItemB < n && ItemA != ItemB)
        FList->SwapEntries(ItemA, ItemB);
}

// Returns the first and last selected entries, both -1 if there are none. Entries between them may
// be unselected, so callers test each one. The reset pending from a mouse press is cancelled, so
// the group stays selected on release.
std::pair<int, int> TPlayGrid::MarkSelectedRange() {
    const int first = GetSelectedItem();
    int last = -1;
    for (int i = FList->Count() - 1; i >= 0 && last < 0; --i)
        last = FList->Entries[i]->Selected ? i : -1;
    bNeedResetSelection = false;
    MinIndex = first;
    MaxIndex = last;
    return {first, last};
}

void TPlayGrid::SelectionMoved() {
    Invalidate();
    viewport()->update();
    FHost->AdvWindowUpdateSelected();
}

void TPlayGrid::MoveUp() {
    const int n = FList->Count();
    if (n < 2 || BmkSelIndex >= 0 || SelIndex < 1)
        return;
    const auto [minInd, maxInd] = MarkSelectedRange();
    if (minInd - 1 >= 0) {
        // Goes top down so that each place above is already free of the group: with a b C D,
        // swapping 2 with 1 and then 3 with 2 gives a C D b. The other direction would mix up the
        // order.
        for (int i = minInd; i <= maxInd; ++i) {
            if (FList->Entries[i]->Selected)
                SwapMembers(i, i - 1);
        }
        --SelIndex;
        FCurrentRow = EntryRow(SelIndex);
    }
    SelectionMoved();
}

void TPlayGrid::MoveDown() {
    const int n = FList->Count();
    if (n < 2 || BmkSelIndex >= 0 || SelIndex + 1 > n - 1)
        return;
    const auto [minInd, maxInd] = MarkSelectedRange();
    if (maxInd >= 0 && maxInd + 1 < n) {
        // Moving down needs the opposite direction, from the last selected entry to the first.
        for (int i = maxInd; i >= minInd; --i) {
            if (FList->Entries[i]->Selected)
                SwapMembers(i, i + 1);
        }
        ++SelIndex;
        FCurrentRow = EntryRow(SelIndex);
    }
    SelectionMoved();
}

void TPlayGrid::PlaySelection(bool doPlaying) {
    const int n = FList->Count();
    const QString loaded = FList->Host().LoadedFileName();
    TPlayEntry* current = SelIndex >= 0 && SelIndex < n ? FList->Entries[SelIndex] : nullptr;
    // A bookmark of the file already loaded needs only a jump, so the player is not restarted and
    // doPlaying has no part in it.
    if (current && !loaded.isEmpty() && SamePath(loaded, current->PathFileName) && BmkSelIndex >= 0 &&
        BmkSelIndex < current->Bookmarks.size()) {
        FHost->SeekTo(current->Bookmarks[BmkSelIndex].Pos);
        return;
    }
    if (n == 0)
        return;
    // With no current entry, -1 becomes 0 and the first entry is played.
    SelIndex = std::clamp(SelIndex, 0, n - 1);
    FHost->PlayEntry(SelIndex, BmkSelIndex, doPlaying);
}

// ---- mouse ----

void TPlayGrid::mousePressEvent(QMouseEvent* event) {
    // Sent before anything changes, so listeners still see the old selection.
    emit GridMouseDown(event->button(), event->buttons());
    bNeedResetSelection = false;
    if (FOriginallySelected < 0 && SelIndex >= 0)
        FOriginallySelected = SelIndex;
    const int row = RowAt(event->position().toPoint());
    // A press outside the rows starts moving the window. Both start points are kept because
    // MoveWindowBy measures from them.
    if (row < 0) {
        MouseDownFormPos = FHost->WindowPos();
        MouseDownPos = event->globalPosition().toPoint();
        PLMouseAction = maMoveWindow;
        return;
    }
    PLMouseAction = maNone;
    int entry = -1, bookmark = -1;
    PosToEntry(row, entry, bookmark);
    if (entry < 0 || entry >= FList->Count())
        return;
    bDragging = true;
    const Qt::MouseButton button = event->button();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool leftOrRight = button == Qt::LeftButton || button == Qt::RightButton;
    if ((mods & Qt::ControlModifier) && button == Qt::LeftButton) {
        ToggleRow(row);
        bMultiSelect = true;
        // Ctrl and Shift clicks switch dragging off, so moving the mouse with the button held does
        // not reorder the entries just picked.
        bDragging = false;
    } else if ((mods & Qt::ShiftModifier) && leftOrRight) {
        ClearSelection();
        const int from = std::max(FOriginallySelected, 0);
        // Works in either direction: from 5 and a click on row 2 select rows 2 to 5, bookmark rows
        // included.
        for (int r = std::min(from, row); r <= std::max(from, row); ++r)
            SelectRow(r, true);
        bMultiSelect = true;
        bDragging = false;
    } else if (leftOrRight) {
        FOriginallySelected = row;
        // A plain press inside a multiple selection may be the start of dragging the group, so the
        // selection is kept for now. The release reduces it to the clicked row, unless DragReorder
        // has cancelled that by then.
        if (bMultiSelect) {
            bNeedResetSelection = true;
        } else {
            ClearSelection();
            SelectRow(row, true);
        }
    }
    SelIndex = entry;
    PrevCellIndex = row;
    BmkSelIndex = bookmark;
    FCurrentRow = row;
    Repaint();
}

void TPlayGrid::MoveWindowBy(const QPoint& cursor) {
    if (!FHost->WindowMovable())
        return;
    TWindowSnap snap;
    snap.Sticky = Settings().Sticky;
    snap.Inside = Settings().InsideWorkArea;
    if (const QScreen* screen = this->screen())
        snap.ScreenWidth = screen->geometry().width();
    // Measured from the press and not from the last event, so snapping does not add up: a window
    // at (100, 100), pressed at (300, 400) with the cursor now at (320, 390), is wanted at (120,
    // 90).
    const QPoint wanted = MouseDownFormPos + cursor - MouseDownPos;
    FHost->MoveWindow(SnapWindow(wanted, FHost->WindowSize(), FHost->WorkArea(), snap));
}

void TPlayGrid::UpdateHint(int row) {
    QString hint;
    // A bookmark row shows its entry's path. With hints off or outside the rows the text is empty,
    // which removes the former hint.
    if (Settings().ShowHint) {
        int entry = -1, bookmark = -1;
        if (row >= 0)
            PosToEntry(row, entry, bookmark);
        if (entry >= 0 && entry < FList->Count())
            hint = FList->Entries[entry]->PathFileName;
    }
    if (hint != toolTip()) {
        // A new hint replaces the shown one at once.
        QToolTip::hideText();
        setToolTip(hint);
    }
    FHost->SetPanelHint(hint);
}

void TPlayGrid::DragReorder(int row) {
    const int n = FList->Count();
    const int minInd = GetSelectedItem();
    int maxInd = -1;
    for (int i = n - 1; i >= 0 && maxInd < 0; --i)
        maxInd = FList->Entries[i]->Selected ? i : -1;
    int entry = -1, bookmark = -1;
    if (row >= 0)
        PosToEntry(row, entry, bookmark);
    if (entry < 0)
        return;
    // Counted from the current entry, which is moved along after each step, so the next mouse
    // event measures from the new place.
    const int delta = entry - SelIndex;
    if (delta == 0 || bookmark >= 0)
        return;
    // Tells the release handler that this was a drag, so the group stays selected.
    bNeedResetSelection = false;
    MinIndex = minInd;
    MaxIndex = maxInd;
    // The whole selected range has to fit at its new place, otherwise nothing moves: with 10
    // entries, range 7 to 8 and a delta of 2, the last would land on 10.
    if (minInd >= 0 && maxInd + delta < n && minInd + delta >= 0) {
        if (delta < 0) {
            for (int i = minInd; i <= maxInd; ++i) {
                if (FList->Entries[i]->Selected)
                    SwapMembers(i, i + delta);
            }
        } else {
            for (int i = maxInd; i >= minInd; --i) {
                if (FList->Entries[i]->Selected)
                    SwapMembers(i, i + delta);
            }
        }
        SelIndex = entry;
        FCurrentRow = row;
        FHost->SetCaption();  // the playing entry's place in the caption follows the move
    }
    Repaint();
}

void TPlayGrid::mouseMoveEvent(QMouseEvent* event) {
    if (PLMouseAction == maMoveWindow) {
        MoveWindowBy(event->globalPosition().toPoint());
        return;
    }
    // While a bookmark is the current place, neither the hint nor a drag follows the mouse.
    if (BmkSelIndex >= 0)
        return;
    if (FList->Count() == 0) {
        setToolTip(QString());
        FHost->SetPanelHint(QString());
        return;
    }
    const int row = RowAt(event->position().toPoint());
    UpdateHint(row);
    // Only a held button drags: a press whose release went elsewhere (a context menu) leaves no drag.
    if (bDragging && event->buttons() != Qt::NoButton)
        DragReorder(row);
}

void TPlayGrid::mouseReleaseEvent(QMouseEvent* event) {
    PLMouseAction = maNone;
    // The selection stays as it is, so a menu opened by this button can act on a whole group; a
    // pending reset is dropped by the next press.
    if (event->button() == Qt::RightButton) {
        bDragging = false;
        emit GridMouseUp(event->button(), event->buttons());
        return;
    }
    if (bDragging) {
        const int row = RowAt(event->position().toPoint());
        if (row >= 0)
            PrevCellIndex = row;
    }
    // Finishes a plain click inside a multiple selection that did not become a drag: only the
    // clicked entry or bookmark stays selected.
    if (bNeedResetSelection) {
        ClearSelection();
        if (SelIndex >= 0 && SelIndex < FList->Count()) {
            TPlayEntry* e = FList->Entries[SelIndex];
            if (BmkSelIndex >= 0 && BmkSelIndex < e->Bookmarks.size())
                e->Bookmarks[BmkSelIndex].Selected = true;
            else
                e->Selected = true;
        }
        bNeedResetSelection = false;
    }
    bDragging = false;
    FHost->AdvWindowSelect(SelIndex);
    Repaint();
    emit GridMouseUp(event->button(), event->buttons());
}

void TPlayGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && RowAt(event->position().toPoint()) >= 0)
        WMDblClick();
}

// Takes a path and not an index, because it is also called from a delayed answer, by which time
// the entry may have moved or gone.
void TPlayGrid::MarkBroken(const QString& path) {
    const int index = FList->EntryExists(path);
    if (index >= 0)
        FList->Entries[index]->IsBroken = true;
    Repaint();
}

void TPlayGrid::WMDblClick() {
    const int n = FList->Count();
    if (SelIndex < 0 || SelIndex >= n)
        return;
    TPlayEntry* e = FList->Entries[SelIndex];
    const QString loaded = FList->Host().LoadedFileName();
    if (!loaded.isEmpty() && SamePath(loaded, e->PathFileName) && BmkSelIndex >= 0 &&
        BmkSelIndex < e->Bookmarks.size()) {
        FHost->SeekTo(e->Bookmarks[BmkSelIndex].Pos);
        return;
    }
    bDragging = false;
    const QString path = e->PathFileName;
    // A local file that is gone is marked and not played. URLs are left to the probe in
    // PlayWhenReachable.
    if (!e->IsURL && !qv::LocalExists(path)) {
        MarkBroken(path);
        return;
    }
    QPointer<TPlayGrid> self(this);
    PlayWhenReachable(SelIndex, [self] {
        if (self)
            self->DoubleClickPlay();
    });
}

// Local entries, and an index outside the list, run the action at once within this call. For a URL
// it runs later, from the probe's answer.
void TPlayGrid::PlayWhenReachable(int index, std::function<void()> play) {
    const TPlayEntry* e = index >= 0 && index < FList->Count() ? FList->Entries[index] : nullptr;
    if (!e || !e->IsURL) {
        play();
        return;
    }
    const QString path = e->PathFileName;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPointer<TPlayGrid> self(this);
    FHost->ProbeURL(path, Settings().ConnectTimeoutMs, [self, path, play](bool alive) {
        // Override cursors form a stack in Qt, so each one set needs its restore. That is why it
        // comes before the test for a grid that has gone.
        QApplication::restoreOverrideCursor();
        if (!self)
            return;
        // An address that does not answer is marked as broken. One that does is played only if the
        // current entry is still the one probed, so selecting another row while waiting cancels
        // the start.
        if (!alive)
            self->MarkBroken(path);
        else if (self->SelIndex >= 0 && self->SelIndex < self->FList->Count() &&
                 self->FList->Entries[self->SelIndex]->PathFileName == path)
            play();
    });
}

void TPlayGrid::DoubleClickPlay() {
    // SelIndex must be valid here; WMDblClick and the probe's answer both check it before calling.
    TPlayEntry* e = FList->Entries[SelIndex];
    // Read before the stop below, so it names the file that was loaded at the time of the double
    // click.
    const QString loaded = FList->Host().LoadedFileName();
    if (FList->Playfile_is_Busy || !loaded.isEmpty())
        FHost->StopMedia();
    // Tested again because StopMedia may have ended the busy state; if not, the click is given up.
    if (FList->Playfile_is_Busy)
        return;
    FList->Play_by_mouse = true;
    // An entry marked earlier gets another try once its file exists again, and a URL always does.
    if (e->IsBroken && (e->IsURL || qv::LocalExists(e->PathFileName)))
        e->IsBroken = false;
    if (SelIndex == FList->GetPlayPos() && !loaded.isEmpty()) {
        if (!SamePath(loaded, e->PathFileName)) {
            PlaySelection(true);
        } else {
            // Double-clicking the entry that was already loaded starts it from the beginning,
            // unless a bookmark gives the position.
            if (BmkSelIndex < 0)
                FHost->Rewind();
            PlaySelection(false);
        }
    } else {
        PlaySelection(true);
    }
    FHost->FileOSDInfo();
    // Asked anew, since this is about what is loaded after the attempt to play.
    if (!FList->Host().LoadedFileName().isEmpty() && SelIndex >= 0 && SelIndex < FList->Count()) {
        ClearSelection();
        TPlayEntry* current = FList->Entries[SelIndex];
        if (BmkSelIndex >= 0 && BmkSelIndex < current->Bookmarks.size())
            current->Bookmarks[BmkSelIndex].Selected = true;
        else
            current->Selected = true;
    }
    FList->Play_by_mouse = false;
    bDragging = false;
    FList->Playfile_is_Busy = false;
    Repaint();
}

void TPlayGrid::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // No vertical movement, as with sideways scrolling, so the event is passed on to the parent.
    if (delta == 0) {
        event->ignore();
        return;
    }
    // The largest top row, the same as in UpdateScrollRange: 12 rows with rows 0 to 4 in view give
    // 12 - 1 - 4 = 7.
    const int limit = std::max(0, FRowCount - 1 - (LastFullyVisibleRow() - TopRow()));
    // Each event moves three rows whatever the size of its delta; a positive delta scrolls towards
    // the start of the list.
    SetTopRow(std::clamp(TopRow() + (delta > 0 ? -kWheelRows : kWheelRows), 0, limit));
    Repaint();
    event->accept();
}

// ---- keys: the main window's key handler owns them ----

void TPlayGrid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The Down key is forwarded only on its release. What the main window does not take is ignored
    // here, so Qt offers it to the parent.
    const bool resend = key == Qt::Key_Up || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    if (resend && FHost->SendToMainWindow(event))
        return;
    event->ignore();
}

void TPlayGrid::keyReleaseEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool resend =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    if (resend && FHost->SendToMainWindow(event))
        return;
    event->ignore();
}

void TPlayGrid::enterEvent(QEnterEvent* event) {
    QAbstractScrollArea::enterEvent(event);
    // The focus follows the mouse only while the main form is active, and leaveEvent gives it up
    // again.
    if (FHost->MainFormActive())
        setFocus(Qt::MouseFocusReason);
}

void TPlayGrid::leaveEvent(QEvent* event) {
    QAbstractScrollArea::leaveEvent(event);
    if (FHost->MainFormActive() && hasFocus())
        clearFocus();
    QToolTip::hideText();
}
