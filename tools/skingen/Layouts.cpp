/*
 * Holds the skin descriptions as string constants and joins them into one XML document per skin.
 * The image areas, fonts, window border and caption are common to both skins; only the root tag
 * and the panel block differ. Controls refer to pictures as image id, dot, area id, so renaming or
 * moving an area affects the panels of both skins. The coordinates must also agree with the
 * pictures that the drawing code produces: the Splash area of 960 x 240, for example, is the 120 x
 * 30 logo drawn at scale 8.
 */
#include "Layouts.h"

namespace {

// Pictures and areas shared by both skins.
const char* const kImages = R"(<IMAGE id="Logo" file="logo.png">
<AREA id="Splash" pos="0,0" size="960,240"/>
</IMAGE>
<IMAGE id="Color" file="Color.png">
<AREA id="QVCaption" pos="1,1" size="1,2"/>
<AREA id="OSD" pos="141,18" size="1,5"/>
<AREA id="Timeline" pos="71,83" size="1,2"/>
<AREA id="Hint" pos="141,83" size="1,3"/>
<AREA id="PL" pos="1,18" size="1,12"/>
<AREA id="Menu" pos="71,18" size="1,7"/>
<AREA id="FOD_TV" pos="1,83" size="1,18"/>
<AREA id="SOD_TV" pos="1,83" size="1,18"/>
</IMAGE>
<IMAGE id="Menu" file="menu.png">
<AREA id="bg" pos="0,0" size="20,21"/>
<AREA id="Checked" pos="0,22" size="16,16"/>
<AREA id="Bookmark" pos="17,23" size="11,15"/>
<AREA id="pics" pos="0,39" size="33,84"/>
</IMAGE>
<IMAGE id="Hint" file="hint.png">
<AREA id="Lclick" pos="0,0" size="22,22"/>
<AREA id="Rclick" pos="23,0" size="22,22"/>
</IMAGE>
<IMAGE id="Hd" file="Header.png">
<AREA id="brd" pos="0,0" size="39,92"/>
<AREA id="bg" pos="5,3" size="20,27"/>
<AREA id="pnAudioTitle" pos="40,75" size="83,17"/>
<AREA id="btAbout" pos="40,0" size="20,74"/>
<AREA id="btSheduler" pos="61,0" size="41,74"/>
<AREA id="btTop" pos="103,0" size="41,74"/>
<AREA id="btMin" pos="145,0" size="20,74"/>
<AREA id="btFullScr" pos="166,0" size="41,74"/>
<AREA id="btExit" pos="208,0" size="20,74"/>
</IMAGE>
<IMAGE id="Ft" file="Footer.png">
<AREA id="bg" pos="0,0" size="24,23"/>
<AREA id="VolBGfill" pos="215,9" size="12,14"/>
<AREA id="VolThumb" pos="228,9" size="12,14"/>
<AREA id="VolBG" pos="241,9" size="12,14"/>
<AREA id="SeekBGfill" pos="141,0" size="24,23"/>
<AREA id="SeekThumb" pos="166,0" size="14,23"/>
<AREA id="SeekBG" pos="181,0" size="24,23"/>
<AREA id="SeekHiTick" pos="206,7" size="1,2"/>
<AREA id="SeekLoTick" pos="208,7" size="1,2"/>
<AREA id="SeekChapter" pos="206,13" size="3,4"/>
<AREA id="SeekBGfillPn" pos="141,0" size="8,23"/>
<AREA id="Digits" pos="254,9" size="99,14"/>
<AREA id="Digits_dur" pos="354,9" size="111,14"/>
<AREA id="btOpen" pos="0,24" size="24,74"/>
<AREA id="btRec" pos="25,24" size="49,74"/>
<AREA id="btPlay" pos="75,0" size="65,98"/>
<AREA id="btStop" pos="141,24" size="24,74"/>
<AREA id="btFStep" pos="166,24" size="24,74"/>
<AREA id="btFF" pos="191,24" size="49,74"/>
<AREA id="btSubs" pos="241,24" size="49,74"/>
<AREA id="btMute" pos="291,24" size="49,74"/>
<AREA id="btSShot" pos="341,24" size="24,74"/>
<AREA id="btVProps" pos="366,24" size="24,74"/>
<AREA id="btInfo" pos="391,24" size="24,74"/>
<AREA id="btPrefs" pos="416,24" size="24,74"/>
<AREA id="btPlPrev" pos="441,24" size="24,74"/>
<AREA id="btPlist" pos="466,0" size="65,98"/>
<AREA id="btPlNext" pos="532,24" size="24,74"/>
</IMAGE>
<IMAGE id="Pl" file="Playlist.png">
<AREA id="bg" pos="0,0" size="9,36"/>
<AREA id="btAdd" pos="10,0" size="24,74"/>
<AREA id="btRem" pos="35,0" size="24,74"/>
<AREA id="btOpenIRE" pos="60,0" size="24,74"/>
<AREA id="btRepeat" pos="85,0" size="49,74"/>
<AREA id="btShuffle" pos="135,0" size="49,74"/>
<AREA id="btSave" pos="185,0" size="24,74"/>
</IMAGE>
<FONT id="Digits" img="FT.Digits" chars="1234567890 :-"/>
<FONT id="Digits_dur" img="FT.Digits_dur" chars="1234567890 :-/"/>
)";

