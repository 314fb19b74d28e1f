// The picture's zoom and aspect model: bounds, the named zoom models and what reaches the renderer.
#include <gtest/gtest.h>

#include "PlaybackFixture.h"
#include "foundation/ModelMgr.h"
#include "playback/VideoPropsModel.h"

namespace {

// Each test starts with a file open and a fresh model whose creation has left no trace in the
// recorded calls, so Sent() counts only what the test itself causes.
class VideoPropsModelTest : public PlaybackFixture {
protected:
    void SetUp() override {
        PlaybackFixture::SetUp();
        Open("film.mkv");
        model = std::make_unique<TVideoPropsModel>(&models, host, *player);
        fake.calls.clear();
        host.infos.clear();
    }
    void TearDown() override {
        // The model was built on host and *player, so it goes before the base fixture tears down.
        model.reset();
        PlaybackFixture::TearDown();
    }
    int Sent() const { return fake.Count("Video_SetParams"); }
    int ModelX() { return models.GetSInt32("App.VideoProps.ZoomX"); }
    int ModelY() { return models.GetSInt32("App.VideoProps.ZoomY"); }

    // Declared before the model, which is given its address: members are destroyed in reverse
    // order, so the manager outlives the model.
    TModelManager models;
    std::unique_ptr<TVideoPropsModel> model;
};

TEST_F(VideoPropsModelTest, ZoomStaysWithinItsBounds) {
    struct Case {
        int maxZoom;  // the settings' bound, checked where they are loaded
        int delta;
        int expected;
    };
    const Case cases[] = {
        {300, 1000, 300}, {150, 1000, 150}, {500, 1000, 500}, {300, -1000, 50}, {300, 60, 160}};
    for (const Case& c : cases) {
        host.settings.WheelMaxZoom = c.maxZoom;
        // Back to 100 in each round, so the delta is applied to a known value: 100 + 1000 stops at
        // the case's maximum, 100 - 1000 stops at 50, and 100 + 60 gives 160.
        model->SetZoom(QPoint(100, 100));
        model->DeltaZoom(c.delta, c.delta);
        EXPECT_EQ(model->Zoom, QPoint(c.expected, c.expected)) << c.maxZoom << " " << c.delta;
        EXPECT_EQ(ModelX(), c.expected);
    }
    model->DeltaZoom(-1000, 0);
    EXPECT_EQ(model->Zoom.x(), 50);
}

TEST_F(VideoPropsModelTest, OneAxisZoomsBothUnlessTheProportionsAreFree) {
    model->DeltaZoom(10, 0);
    EXPECT_EQ(model->Zoom, QPoint(110, 110));
    EXPECT_EQ(ModelY(), 110);
    // Both named models now hold 110, yet the renderer is called once, while the info text appears
    // twice.
    EXPECT_EQ(Sent(), 1);  // through the horizontal model's listener only
    EXPECT_FLOAT_EQ(fake.xZoom, 1.1f);
    EXPECT_EQ(host.infos, QStringList({"Misc.Zoom: 110%", "Misc.Zoom: 110%"}));

    model->SetZoom(QPoint(100, 100));
    // This ratio frees the axes: the same step that gave 110 x 110 above now leaves the vertical
    // zoom at 100.
    model->Ratio = QPoint(-1, -1);
    model->DeltaZoom(10, 0);
    EXPECT_EQ(model->Zoom, QPoint(110, 100));
}

TEST_F(VideoPropsModelTest, AZoomAtItsBoundChangesNothing) {
    model->SetZoom(QPoint(50, 50));
    // Counted after SetZoom, so that only calls made by the step at the bound would show: 50 - 10
    // is held at 50, and an unchanged zoom sends nothing.
    const int before = Sent();
    model->DeltaZoom(-10, -10);
    EXPECT_EQ(Sent(), before);
    model->SetZoom(QPoint(250, 250));
    EXPECT_EQ(model->Zoom, QPoint(250, 250));
    model->SetZoom(QPoint(40, 40));
    EXPECT_EQ(model->Zoom, QPoint(50, 50));
}

TEST_F(VideoPropsModelTest, ResetSetsTheZoomBackThroughTheNamedModels) {
    model->SetZoom(QPoint(200, 200));
    // Run by name through the manager, without touching the model object; the factor 1.0 shows
    // that the reset also reaches the renderer.
    models.Execute("App.VideoProps.ZoomReset");
    EXPECT_EQ(model->Zoom, QPoint(100, 100));
    EXPECT_FLOAT_EQ(fake.xZoom, 1.0f);
}

TEST_F(VideoPropsModelTest, GeometryNamesTheRendererAspectKind) {
    struct Case {
        QPoint ratio;
        TPreferAspectRatio kind;
        float aspect;
    };
    // Two positive numbers give x / y, so 16:9 becomes about 1.78. Zero or negative pairs select a
    // kind instead, and a pair with no meaning of its own, such as -1:0, falls back to the
    // default. Since 1:1, -1:-1 and -10:-10 all send 1.0, only the kind tells them apart.
    const Case cases[] = {{{0, 0}, parDefault, 0.0f},    {{16, 9}, parUser, 16.0f / 9.0f},
                          {{1, 1}, parUser, 1.0f},       {{1, 0}, parScanWidth, 0.0f},
                          {{0, 1}, parScanHeight, 0.0f}, {{-1, -1}, parNoAR, 1.0f},
                          {{-1, 0}, parDefault, 0.0f},   {{-10, -10}, parPixel, 1.0f}};
    for (const Case& c : cases) {
        model->Ratio = c.ratio;
        model->Ofs = QPoint(3, -4);
        model->GeometryChanged();
        EXPECT_EQ(fake.prefAspect, c.kind) << c.ratio.x() << ":" << c.ratio.y();
        EXPECT_FLOAT_EQ(fake.aspect, c.aspect) << c.ratio.x() << ":" << c.ratio.y();
        EXPECT_EQ(fake.xPan, 3);
        EXPECT_EQ(fake.yPan, -4);
    }
}

TEST_F(VideoPropsModelTest, WithoutMediaNothingReachesTheRenderer) {
    video().StopMedia();
    // An arbitrary mark that a write to PredZoom would replace. The calls are cleared after
    // StopMedia, so its own do not count.
    PredZoom = 77;
    fake.calls.clear();
    model->DeltaZoom(10, 10);
    model->GeometryChanged();
    EXPECT_EQ(Sent(), 0);
    EXPECT_EQ(PredZoom, 77);
    EXPECT_EQ(model->Zoom, QPoint(100, 100));
}

TEST(VideoPropsModelLife, NamedModelsComeAndGoWithTheModel) {
    FakeHost host;
    FakeRenderer fake;
    TPlayer player(host, fake.Resolver());
    TModelManager models;
    {
        // The inner block ends the model's life while the manager lives on, so the lookups after
        // it show that the names were withdrawn.
        TVideoPropsModel model(&models, host, player);
        for (const char* name : {"App.VideoProps.ZoomX", "App.VideoProps.ZoomY", "App.VideoProps.ZoomReset",
                                 "App.VideoProps.Geometry"})
            EXPECT_NE(models.GetModel(name), nullptr) << name;
    }
    EXPECT_EQ(models.GetModel("App.VideoProps.ZoomX"), nullptr);
    EXPECT_EQ(models.GetModel("App.VideoProps.Geometry"), nullptr);
}

}  // namespace
