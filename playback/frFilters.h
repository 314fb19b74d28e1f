// The filters window: the chain of elements the renderer reports for the playing file as a diagram, and
// the facts of the selected element beside it. Double-clicking an element (or its settings button) opens
// its settings: the player's own sound, subtitle and video windows for the outputs and the subtitle
// renderer, the renderer's own pages for the others where it has them.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class TPlaybackDialogEnv;

namespace qv {

class TFilterBox;
class TFilterControl;

class TfrFilters : public QDialog {
public:
    explicit TfrFilters(TPlaybackDialogEnv& env, QWidget* parent = nullptr);

    // Reads the chain again, lays it out and sizes the window to it.
    void RefreshList();
    void FillProps();
    // Opens the settings of a box, as a double click does.
    void FilterDialog(TFilterControl* box);

    TFilterBox* FltBox() const { return FFltBox; }
    QScrollArea* ScrollBox() const { return pnFltBox; }
    QPlainTextEdit* Props() const { return mmProps; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString ModulePath() const;

    TPlaybackDialogEnv& Env;
    QPlainTextEdit* mmProps;
    QSplitter* FSplitter;
    QScrollArea* pnFltBox;
    TFilterBox* FFltBox;
};

}  // namespace qv
