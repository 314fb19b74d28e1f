/*
 * Resolves a skin name to a package, builds its controls into the window's panels and takes them
 * out again. LoadSkin removes the current skin, finds the path and hands it to LoadQVS, which
 * fills the builder, builds the four definitions and passes sizes, playlist settings, images and
 * colours to the window and the shared SkinState. When a package cannot be found, loaded or built,
 * the built-in skin takes its place. The wrapper pointers refer to what the builder made, so they
 * are dropped before RemoveQVS destroys it. AddControls and ReadSkinInfo stand apart and need no
 * setter.
 */
#include "skin/SkinSetter.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include "foundation/FileNameBytes.h"
#include "foundation/QVSysStringsHelper.h"
#include "skin/BrandBorder.h"
#include "skin/OSDManager.h"
#include "skin/SkinArchive.h"
#include "skin/SkinHost.h"
#include "skin/SkinLog.h"
#include "skin/SkinState.h"
#include "skin/TrackBars.h"

namespace {

// The order is shared with the parents and targets arrays in BuildDefinitions, which are indexed
// together with this one.
const char* const kDefinitions[] = {"WndBorder", "Caption", "CtlPanel", "PListPanel"};

// A null node, a missing attribute and text that is not a whole number all give the fallback: " 7
// " reads as 7, "7px" as the fallback.
int IntAttr(const SkinNode* node, const char* name, int fallback) {
    bool ok = false;
    const int v = node ? node->Attr(QLatin1String(name)).trimmed().toInt(&ok) : 0;
    return ok ? v : fallback;
}

// Below 1 counts as not given. With fallback 490, 0 gives 490, 50 gives 100 and 1200 gives 1000;
// the fallback itself is not clamped.
int ClampMin(int v, int fallback) {
    return v < 1 ? fallback : qBound(100, v, 1000);
}

// Reads the first line of Skins.lnk as plain UTF-8 text naming a folder. A file that cannot be
// opened or exceeds 4096 bytes gives an empty string.
QString SkinsLnkTarget(const QString& programDir) {
    QFile f(QDir(programDir).filePath(QStringLiteral("Skins.lnk")));
    if (!f.open(QIODevice::ReadOnly) || f.size() > 4096)
        return QString();
    const QString target = QString::fromUtf8(f.readLine()).trimmed();
    // The caller appends the skin name directly, so a non-empty folder must end in a slash:
    // "D:/Skins" becomes "D:/Skins/".
    return target.isEmpty() || target.endsWith('/') ? target : target + '/';
}

// Keeps a skin's top panel filling the window panel it was built into.
class PanelFiller : public QObject {
public:
    // Being a child of the panel, the filler is deleted with it. The first Fill is done here
    // because the parent may not be resized for a long time.
    explicit PanelFiller(QWidget* panel) : QObject(panel), Panel(panel) {
        panel->parentWidget()->installEventFilter(this);
        Fill();
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == Panel->parentWidget() && e->type() == QEvent::Resize)
            Fill();
        // The event is only observed; returning true would keep the parent from handling its own
        // resize.
        return false;
    }

private:
    void Fill() { Panel->setGeometry(Panel->parentWidget()->rect()); }
    QWidget* Panel;
};

}  // namespace

// A fixed height sets minimum and maximum alike, so a layout cannot stretch the panels away from
// the skin's sizes.
void SkinWindow::ApplyPanelHeights(int caption, int control, int playListBottom) {
    CaptionPanel()->setFixedHeight(caption);
    ControlPanel()->setFixedHeight(control);
    PlayListBottom()->setFixedHeight(playListBottom);
}

TSkinSetter::TSkinSetter(SkinWindow* window) : Window(window) {}

// RemoveQVS calls into Window, and into OSD when set, so both must still exist when the setter is
// destroyed.
TSkinSetter::~TSkinSetter() {
    RemoveQVS();
}

QImage TSkinSetter::GetImage(const QString& ref) const {
    return Builder ? Builder->GetImage(ref) : QImage();
}

