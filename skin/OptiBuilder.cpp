/*
 * Turns the control definitions of a loaded skin package into live Qt widgets, and maps the link
 * names used in skins to command codes and hint texts. A package is loaded into the resource
 * object first; building then looks up a definition, picks a wrapper by its type text, lets the
 * wrapper create and place its widget, and repeats this for the child nodes with that widget as
 * parent. Wrappers hold raw pointers into the resource object, so clearing deletes the widgets,
 * then the wrappers, and the package last.
 */
#include "skin/OptiBuilder.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "foundation/FileNameBytes.h"
#include "skin/OptiButton.h"
#include "skin/OptiSeeker.h"
#include "skin/OptiSlider.h"
#include "skin/OptiText.h"
#include "skin/SkinArchive.h"
#include "skin/SkinHost.h"
#include "skin/SkinLog.h"

namespace {

struct LinkEntry {
    const char* name;
    int code;
};

// Searched from top to bottom by LinkCommand, so if a name stood here twice the first entry would
// win. ChooseHint builds language keys from the codes, so changing a code also changes which hint
// text is looked up.
constexpr LinkEntry kLinks[] = {
    {"App.About", 452},
    {"App.StayOnTop", 201},
    {"App.Minimize", 202},
    {"App.Maximize", 203},
    {"App.Exit", 453},
    {"App.Prefs", 450},
    {"App.SuperPlay", 102},
    {"Player.FrameStep", 150},
    {"Player.ScreenShot", 301},
    {"Player.RadioRecord", 67},
    {"Player.SpeedPlay", 104},
    {"Playback.Play", 100},
    {"Playback.Stop", 101},
    {"Playback.RealStop", 103},
    {"Window.Fullscreen", 204},
    {"Window.Original", 205},
    {"Window.PlayList", 206},
    {"Window.AudioProps", 402},
    {"Window.VideoProps", 300},
    {"Window.SubProps", 356},
    {"Window.Filters", 105},
    {"Window.FileInfo", 60},
    {"PlayList.Prev", 255},
    {"PlayList.Next", 254},
    {"PlayList.OpenFiles", 50},
    {"PList.Play", 253},
    {"PList.AddFiles", 256},
    {"PList.Remove", 258},
    {"PList.MoveUp", 263},
    {"PList.Shuffle", 267},
    {"PList.ShowMarks", 270},
    {"PList.Repeat", 268},
    {"PList.AddDir", 257},
    {"PList.Clear", 260},
    {"PList.MoveDown", 264},
    {"PList.Report", 262},
    {"PList.Save", 261},
    {"PList.Jump", 271},
    {"PList.Search", 272},
    {"PList.Sort", 265},
    {"PList.VisShuffle", 266},
    {"PList.Manager", 274},
    {"File.OpenDVD", 54},
    {"File.PlayDVD", 52},
    {"File.OSDInfo", 61},
    {"File.OpenFile_Fullscr", 55},
    {"File.OpenIRE", 63},
    {"Seek.SetBookmark", 159},
    {"Sound.Switch", 401},
    {"Audio.Mute", 405},
    {"Video.RatioSwitch", 329},
    {"Video.ScreenshotCB", 302},
    {"Video.SaveThumbs", 303},
    {"Video.SaveScreensPack", 304},
    {"Subtitles.Open_Fullscr", 351},
    {"Subtitles.Switch", 353},
    {"Subtitles.Show", 352},
    {"Subtitles.Switch2", 355},
    {"Subtitles.SizeUp", 359},
    {"Subtitles.SizeDown", 360},
    {"Application.PowerOff", 455},
    {"Application.Hibernate", 457},
    {"Application.MonitorOff", 454},
    {"Application.OpenScrFolder", 305},
    {"Application.Scheduler", 461},
    {"Playback.SpeedDown", 107},
    {"Playback.SpeedUp", 106},
    {"Position.Switch", 108},
};

// For these codes ChooseHint returns finished text with an image tag instead of a key to be looked
// up later.
bool IsRichHintLink(int code) {
    return code == 274 || code == 359 || code == 360;
}

// Keeps a control on its parent's right edge (or stretched with it, or centred)
// when the parent is resized, the way the skin's anchors ask.
class SkinAnchor : public QObject {
public:
    // Takes the parent's width and the control's geometry as the reference for later resizes, so
    // it must be created after the control has been placed. Being a child of the control, it is
    // destroyed together with it, which also ends the event filter.
    SkinAnchor(QWidget* ctl, bool left, bool right)
        : QObject(ctl), Ctl(ctl), AnchorLeft(left), AnchorRight(right) {
        QWidget* parent = ctl->parentWidget();
        ParentWidth = parent->width();
        Geometry = ctl->geometry();
        parent->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize && watched == Ctl->parentWidget())
            Follow(Ctl->parentWidget()->width());
        // The resize is only observed; returning true would keep the event from the parent itself.
        return false;
    }

private:
    // Works from the stored starting geometry rather than the last one, so repeated resizes don't
    // add up rounding errors. With a parent that grew from 500 to 600, a right-anchored control
    // that started at 460 moves to 560, a stretched one gets 100 wider and a centred one moves by
    // 50. Top and height come from the current geometry, so vertical changes made elsewhere are
    // kept.
    void Follow(int newWidth) {
        const int delta = newWidth - ParentWidth;
        QRect g = Ctl->geometry();
        if (AnchorLeft && AnchorRight)
            g = QRect(Geometry.left(), g.top(), qMax(0, Geometry.width() + delta), g.height());
        else if (AnchorRight)
            g.moveLeft(Geometry.left() + delta);
        else if (!AnchorLeft)
            g.moveLeft(Geometry.left() + delta / 2);
        else
            return;
        Ctl->setGeometry(g);
    }

