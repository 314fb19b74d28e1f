/*
 * Changes the picture's zoom and aspect ratio through the video model and reports the result on
 * screen. A ratio is a pair of numbers: two positive ones are a shape, while certain pairs with
 * zeros or negatives stand for modes. The preset cycle goes through the command centre instead of
 * setting the ratio itself. Without a video model nothing changes and no text is shown.
 */
#include "core/ZoomAspect.h"

#include "core/CmdCodes.h"
#include "core/CoreAccess.h"
#include "core/QVCore.h"
#include "core/SettingsSnapshot.h"
#include "foundation/ModelMgr.h"
#include "foundation/OtherGlobalVars.h"
#include "playback/Player.h"
#include "playback/VideoPropsModel.h"

namespace qv {

qint32 DeltaRatio = 1;

namespace {

constexpr int kPresets = 8;

}  // namespace

QString AspectRatioText(int x, int y) {
    if (x == 0 && y == 0)
        return MS("OSD.AspectRatioAsIs");
    if (x > 0 && y > 0)
        return MS("OSD.AspectRatio") + QStringLiteral(": %1:%2").arg(x).arg(y);
    if (x == 1 && y == 0)
        return MS("OSD.AspectRatioByWidth");
    if (x == 0 && y == 1)
        return MS("OSD.AspectRatioByHeight");
    if (x == -1 && y == -1)
        return MS("OSD.AspectRatioFree");
    if (x == -10 && y == -10)
        return MS("OSD.AspectRatioPixel");
    return {};
}

int AspectPresetCommand(int index) {
    static const int kCommands[kPresets] = {
        QVC_VIDEO_RATIO_ASIS,   QVC_VIDEO_RATIO_16_9,  QVC_VIDEO_RATIO_4_3,    QVC_VIDEO_RATIO_WIDTH,
        QVC_VIDEO_RATIO_HEIGHT, QVC_VIDEO_RATIO_PIXEL, QVC_VIDEO_RATIO_CUSTOM, QVC_VIDEO_RATIO_FREE};
    // An index outside 0..7 falls back to the first preset, so a bad stored position cannot read
    // past the array.
    return index >= 0 && index < kPresets ? kCommands[index] : QVC_VIDEO_RATIO_ASIS;
}

// Passing an end lands on the opposite end without carrying the rest: 7 + 1 gives 0, 0 - 1 gives
// 7, and 6 + 3 also gives 0.
int NextAspectPreset(int current, int delta) {
    const int next = current + delta;
    if (next > kPresets - 1)
        return 0;
    if (next < 0)
        return kPresets - 1;
    return next;
}

bool ParseCustomRatio(const QString& text, int& x, int& y) {
    const qsizetype colon = text.indexOf(':');
    if (colon < 0)
        return false;
    bool okX = false, okY = false;
    const int parsedX = text.left(colon).trimmed().toInt(&okX);
    const int parsedY = text.mid(colon + 1).trimmed().toInt(&okY);
    // x and y are written only once both halves are numbers. "16:9:1" fails, as its second half is
    // "9:1".
    if (!okX || !okY)
        return false;
    x = parsedX;
    y = parsedY;
    return true;
}

void DeltaZoom(int deltaX, int deltaY) {
    TVideoPropsModel* model = Roles().Playback.VideoModel();
    if (!model)
        return;
    model->DeltaZoom(deltaX, deltaY);
    TModelManager* models = Core->MdlMgr();
    // Read after the step, so the text shows the resulting zoom; the model's own values serve when
    // there is no model manager.
    const int x = models ? models->GetSInt32("App.VideoProps.ZoomX") : model->Zoom.x();
    const int y = models ? models->GetSInt32("App.VideoProps.ZoomY") : model->Zoom.y();
    Core->Info(QStringLiteral("%1% x %2%").arg(x).arg(y));
}

void SetAspectRatio(int x, int y) {
    TVideoPropsModel* model = Roles().Playback.VideoModel();
    if (!model)
        return;
    model->Ratio = QPoint(x, y);
    model->GeometryChanged();
    Core->Info(AspectRatioText(x, y));
}

void SwitchAspectRatio() {
    // The new position is stored before the command runs, and the next call steps on from it.
    SwitchedAspectRatio = qint16(NextAspectPreset(SwitchedAspectRatio, DeltaRatio));
    Core->Cmd(AspectPresetCommand(SwitchedAspectRatio));
}

void SetCustomRatio() {
    TPlayer* player = Roles().Playback.Player();
    if (!player || !player->DSH->HasVideo)
        return;
    int x = 0, y = 0;
    // A ratio of zero or below names no picture shape: it changes nothing.
    if (ParseCustomRatio(Snapshot().stVideoAspectRatioCustom, x, y) && x > 0 && y > 0)
        SetAspectRatio(x, y);
}

}  // namespace qv