// The caption buttons step by 24 pixels: 2, 26 and 50 on one side, -70, -46 and -22 on the other.
// The title starts at 70, exactly where the third button ends (50 + 20), and its width of -70
// repeats the position of the minimize button. Adding or widening a button therefore means
// adjusting the title as well. References match the image ids only when case is ignored, as
// HD.btAbout means the image declared as Hd.
const char* const kBorderAndCaption =
    R"(<CTLDEF id="WndBorder" type="Panel" size="30,120" bg="Hd.brd" border_size="5,3,5,5" bgsplit_lt="5,5" bgsplit_rb="5,5">
</CTLDEF>
<CTLDEF id="Caption" type="Panel" size="400,27" bg="Hd.bg" bgsplit="5,5">
<CONTROL type="Text" pos="70,0" size="-70,27" font="Verdana" fontsz="11" top_delta="3" bold="0" bg="Hd.bg" bgsplit="8,5" text="{TITLE}"/>
<CONTROL type="GfxBtn" pos="2,0" size="20,24" img="HD.btAbout" link="App.About"/>
<CONTROL type="GfxBtn" pos="26,0" size="20,24" img="HD.btSheduler" link="Application.Scheduler"/>
<CONTROL type="GfxBtn" pos="50,0" size="20,24" img="HD.btTop" link="App.StayOnTop"/>
<CONTROL type="GfxBtn" pos="-70,0" size="20,24" img="HD.btMin" link="App.Minimize"/>
<CONTROL type="GfxBtn" pos="-46,0" size="20,24" img="HD.btFullScr" link="Window.FullScreen"/>
<CONTROL type="GfxBtn" pos="-22,0" size="20,24" img="HD.btExit" link="App.Exit"/>
</CTLDEF>
)";

// Buttons of both sizes share one center line: 36 + 16 and 40 + 12 both give 52, so a resized
// button needs a new y too. The two time texts touch, since 294 + 54 = 348, and read as one field.
// The slash belongs to the second text because only the Digits_dur font lists that character. In
// the playlist panel the buttons are 24 wide and step by 26, from 6 to 110. The ids CtlPanel and
// PListPanel occur again in the audio block, so a document takes one block or the other.
const char* const kBuiltinPanels =
    R"(<CTLDEF id="CtlPanel" type="Panel" size="400,72" bg="Ft.bg" bgsplit="10,10">