// The old skin goes first, so a failed lookup starts from a window without a skin. QvsOK stays
// false until some LoadQVS call succeeds, and that decides whether the built-in skin is needed.
void TSkinSetter::LoadSkin(const QString& requested) {
    SkinState& st = SkinState::Get();
    skin::log(QStringLiteral("+LoadSkin: ") + requested);
    RemoveQVS();
    st.QvsOK = false;
    // The default preference names the built-in skin with blanks around it.
    const QString id =
        requested.trimmed().isEmpty() || requested.trimmed() == BuiltinName ? BuiltinName : requested;
    // Stored before the lookup, so it keeps the user's choice even when the built-in skin ends up
    // on screen.
    RequestedSkin = id;
    if (id != BuiltinName) {
        const QString programDir = SkinContext::Env().ProgramDir();
        const QString p = QDir(programDir).filePath(QStringLiteral("Skins/") + id);
        // The name must be a single path component; a separator would lead out of the Skins
        // folder. This test precedes the lookups, and a refused name falls through to the built-in
        // skin.
        if (!SkinArchive::IsSafeName(id) || id.contains('/') || id.contains('\\')) {
            skin::log(QStringLiteral("Skin name refused: ") + id);
        } else if (qv::LocalExists(p)) {
            // True here means that a skin is on the window, not necessarily this one: LoadQVS also
            // returns true after replacing a broken package with the built-in skin.
            st.QvsOK = LoadQVS(p);
        } else if (QFileInfo::exists(QDir(programDir).filePath(QStringLiteral("Skins.lnk")))) {
            skin::log(QStringLiteral("Using Skins.LNK"));
            st.QvsOK = LoadQVS(SkinsLnkTarget(programDir) + id);
        } else {
            skin::log(QStringLiteral("Skin NOT exists"));
        }
    }
    // LoadQVS skips the existence test for "-", so this call does not end in the early return.
    if (!st.QvsOK) {
        LoadQVS(QStringLiteral("-"));
        st.QvsOK = true;
    }
    skin::log(QStringLiteral("Set up PlayGrid Font/Colors"));
    ApplyWindowBorder();
    SetBorder(!Window->FullScreen());
    Window->ApplyColors();
    skin::log(QStringLiteral("Invalidate"));
    Window->SkinApplied();
    skin::log(QStringLiteral("-LoadSkin"));
    if (OSD) {
        // The OSD fetches pictures through this closure, which captures the setter; RemoveQVS
        // clears it again. It is set before UpdateSettings so that the new source is in place by
        // then.
        OSD->SkinImage = [this](const QString& ref) { return GetImage(ref); };
        OSD->UpdateSettings();
    }
}

// Needs the border definition built by LoadQVS. A non-null BrdOW also implies a live Builder,
// since RemoveQVS clears the wrappers before releasing it.
void TSkinSetter::ApplyWindowBorder() {
    TBrandBorder* border = Window->Border();
    if (!border || !BrdOW || !BrdOW->Node)
        return;
    skin::log(QStringLiteral("Set up brand border"));
    const SkinNode* node = BrdOW->Node;
    const QImage picture = OptiAreaTransparent(Builder->ORes()->GetArea(node->Attr(QStringLiteral("bg"))));
    border->SetRectValues(Str2Point(node->Attr(QStringLiteral("bgsplit_lt"))),
                          Str2Point(node->Attr(QStringLiteral("bgsplit_rb"))));
    // These widths hold unless border_size has exactly four non-negative numbers, in the order
    // left, top, right, bottom. "6, 4, 6, 6" is taken; "6,4,6" or "6,4,-1,6" leaves the defaults
    // whole, never a mixture.
    QMargins widths(4, 3, 4, 5);
    const QStringList parts = node->Attr(QStringLiteral("border_size")).split(',');
    if (parts.size() == 4) {
        int v[4];
        bool all = true;
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            v[i] = parts[i].trimmed().toInt(&ok);
            all = all && ok && v[i] >= 0;
        }
        if (all)
            widths = QMargins(v[0], v[1], v[2], v[3]);
    }
    border->SetImage(picture, widths, 20);
    // Follows SetImage, because the caption's bitmaps are drawn by the border that has just
    // received the new picture.
    if (TQVCaption* caption = Window->CaptionBar()) {
        border->DrawBorderImages(caption->bmpA, caption->bmpI);
        caption->UseBG = true;
        caption->SetChildsBG();
        caption->update();
    }
}

