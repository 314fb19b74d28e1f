// The skin picker: one row per skin with its preview picture, title, author, version, web address (a
// link) and comment. It knows nothing of files: the page that shows it fills it.
#pragma once

#include <QImage>

#include "skin/QVPickerItems.h"

namespace qv {

class TQVSkinList;

struct TQVSkinListItem {
    QString Skin;  // package file or folder name, or "<QVOmega>"
    QImage Image;
    QString Caption, Author, Version, URL, Comment;
};

class TQVSkinList : public TQVPickerItems<TQVSkinListItem> {
    Q_OBJECT
public:
    explicit TQVSkinList(QWidget* parent = nullptr);

    TQVSkinListItem* AddItem(const QString& skin, const QImage& image, const QString& caption,
                             const QString& author, const QString& version, const QString& url,
                             const QString& comment);

    int ImageWidth() const { return FImageWidth; }
    int ImageHeight() const { return FImageHeight; }
    void SetImageWidth(int width);
    void SetImageHeight(int height);
    void SetNoImageText(const QString& text);
    int HighlightURL() const { return FHighlightURL; }
    // Row i's link area in the viewport; empty without a link.
    QRect LinkRect(int i) const;

signals:
    void URLClick(const QString& url);

protected:
    int ComputeItemHeight() const override;
    void PaintItem(QPainter& p, int i, const QRect& r) override;
    int WheelStep() const override { return 53; }
    int LineStep() const override;
    bool PressOnLink(const QPoint& at) override;
    void HoverMoved(const QPoint& at) override;
    void HoverLeft() override;
    void Cleared() override { FHighlightURL = -1; }

private:
    int LinkAt(const QPoint& at) const;
    QFont TextFont(bool bold) const;
    int FImageWidth = 161, FImageHeight = 92;
    QString FNoImageText = QStringLiteral("no image");
    int FHighlightURL = -1;
};

}  // namespace qv