    QWidget* Ctl;
    bool AnchorLeft, AnchorRight;
    int ParentWidth;
    QRect Geometry;
};

}  // namespace

// Keys starting with "Hint." are looked up in the language texts, and text that is neither such a
// key nor the sound marker passes through unchanged. The volume is read at the time of the call:
// at 40 the sound hint ends in ": 40%".
QString SkinHintText(const QString& hint) {
    TSkinEnvRole& env = SkinContext::Env();
    if (hint.startsWith(QLatin1String("Hint.")))
        return env.LangText(hint);
    if (hint == QLatin1String("!SYS_SOUND_HINT!"))
        return env.LangText(QStringLiteral("FrontEnd.Volume.Hint")) +
               QStringLiteral(": %1%").arg(SkinContext::Bars().Volume());
    return hint;
}

QString ChooseHint(const QString& link) {
    const int code = LinkCommand(link);
    if (code < 0)
        return QString();
    // Pads the code to three digits, so 67 gives "Hint.Command.067".
    const QString num = QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
    // The rich form is already translated here. It does not start with "Hint.", so SkinHintText
    // later leaves it as it is.
    if (IsRichHintLink(code))
        return QStringLiteral("<img>0</img>") + SkinContext::Env().LangText(QStringLiteral("Command.") + num);
    return QStringLiteral("Hint.Command.") + num;
}

int LinkCommand(const QString& link) {
    for (const auto& e : kLinks)
        if (link.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return e.code;
    return -1;
}

// ---- TOptiControl

TOptiControl::TOptiControl(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent could
    // not keep the hover state up to date.
    setMouseTracking(true);
}

// Returns early when nothing changes, so OnHoverChanged runs once per transition although every
// mouse move calls this.
void TOptiControl::SetHovered(bool value) {
    if (value == FHovered)
        return;
    FHovered = value;
    OnHoverChanged();
}

void TOptiControl::SetHint(const QString& hint) {
    FHint = hint;
    // The tool tip is fixed text from this moment on; a volume inside it stays as it was until
    // SetHint is called again.
    setToolTip(SkinHintText(hint));
}

void TOptiControl::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    SetHovered(true);
}

void TOptiControl::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    SetHovered(true);
}

