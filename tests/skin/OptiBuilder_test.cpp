/*
 * Feeds skin descriptions to TOptiBuilder and checks the widgets, skin facts and pictures that
 * come out. A test skin is written to a temporary folder and loaded; BuildControl then turns a
 * definition into Qt widgets under the given parent, and Controls() lists them with the
 * definition's own panel first. The built-in package is loaded as it stands, to check that its
 * areas and digit fonts can be used. The last test looks up links by name and needs no builder.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "SkinTestKit.h"
#include "skin/OptiBuilder.h"
#include "skin/OptiButton.h"
#include "skin/SkinSetter.h"

using namespace skintest;

namespace {
// Loads a test skin made of one control definition "Def" holding `controls`.
struct Built {
    // Members are destroyed from the bottom up: Parent goes before Builder, and the folder is
    // removed last.
    QTemporaryDir Tmp;
    TOptiBuilder Builder;
    QWidget Parent;
    TOptiWrapper* Root = nullptr;

    explicit Built(const QString& controls, int parentWidth = 400) {
        // The controls are filled in last, so a percent sign with a number inside them is not
        // taken for a placeholder.
        const QString xml = QStringLiteral(R"(<SKIN>
<IMAGE id="Pics" file="pics.png">
<AREA id="btn" pos="8,0" size="10,32"/>
</IMAGE>
<CTLDEF id="Def" type="Panel" size="%1,50">
%2</CTLDEF>
</SKIN>
)")
                                .arg(parentWidth)
                                .arg(controls);
        WriteFolder(Tmp.path(), TestMembers(xml));
        Builder.Load(Tmp.path());
        Parent.resize(parentWidth, 50);
        // The skin says "Def": definitions are found whatever the case of the name.
        Root = Builder.BuildControl("def", &Parent);
    }
    // Entry 0 is the definition's own panel, so child 0 is entry 1.
    QWidget* Child(int i) const { return Builder.Controls().at(i + 1)->Ctl; }
};
}  // namespace

TEST(OptiBuilder, PlacesAndAnchorsControls) {
    Built b(QStringLiteral(R"(<CONTROL type="Panel" pos="-70,0" size="20,10"/>
<CONTROL type="Panel" pos="1,5" size="-1,25"/>
<CONTROL type="Panel" pos="10,5" size="40,10" align="center"/>
<CONTROL type="Panel" pos="10,5" size="40,10" align="Center"/>
<CONTROL type="Panel" pos="7,9" size="5,5"/>
)"));
    ASSERT_NE(b.Root, nullptr);
    QWidget* panel = b.Root->Ctl;
    b.Parent.show();  // hidden widgets get their resize events only when shown
    // A negative position counts from the right edge: 400 - 70 = 330.
    EXPECT_EQ(b.Child(0)->geometry(), QRect(330, 0, 20, 10));
    // A width of -1 leaves 1 px free at the right: 400 - 1 - 1 = 398.
    EXPECT_EQ(b.Child(1)->geometry(), QRect(1, 5, 398, 25));
    // Centring overrides the given 10: (400 - 40) / 2 = 180.
    EXPECT_EQ(b.Child(2)->geometry(), QRect(180, 5, 40, 10));
    EXPECT_EQ(b.Child(3)->geometry(), QRect(10, 5, 40, 10));  // "center" only in exact case
    // Resizing the panel alone must move its children: 500 - 70 = 430, 500 - 2 = 498 and (500 -
    // 40) / 2 = 230.
    panel->resize(500, 50);
    EXPECT_EQ(b.Child(0)->x(), 430);             // follows the right edge
    EXPECT_EQ(b.Child(1)->width(), 498);         // stretches with the parent
    EXPECT_EQ(b.Child(2)->x(), 230);             // stays centred
    EXPECT_EQ(b.Child(4)->pos(), QPoint(7, 9));  // left-anchored: stays
}

TEST(OptiBuilder, TypesAndPlaceholders) {
    Built b(QStringLiteral(R"(<CONTROL type="gfxbtn" id="g" pos="0,0" size="10,10" img="Pics.btn"/>
<CONTROL type="Gizmo" id="odd" pos="20,0" size="30,30">
<CONTROL type="Panel" id="inner" pos="1,1" size="5,5"/>
</CONTROL>
)"));
    // Both the type "gfxbtn" and the id "G" are matched without regard to case.
    EXPECT_NE(qobject_cast<TOptiButton*>(b.Builder.GetControlById("G")->Ctl), nullptr);
    QWidget* odd = b.Builder.GetControlById("odd")->Ctl;
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->objectName(), "PNL:odd");
    const QImage shot = odd->grab().toImage();
    // The point lies outside the inner panel, which ends before 6,6, so the red is the
    // placeholder's own.
    EXPECT_EQ(shot.pixelColor(25, 25), QColor(Qt::red));
    // Children of an unknown type are still built inside its placeholder.
    EXPECT_EQ(b.Builder.GetControlById("inner")->Ctl->parentWidget(), odd);
    // The type stays findable as the skin wrote it, though the widget is only a placeholder.
    EXPECT_EQ(b.Builder.GetControlByType("GIZMO")->id, "odd");
    EXPECT_EQ(b.Builder.BuildControl("nothing", &b.Parent), nullptr);
}

TEST(OptiBuilder, ClearDestroysEveryBuiltControl) {
    auto b =
        std::make_unique<Built>(QStringLiteral("<CONTROL type=\"GfxBtn\" pos=\"0,0\" size=\"10,10\"/>\n"));
    // A QPointer turns null when its widget is deleted, so the checks after Clear touch no freed
    // memory.
    QPointer<QWidget> root = b->Root->Ctl;
    QPointer<QWidget> button = b->Child(0);
    // Parent is still alive here, so it is Clear that deletes the widgets, not the parent's end.
    b->Builder.Clear();
    EXPECT_TRUE(root.isNull());
    EXPECT_TRUE(button.isNull());
    EXPECT_TRUE(b->Builder.Controls().empty());
}

TEST(OptiBuilder, InfoFromTheRoot) {
    // Unlike control types, the skin type must match in exact case: "Audio" falls back to the
    // standard type. Without minsize the size is 490 x 404, and a given one is taken without
    // limits, even 50 x 5000.
    struct Case {
        const char* root;
        int w, h;
        TOptiType type;
    } cases[] = {
        {R"(<SKIN type="audio" minsize="350,300">)", 350, 300, TOptiType::otAudio},
        {R"(<SKIN type="Audio">)", 490, 404, TOptiType::otStandart},
        {R"(<SKIN type="fullscreen" minsize="50,5000">)", 50, 5000, TOptiType::otFullscreen},
    };
    for (const Case& c : cases) {
        QTemporaryDir tmp;
        WriteFolder(tmp.path(), TestMembers(QString::fromLatin1(c.root) + "\n</SKIN>\n"));
        TOptiBuilder b;
        b.Load(tmp.path());
        const TOptiInfo info = b.GetInfo();
        EXPECT_EQ(info.MinWidth, c.w) << c.root;
        EXPECT_EQ(info.MinHeight, c.h) << c.root;
        EXPECT_EQ(info.skinType, c.type) << c.root;
    }
}

TEST(OptiBuilder, BuiltinPackageImages) {
    TOptiBuilder b;
    ASSERT_TRUE(b.Load(TSkinSetter::BuiltinPath));
    const QImage pl = b.GetImage("Color.PL");
    EXPECT_EQ(pl.size(), QSize(1, 12));
    // An unknown area gives a null picture rather than the whole one.
    EXPECT_TRUE(b.GetImage("Color.Nothing").isNull());
    EXPECT_EQ(b.GetImage("Hd.btExit").size(), QSize(20, 74));
    // The logo is its own picture: handed out without a copy of its pixels; a part of a picture is a copy.
    const QImage logo = b.GetImage("Logo.Splash");
    EXPECT_EQ(logo.size(), QSize(960, 240));
    // constBits, because bits() would detach the picture and make the very copy this rules out.
    EXPECT_EQ(logo.constBits(), b.ORes()->GetArea("Logo.Splash").BMP->constBits());
    EXPECT_NE(b.GetImage("Hd.btExit").constBits(), b.ORes()->GetArea("Hd.btExit").BMP->constBits());
    // Every area the description names lies inside its picture.
    for (const auto& img : b.ORes()->ImgList)
        for (const auto& area : img->ImgNode->Nodes) {
            const QRect r = b.ORes()->GetArea(img->Id + "." + area->Attr("id")).SR;
            EXPECT_TRUE(img->BMP.rect().contains(r)) << qPrintable(img->Id + "." + area->Attr("id"));
        }
    const auto digits = b.ORes()->GetFont("digits");
    ASSERT_NE(digits, nullptr);
    // The table is indexed by character code; the space, colon and minus need a width as much as
    // the digits do.
    for (const QChar ch : QStringLiteral("1234567890 :-"))
        EXPECT_GT(digits->CA[ch.unicode()].Width, 0) << ch.toLatin1();
    const auto dur = b.ORes()->GetFont("Digits_dur");
    EXPECT_GT(dur->CA['/'].Width, 0);
}

TEST(LinkTable, HintsByLinkName) {
    FakeHost host;
    EXPECT_EQ(ChooseHint("app.exit"), "Hint.Command.453");
    EXPECT_EQ(ChooseHint("PlayList.OpenFiles"), "Hint.Command.050");
    EXPECT_EQ(ChooseHint("PList.Manager"), "<img>0</img>[Command.274]");
    // An unknown link gives an empty hint, not its own name.
    EXPECT_EQ(ChooseHint("Unknown.Link"), "");
    EXPECT_EQ(LinkCommand("position.switch"), 108);
}
