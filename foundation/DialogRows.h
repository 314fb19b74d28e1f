// Small building blocks for dialogs built in code: a label with a slider and its value, a colour
// button, a font button, a folder list with add/remove/up/down, a path edit that shows whether its file
// or folder exists, and labelled combo and number rows. Colours are the stored form (0x00BBGGRR).
#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QSpinBox;

namespace qv {

// The stored colour (blue in the high byte, red in the low byte) and back.
QColor ColorFromRef(quint32 ref);
quint32 ColorToRef(const QColor& color);
// The on-screen display's transparent key colour is never stored: $FF01FF becomes $FF00FF.
quint32 StorableColorRef(quint32 ref);

// What the building blocks ask the user; tests replace it.
struct TRowAsker {
    std::function<QString(QWidget* parent, const QString& title, const QString& start)> Folder;
    std::function<QString(QWidget* parent, const QString& title, const QString& start, const QString& filter)>
        OpenFile;
    std::function<std::optional<QColor>(QWidget* parent, const QColor& start)> Color;
    std::function<std::optional<QFont>(QWidget* parent, const QFont& start)> Font;
    // The standard dialogs of the system.
    static TRowAsker& Instance();
};

// A label, a horizontal slider and the slider's value as text.
struct TSliderRow {
    QLabel* Label = nullptr;
    QSlider* Slider = nullptr;
    QLabel* Value = nullptr;
};
// Adds the row at `row` of the grid (columns 0 to 2); suffix follows the shown value ("%").
TSliderRow AddSliderRow(QGridLayout* grid, int row, const QString& text, int min, int max,
                        const QString& suffix = {});

// A label and a drop-down list.
struct TComboRow {
    QLabel* Label = nullptr;
    QComboBox* Combo = nullptr;
};
TComboRow AddComboRow(QGridLayout* grid, int row, const QString& text, const QStringList& items = {});

// A group box's title with a blank at each end, apart from the frame's line.
QString GroupTitle(const QString& text);

// A label and a number box with its unit.
struct TSpinRow {
    QLabel* Label = nullptr;
    QSpinBox* Spin = nullptr;
};
TSpinRow AddSpinRow(QGridLayout* grid, int row, const QString& text, int min, int max, int step = 1,
                    const QString& suffix = {});

// A push button painted with a colour; a click offers the colour dialog.
class TColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit TColorButton(QWidget* parent = nullptr);
    quint32 ColorRef() const { return FRef; }
    void SetColorRef(quint32 ref);
    // What the click does: asks for a colour and keeps a chosen one (stored form).
    void Choose();

signals:
    void ColorChanged(quint32 ref);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    quint32 FRef = 0;
};

// A push button that names a font; a click offers the font dialog.
class TFontButton : public QPushButton {
    Q_OBJECT
public:
    explicit TFontButton(QWidget* parent = nullptr);
    QFont ChosenFont() const { return FFont; }
    void SetChosenFont(const QFont& font);
    void Choose();

signals:
    void FontChanged(const QFont& font);

private:
    QFont FFont;
};

// A line edit with a browse button; its background is green while the text names an existing
// folder (or file), red otherwise.
class TPathEdit : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Folder, File };
    TPathEdit(Kind kind, QWidget* parent = nullptr);
    QString Text() const;
    void SetText(const QString& text);
    bool Exists() const;
    // The browse dialog's title and, for files, its filter.
    void SetBrowseTitle(const QString& title, const QString& filter = {});
    void Browse();
    QLineEdit* Edit() const { return FEdit; }
    QPushButton* Button() const { return FButton; }

signals:
    void TextChanged(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Green for a place that exists, red for one that does not; an empty or disabled edit looks plain.
    void Recolor();

    Kind FKind;
    QLineEdit* FEdit;
    QPushButton* FButton;
    QString FTitle, FFilter;
};

// A list of folders with Add, Remove, Up and Down buttons.
class TFolderList : public QWidget {
    Q_OBJECT
public:
    explicit TFolderList(QWidget* parent = nullptr);
    QStringList Folders() const;
    void SetFolders(const QStringList& folders);
    void SetButtonTexts(const QString& add, const QString& remove, const QString& up, const QString& down);
    // Asks for a folder and appends it unless the list holds it already.
    void AddFolder();
    void RemoveSelected();
    void MoveSelected(int delta);
    QListWidget* List() const { return FList; }

signals:
    void Changed();

private:
    void UpdateButtons();

    QListWidget* FList;
    QPushButton *FAdd, *FRemove, *FUp, *FDown;
};

}  // namespace qv
