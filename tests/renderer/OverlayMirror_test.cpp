// The widgets a player places over its video are handed to the video window as one picture, in that
// window's own pixels: on a scaled screen a message keeps its size and place over the picture.
#include <gtest/gtest.h>

#include <QPalette>
#include <QWidget>

#include "renderer/OverlayMirror.h"

TEST(OverlayMirror, TheOverlayIsHandedInTheVideoWindowsPixels) {
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        QWidget panel;
        panel.resize(400, 300);
        QWidget video(&panel);
        video.setGeometry(0, 0, 400, 300);
        QWidget message(&panel);  // above the video, as a message is
        message.setGeometry(100, 20, 60, 30);
        message.setAutoFillBackground(true);
        QPalette palette = message.palette();
        palette.setColor(QPalette::Window, Qt::green);
        message.setPalette(palette);
        QImage picture;
        QPoint at;
        OverlayMirror mirror(
            &video,
            [&](const QImage& composed, const QPoint& place) {
                picture = composed;
                at = place;
            },
            [ratio] { return ratio; });
        panel.show();
        mirror.setActive(true);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), (QSizeF(60, 30) * ratio).toSize());
        EXPECT_EQ(at, QPoint(100, 20) * ratio);
        // The message fills the picture to its far corner.
        EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() - 1), QColor(Qt::green));
    }
}
