/*
 * Converts volume to pixels and back for the skin's volume slider and lets the mouse drive it. The
 * volume itself lives in SkinContext::Bars(): a left press or drag writes it there through
 * TrackSeeker, and painting reads it back. Each Tick compares ShownState with the state noted at
 * the last paint, so a volume changed elsewhere also gets drawn. The wrapper builds the widget
 * from a skin node and sets the extra fill pictures, which are static like the drag state.
 */
#include "skin/OptiSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "skin/SkinState.h"

namespace slider {

int FillX(int w, int thumbW, qint64 pos, int maxVolume) {
    if (maxVolume <= 0)
        return 0;
    // The thumb's width comes off first, so at full volume the thumb ends flush with the right
    // edge. With w 110, thumb 10 and maximum 200, volume 50 gives 100 × 50 / 200 = 25.
    return int(qint64(w - thumbW) * pos / maxVolume);
}

int VolumeAt(int x, int w, int maxVolume) {
    const int track = w - 10;
    if (track <= 0)
        return 0;
    // A drag can leave the widget, so the result is clamped. For w 110 and maximum 200, x 54 gives
    // 50 × 200 / 100 = 100, and any x from 104 on gives 200.
    return qBound(0, int(qint64(x - 4) * maxVolume / track), maxVolume);
}

bool DrawFill2(bool volumeExt, qint64 pos) {
    return volumeExt && pos > 100;
}

// The limit is 100 + (maxVolume − 100) × 10 / maxBoost: with a maximum of 300 and a boost of 20 it
// is 200, so 201 is the first volume drawn this way. Requiring a boost above 10 also keeps the
// divisor from being zero.
bool DrawFill3(bool volumeExt, qint64 pos, int maxVolume, int maxBoost) {
    return volumeExt && maxBoost > 10 && double(pos - 100) > double(maxVolume - 100) * 10.0 / maxBoost;
}

}  // namespace slider

TOptiSlider::TOptiSlider(QWidget* parent) : TOptiControl(parent) {
    // Qt no longer erases the background with this attribute, so paintEvent must cover the whole
    // rectangle itself, which its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QObject::connect(&SkinContext::Instance(), &SkinContext::Tick, this, &TOptiSlider::OnTimer);
}

QString TOptiSlider::ShownState() const {
    const qv::TVolumeSettings& volume = SkinState::Get().Volume();
    return QStringLiteral("%1 %2 %3 %4")
        .arg(SkinContext::Bars().Volume())
        .arg(MaxVolume())
        .arg(volume.VolumeExt)
        .arg(volume.max_Boost);
}

void TOptiSlider::OnTimer() {
    if (ShownState() != PaintedState)
        update();
}

int TOptiSlider::MaxVolume() const {
    const qv::TVolumeSettings& volume = SkinState::Get().Volume();
    return volume.VolumeExt ? volume.MAX_VOLUME : 100;
}

void TOptiSlider::paintEvent(QPaintEvent*) {
    SkinState& st = SkinState::Get();
    PaintedState = ShownState();
    QPainter p(this);
    // Only the size of MSlider is refreshed here, its left and top stay. QRect's right and bottom
    // are inclusive, hence the − 1.
    st.MSlider.setRight(st.MSlider.left() + width() - 1);
    st.MSlider.setBottom(st.MSlider.top() + height() - 1);
    p.fillRect(rect(), palette().window());
    OptiImgSplit(arBG, p, rect(), BGSplit);
    Pos = SkinContext::Bars().Volume();
    const int m = MaxVolume();
    const int x = slider::FillX(width(), arThumb.Width(), Pos, m);
    // The 5 extra pixels carry the fill under the thumb, which is drawn last. The boost fills
    // share this rectangle and go over the normal one.
    const QRect fill(0, 0, x + 5, height());
    if (Pos >= 0)
        OptiImgSplit(arBGF, p, fill, BGSplit);
    const qv::TVolumeSettings& volume = st.Volume();
    if (slider::DrawFill2(volume.VolumeExt, Pos))
        OptiImgSplit(arBGFill2, p, fill, BGSplit);
    if (slider::DrawFill3(volume.VolumeExt, Pos, m, volume.max_Boost))
        OptiImgSplit(arBGFill3, p, fill, BGSplit);
    OptiImgDrawTrans(arThumb, p, QPoint(x, 0));
    SetHint(QStringLiteral("!SYS_SOUND_HINT!"));
}

