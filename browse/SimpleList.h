// A list box whose rows are "title|second line|icon index": each row is drawn as a bold title over a
// plain second line, with an optional icon, a divider under it, and colours of its own for the selected
// and the focused row.
#pragma once

#include <QListWidget>

namespace qv {

class CQVSimpList : public QListWidget {
    Q_OBJECT
public:
    explicit CQVSimpList(QWidget* parent = nullptr);

    // Windows colour values (0x00BBGGRR), index 0 divider, 1 selected background, 2 selected text,
    // 3 the bar at the left of the focused row.
    void SetColors(int index, quint32 value);
    QColor Color(int index) const;
    // Icons for the rows; with ExtractIndex a row's icon is the one numbered in its third field.
    void SetImages(const QList<QPixmap>& images, bool extractIndex);
    const QList<QPixmap>& Images() const { return FImages; }
    bool ExtractIndex() const { return FExtractIndex; }

    // The row height for a font whose "W" is h pixels high and icons iconHeight high (0: none).
    static int RowHeight(int h, int iconHeight);

private:
    QColor FColors[4];
    QList<QPixmap> FImages;
    bool FExtractIndex = false;
};

}  // namespace qv
