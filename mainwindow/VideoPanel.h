// The panel the video is drawn into. It hosts the renderer's surface while a video plays and paints
// the idle picture (the skin logo or a cover, scaled to fit) on the skin's background otherwise.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace qv {

// The size a picture of size `picture` is drawn at in a panel: fitted with its aspect kept when
// `resize` is set and both sizes are positive, else unscaled.
QSize LogoScaleSize(const QSize& panel, const QSize& picture, bool resize);
// Where that picture is drawn: centred in the panel.
QRect LogoRect(const QSize& panel, const QSize& picture, bool resize);

class TVideoPanel : public QWidget {
    Q_OBJECT
public:
    explicit TVideoPanel(QWidget* parent);

    // The renderer's surface; it fills the panel and shows only while a video is displayed.
    void SetSurface(QWidget* surface);
    QWidget* Surface() const { return FSurface; }
    void SetVideoShown(bool shown);
    bool VideoShown() const { return FVideoShown; }

    // `drawn`: the logo is the built-in skin's, painted as shapes at the size shown; the picture then
    // gives only its place.
    void SetSkinLogo(const QImage& logo, bool drawn = false);
    bool LogoDrawn() const { return FLogoDrawn && FShowingSkinLogo; }
    void SetCover(const QImage& cover);
    bool HasCover() const { return !bmpCover.isNull(); }
    void SetBgColor(const QColor& color) { FBgColor = color; }
    void ShowLogo(bool showSkinLogo);
    void ShowCover(bool showCover);
    void HideImage();
    bool DisplayLogo() const { return FDisplayLogo; }
    void SetCoverResize(bool on) { FCoverResize = on; }
    // A message shown under the idle picture (in full screen the caption that carries it is hidden);
    // empty: none. A shown video ends it.
    void SetNotice(const QString& text);
    QString Notice() const { return FNotice; }
    // The rectangle the idle picture is painted in; empty while no picture is shown.
    QRect IdlePictureRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void PaintNotice(QPainter& painter);

    QPointer<QWidget> FSurface;
    QImage bmpSkinLogo, bmpCover, bmpLogo;
    QColor FBgColor = Qt::black;
    QString FNotice;
    bool FDisplayLogo = false;
    bool FSkinLogoDrawn = false, FLogoDrawn = false, FShowingSkinLogo = false;
    bool FVideoShown = false;
    bool FCoverResize = true;
};

}  // namespace qv
