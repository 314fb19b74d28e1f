// The PlayList page: how the playlist looks (embedded or in its own window, fixed or the skin's
// colours, the font, numbers and durations, the missing-file checks) and how it behaves (adding or
// replacing, dropped files, similar files next to an opened one, clearing on exit), with a preview.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

#include "settings/ConfigPage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qv {

class TColorButton;

// The seven preview rows in the chosen font and colours; row 2 plays, row 5 is missing, row 6 repeats.
class TPlaylistPreview : public QWidget {
public:
    explicit TPlaylistPreview(QWidget* parent = nullptr);
    QStringList Rows;
    QColor Background, Text, Selection, Playing, Deleted, Repeat;
    bool StrikeOutDeleted = true;
    int Selected = 2;
    int RowHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A stored playlist colour: a colour name ("clBlack", "clHighlight") or a number (0x00BBGGRR).
QColor PlaylistColor(const QString& stored);

class TCPPlayList : public TConfigPageForm {
    Q_OBJECT
public:
    TCPPlayList(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);
    ~TCPPlayList() override;

    void ReadPrefs() override;
    void UpdateLang() override;
    void ApplyChanges() override;
    void RefreshPageOptions() override;

    QTabWidget* pcTabs;
    // View
    QGroupBox *rgExternalBox, *rgColorBox, *gbAdvColor, *gbCheckDF;
    QButtonGroup *rgExternal, *rgColor;
    QLabel *lbCursorColor, *lbBackgroungColor, *lblRepeatColor, *lbDeletedColor, *lbPlayingColor;
    TColorButton *cbSelectionColor, *cbBackgroundColor, *cbRepeatColor, *cbDeletedColor, *cbPlayingColor;
    QPushButton* bbFont;
    QCheckBox *cbNumbers, *cbDuration, *cbCheckDFStart, *cbCheckDFOpenPL, *cbCheckDFTimer;
    TPlaylistPreview* lbPList;
    // Misc
    QCheckBox *cbExtPrecise, *cbAddNotPlay, *cbPlayOnAddFromCmdLine, *cbReadHashOnAdd, *cbNumberSearch,
        *cbProcessAudioFiles, *cbDeletePreviousFile, *cbFocusPL, *cbEraseOnExit, *cbSearchPath,
        *cbPlaylistSkipBrokens;
    QLabel *LOnDragFiles, *lblSortFilesOnAdd;
    QComboBox *cbOnDragFiles, *cbSortFilesOnAdd;
    QGroupBox *gbAddReplacing, *gbAddFiles, *gbTypLoad, *cbTypSearch;
    QButtonGroup *addReplacing, *typLoad, *typSearch;
    QRadioButton *rbImmediately, *rbSearchForNewFiles, *rbNever;

    QFont PreviewFont;

private:
    void ColorModeChanged();
    void SimilarFilesChanged();
    void FillRows();
    void UpdatePreview();
    void ChooseFont();
    void WriteColor(const QString& key, TColorButton* box, const QString& read);

    QColor FLocalFontColor;
    QString FSelectionRead, FBackgroundRead;
};

}  // namespace qv