void TSkinSetter::SetBorder(bool on) {
    if (TBrandBorder* border = Window->Border())
        border->SetBorder(on);
}

// Returns true when the requested package itself was loaded. False means the built-in one was
// loaded into the cleared builder instead, which LoadQVS uses to choose the name it reports.
bool TSkinSetter::LoadPackage(const QString& fileName) {
    if (fileName == QLatin1String("-"))
        return Builder->Load(BuiltinPath);
    if (Builder->Load(fileName))
        return true;
    skin::log(QStringLiteral("Failed on loading skin, using DEFNEWSKIN"));
    Builder->Clear();
    Builder->Load(BuiltinPath);
    return false;
}

// Tries all four definitions even after a failure, so the log names each one that is missing. A
// failed one leaves its pointer null.
bool TSkinSetter::BuildDefinitions() {
    QWidget* parents[] = {nullptr, Window->CaptionPanel(), Window->ControlPanel(), Window->PlayListBottom()};
    TOptiWrapper** targets[] = {&BrdOW, &CapOW, &CPOW, &PlOW};
    bool all = true;
    for (int i = 0; i < 4; ++i) {
        *targets[i] = Builder->BuildControl(QLatin1String(kDefinitions[i]), parents[i]);
        if (!*targets[i]) {
            skin::log(QStringLiteral("Failed on loading skin (cannot build %1 control), using DEFNEWSKIN")
                          .arg(QLatin1String(kDefinitions[i])));
            all = false;
        }
    }
    // The border control is built without a parent, and Qt would show such a widget as a window of
    // its own; only its node is used, by ApplyWindowBorder.
    if (BrdOW && BrdOW->Ctl)
        BrdOW->Ctl->hide();
    return all;
}

