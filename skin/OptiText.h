#pragma once

#include <functional>

#include "foundation/TextMeasureCache.h"
#include "skin/OptiButton.h"
#include "skin/SkinState.h"

// The text shown when a template is wider than the room it has: cut with "..." or,
// while the title ticker runs, a moving tail of it.
struct SkinTextFit {
    QString Text;
    bool Truncated = false;
};
SkinTextFit FitSkinText(const QString& text, int available, const std::function<int(const QString&)>& width,
                        int& startChar, qint64& stopMoveTick, qint64 nowMs);

// A text line of the skin: a template expanded every tick, in a bitmap or system font.
class TOptiText : public TOptiControl {
    Q_OBJECT
public:
    explicit TOptiText(QWidget* parent);

    void OnTimer();
    // Whether a shown text has the clock, whose colon blinks every second.
    static bool AnyShowsClock();
    // What a paint would show besides the text: the ticker offset and the caption's active state.
    QString ShownState() const;
    QString PaintedState;
    // The system font of this text: the settings of the first text built with the same template.
    QFont SystemFont() const;

    bool Pressed = false;
    SkinModelLink Link;
    std::unique_ptr<TOptiFont> OFnt;
    QString Txt;
    QString DispTxt;
    TOptiArea arBG;
    QPoint BGSplit;
    Qt::Alignment TextAlign = Qt::AlignHCenter;
    // What the last paint drew and where (for the ticker and for tests).
    QString LastDrawn;
    QPoint LastDrawnAt;

protected:
    void OnHoverChanged() override { update(); }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    const CtlTextSettings* Settings() const;
    QColor TextColor() const;

    // The same texts are measured (their cut forms too) and drawn at every paint, at each step of a resize.
    qv::TTextMeasureCache FTexts;
};

class TOptiTextWrapper : public TOptiWrapper {
public:
    void Load() override;
    TOptiText* OT = nullptr;
};