<CONTROL type="Text" pos="294,45" size="54,13" font="Digits" bg="Ft.bg" text=" {POS}" link="Position.Switch"/>
<CONTROL type="Text" pos="348,45" size="58,13" font="Digits_dur" bg="Ft.bg" text="/{DUR}" link="Position.Switch"/>
<CONTROL type="Seeker" pos="1,5" size="-1,25" bg="Ft.SeekBG" bgfill="Ft.SeekBGfill" thumb="Ft.SeekThumb" lotick="Ft.SeekLoTick" hitick="Ft.SeekHiTick" chapter="Ft.SeekChapter" bgsplit="13,6" OpeningPos="15" OpeningHeight="5" ticks_ypos="9" chapter_pos="-1,15" digits_ypos="0" sliderovertext="1"/>
<CONTROL type="Panel" pos="1,15" size="6,15" bg="Ft.bg" bgsplit="2,2"/>
<CONTROL type="Slider" pos="212,46" size="78,14" bg="Ft.VolBG" bgfill="Ft.VolBGfill" thumb="Ft.VolThumb" bgsplit="6,19"/>
<CONTROL type="GfxBtn" pos="8,40" size="24,24" img="FT.btOpen" link="PlayList.OpenFiles"/>
<CONTROL type="GfxBtn" pos="38,36" size="32,32" img="FT.btPlay" link="App.SuperPlay"/>
<CONTROL type="GfxBtn" pos="76,40" size="24,24" img="FT.btStop" link="Playback.RealStop"/>
<CONTROL type="GfxBtn" pos="102,40" size="24,24" img="FT.btFStep" link="Player.FrameStep"/>
<CONTROL type="GfxBtn" pos="128,40" size="24,24" img="FT.btFF" link="Player.SpeedPlay"/>
<CONTROL type="GfxBtn" pos="157,40" size="24,24" img="FT.btSubs" link="Subtitles.Show"/>
<CONTROL type="GfxBtn" pos="183,40" size="24,24" img="FT.btMute" link="Audio.Mute"/>
<CONTROL type="GfxBtn" pos="-215,40" size="24,24" img="FT.btSShot" link="Player.ScreenShot"/>
<CONTROL type="GfxBtn" pos="-189,40" size="24,24" img="FT.btVProps" link="Window.VideoProps"/>
<CONTROL type="GfxBtn" pos="-163,40" size="24,24" img="FT.btInfo" link="Window.FileInfo"/>
<CONTROL type="GfxBtn" pos="-130,40" size="24,24" img="FT.btPrefs" link="App.Prefs"/>
<CONTROL type="GfxBtn" pos="-100,40" size="24,24" img="FT.btPlPrev" link="PlayList.Prev"/>
<CONTROL type="GfxBtn" pos="-70,36" size="32,32" img="FT.btPlist" link="Window.PlayList"/>
<CONTROL type="GfxBtn" pos="-32,40" size="24,24" img="FT.btPlNext" link="PlayList.Next"/>
</CTLDEF>
<CTLDEF id="PListPanel" type="Panel" size="300,36" bg="Pl.bg" bgsplit="2,2" durbold="0" font="Segoe UI" fontsz="10" linespacing="6" textoutadd="0" bmkmarkerpos="4">
<CONTROL type="GfxBtn" pos="6,6" size="24,24" img="PL.btAdd" link="PList.AddFiles"/>
<CONTROL type="GfxBtn" pos="32,6" size="24,24" img="PL.btRem" link="PList.Remove"/>
<CONTROL type="GfxBtn" pos="58,6" size="24,24" img="PL.btRepeat" link="PList.Repeat"/>
<CONTROL type="GfxBtn" pos="84,6" size="24,24" img="PL.btShuffle" link="PList.Shuffle"/>
<CONTROL type="GfxBtn" pos="110,6" size="24,24" img="PL.btSave" link="PList.Save"/>
</CTLDEF>
)";

// The audio look: one compact bar with the transport, the time and the volume.
const char* const kAudioPanels =
    R"(<CTLDEF id="CtlPanel" type="Panel" size="340,72" bg="Ft.bg" bgsplit="10,10">