// The hover state is already false when OnMouseOut runs, so an override sees the control as left.
void TOptiControl::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    SetHovered(false);
    OnMouseOut();
}

// ---- TOptiPanel

TOptiPanel::TOptiPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
    // Tells Qt not to erase the background before painting, so paintEvent has to cover the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Without a valid background area the palette's window colour is used, which
// TOptiPanelWrapper::Load sets to red, making a missing picture easy to spot.
void TOptiPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (arBG.IsValid())
        OptiImgSplit(arBG, p, rect(), BGSplit);
    else
        p.fillRect(rect(), palette().window());
}

void TOptiPanel::mousePressEvent(QMouseEvent* e) {
    // An ignored mouse event is passed on by Qt to the parent widget; the other mouse handlers
    // here rely on the same rule.
    e->ignore();
}
void TOptiPanel::mouseReleaseEvent(QMouseEvent* e) {
    e->ignore();
}
void TOptiPanel::mouseMoveEvent(QMouseEvent* e) {
    e->ignore();
}
void TOptiPanel::mouseDoubleClickEvent(QMouseEvent* e) {
    e->ignore();
}

// ---- wrappers

namespace {
// The visible stand-in for a control type this program does not know.
class OptiPlaceholder : public QWidget {
public:
    OptiPlaceholder(QWidget* parent, const QString& caption) : QWidget(parent), Caption(caption) {
        setObjectName(caption);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::red);
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter, Caption);
    }

private:
    QString Caption;
};

QWidget* MakePlaceholder(QWidget* parent, const QString& id) {
    return new OptiPlaceholder(parent, QStringLiteral("PNL:") + id);
}
}  // namespace

// Used for types that have no registered wrapper. Overrides must set Ctl as well, because
// CreateControl uses it as the parent of the child controls.
void TOptiWrapper::Load() {
    Ctl = MakePlaceholder(ParCtl, id);
    ApplyPos();
}

// Places the control from its "pos", "size" and "align" attributes, then derives which edges it
// follows. "pos" must be handled before "size", since a negative width is measured from the left
// edge found there. Attributes that are absent leave that part of the current geometry alone.
void TOptiWrapper::ApplyPos() {
    if (!Ctl || !Node)
        return;
    const int parentWidth = ParCtl ? ParCtl->width() : 0;
    QRect g = Ctl->geometry();
    bool anchorLeft = true, anchorRight = false;
    if (Node->IsAttrExists(QStringLiteral("pos"))) {
        const QPoint p = Str2Point(Node->Attr(QStringLiteral("pos")));
        g.moveLeft(p.x());
        // A negative x counts from the parent's right edge: -40 in a parent 500 wide gives a left
        // edge of 460, and the control then moves with that right edge.
        if (p.x() < 0) {
            anchorLeft = false;
            anchorRight = true;
            g.moveLeft(parentWidth + p.x());
        }
        g.moveTop(p.y());
    }
    if (Node->IsAttrExists(QStringLiteral("size"))) {
        const QPoint s = Str2Point(Node->Attr(QStringLiteral("size")));
        int w = s.x();
        // A negative width leaves a margin at the right: -20 with left 10 in a parent 500 wide
        // gives 470. The left anchor is untouched, so a control with a non-negative x stretches
        // with its parent.
        if (w < 0) {
            anchorRight = true;
            w = parentWidth + w - g.left();
        }
        g.setWidth(qMax(0, w));
        g.setHeight(qMax(0, s.y()));
    }
    // Centring overrides the horizontal position and both anchors, but keeps the top. It needs the
    // final width, hence its place after "size".
    if (Node->Attr(QStringLiteral("align")) == QLatin1String("center") && ParCtl) {
        anchorLeft = anchorRight = false;
        g.moveLeft(ParCtl->width() / 2 - g.width() / 2);
    }
    Ctl->setGeometry(g);
    // A control anchored only at the left never has to move, so it gets no anchor object. This has
    // to follow setGeometry, because SkinAnchor records the geometry it finds.
    if (ParCtl && (anchorRight || !anchorLeft))
        new SkinAnchor(Ctl, anchorLeft, anchorRight);
}

