#pragma once
// The picture geometry chosen for the open media: the zoom of each axis in per cent, the pan offset and
// the aspect-ratio choice. The zoom is published through two named integer models, so a control bound to
// either name follows and drives it; the whole geometry reaches the renderer through the facade.
#include <QPoint>

#include "renderer/WZRTypes.h"

class TModelManager;
class TPlayer;
#include "playback/PlayerHost.h"

// The horizontal zoom last handed to the renderer, in per cent.
extern int PredZoom;

class TVideoPropsModel {
public:
    TVideoPropsModel(TModelManager* models, TPlayerRoles host, TPlayer& player);
    ~TVideoPropsModel();
    TVideoPropsModel(const TVideoPropsModel&) = delete;
    TVideoPropsModel& operator=(const TVideoPropsModel&) = delete;

    bool UpdateLock = false;
    QPoint Ofs;
    QPoint Zoom{100, 100};
    // (0, 0) as is; both above 0 a fixed ratio; (1, 0) fit width; (0, 1) fit height; (-1, -1) free;
    // (-10, -10) square pixels.
    QPoint Ratio;

    void ResetStates();
    void DeltaZoom(int DeltaX, int DeltaY);
    void SetZoom(const QPoint& AZoom);
    void GeometryChanged();
    bool IsFreeProps() const { return Ratio == QPoint(-1, -1); }
    void OnZoomX();
    void OnZoomY();
    void OnZoom();
    void OnZoomReset();

    // The renderer's aspect kind for a ratio choice.
    static TPreferAspectRatio AspectKind(const QPoint& ratio);

private:
    void CreateModels();
    void DestroyModels();
    bool MediaLoaded() const;
    void OnAxis(bool horizontal);

    TModelManager* Models;
    TPlayerRoles Host;
    TPlayer& Player;
};
