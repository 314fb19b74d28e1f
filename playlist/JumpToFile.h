#pragma once
// The jump-to-file dialog: typing part of a title or path narrows the playlist to the matching entries,
// and the chosen one plays.
#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;
class TPlayList;
class TPlayGridHost;

// The rows the dialog shows: every entry by its title (its file name when it has none), or only those
// whose text or path holds the search text in any letter case.
class TJumpRows {
public:
    struct TSource {
        QString Text;
        QString Path;
    };
    void Rebuild(const TPlayList& list);
    void SetSources(QList<TSource> sources);
    void Filter(const QString& search);
    int Count() const { return int(FRows.size()); }
    const QStringList& Texts() const { return FTexts; }
    // The playlist index a shown row stands for; -1 outside the rows.
    int EntryOf(int row) const { return row >= 0 && row < Count() ? FRows[row] : -1; }
    // The first shown row whose text is the title or the file name (letter case aside); -1 when none.
    int RowNamed(const QString& title, const QString& fileName) const;

private:
    QList<TSource> FSources;
    QList<QString> FLower;  // lower-cased text and path, two per source
    QList<int> FRows;
    QStringList FTexts;
};

// The character a key typed in the list adds to the search text; empty for keys that add none.
QString JumpKeyText(int qtKey, bool keypad);

class TfrJumpToFile : public QDialog {
    Q_OBJECT
public:
    // play starts the entry of that playlist index; host gives the skin's colours and fonts (may be null).
    TfrJumpToFile(TPlayList& list, TPlayGridHost* host, std::function<void(int entry)> play,
                  QWidget* parent = nullptr);

    void RefreshData();
    // Plays the chosen row and closes; nothing without one.
    void JumpToOnClick();
    const TJumpRows& Rows() const { return FRows; }
    int PlayingIndex() const { return FPlayingIndex; }
    int CurrentRow() const;
    void SetCurrentRow(int row);

    QLineEdit* edtSearch = nullptr;
    QListView* lstFiles = nullptr;
    QPushButton* btnJump = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void edtSearchChange();
    void MarkPlaying();
    void ApplyLook();
    bool SearchKey(QKeyEvent* event);
    bool ListKey(QKeyEvent* event);

    TPlayList& FList;
    TPlayGridHost* FHost;
    std::function<void(int)> FPlay;
    TJumpRows FRows;
    QStringListModel* FModel = nullptr;
    int FPlayingIndex = -1;

public:
    // Row colours (skin or preferences).
    QColor FColorBg = Qt::white, FColorText = Qt::black, FColorTextPlaying = Qt::white,
           FColorBgSelected = QColor(0xC0, 0xC0, 0xC0);
};