void TOptiWrapper::ApplyBG(const QColor& color) {
    if (!Ctl)
        return;
    QPalette pal = Ctl->palette();
    pal.setColor(QPalette::Window, color);
    Ctl->setPalette(pal);
}

void TOptiPanelWrapper::Load() {
    OP = new TOptiPanel(ParCtl);
    Ctl = OP;
    ApplyBG(Qt::red);
    OP->arBG = ORes->GetArea(Node->Attr(QStringLiteral("bg")));
    OP->BGSplit = Str2Point(Node->Attr(QStringLiteral("bgsplit")));
    ApplyPos();
}

// ---- TOptiBuilder

TOptiBuilder::TOptiBuilder() : Res(std::make_unique<TOptiResource>()) {
    skin::log(QStringLiteral("TOptiBuilder.Create"));
    AddWrapper(QStringLiteral("GfxBtn"), [] { return std::make_unique<TOptiButtonWrapper>(); });
    AddWrapper(QStringLiteral("Panel"), [] { return std::make_unique<TOptiPanelWrapper>(); });
    AddWrapper(QStringLiteral("Seeker"), [] { return std::make_unique<TOptiSeekerWrapper>(); });
    AddWrapper(QStringLiteral("Text"), [] { return std::make_unique<TOptiTextWrapper>(); });
    AddWrapper(QStringLiteral("Slider"), [] { return std::make_unique<TOptiSliderWrapper>(); });
}

TOptiBuilder::~TOptiBuilder() {
    // The wrappers only hold guarded pointers and do not delete their widgets, so the controls
    // have to be destroyed explicitly while Res still exists.
    Clear();
}

void TOptiBuilder::AddWrapper(const QString& typeName, WrapperFactory factory) {
    WrapTypes.emplace_back(typeName, std::move(factory));
}

// Does not call Clear, so controls built from an earlier package stay in the list until the caller
// clears them.
bool TOptiBuilder::Load(const QString& path) {
    skin::log(QStringLiteral("TOptiBuilder.Load(") + path + QStringLiteral(")"));
    if (IsSkinFolder(path))
        return Res->LoadFromDir(path);
    SkinArchive zip;
    if (!zip.OpenFile(path)) {
        skin::log(QStringLiteral("TOptiBuilder.Load: not a skin package: ") + zip.Error());
        return false;
    }
    return LoadFromArchive(zip);
}

bool TOptiBuilder::LoadFromStream(const QByteArray& zipData) {
    skin::log(QStringLiteral("TOptiBuilder.LoadFromStream"));
    SkinArchive zip;
    if (!zip.OpenData(zipData)) {
        skin::log(QStringLiteral("TOptiBuilder.LoadFromStream: not a skin package: ") + zip.Error());
        return false;
    }
    return LoadFromArchive(zip);
}

bool TOptiBuilder::LoadFromArchive(SkinArchive& zip) {
    return Res->LoadFromArchive(&zip);
}

// Returns null when no package tree is loaded or the definition is not found. The wrapper belongs
// to the builder, and the pointer is valid until Clear.
TOptiWrapper* TOptiBuilder::BuildControl(const QString& id, QWidget* parent) {
    skin::log(QStringLiteral("TOPtiBuilder.BuildControl: ") + id);
    const SkinNode* root = Res->Root();
    if (!root) {
        skin::log(QStringLiteral("WARNING - Ores.Xml.Root is null"));
        return nullptr;
    }
    const SkinNode* def = SkinChild(root, QStringLiteral("CTLDEF"), id);
    return def ? CreateControl(def, parent) : nullptr;
}