// Returns false only when the path is neither a file nor a folder. The legacy controls are hidden
// by then, so the caller has to load another skin or call RemoveQVS.
bool TSkinSetter::LoadQVS(const QString& fileName) {
    SkinState& st = SkinState::Get();
    skin::log(QStringLiteral("+LoadQVS(") + fileName + QStringLiteral(")"));
    st.stLoadQvs = true;
    st.txtSets.clear();
    Window->HideLegacy(true);
    const bool builtin = fileName == QLatin1String("-");
    if (!builtin && !qv::LocalIsFile(fileName) && !qv::LocalIsDir(fileName)) {
        skin::log(QStringLiteral("Skin NOT exists"));
        skin::log(QStringLiteral("-LoadQVS"));
        return false;
    }
    if (!Builder) {
        skin::log(QStringLiteral("Create OptiBuilder"));
        Builder = std::make_unique<TOptiBuilder>();
    }
    // LoadPackage stands first on purpose: with the operands swapped, short-circuiting would skip
    // the load for the built-in skin.
    bool usingBuiltin = !LoadPackage(fileName) || builtin;
    if (!BuildDefinitions()) {
        // The pointers still refer to controls of the package about to be cleared, and one
        // definition may have been built while another failed.
        ForgetWrappers();
        Builder->Clear();
        // Text settings of the abandoned package must not dress the built-in texts.
        st.txtSets.clear();
        Builder->Load(BuiltinPath);
        BuildDefinitions();
        usingBuiltin = true;
    }
    ApplyInfo();
    st.SkinName = usingBuiltin ? BuiltinName : QFileInfo(fileName).fileName();
    skin::log(QStringLiteral("SkinName: ") + st.SkinName);
    // The heights are the skin's own, read before the reset resizes the new controls to the defaults.
    auto heightOf = [](TOptiWrapper* w, int fallback) { return w && w->Ctl ? w->Ctl->height() : fallback; };
    // A missing control falls back to the default panel height: 21, 99 or 48.
    const int captionH = heightOf(CapOW, 21), controlH = heightOf(CPOW, 99), playListH = heightOf(PlOW, 48);
    if (!st.LiteReload)
        Window->ResetPanelSizes();
    Window->ApplyPanelHeights(captionH, controlH, playListH);
    for (TOptiWrapper* w : {CapOW, CPOW, PlOW}) {
        if (!w || !w->Ctl || !w->Ctl->parentWidget())
            continue;
        // Not leaked: the panel owns its filler. It is created after ApplyPanelHeights, so the
        // first fill already uses the final height.
        new PanelFiller(w->Ctl);
        // Made while the window is shown (a skin changed at run time), a child stays hidden until shown.
        if (!w->Ctl->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->Ctl->show();
    }
    skin::log(QStringLiteral("audiolist: %1 IsAudioSkin: %2")
                  .arg(Window->MinAudioList() ? "-1" : "0", st.IsAudioSkin ? "True" : "False"));
    ScanControlPanel();
    ApplyPlaylist();
    ApplyImages();
    ApplyColorColumns();
    skin::log(QStringLiteral("-LoadQVS"));
    return true;
}

void TSkinSetter::ApplyInfo() {
    SkinState& st = SkinState::Get();
    const TOptiInfo info = Builder->GetInfo();
    Window->SetMinSize(ClampMin(info.MinWidth, 490), ClampMin(info.MinHeight, 404));
    st.IsAudioSkin = info.skinType == TOptiType::otAudio;
    st.curVisualMode = st.IsAudioSkin ? 1 : 0;
}

// Looks at the direct children of the panel only; if several match, the last one wins.
void TSkinSetter::ScanControlPanel() {
    SkinState& st = SkinState::Get();
    skin::log(QStringLiteral("Looking for some nodes in CtlPanel"));
    const SkinNode* panel = CPOW ? CPOW->Node : nullptr;
    if (!panel)
        return;
    for (const auto& child : panel->Nodes) {
        const QString type = child->Attr(QStringLiteral("type"));
        const QPoint pos = Str2Point(child->Attr(QStringLiteral("pos")));
        if (type.compare(QLatin1String("Slider"), Qt::CaseInsensitive) == 0) {
            // Moving the corner keeps the rectangle's size, so only the position comes from the
            // skin here and for the seeker; the speed button below takes its size too.
            st.MSlider.moveTopLeft(pos);
            skin::log(QStringLiteral(" - Node: Slider/Audio.Volume found"));
        } else if (type.compare(QLatin1String("Seeker"), Qt::CaseInsensitive) == 0) {
            st.MSeeker.moveTopLeft(pos);
            skin::log(QStringLiteral(" - Node: Seeker/Player.Seeker found"));
        } else if (type.compare(QLatin1String("GfxBtn"), Qt::CaseInsensitive) == 0 &&
                   child->Attr(QStringLiteral("link"))
                           .compare(QLatin1String("Player.SpeedPlay"), Qt::CaseInsensitive) == 0) {
            const QPoint size = Str2Point(child->Attr(QStringLiteral("size")));
            st.BtnSpeed = QRect(pos, QSize(size.x(), size.y()));
            skin::log(QStringLiteral(" - Node: GfxBtn/Player.SpeedPlay found"));
        }
    }
}

// Settings are sent even without a playlist node, so the defaults replace what an earlier skin had
// set.
void TSkinSetter::ApplyPlaylist() {
    const SkinNode* node = PlOW ? PlOW->Node : nullptr;
    PlaylistSkinSettings s;
    s.FontSize = IntAttr(node, "fontsz", 0);
    if (node) {
        // Durations are bold unless the attribute says "0" or "false" in any case; an absent or
        // empty attribute means bold.
        const QString bold = node->Attr(QStringLiteral("durbold")).trimmed().toLower();
        s.DurBold = !node->IsAttrExists(QStringLiteral("durbold")) ||
                    (bold != QLatin1String("0") && bold != QLatin1String("false"));
        s.Font = node->Attr(QStringLiteral("font"));
        s.LineSpacing = IntAttr(node, "linespacing", 5);
        if (node->IsAttrExists(QStringLiteral("lineheightcalc")))
            s.LineHeightCalc = node->Attr(QStringLiteral("lineheightcalc")).toLower();
        s.TextOutAdd = IntAttr(node, "textoutadd", 0);
        s.BmkMarkerPos = IntAttr(node, "bmkmarkerpos", 4);
    }
    Window->ApplyPlaylistSettings(s);
}

void TSkinSetter::ApplyImages() {
    skin::log(QStringLiteral("Looking for some images"));
    // Cleared first, so an earlier logo does not remain when logos are switched off or this skin
    // has none.
    Window->SetSkinLogo(QImage());
    if (Window->ShowSkinLogo()) {
        skin::log(QStringLiteral(" - Image: Settings Logo.Splash"));
        Window->SetSkinLogo(GetImage(QStringLiteral("Logo.Splash")));
    }
    const QImage bg = GetImage(QStringLiteral("Menu.BG"));
    const QImage pics = GetImage(QStringLiteral("Menu.Pics"));
    skin::log(bg.isNull() ? QStringLiteral(" - Image: Menu.BG NOT found")
                          : QStringLiteral(" - Image: Menu.BG found"));
    skin::log(pics.isNull() ? QStringLiteral(" - Image: Menu.Pics NOT found")
                            : QStringLiteral(" - Image: Menu.Pics found"));
    Window->SetMenuImages(bg, pics);
    const QImage l = GetImage(QStringLiteral("Hint.Lclick"));
    const QImage r = GetImage(QStringLiteral("Hint.Rclick"));
    // The two hint pictures are used as a pair; if one is missing, both are cleared.
    if (!l.isNull() && !r.isNull()) {
        skin::log(QStringLiteral(" - Image: Hint.Lclick AND Hint.Rclick are found, width/height: %1/%2")
                      .arg(l.width())
                      .arg(l.height()));
        Window->SetHintImages(l, r);
    } else {
        skin::log(QStringLiteral(" - Image: Hint.Lclick or Hint.Rclick NOT found"));
        Window->SetHintImages(QImage(), QImage());
    }
}

void TSkinSetter::ApplyColorColumns() {
    SkinState& st = SkinState::Get();
    // Returns the picture only if it has the required rows, so the fixed pixel reads below stay
    // inside it. Color.PL is read down to row 10 and so needs 11; one of 10 rows counts as
    // missing.
    auto column = [this](const char* ref, int rows) {
        const QImage img = GetImage(QLatin1String(ref));
        const bool ok = !img.isNull() && img.height() >= rows;
        skin::log(QStringLiteral(" - Image: %1 %2").arg(QLatin1String(ref), ok ? "found" : "NOT found"));
        return ok ? img : QImage();
    };
    // Defaults are written before each lookup, so these colours do not carry over from the
    // previous skin when a column is missing.
    st.SplitterColor = QColor(0xC0, 0xC0, 0xC0);
    st.TextSelColorGlobal = Qt::white;
    if (const QImage pl = column("Color.PL", 11); !pl.isNull()) {
        st.SplitterColor = pl.pixelColor(0, 9);
        st.TextSelColorGlobal = pl.pixelColor(0, 10);
        st.plColor = pl.pixelColor(0, 0);
    }
    st.QVCaption1 = Qt::white;
    st.QVCaption2 = QColor(0xC0, 0xC0, 0xC0);
    if (const QImage cap = column("Color.QVCaption", 2); !cap.isNull()) {
        st.QVCaption1 = cap.pixelColor(0, 0);
        st.QVCaption2 = cap.pixelColor(0, 1);
    }
    st.stHintBg = fromColorRef(0x4D4536);
    st.stHintLine = fromColorRef(0x666257);
    st.stHintFontClr = Qt::white;
    if (const QImage hint = column("Color.Hint", 3); !hint.isNull()) {
        st.stHintBg = hint.pixelColor(0, 0);
        st.stHintLine = hint.pixelColor(0, 1);
        st.stHintFontClr = hint.pixelColor(0, 2);
    }
    st.TimeLineOpenColor = QColor(0x80, 0x80, 0x80);
    st.TimeLineOpenEdtColor = QColor(0xFF, 0, 0);
    if (const QImage tl = column("Color.Timeline", 2); !tl.isNull()) {
        st.TimeLineOpenColor = tl.pixelColor(0, 0);
        st.TimeLineOpenEdtColor = tl.pixelColor(0, 1);
    }
    if (SkinContext::OSD().OSDSettings().UseSkinColor)
        column("Color.OSD", 4);
}

void TSkinSetter::ForgetWrappers() {
    BrdOW = CapOW = CPOW = PlOW = nullptr;
}

// Also works with no skin loaded: the builder part is skipped and the window is still reset.
// Wrappers are forgotten before the builder is cleared, so none is left dangling.
void TSkinSetter::RemoveQVS() {
    SkinState& st = SkinState::Get();
    skin::log(QStringLiteral("+RemoveQVS"));
    if (Builder) {
        ForgetWrappers();
        Builder->Clear();
        Builder.reset();
    }
    if (OSD)
        OSD->SkinImage = nullptr;
    Window->SetMenuImages(QImage(), QImage());
    if (Window->ShowSkinLogo())
        Window->SetSkinLogo(QImage());
    // A quick reload keeps the current panel sizes, here and in LoadQVS.
    if (!st.LiteReload)
        Window->ResetPanelSizes();
    Window->HideLegacy(false);
    skin::log(QStringLiteral("-RemoveQVS"));
}

SkinControls AddControls(QWidget* form, QWidget* pnControl, QWidget* pnStandard, QWidget* pnAdvanced,
                         QWidget* pnPlayListBottom, int volume, int maxVolume) {
    // The heights are fixed first because the position bar below copies the control panel's
    // rectangle once.
    pnControl->setFixedHeight(99);
    pnStandard->setFixedHeight(29);
    pnAdvanced->setFixedHeight(29);
    pnPlayListBottom->setFixedHeight(48);
    SkinControls c;
    c.QVCaption = new TQVCaption(form);
    c.QVCaption->setGeometry(0, 0, form->width(), 20);
    c.tbPos = new TTimeTrackBar(pnControl);
    c.tbPos->setGeometry(pnControl->rect());
    c.tbPos->setEnabled(false);
    c.tbVolume = new TVolumeTrackBar(pnAdvanced, maxVolume);
    c.tbVolume->setGeometry(28, 6, 65, 17);
    c.tbVolume->SetPosition(volume);
    return c;
}

// Opens the package itself, so a skin can be described without being worn. Unreadable data leaves
// the fields empty.
SkinInfoFile ReadSkinInfo(const QString& packagePath) {
    QByteArray data;
    if (IsSkinFolder(packagePath)) {
        QFile f;
        // A folder's file of 65536 bytes or more is ignored, whereas the archive's text is cut to
        // that length.
        if (OpenSkinFile(f, ResolveInFolder(packagePath, QStringLiteral("skinInfo.txt"))) && f.size() < 65536)
            data = f.readAll();
    } else {
        SkinArchive zip;
        if (zip.OpenFile(packagePath))
            data = zip.Read(QStringLiteral("skinInfo.txt")).value_or(QByteArray()).left(65536);
    }
    SkinInfoFile info;
    for (const QString& line : QVDecodeText(data).split('\n')) {
        // Only the first '=' separates, so "SkinCmt=a=b" gives "a=b". Trimming also removes the
        // carriage return of Windows line ends, and a repeated key keeps its last value.
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key.compare(QLatin1String("SkinTitle"), Qt::CaseInsensitive) == 0)
            info.SkinTitle = value;
        else if (key.compare(QLatin1String("SkinAuthor"), Qt::CaseInsensitive) == 0)
            info.SkinAuthor = value;
        else if (key.compare(QLatin1String("SkinVer"), Qt::CaseInsensitive) == 0)
            info.SkinVer = value;
        else if (key.compare(QLatin1String("SkinWWW"), Qt::CaseInsensitive) == 0)
            info.SkinWWW = value;
        else if (key.compare(QLatin1String("SkinCmt"), Qt::CaseInsensitive) == 0)
            info.SkinCmt = value;
        else if (key.compare(QLatin1String("SkinAudio"), Qt::CaseInsensitive) == 0)
            info.SkinAudio = value == QLatin1String("1"), info.SkinAudioValue = value;
    }
    return info;
}
