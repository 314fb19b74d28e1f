#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "skin/SkinHost.h"

enum class TVAlign {
    vaTop = 0,
    vaBottom = 1,
    vaTopLeft = 2,
    vaTopRight = 3,
    vaBottomLeft = 4,
    vaBottomRight = 5
};

namespace osd {
// The key colour that marks transparent pixels of a message.
constexpr QRgb KeyColor = 0xFFFF01FF;
// Smallest font size the fitting loop goes down to.
constexpr int MinFontSize = 4;

struct Route {
    bool RendererCanDraw = false;
    bool Zoomed = false;
};
Route DecideRoute(const OSDRouteInput& in, bool overVideoOnly);
// Duration of a message in ms: (base + extra) seconds, 100 ms for an empty or blank text.
int DurationMs(int baseSec, int extraSec, const QString& shownText);
// Shrinks `size` one point at a time until text width + height fits `available`.
int FitFontSize(int size, int available, const std::function<QSize(int)>& measure);
// Every pixel that is not the key colour.
QRegion ShapeRegion(const QImage& img);
// The smearing filter that softens text edges (and blurs a shadow).
void Antialiasing(QImage& img, int percent);
// Top-left of a message of `size` inside `panel` for position 0..5.
QPoint AlignPos(int pos, const QRect& panel, const QSize& size, const OSDTopInfo& top, bool transparent,
                bool* known = nullptr);
struct Colors {
    QColor Font, Background, Shadow, Outline;
};

// The text, background, shadow and outline colours of the messages: the top four pixels of the skin's
// "Color.OSD" column when the skin's colours are chosen and the skin has them, else the preferences.
Colors PickColors(const QImage& skinColors, bool useSkinColor, const Colors& stored);
// The colours the settings give.
Colors StoredColors(const TOSDSettings& s);
}  // namespace osd

// Short messages over the video: volume, seek, zoom, file names, errors.
class COSDManager : public QWidget {
    Q_OBJECT
public:
    explicit COSDManager(QWidget* owner);
    ~COSDManager() override;

    void Info(const QString& aStr, int additionalDur, int addToFontSize, bool overVideoOnly,
              bool ignoreChecks);
    void Show(const QString& aStr, int additionalDur, int addToFontSize, bool overVideoOnly);
    void Tick();
    void AlignSelf(QWidget* pc, int yPos = -1);
    void UpdateSettings();
    void UpdateOSD();
    void DrawInThread();
    void Draw();

    // Where the skin's "Color.OSD" comes from (set by the skin loader).
    std::function<QImage(const QString&)> SkinImage;

    QString cText;
    QTimer cTimer;
    QTimer cThread;
    int center = 0;
    QImage bmp;
    bool bLocked = false;
    int AddFontSz = 0;
    int iWidth = 0, iHeight = 0;
    bool stShad = false, stAA = false, stEnabled = true;
    QPointer<QWidget> ALC;
    TVAlign VAlign = TVAlign::vaTop;
    bool stWithVideo = true;
    int stPos = 1;
    QString stFntFam = QStringLiteral("Arial");
    int stFntSz = 20;
    int stDur = 3;
    bool stFntBld = true;
    bool stOL = true;
    bool stOSDBGIsTrans = true;
    QColor stFntClr, stClr, stShadClr, stOLClr;
    int DrawCount = 0;

    static inline QString pred_cText = QStringLiteral("0");
    static inline QString pred_Type_OSD = QStringLiteral("1");
    static inline int PredOSDWidth = 0;
    static inline int PredOSDHeight = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void DrawTextBorderAndShadow(QPainter& p, int x, int y, int outline, const QString& s, const QColor& c);
    QSize Measure(int size) const;
};
