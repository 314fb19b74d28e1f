// The media information window: the overview of one playlist entry in a two-column grid, with the
// embedded cover as a picture row, copy commands, cover saving and a close button. It is created on
// first use and kept; closing hides it.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include "mediainfo/FileInfoGrid.h"

class QPushButton;
class QMenu;

namespace qv {

class TInfoHost {
public:
    virtual ~TInfoHost() = default;
    virtual QString MS(const QString& key) const = 0;
    // The window's kept size, as the settings hold it; keeping a new one.
    virtual QSize KeptSize() const = 0;
    virtual void KeepSize(const QSize& size) = 0;
    virtual void Log(const QString& line) = 0;
    virtual QString PicturesFolder() const = 0;
};

class TfrInfo : public QWidget {
    Q_OBJECT
public:
    explicit TfrInfo(TInfoHost& host, QWidget* parent = nullptr);

    // Loads the grid from an overview text ("label: value" lines).
    void ProcessInfo(const QString& aInfo);
    void CopyCB_ALL();
    void CopyCB_Sel();
    void SaveCover_Click();
    // Saves the full decoded cover as a bitmap; false when the current row is not the picture row or
    // there is no cover. A name without an extension gets ".bmp".
    bool SaveCover(const QString& fileName);
    // The copy texts.
    QString AllText() const;

    TQVFileInfoGrid* Grid() const { return sgInfo; }
    const QImage& Cover() const { return CoverBMP; }
    // The copy menu, made again for each right click; the cover entry follows IsCoverSelected.
    QMenu* ContextMenu();
    // The last right click was on the cover's row.
    bool IsCoverSelected = false;
    // The entry shown: its path names the folder and name the cover is proposed to be saved under.
    QString WorkPath;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void SplitLine(const QString& line, QString& mime);
    void LoadCover(const QString& label, const QString& data, const QString& mime);
    void SelectStartRow();
    void Relabel();

    TInfoHost& Host;
    TQVFileInfoGrid* sgInfo = nullptr;
    QPushButton* btOk = nullptr;
    QMenu* pmInfoFillNew = nullptr;
    QImage CoverBMP;
    bool CtrlPressed = false;
};

}  // namespace qv
