// The two-column parameter and value grid of the information window. Every row has a style: text
// colour, boldness, hover hint, an optional picture in its value cell, and a mark the user sets by
// clicking (Ctrl+click toggles); marked rows can be copied as text.
#pragma once

#include <QColor>
#include <QImage>
#include <QTableWidget>
#include <QVector>

namespace qv {

struct TRowStyle {
    static constexpr int kDefaultColor = 8784549;  // stands for the grid's own text colour
    int Color = kDefaultColor;                     // 0x00BBGGRR
    bool Bold = false;
    QString Hint;
    bool bImage = false;
    QImage bmpImage;  // already scaled
    bool Flag = false;
    bool LabelStyled = true;  // picture rows have no style in their label cell
};

class TQVFileInfoGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TQVFileInfoGrid(QWidget* parent = nullptr);

    void AddRow(const QString& Parametr, const QString& Value);  // black text
    void AddRow(const QString& Parametr, const QString& Value, bool Bold, const QString& Hint);
    void AddRow(const QString& Parametr, const QString& Value, bool Bold, int Color, const QString& Hint);
    // A picture row: the picture fits column 1 (at most 300 pixels wide) and sets the row's height.
    void AddImage(const QString& Parametr, const QImage& bmpImage, const QString& Hint);
    void Clear();
    void DisableAll();
    // With one row selected: the values of the marked rows and of the selected row; with several: each
    // selected row as "label: value". Lines end in CR LF.
    QString SelectedText() const;

    const TRowStyle* Style(int row) const;
    int AddedRows() const { return iRowCount; }
    QColor SelectedColor;
    QColor DefColor;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    int AppendRow(const QString& Parametr, const TRowStyle& style);
    QVector<TRowStyle> Styles;
    int iRowCount = 0;
};

}  // namespace qv