void TOptiSlider::TrackSeeker(int x) {
    const int volume = slider::VolumeAt(x, width(), MaxVolume());
    // One volume write per armed flag: a move that stays on the same x repaints but does not set
    // the volume again.
    if (FlagUpdatePos2 == 1) {
        SkinContext::Bars().SetVolume(volume);
        FlagUpdatePos2 = 0;
    }
    update();
    QToolTip::hideText();
}

void TOptiSlider::mousePressEvent(QMouseEvent* e) {
    SkinState& st = SkinState::Get();
    const int x = int(e->position().x());
    switch (e->button()) {
        case Qt::RightButton:
            if (st.Volume().stAudioSw_Enabled)
                st.OffPopup = true;
            else
                st.VolumePop = true;
            break;
        case Qt::MiddleButton:
            SkinContext::Bars().SliderMiddle();
            break;
        case Qt::LeftButton:
            predX2 = x;
            // Must be armed before TrackSeeker, or the press might move nothing when an earlier
            // call has used up the flag.
            FlagUpdatePos2 = 1;
            TrackSeeker(x);
            IsDrag = true;
            break;
        default:
            break;
    }
}

void TOptiSlider::mouseMoveEvent(QMouseEvent* e) {
    TOptiControl::mouseMoveEvent(e);
    SkinContext::Pointer().ResetMouseTimeOut();
    if (!IsDrag)
        return;
    const int x = int(e->position().x());
    if (x != predX2)
        FlagUpdatePos2 = 1;
    TrackSeeker(x);
    predX2 = x;
}

void TOptiSlider::mouseReleaseEvent(QMouseEvent* e) {
    SkinState& st = SkinState::Get();
    IsDrag = false;
    FlagUpdatePos2 = 1;
    st.VolumePop = false;
    if (e->button() == Qt::RightButton && st.Volume().stAudioSw_Enabled)
        ToggleBoost();
}

void TOptiSlider::ToggleBoost() {
    TSkinEnvRole& env = SkinContext::Env();
    TSkinBarsRole& bars = SkinContext::Bars();
    qv::TVolumeSettings& volume = SkinState::Get().Volume();
    volume.stEnable_Boost = !volume.stEnable_Boost;
    env.SetPrefBool(QStringLiteral("Sound.Enable_Boost"), volume.stEnable_Boost);
    // VolumeExt is refreshed after the switch flips and before the lines below read it.
    volume.UpdateVolumeExt();
    bars.ApplyBoost(volume.VolumeExt);
    // Without the extended range the scale ends at 100, so a boosted volume of 150 drops to 100.
    if (!volume.VolumeExt && bars.Volume() >= 100)
        bars.SetVolume(100);
    env.Info(env.LangText(volume.stEnable_Boost ? QStringLiteral("OSD.Boost.On")
                                                : QStringLiteral("OSD.Boost.Off")));
    update();
}

void TOptiSliderWrapper::Load() {
    OS = new TOptiSlider(ParCtl);
    Ctl = OS;
    // Fills of an earlier package must never be drawn from freed pictures.
    TOptiSlider::arBGFill2 = TOptiSlider::arBGFill3 = TOptiArea();
    auto area = [this](const char* attr) { return ORes->GetArea(Node->Attr(QLatin1String(attr))); };
    if (Node->IsAttrExists(QStringLiteral("bg")))
        OS->arBG = area("bg");
    if (Node->IsAttrExists(QStringLiteral("bgfill"))) {
        // bgfill serves as both extra fills until bgfill2 or bgfill3 replaces it, so this block
        // has to run before those two.
        OS->arBGF = area("bgfill");
        TOptiSlider::arBGFill2 = OS->arBGF;
        TOptiSlider::arBGFill3 = OS->arBGF;
    }
    if (Node->IsAttrExists(QStringLiteral("bgfill2")))
        TOptiSlider::arBGFill2 = area("bgfill2");
    if (Node->IsAttrExists(QStringLiteral("bgfill3")))
        TOptiSlider::arBGFill3 = area("bgfill3");
    if (Node->IsAttrExists(QStringLiteral("bgsplit")))
        OS->BGSplit = Str2Point(Node->Attr(QStringLiteral("bgsplit")));
    if (Node->IsAttrExists(QStringLiteral("thumb")))
        OS->arThumb = area("thumb");
    ApplyPos();
}
