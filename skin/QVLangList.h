// The language picker: one row per language file with its flag, name, author, translator credit and the
// marks "outdated" and "built in". The page that shows it fills it.
#pragma once

#include <QImage>
#include <QList>

#include "skin/QVPickerItems.h"

namespace qv {

struct TQVLangListItem {
    QString Lang;  // the file name without extension
    QString Caption, Author, UpdatedBy;
    bool OldVersion = false;
    bool IsBuiltIn = false;
    int FlagIndex = -1;
};

class TQVLangList : public TQVPickerItems<TQVLangListItem> {
    Q_OBJECT
public:
    explicit TQVLangList(QWidget* parent = nullptr);

    // flagImg: a decimal index into the flag pictures; empty or not a number gives none.
    TQVLangListItem* AddItem(const QString& lang, const QString& caption, const QString& author,
                             const QString& updatedBy, bool oldVersion, bool isBuiltIn,
                             const QString& flagImg);

    void SetFlagImages(const QList<QImage>& flags);
    void SetOldVersionText(const QString& text);
    void SetBuiltInText(const QString& text);

    // The colours a row's texts are drawn in (the caption's, the author's), for the row's state.
    QColor CaptionPen(int i) const;
    QColor AuthorPen(int i, bool upperHalf) const;

protected:
    int ComputeItemHeight() const override;
    void PaintItem(QPainter& p, int i, const QRect& r) override;
    int WheelStep() const override { return 20; }
    int LineStep() const override { return 20; }
    bool PressOnLink(const QPoint&) override { return false; }
    void HoverMoved(const QPoint&) override {}
    // The hand shows while the mouse is over the list.
    void HoverLeft() override;
    void Cleared() override {}  // nothing is kept beside the rows
    void enterEvent(QEnterEvent* e) override;

private:
    QList<QImage> FFlagImages;
    QString FOldVersionText = QStringLiteral("Old");
    QString FBuiltInText = QStringLiteral("internal");
};

}  // namespace qv