TOptiWrapper* TOptiBuilder::CreateControl(const SkinNode* node, QWidget* parent) {
    const QString type = node->Attr(QStringLiteral("type"));
    std::unique_ptr<TOptiWrapper> w;
    for (const auto& [name, factory] : WrapTypes)
        if (name.compare(type, Qt::CaseInsensitive) == 0) {
            w = factory();
            break;
        }
    if (!w)
        w = std::make_unique<TOptiWrapper>();
    // These fields must be filled before Load, which reads the node, resources and parent from
    // them.
    w->id = node->Attr(QStringLiteral("id"));
    w->Node = node;
    w->ORes = Res.get();
    w->ParCtl = parent;
    w->typeTxt = type;
    w->text = node->Attr(QStringLiteral("text"));
    w->link = node->Attr(QStringLiteral("link"));
    w->Load();
    // Ownership moves into Built on the next line, so the plain pointer is kept for the recursion
    // and the result. It stays valid when the vector grows, since only the owning pointers are
    // moved.
    TOptiWrapper* raw = w.get();
    Built.push_back(std::move(w));
    for (const auto& child : node->Nodes)
        CreateControl(child.get(), raw->Ctl);
    return raw;
}

QImage TOptiBuilder::GetImage(const QString& ref) const {
    const TOptiArea a = Res->GetArea(ref);
    // QImage::copy takes a null rectangle to mean the whole image, so an empty area has to be
    // caught before it.
    if (!a.IsValid() || a.Width() <= 0 || a.Height() <= 0)
        return QImage();
    // An area that is its whole picture (a logo in a file of its own) shares the pixels instead of
    // holding a second copy for as long as it is shown.
    if (a.SR == a.BMP->rect())
        return *a.BMP;
    return a.BMP->copy(a.SR);
}

// Without a package root the defaults of TOptiInfo are returned. The "type" comparison is
// case-sensitive here, unlike the one for control types, and an unknown value leaves the standard
// type in place.
TOptiInfo TOptiBuilder::GetInfo() const {
    TOptiInfo info;
    const SkinNode* root = Res->Root();
    if (!root) {
        skin::log(QStringLiteral("TOptiBuilder.GetInfo: ERROR - ORes.Xml.Root is NULL"));
        return info;
    }
    if (root->IsAttrExists(QStringLiteral("minsize"))) {
        const QPoint p = Str2Point(root->Attr(QStringLiteral("minsize")));
        info.MinWidth = p.x();
        info.MinHeight = p.y();
    }
    const QString type = root->Attr(QStringLiteral("type"));
    if (type == QLatin1String("audio"))
        info.skinType = TOptiType::otAudio;
    else if (type == QLatin1String("fullscreen"))
        info.skinType = TOptiType::otFullscreen;
    return info;
}

void TOptiBuilder::Clear() {
    // Parents come before their children, so each delete takes a whole subtree;
    // no control may outlive the pictures of its package.
    for (const auto& w : Built)
        if (w->Ctl)
            delete w->Ctl.data();
    Built.clear();
    Res->Clear();
}

namespace {
// Compares without regard to case and returns the first match in creation order, so a parent is
// found before its descendants.
TOptiWrapper* FindWrapper(const std::vector<std::unique_ptr<TOptiWrapper>>& list,
                          const std::function<QString(const TOptiWrapper&)>& field, const QString& value) {
    for (const auto& w : list)
        if (field(*w).compare(value, Qt::CaseInsensitive) == 0)
            return w.get();
    return nullptr;
}
}  // namespace

TOptiWrapper* TOptiBuilder::GetControlById(const QString& id) const {
    return FindWrapper(
        Built, [](const TOptiWrapper& w) { return w.id; }, id);
}

TOptiWrapper* TOptiBuilder::GetControlByLink(const QString& link) const {
    return FindWrapper(
        Built, [](const TOptiWrapper& w) { return w.link; }, link);
}

TOptiWrapper* TOptiBuilder::GetControlByType(const QString& type) const {
    return FindWrapper(
        Built,
        [](const TOptiWrapper& w) {
            // Runs for each wrapper examined, so the log lists the types up to and including the
            // match.
            skin::log(QStringLiteral("typeTxt: ") + w.typeTxt);
            return w.typeTxt;
        },
        type);
}
