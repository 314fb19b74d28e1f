/*
 * Connects a window of sliders, buttons and lists to the playing picture. Geometry handlers write
 * ratio, zoom and offset into TVideoPropsModel and call its GeometryChanged, colours go through
 * TDirectShowHelper, and the shader chain goes to the preferences and the video object. The
 * constructor builds the controls and takes the snapshot that reject restores; showEvent then
 * loads the current values. The colour, ratio and zoom handlers share UpdateLock and return early
 * while it is set, so refreshing a control does not write back. TZoomMap draws the layout and
 * reports drags to Pan.
 */
#include "playback/VideoProps.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/DialogRows.h"
#include "foundation/OtherGlobalVars.h"
#include "playback/DShowHlp.h"
#include "playback/PictureMath.h"
#include "playback/PlaybackDialogEnv.h"
#include "playback/QVPlayerVideo.h"
#include "playback/VideoPropsModel.h"

namespace qv {

namespace {

// Limits of both zoom sliders, in percent. A slider clamps what it is given, so a zoom of 400 is
// shown as 300.
constexpr int kZoomMin = 50, kZoomMax = 300;
// In the order of the radio buttons. Entry 3 is never read, because RatioClicked parses the text
// of that button instead; (0, 1) and (1, 0) are codes for the height and width buttons, not
// proportions.
const QPoint kRatioCodes[6] = {{0, 0}, {4, 3}, {16, 9}, {0, 0}, {0, 1}, {1, 0}};
const char* const kColorKeys[3] = {"OSD.Brightness", "OSD.Contrast", "OSD.Saturation"};

// The vertical slider runs upwards: its position is Max + Min - zoom.
int Mirror(int v) {
    // The function is its own inverse, so it serves both ways: zoom 100 is position 250, and
    // position 250 is zoom 100.
    return kZoomMax + kZoomMin - v;
}

QString ColorPercent(int which, int value) {
    return which == 0   ? TDirectShowHelper::TranslateBri(value)
           : which == 1 ? TDirectShowHelper::TranslateCon(value)
                        : TDirectShowHelper::TranslateSat(value);
}

}  // namespace

// The map of the screen, the window, the video panel and the picture; dragging it pans the picture.
class TZoomMap : public QWidget {
public:
    TZoomMap(TPlaybackDialogEnv& env, std::function<void(QPoint)> pan, QWidget* parent)
        : QWidget(parent), Env(env), PanBy(std::move(pan)) {
        setFixedSize(177, 124);
        setCursor(Qt::SizeAllCursor);
    }
    // Degrees, positive for a counterclockwise turn. The dialog sets it and then asks for a
    // repaint.
    int Rotation = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        QWidget* main = Env.MainWindow();
        if (!main)
            return;
        const QRect win = main->frameGeometry();
        const QScreen* screen = main->screen();
        const QRect scr = screen ? QRect(QPoint(0, 0), screen->geometry().size()) : win;
        const QRect pic = Env.VideoPanelScreenRect();
        QRect vid;
        // The panel's size is passed as a rectangle at the origin, so the result is relative to
        // the panel and has to be moved to screen coordinates. With no video or no valid panel vid
        // stays null and is not drawn.
        if (Env.Video() && pic.isValid())
            vid = Env.Video()->GetDrawRect(QRect(QPoint(0, 0), pic.size())).translated(pic.topLeft());
        // Every rectangle is mapped against this one union, which keeps their positions relative
        // to each other.
        const QRect all = scr.united(win).united(pic).united(vid);
        // Turns the drawing about the centre of the widget. QPainter counts positive angles
        // clockwise, hence the minus sign: the left button's 90 tilts the map counterclockwise.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(-Rotation);
        p.translate(-width() / 2.0, -height() / 2.0);
        auto fill = [&](const QRect& r, const QColor& c) {
            if (r.isValid())
                p.fillRect(TransposeRect(r, all, size()), c);
        };
        // The painting order decides what is seen. Window and panel cover the red, so it remains
        // only where the picture reaches beyond both, and green is laid last over the part that
        // shows inside the panel.
        fill(scr, QColor(128, 128, 128));
        fill(vid, Qt::red);
        fill(win, Qt::blue);
        fill(pic, Qt::black);
        const QRect shown = vid.intersected(pic);
        if (shown.isValid()) {
            p.setPen(Qt::black);
            p.setBrush(QColor(0, 255, 0));
            p.drawRect(TransposeRect(shown, all, size()));
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            Prev = e->globalPosition().toPoint();
            InArea = true;
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // A drag begun with another button also arrives here, but only a left press sets InArea.
        if (!InArea)
            return;
        const QPoint now = e->globalPosition().toPoint();
        // Reports the step since the last event, not the distance from the press: positions 10, 14
        // and 20 give steps of 4 and 6. Prev must therefore move on each time.
        PanBy(now - Prev);
        Prev = now;
    }
    void mouseReleaseEvent(QMouseEvent*) override { InArea = false; }

private:
    TPlaybackDialogEnv& Env;
    std::function<void(QPoint)> PanBy;
    QPoint Prev;
    bool InArea = false;
};

TfrVideoProps::TfrVideoProps(TPlaybackDialogEnv& env, QWidget* parent) : QDialog(parent), Env(env) {
    setObjectName("frVideoProps");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    BuildControls();
    UpdateLock = true;
    UpdateLock = false;
    const int type = Env.RendererType();
    const bool shadersOk = type == 3 || type == 5 || type == 6;
    gbShaders->setEnabled(shadersOk);
    // The chain is still empty here, so every shader file is listed as available; the loop below
    // then moves the stored ones across.
    FillAvailableShaders();
    const TPlayerSettings settings = Env.Settings();
    // The stored order is the order of the chain. Repeated names and files that no longer exist
    // are dropped: "a.glsl||b.hook|a.glsl" gives a.glsl and b.hook if both are in the folder.
    for (const QString& name : settings.Shaders.split('|', Qt::SkipEmptyParts)) {
        if (!SelectedShaders().contains(name) && QFileInfo::exists(QDir(ShaderFolder()).filePath(name))) {
            lbSelected->addItem(name);
            for (QListWidgetItem* item : lbAvailable->findItems(name, Qt::MatchExactly))
                delete item;
        }
    }
    // Set before the connection is made, so that opening the window does not run ApplyShaders and
    // rewrite the preferences.
    cbShaders->setChecked(settings.ShadersEnabled);
    connect(cbShaders, &QCheckBox::toggled, this, [this] { ApplyShaders(); });

    // What Cancel puts back.
    GetBCSValues(Saved.B, Saved.C, Saved.S);
    if (TVideoPropsModel* model = Env.VideoModel()) {
        Saved.Ratio = model->Ratio;
        Saved.Zoom = model->Zoom;
        Saved.Ofs = model->Ofs;
    }
    Saved.Angle = Env.AngleZ();
    // Read back from the list rather than from the settings, so Restore compares like with like
    // even when missing files were dropped above.
    Saved.Shaders = SelectedShaders();
    Saved.ShadersOn = cbShaders->isChecked();

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    // The window and the picture can move without this dialog being told, so the map is repainted
    // ten times a second until accept or reject stops the timer.
    connect(Timer1, &QTimer::timeout, imZoom, [this] { imZoom->update(); });
    Timer1->start();
}

void TfrVideoProps::GetBCSValues(int& b, int& c, int& s) const {
    b = GlobalBri;
    c = GlobalCon;
    s = GlobalSat;
}

void TfrVideoProps::BuildControls() {
    setWindowTitle(Env.MS("Command.300"));
    auto* top = new QGridLayout(this);

    // Geometry: the fixed ratio and the zoom.
    auto* gbGeometry = new QGroupBox(GroupTitle(Env.MS("Video.Geometry")), this);
    auto* geo = new QVBoxLayout(gbGeometry);
    gbAR = new QGroupBox(Env.MS("Video.FixedAspectRatio"), gbGeometry);
    gbAR->setCheckable(true);
    gbAR->setChecked(true);
    auto* arGrid = new QGridLayout(gbAR);
    // The order must match kRatioCodes and the indices used by UpdateSliders. The text of entry 3
    // is also its value, and showEvent replaces it when the user has a ratio of their own.
    const QString texts[6] = {Env.MS("Video.AsIs"), "4:3", "16:9", "47:20", Env.MS("Video.Heigth"),
                              Env.MS("Video.Width")};
    for (int i = 0; i < 6; ++i) {
        rb[i] = new QRadioButton(texts[i], gbAR);
        // Four buttons to a row: button 5 lands in row 1, column 1.
        arGrid->addWidget(rb[i], i / 4, i % 4);
        connect(rb[i], &QRadioButton::clicked, this, [this] { RatioClicked(); });
    }
    rb[0]->setChecked(true);
    // The signal clicked comes from the user only, not from setChecked. Code that checks a button
    // or this box must call RatioClicked itself, as SetRatioButton and SetFixedRatio do.
    connect(gbAR, &QGroupBox::clicked, this, [this] { RatioClicked(); });
    geo->addWidget(gbAR);

    gbZoom = new QGroupBox(gbGeometry);
    gbZoom->setObjectName("gbZoom");
    auto* zoomGrid = new QGridLayout(gbZoom);
    imZoom = new TZoomMap(
        Env, [this](QPoint d) { Pan(d); }, gbZoom);
    imZoom->setObjectName("imZoom");
    tbZy = new QSlider(Qt::Vertical, gbZoom);
    tbZx = new QSlider(Qt::Horizontal, gbZoom);
    for (QSlider* s : {tbZx, tbZy}) {
        s->setRange(kZoomMin, kZoomMax);
        s->setTickInterval(50);
        s->setTickPosition(QSlider::TicksBelow);
    }
    // The starting values are set before the signals are connected, because ZoomChanged would
    // reach colour controls that are not built yet.
    tbZx->setValue(100);
    tbZy->setValue(Mirror(100));
    connect(tbZx, &QSlider::valueChanged, this, [this] { ZoomChanged(true); });
    connect(tbZy, &QSlider::valueChanged, this, [this] { ZoomChanged(false); });
    auto* btResetZoom = new QPushButton("100%", gbZoom);
    connect(btResetZoom, &QPushButton::clicked, this, &TfrVideoProps::ResetZoom);
    btnRotateLeft = new QPushButton(QString::fromUtf8("\u21ba"), gbZoom);
    btnRotateRight = new QPushButton(QString::fromUtf8("\u21bb"), gbZoom);
    for (QPushButton* b : {btnRotateLeft, btnRotateRight})
        b->setFixedSize(24, 24);
    connect(btnRotateLeft, &QPushButton::clicked, this, [this] { Rotate(90); });
    connect(btnRotateRight, &QPushButton::clicked, this, [this] { Rotate(-90); });
    zoomGrid->addWidget(btnRotateRight, 0, 0);
    zoomGrid->addWidget(btnRotateLeft, 0, 2, Qt::AlignRight);
    zoomGrid->addWidget(tbZy, 1, 0);
    zoomGrid->addWidget(imZoom, 1, 1, 1, 2);
    zoomGrid->addWidget(btResetZoom, 2, 0);
    zoomGrid->addWidget(tbZx, 2, 1, 1, 2);
    // Columns of one width on either side keep the map in the middle of its frame.
    const int side = std::max({btResetZoom->sizeHint().width(), tbZy->sizeHint().width(), 24});
    for (int column : {0, 3}) {
        zoomGrid->setColumnMinimumWidth(column, side);
        zoomGrid->setColumnStretch(column, 1);
    }
    geo->addWidget(gbZoom);
    top->addWidget(gbGeometry, 0, 0);

    // The shader chain.
    gbShaders = new QGroupBox(Env.MS("VideoProsp.gbShaders"), this);
    auto* sh = new QGridLayout(gbShaders);
    cbShaders = new QCheckBox(Env.MS("VideoProsp.cbShaders"), gbShaders);
    cbShaders->setToolTip("(F3)");
    lbAvailable = new QListWidget(gbShaders);
    lbSelected = new QListWidget(gbShaders);
    // The lists would handle the arrow keys themselves; eventFilter sees them first and turns some
    // into moves between or within the lists.
    lbAvailable->installEventFilter(this);
    lbSelected->installEventFilter(this);
    auto* toChain = new QPushButton(">", gbShaders);
    auto* fromChain = new QPushButton("<", gbShaders);
    auto* up = new QPushButton(QString::fromUtf8("\u2191"), gbShaders);
    auto* down = new QPushButton(QString::fromUtf8("\u2193"), gbShaders);
    auto* clear = new QPushButton("X", gbShaders);
    clear->setToolTip("(F2)");
    connect(toChain, &QPushButton::clicked, this, &TfrVideoProps::MoveIntoChain);
    connect(fromChain, &QPushButton::clicked, this, &TfrVideoProps::MoveOutOfChain);
    connect(up, &QPushButton::clicked, this, [this] { MoveInChain(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveInChain(1); });
    connect(clear, &QPushButton::clicked, this, &TfrVideoProps::ClearChain);
    sh->addWidget(cbShaders, 0, 0, 1, 4);
    sh->addWidget(new QLabel(Env.MS("VideoProsp.gbShaders.Available"), gbShaders), 1, 0);
    sh->addWidget(new QLabel(Env.MS("VideoProsp.gbShaders.Selected"), gbShaders), 1, 2);
    sh->addWidget(lbAvailable, 2, 0, 4, 1);
    sh->addWidget(toChain, 2, 1);
    sh->addWidget(fromChain, 3, 1);
    sh->addWidget(lbSelected, 2, 2, 4, 1);
    sh->addWidget(up, 2, 3);
    sh->addWidget(down, 3, 3);
    sh->addWidget(clear, 4, 3);
    auto* note = new QLabel(Env.MS("VideoProps.ShadersNote"), gbShaders);
    note->setWordWrap(true);
    sh->addWidget(note, 6, 0, 1, 4);
    top->addWidget(gbShaders, 0, 1);

    // Colours.
    auto* gbColors = new QGroupBox(GroupTitle(Env.MS("Video.Color")), this);
    auto* colors = new QGridLayout(gbColors);
    // Brightness, contrast and saturation. The neutral values used by ResetAll, 0, 100 and 150,
    // are the midpoints of these ranges.
    const int ranges[3][2] = {{-100, 100}, {0, 200}, {0, 300}};
    for (int i = 0; i < 3; ++i) {
        TSliderRow row = AddSliderRow(colors, i, Env.MS(kColorKeys[i]), ranges[i][0], ranges[i][1]);
        tbColor[i] = row.Slider;
        lblColor[i] = row.Value;
        tbColor[i]->setTickInterval(10);
        tbColor[i]->setTickPosition(QSlider::TicksBelow);
        connect(tbColor[i], &QSlider::valueChanged, this, [this, i](int v) { SetColor(i, v); });
    }
    cbEnableHardwarePreProcessor = new QCheckBox(Env.MS("Command.3380"), gbColors);
    // Shown for its place among the picture's settings; it cannot act here.
    cbEnableHardwarePreProcessor->setEnabled(false);
    cbEnableHardwarePreProcessor->setToolTip(Env.StoredOnlyHint("Video.BCS.DXVA"));
    colors->addWidget(cbEnableHardwarePreProcessor, 3, 0, 1, 3);
    top->addWidget(gbColors, 1, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    auto* btResetBCS = new QPushButton(Env.MS("Config.Video.MonitorForFullScrDef"), this);
    auto* btnOK = new QPushButton(Env.MS("SubsProps.Close"), this);
    auto* btnCancel = new QPushButton(Env.MS("Common.Cancel"), this);
    btnOK->setObjectName("btnOK");
    btnCancel->setObjectName("btnCancel");
    btnOK->setDefault(true);
    connect(btResetBCS, &QPushButton::clicked, this, &TfrVideoProps::ResetAll);
    connect(btnOK, &QPushButton::clicked, this, &TfrVideoProps::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrVideoProps::reject);
    buttons->addWidget(btResetBCS);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    top->addLayout(buttons, 2, 0, 1, 2);
}

QString TfrVideoProps::ShaderFolder() const {
    return QDir(Env.ProgramFolder()).filePath("Shaders");
}

QStringList TfrVideoProps::AvailableShaders() const {
    QStringList names;
    for (int i = 0; i < lbAvailable->count(); ++i)
        names << lbAvailable->item(i)->text();
    return names;
}

QStringList TfrVideoProps::SelectedShaders() const {
    QStringList names;
    for (int i = 0; i < lbSelected->count(); ++i)
        names << lbSelected->item(i)->text();
    return names;
}

void TfrVideoProps::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Holds off ZoomChanged while the sliders are loaded. A model zoom outside 50 to 300 is then
    // only shown clamped and is not written back to the model.
    UpdateLock = true;
    const int type = Env.RendererType();
    const bool canTurn =
        Env.MediaLoaded() && Env.HasVideo() && (type == 1 || type == 3 || type == 5 || type == 6);
    btnRotateLeft->setEnabled(canTurn);
    btnRotateRight->setEnabled(canTurn);
    if (TVideoPropsModel* model = Env.VideoModel()) {
        tbZx->setValue(model->Zoom.x());
        tbZy->setValue(Mirror(model->Zoom.y()));
    }
    FCurrentRotate = Env.AngleZ();
    imZoom->Rotation = FCurrentRotate;
    const QString custom = Env.Settings().AspectRatioCustom;
    rb[3]->setText(custom.isEmpty() ? QStringLiteral("47:20") : custom);
    // Must be released before the next call, since UpdateSliders does nothing while the lock is
    // set.
    UpdateLock = false;
    UpdateSliders();
    // Makes the OnGeometry call below set the title without putting a message on the picture.
    OsdShow = false;
    OnGeometry();
}

// Brings the colour sliders, their labels and the ratio buttons in line with the current state. It
// leaves the zoom sliders alone, so ZoomChanged can call it in the middle of a drag.
void TfrVideoProps::UpdateSliders() {
    if (UpdateLock)
        return;
    UpdateLock = true;
    int v[3];
    GetBCSValues(v[0], v[1], v[2]);
    for (int i = 0; i < 3; ++i)
        tbColor[i]->setValue(v[i]);
    // Needed here because SetColor returns before updating the labels while the lock is set.
    UpdateColorTexts();
    TVideoPropsModel* model = Env.VideoModel();
    if (Env.MediaLoaded() && model) {
        gbAR->setChecked(!model->IsFreeProps());
        // An exclusive group refuses to uncheck its checked button. Switching that off lets each
        // button follow the model, including the state in which none is checked, as with a ratio
        // of (-1, -1).
        for (QRadioButton* b : rb)
            b->setAutoExclusive(false);
        const QPoint r = model->Ratio;
        rb[0]->setChecked(r == QPoint(0, 0));
        // Any two positive numbers pass for the custom ratio at first; 4:3 and 16:9 have their own
        // buttons and clear this one again below. So 47:20 stays on button 3, while 16:9 ends on
        // button 2 alone.
        rb[3]->setChecked(r.x() > 0 && r.y() > 0);
        rb[1]->setChecked(r == QPoint(4, 3));
        rb[2]->setChecked(r == QPoint(16, 9));
        if (rb[1]->isChecked() || rb[2]->isChecked())
            rb[3]->setChecked(false);
        rb[4]->setChecked(r == QPoint(0, 1));
        rb[5]->setChecked(r == QPoint(1, 0));
        for (QRadioButton* b : rb)
            b->setAutoExclusive(true);
    }
    UpdateLock = false;
}

void TfrVideoProps::UpdateColorTexts() {
    for (int i = 0; i < 3; ++i)
        lblColor[i]->setText(ColorPercent(i, tbColor[i]->value()) + '%');
}

void TfrVideoProps::SetColor(int which, int value) {
    // A call from code moves the slider first and lets its signal do the work, so the value that
    // counts is the one the slider accepted: brightness 150 becomes 100. A call from the slider
    // already matches and goes straight on.
    if (tbColor[which]->value() != value) {
        tbColor[which]->setValue(value);  // comes back here through the slider
        return;
    }
    if (UpdateLock)
        return;
    if (TDirectShowHelper* dsh = Env.DSH()) {
        int v[3];
        // The helper takes all three values at once, so the other two are read from the current
        // globals and passed on unchanged.
        GetBCSValues(v[0], v[1], v[2]);
        v[which] = value;
        dsh->SetBCS(v[0], v[1], v[2]);
    }
    UpdateColorTexts();
}

void TfrVideoProps::SetRatioButton(int index) {
    rb[index]->setChecked(true);
    RatioClicked();
}

int TfrVideoProps::CheckedRatioButton() const {
    for (int i = 0; i < 6; ++i)
        if (rb[i]->isChecked())
            return i;
    return -1;
}

void TfrVideoProps::SetFixedRatio(bool fixed) {
    gbAR->setChecked(fixed);
    RatioClicked();
}

// Turns the state of the ratio box and its buttons into the model's ratio code. An unchecked box
// gives (-1, -1), which frees the axes from each other; a checked box with no button set gives (0,
// 0), and UpdateSliders then checks the first button.
void TfrVideoProps::RatioClicked() {
    if (UpdateLock)
        return;
    UpdateLock = true;
    TVideoPropsModel* model = Env.VideoModel();
    if (model) {
        if (gbAR->isChecked()) {
            model->Ratio = QPoint(0, 0);
            for (int i = 0; i < 6; ++i) {
                if (rb[i]->isChecked())
                    model->Ratio = i == 3 ? Str2Point(rb[3]->text()) : kRatioCodes[i];
            }
        } else {
            model->Ratio = QPoint(-1, -1);
        }
    }
    if (gbAR->isChecked())
        tbZy->setValue(Mirror(tbZx->value()));
    // Released before UpdateSliders, which would otherwise return at once and leave the buttons
    // out of step with the model.
    UpdateLock = false;
    UpdateSliders();
    if (model)
        model->GeometryChanged();
}

void TfrVideoProps::SetZoomX(int zoom) {
    tbZx->setValue(zoom);
}

// The slider clamps after mirroring: a zoom of 400 is position -50, is held at 50, and so reads as
// 300. Setting the present value again sends no signal and changes nothing.
void TfrVideoProps::SetZoomY(int zoom) {
    tbZy->setValue(Mirror(zoom));
}

void TfrVideoProps::ZoomChanged(bool horizontal) {
    if (UpdateLock)
        return;
    TVideoPropsModel* model = Env.VideoModel();
    const int zoom = horizontal ? tbZx->value() : Mirror(tbZy->value());
    if (model) {
        if (horizontal)
            model->Zoom.setX(zoom);
        else
            model->Zoom.setY(zoom);
    }
    // With a fixed ratio the other slider follows, and its signal calls this method again for the
    // other axis. Moving X to 120 puts the vertical slider at 230; the nested call stores 120 as
    // the vertical zoom and sets X to 120 again, which sends no signal and ends the chain.
    if (gbAR->isChecked()) {
        if (horizontal)
            tbZy->setValue(Mirror(zoom));
        else
            tbZx->setValue(zoom);
    }
    UpdateSliders();
    if (model)
        model->GeometryChanged();
    OnGeometry();
}

// The model is also written directly, because sliders already at 100 send no signal and the pan
// offset has no slider of its own.
void TfrVideoProps::ResetZoom() {
    tbZx->setValue(100);
    tbZy->setValue(Mirror(100));
    if (TVideoPropsModel* model = Env.VideoModel()) {
        model->Ofs = QPoint(0, 0);
        model->Zoom = QPoint(100, 100);
        model->GeometryChanged();
    }
    OnGeometry();
}

void TfrVideoProps::OnGeometry() {
    imZoom->update();
    const QString s = QStringLiteral("%1% x %2%").arg(tbZx->value()).arg(Mirror(tbZy->value()));
    gbZoom->setTitle(' ' + Env.MS("Video.Zoom") + ": " + s + ' ');
    // Silent once after each showEvent, then every change of geometry is also reported on the
    // picture.
    if (OsdShow)
        Env.Info(s);
    OsdShow = true;
}

void TfrVideoProps::Pan(const QPoint& delta) {
    TVideoPropsModel* model = Env.VideoModel();
    if (!model)
        return;
    // One pixel on the small map counts as five units of offset: a drag of 3 pixels to the right
    // adds 15 to X.
    model->Ofs += delta * 5;
    model->GeometryChanged();
    OnGeometry();
    // Sent after OnGeometry, which may just have reported the zoom, so that the offset is the
    // later message.
    Env.Info(QStringLiteral("X: %1, Y: %2").arg(model->Ofs.x()).arg(model->Ofs.y()));
}

void TfrVideoProps::Rotate(int degrees) {
    // The angle adds up without wrapping: four left turns from 0 give 360.
    FCurrentRotate += degrees;
    imZoom->Rotation = FCurrentRotate;
    Env.SetAngleZ(FCurrentRotate);
    imZoom->update();
}

// Lists the shader files by name, leaving out those in the chain. The chain must therefore be
// filled first, or a name would stand in both lists; a missing folder gives an empty list.
void TfrVideoProps::FillAvailableShaders() {
    lbAvailable->clear();
    const QStringList names = QDir(ShaderFolder()).entryList({"*.glsl", "*.hook"}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (lbSelected->findItems(name, Qt::MatchExactly).isEmpty())
            lbAvailable->addItem(name);
    }
}

// Stores the chain and passes it to the player. The preference keeps bare file names, while the
// video object gets full paths, both joined with '|' in list order. With no video only the
// preference changes, and an empty chain counts as switched off whatever the box says.
void TfrVideoProps::ApplyShaders() {
    const QStringList names = SelectedShaders();
    const QString list = names.join('|');
    Env.SetPref("Shaders.PreResize.Active", list);
    Env.SetPrefBool("Shaders.PreResizeEnabled", cbShaders->isChecked());
    Env.SettingsChanged();
    if (CQVPlayerVideo* video = Env.Video()) {
        QStringList paths;
        for (const QString& name : names)
            paths << QDir(ShaderFolder()).filePath(name);
        video->UpdateActiveShaders(paths.join('|'), cbShaders->isChecked() && !names.isEmpty());
    }
}

void TfrVideoProps::MoveIntoChain() {
    const int row = lbAvailable->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, so it has to be deleted once its text has been
    // copied.
    QListWidgetItem* item = lbAvailable->takeItem(row);
    lbSelected->addItem(item->text());
    delete item;
    // Keeps the selection at the same place, so repeated presses move one file after another.
    // Taking row 2 of 3 leaves two rows, and the last one, row 1, is selected.
    if (lbAvailable->count() > 0)
        lbAvailable->setCurrentRow(std::min(row, lbAvailable->count() - 1));
    ApplyShaders();
}

void TfrVideoProps::MoveOutOfChain() {
    const int row = lbSelected->currentRow();
    if (row < 0)
        return;
    QListWidgetItem* item = lbSelected->takeItem(row);
    lbAvailable->addItem(item->text());
    // A returned name is appended at the end, so the list is sorted again to keep its order by
    // name.
    lbAvailable->sortItems();
    delete item;
    if (lbSelected->count() > 0)
        lbSelected->setCurrentRow(std::min(row, lbSelected->count() - 1));
    ApplyShaders();
}

void TfrVideoProps::MoveInChain(int delta) {
    const int row = lbSelected->currentRow();
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= lbSelected->count())
        return;
    // The item is taken out before it is put back, so target is its final position: in A, B, C,
    // moving A by 1 leaves B, C and inserts at 1, giving B, A, C.
    lbSelected->insertItem(target, lbSelected->takeItem(row));
    lbSelected->setCurrentRow(target);
    // After a click on an arrow button the keys go back to the list, where Ctrl with Up or Down
    // moves the same item on.
    lbSelected->setFocus();
    ApplyShaders();
}

void TfrVideoProps::ClearChain() {
    while (lbSelected->count() > 0) {
        QListWidgetItem* item = lbSelected->takeItem(0);
        lbAvailable->addItem(item->text());
        delete item;
    }
    lbAvailable->sortItems();
    ApplyShaders();
}

// Rereads the folder while the chain still stands, so its names are left out there and ClearChain
// adds them once. The ratio comes before the zoom, so the axes are linked again when the sliders
// move. The rotation is kept as it is.
void TfrVideoProps::ResetAll() {
    FillAvailableShaders();
    gbAR->setChecked(true);
    rb[0]->setChecked(true);
    RatioClicked();
    ResetZoom();
    cbShaders->setChecked(false);
    ClearChain();
    SetColor(0, 0);
    SetColor(1, 100);
    SetColor(2, 150);
}

void TfrVideoProps::Restore() {
    if (TDirectShowHelper* dsh = Env.DSH())
        dsh->SetBCS(Saved.B, Saved.C, Saved.S);
    if (TVideoPropsModel* model = Env.VideoModel()) {
        model->Ratio = Saved.Ratio;
        model->Zoom = Saved.Zoom;
        model->Ofs = Saved.Ofs;
        model->GeometryChanged();
    }
    if (Env.AngleZ() != Saved.Angle)
        Env.SetAngleZ(Saved.Angle);
    // An unchanged chain is skipped, so Cancel then neither writes the preferences nor hands the
    // shaders to the player again.
    if (Saved.Shaders != SelectedShaders() || Saved.ShadersOn != cbShaders->isChecked()) {
        UpdateLock = true;
        // The chain is refilled before the folder is read, because FillAvailableShaders leaves out
        // what it finds there. The box comes last: its signal runs ApplyShaders, which must see
        // the restored chain.
        lbSelected->clear();
        lbSelected->addItems(Saved.Shaders);
        FillAvailableShaders();
        cbShaders->setChecked(Saved.ShadersOn);
        UpdateLock = false;
        ApplyShaders();
    }
}

void TfrVideoProps::accept() {
    // Runs even when nothing was changed, so names the constructor dropped because their files
    // were missing leave the preference as well.
    ApplyShaders();
    Timer1->stop();
    QDialog::accept();
}

// Esc, Cancel and closing the window by its frame all arrive here, since QDialog turns a close
// into a reject.
void TfrVideoProps::reject() {
    Timer1->stop();
    Restore();
    QDialog::reject();
}

void TfrVideoProps::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F2)
        ClearChain();
    else if (e->key() == Qt::Key_F3)
        cbShaders->toggle();
    else
        QDialog::keyReleaseEvent(e);
}

bool TfrVideoProps::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (watched == lbAvailable && key->key() == Qt::Key_Right) {
        MoveIntoChain();
        // Returning true swallows the key; otherwise the list would also act on it and move its
        // own selection or scroll.
        return true;
    }
    if (watched == lbSelected) {
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Delete) {
            MoveOutOfChain();
            return true;
        }
        if (key->modifiers() & Qt::ControlModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            MoveInChain(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace qv
