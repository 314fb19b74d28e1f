/*
 * Holds the pan, the aspect ratio and the zoom of each axis and passes them to the player in
 * GeometryChanged. The zoom is also published as named integer models, so a change can come from
 * either side: DeltaZoom clamps it and writes it to the models, while their handlers go through
 * OnAxis, which copies the value into Zoom and sends the geometry. UpdateLock keeps these two
 * directions from calling each other endlessly. Without a model manager the state still reaches
 * the player.
 */
#include "playback/VideoPropsModel.h"

#include <algorithm>

#include "foundation/ModelMgr.h"
#include "foundation/NiceModels.h"
#include "playback/Player.h"
#include "playback/PlayerHost.h"

int PredZoom = 100;

namespace {

const QString kZoomX = QStringLiteral("App.VideoProps.ZoomX");
const QString kZoomY = QStringLiteral("App.VideoProps.ZoomY");
const QString kZoomReset = QStringLiteral("App.VideoProps.ZoomReset");
const QString kGeometry = QStringLiteral("App.VideoProps.Geometry");
constexpr int kMinZoom = 50;

}  // namespace

TVideoPropsModel::TVideoPropsModel(TModelManager* models, TPlayerRoles host, TPlayer& player)
    : Models(models), Host(host), Player(player) {
    // Comes first because CreateModels publishes the current Zoom as the starting value.
    ResetStates();
    CreateModels();
}

TVideoPropsModel::~TVideoPropsModel() {
    Host.Env.log("TVideoPropsModel.Destroy");
    DestroyModels();
}

void TVideoPropsModel::ResetStates() {
    Ofs = QPoint(0, 0);
    Ratio = QPoint(0, 0);
    Zoom = QPoint(100, 100);
}

void TVideoPropsModel::CreateModels() {
    if (!Models)
        return;
    Models->SetModel(kZoomX, new TSInt32Model(Zoom.x(), BlindHandler(this, &TVideoPropsModel::OnZoomX)));
    Models->SetModel(kZoomY, new TSInt32Model(Zoom.y(), BlindHandler(this, &TVideoPropsModel::OnZoomY)));
    Models->SetModel(kZoomReset, new TCommandModel(BlindHandler(this, &TVideoPropsModel::OnZoomReset)));
    Models->SetModel(kGeometry, new TModel());
}

void TVideoPropsModel::DestroyModels() {
    if (!Models)
        return;
    // In reverse order of creation. The handlers point at this object, so the models have to go
    // before it does.
    for (const QString& name : {kGeometry, kZoomReset, kZoomY, kZoomX})
        Models->DestroyModel(name);
}

bool TVideoPropsModel::MediaLoaded() const {
    return !Player.LoadedFileName.isEmpty();
}

void TVideoPropsModel::DeltaZoom(int DeltaX, int DeltaY) {
    if (!MediaLoaded())
        return;
    const int top = Host.Env.playerSettings().WheelMaxZoom;
    // Each axis is held between 50 and WheelMaxZoom: from 290, a step of 20 under a top of 300
    // gives 300.
    Zoom.setX(std::min(std::max(Zoom.x() + DeltaX, kMinZoom), top));
    Zoom.setY(std::min(std::max(Zoom.y() + DeltaY, kMinZoom), top));
    if (Models) {
        Models->SetSInt32(kZoomX, Zoom.x());
        // The first listener may have changed the vertical zoom.
        Models->SetSInt32(kZoomY, Zoom.y());
    }
    Host.Env.info(Host.Env.lang("Misc.Zoom") + QStringLiteral(": %1%").arg(Zoom.x()));
}

void TVideoPropsModel::SetZoom(const QPoint& AZoom) {
    // Drops both axes to the floor of 50, then adds the difference: a target of 120 becomes 50 +
    // 70.
    DeltaZoom(-1000, -1000);
    DeltaZoom(AZoom.x() - kMinZoom, AZoom.y() - kMinZoom);
}

TPreferAspectRatio TVideoPropsModel::AspectKind(const QPoint& ratio) {
    // Two positive numbers are a real ratio such as 16:9; the other pairs are codes, and (0, 0)
    // falls through to the default.
    if (ratio.x() > 0 && ratio.y() > 0)
        return parUser;
    if (ratio == QPoint(1, 0))
        return parScanWidth;
    if (ratio == QPoint(0, 1))
        return parScanHeight;
    if (ratio == QPoint(-1, -1))
        return parNoAR;
    if (ratio == QPoint(-10, -10))
        return parPixel;
    return parDefault;
}

void TVideoPropsModel::GeometryChanged() {
    const TPreferAspectRatio kind = AspectKind(Ratio);
    if (!MediaLoaded())
        return;
    Player.Video->SetPRZ(Ofs.x(), Ofs.y(), kind, Ratio.x(), Ratio.y(), float(Zoom.x()), float(Zoom.y()));
    PredZoom = Zoom.x();
}

void TVideoPropsModel::OnAxis(bool horizontal) {
    if (UpdateLock || !Models)
        return;
    UpdateLock = true;
    const int value = Models->GetSInt32(horizontal ? kZoomX : kZoomY);
    if (horizontal)
        Zoom.setX(value);
    else
        Zoom.setY(value);
    if (!IsFreeProps()) {
        Zoom = QPoint(value, value);
        Models->SetSInt32(horizontal ? kZoomY : kZoomX, value);
    }
    OnZoom();
    UpdateLock = false;
}

void TVideoPropsModel::OnZoomX() {
    OnAxis(true);
}

void TVideoPropsModel::OnZoomY() {
    OnAxis(false);
}

void TVideoPropsModel::OnZoom() {
    // A zero step only clamps: with media loaded, a value of 20 set from outside becomes 50 and is
    // written back to the models.
    DeltaZoom(0, 0);
    GeometryChanged();
}

void TVideoPropsModel::OnZoomReset() {
    if (!Models)
        return;
    // The handlers of the two values do the rest; the pan offset is kept.
    Models->SetSInt32(kZoomX, 100);
    Models->SetSInt32(kZoomY, 100);
}
