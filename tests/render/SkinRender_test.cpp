// The built-in skin drawn for real: a plain window wears it, idle and playing, and
// the controls appear where its description puts them.
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

#include "render/ScreensTour.h"
#include "skin/BrandBorder.h"
#include "skin/SkinHost.h"
#include "skin/SkinLog.h"
#include "skin/SkinSetter.h"
#include "skin/SkinState.h"

namespace {

class RenderHost : public SkinHost {
public:
    bool PlayerExists() override { return Playing; }
    bool FileLoaded() override { return Playing; }
    qint64 PositionMs() override { return 40 * 60000; }
    qint64 DurationMs() override { return 90 * 60000; }
    int Volume() override { return 70; }
    std::optional<int> IntModel(const QString& name) override {
        if (Playing && name.compare("App.SuperPlay", Qt::CaseInsensitive) == 0)
            return 1;
        return std::nullopt;
    }
    QString SysText(const QString& t) override {
        if (t == "{TITLE}")
            return Playing ? "Sintel (2010).mkv" : "Qorvane";
        if (t == " {POS}")
            return Playing ? " 40:00" : " 00:00";
        if (t == "/{DUR}")
            return Playing ? "/1:30:00" : "/00:00";
        return t;
    }
    bool Playing = false;
};

// The main window's frame reduced to what a skin dresses.
class Frame : public SkinWindow {
public:
    Frame() {
        Form.setWindowFlags(Qt::FramelessWindowHint);
        Form.resize(720, 480);
        auto* content = new QWidget(&Form);
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        Caption = new TQVCaption(content);
        Video = new QWidget(content);
        Control = new QWidget(content);
        Video->setAutoFillBackground(true);
        QPalette pal = Video->palette();
        pal.setColor(QPalette::Window, QColor(0x0B, 0x0D, 0x10));
        Video->setPalette(pal);
        layout->addWidget(Caption);
        layout->addWidget(Video, 1);
        layout->addWidget(Control);
        Bottom = new QWidget(Video);
        Bottom->setGeometry(0, 0, 200, 48);
        FrameBorder = new TBrandBorder(&Form);
        // The window's content fills the holder the border made.
        auto* holderLayout = new QVBoxLayout(FrameBorder->Holder());
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->addWidget(content);
    }
    QWidget* CaptionPanel() override { return Caption; }
    QWidget* ControlPanel() override { return Control; }
    QWidget* PlayListBottom() override { return Bottom; }
    TBrandBorder* Border() override { return FrameBorder; }
    TQVCaption* CaptionBar() override { return Caption; }
    void ApplyPanelHeights(int caption, int control, int playListBottom) override {
        Caption->setFixedHeight(caption);
        Control->setFixedHeight(control);
        Bottom->setFixedHeight(playListBottom);
    }
    QWidget Form;
    TQVCaption* Caption;
    QWidget *Video, *Control, *Bottom;
    TBrandBorder* FrameBorder;
};

QImage Picture(const QString& name) {
    return QImage(TSkinSetter::BuiltinPath + "/" + name).convertToFormat(QImage::Format_ARGB32);
}

// Whether the widget shows the picture's cell at `at`, pixel for pixel.
int Mismatches(const QImage& shot, const QPoint& at, const QImage& pic, const QRect& cell) {
    int bad = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            bad += (shot.pixel(at.x() + x, at.y() + y) & 0xFFFFFF) !=
                   (pic.pixel(cell.x() + x, cell.y() + y) & 0xFFFFFF);
    return bad;
}

}  // namespace

class SkinRender : public ::testing::Test {
protected:
    void SetUp() override {
        SkinContext::SetHost(&Host);
        skin::setLogSink([](const QString&) {});
        SkinState::Get().Reset();
        Setter.LoadSkin("");
        Window.Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window.Form));
        QTest::qWait(50);  // let the layout place the panels and the skin follow them
        emit SkinContext::Instance().Tick();
        QTest::qWait(50);
    }
    void TearDown() override {
        Setter.RemoveQVS();
        skin::setLogSink(nullptr);
        SkinContext::SetHost(nullptr);
    }
    QImage Shot(const char* name) {
        const QImage img = Window.Form.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        qv::KeepScreen(img, QLatin1String(name));
        return img;
    }
    QPoint InForm(QWidget* w, QPoint p) const { return w->mapTo(&Window.Form, p); }

    RenderHost Host;
    Frame Window;
    TSkinSetter Setter{&Window};
};

TEST_F(SkinRender, IdleWindowShowsTheSkinsControlsInPlace) {
    const QImage shot = Shot("skin-idle");
    const QImage footer = Picture("footer.png");
    const QImage header = Picture("header.png");
    // Play button at 38,36 of the control panel: normal row, "off" column.
    EXPECT_EQ(Mismatches(shot, InForm(Window.Control, {38, 36}), footer, QRect(75, 0, 32, 32)), 0);
    // Open button at 8,40; the playlist button anchored 70 pixels from the right edge.
    EXPECT_EQ(Mismatches(shot, InForm(Window.Control, {8, 40}), footer, QRect(0, 24, 24, 24)), 0);
    EXPECT_EQ(Mismatches(shot, InForm(Window.Control, {Window.Control->width() - 70, 36}), footer,
                         QRect(466, 0, 32, 32)),
              0);
    // Caption: exit button 22 pixels from the right, about button at 2,0.
    EXPECT_EQ(Mismatches(shot, InForm(Window.Caption, {Window.Caption->width() - 22, 0}), header,
                         QRect(208, 0, 20, 24)),
              0);
    EXPECT_EQ(Mismatches(shot, InForm(Window.Caption, {2, 0}), header, QRect(40, 0, 20, 24)), 0);
    // The border band on the left shows the border picture.
    EXPECT_EQ(shot.pixel(1, Window.Form.height() / 2) & 0xFFFFFF, header.pixel(1, 46) & 0xFFFFFF);
}

TEST_F(SkinRender, PlayingWindowShowsPauseAndProgress) {
    Host.Playing = true;
    emit SkinContext::Instance().Tick();
    emit SkinContext::Instance().Tick();
    Window.Form.update();
    QTest::qWait(50);
    const QImage shot = Shot("skin-playing");
    const QImage footer = Picture("footer.png");
    // The play button shows its "on" column (pause) while playing.
    EXPECT_EQ(Mismatches(shot, InForm(Window.Control, {38, 36}), footer, QRect(108, 0, 32, 32)), 0);
    // The seek bar (1,5; width −1) is filled up to 40 of 90 minutes with the accent colour.
    const int barWidth = Window.Control->width() - 2;
    const int filledX = 1 + 12 + int(qint64(40) * (barWidth - 23) / 90) - 20;
    const QColor fill = shot.pixelColor(InForm(Window.Control, {filledX, 5 + 14}));
    const QColor empty = shot.pixelColor(InForm(Window.Control, {barWidth - 30, 5 + 14}));
    EXPECT_GT(fill.blue(), 200) << fill.name().toStdString();
    EXPECT_LT(empty.blue(), 100) << empty.name().toStdString();
}