<CONTROL type="Seeker" pos="1,5" size="-1,25" bg="Ft.SeekBG" bgfill="Ft.SeekBGfill" thumb="Ft.SeekThumb" lotick="Ft.SeekLoTick" hitick="Ft.SeekHiTick" chapter="Ft.SeekChapter" bgsplit="13,6" OpeningPos="15" OpeningHeight="5" ticks_ypos="9" chapter_pos="-1,15" digits_ypos="0" sliderovertext="1"/>
<CONTROL type="GfxBtn" pos="8,40" size="24,24" img="FT.btPlPrev" link="PlayList.Prev"/>
<CONTROL type="GfxBtn" pos="36,36" size="32,32" img="FT.btPlay" link="App.SuperPlay"/>
<CONTROL type="GfxBtn" pos="72,40" size="24,24" img="FT.btPlNext" link="PlayList.Next"/>
<CONTROL type="GfxBtn" pos="100,40" size="24,24" img="FT.btMute" link="Audio.Mute"/>
<CONTROL type="Slider" pos="128,46" size="70,14" bg="Ft.VolBG" bgfill="Ft.VolBGfill" thumb="Ft.VolThumb" bgsplit="6,13"/>
<CONTROL type="Text" pos="-120,45" size="54,13" font="Digits" bg="Ft.bg" text=" {POS}" link="Position.Switch"/>
<CONTROL type="Text" pos="-66,45" size="58,13" font="Digits_dur" bg="Ft.bg" text="/{DUR}" link="Position.Switch"/>
</CTLDEF>
<CTLDEF id="PListPanel" type="Panel" size="300,36" bg="Pl.bg" bgsplit="2,2" durbold="1" font="Segoe UI" fontsz="10" linespacing="6" textoutadd="0" bmkmarkerpos="4">
<CONTROL type="GfxBtn" pos="6,6" size="24,24" img="PL.btAdd" link="PList.AddFiles"/>
<CONTROL type="GfxBtn" pos="32,6" size="24,24" img="PL.btRem" link="PList.Remove"/>
<CONTROL type="GfxBtn" pos="58,6" size="24,24" img="PL.btRepeat" link="PList.Repeat"/>
<CONTROL type="GfxBtn" pos="84,6" size="24,24" img="PL.btShuffle" link="PList.Shuffle"/>
<CONTROL type="GfxBtn" pos="-32,6" size="24,24" img="PL.btSave" link="PList.Save"/>
</CTLDEF>
)";

// Joins the parts without parsing or escaping them. The root argument must be a complete opening
// SKIN tag, because the matching end tag is added here, and panels must hold whole CTLDEF
// elements. Images and fonts go in ahead of the controls that refer to them.
QByteArray Document(const char* root, const char* panels) {
    // The XML declaration has to be the very first bytes of the document, so nothing may be added
    // before it.
    QByteArray doc("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    doc += root;
    doc += "\n";
    doc += kImages;
    doc += kBorderAndCaption;
    doc += panels;
    doc += "</SKIN>\n";
    return doc;
}

}  // namespace

// The minimum width follows from the control panel. Its controls with positive x reach 406 (348 +
// 58) and those with negative x begin at -215, which makes 621 together and fits into 630. Recheck
// that sum when a control is added or moved.
QByteArray BuiltinInterfaceXml() {
    return Document(R"(<SKIN type="standart" minsize="630,350">)", kBuiltinPanels);
}

// Uses the same images, border and caption as the built-in skin, so it needs the same set of
// pictures even though its panels show fewer buttons. The smaller control panel allows a smaller
// window: positive positions end at 198 (128 + 70) and negative ones begin at -120, 318 in all
// against a minimum width of 350.
QByteArray AudioInterfaceXml() {
    return Document(R"(<SKIN type="audio" minsize="350,300">)", kAudioPanels);
}

// SkinAudio=0 goes with the root type in BuiltinInterfaceXml, just as 1 goes with the type audio
// in the other skin, so change the two together. Lines here end in CR LF, while the XML documents
// use plain line feeds.
QByteArray BuiltinSkinInfo() {
    return "SkinTitle=Zudev\r\nSkinAuthor=Qorvane team\r\n"
           "SkinCmt=Dark built-in look, drawn for Qorvane\r\n"
           "SkinAudio=0\r\n";
}

QByteArray AudioSkinInfo() {
    return "SkinTitle=Zudev Audio\r\nSkinAuthor=Qorvane team\r\n"
           "SkinCmt=Compact look for music\r\nSkinAudio=1\r\n";
}
