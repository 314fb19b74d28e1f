// Small skins made by the tests themselves, a recording host and a log catcher.
#pragma once

#include <zip.h>
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>

#include "skin/SkinHost.h"
#include "skin/SkinLog.h"
#include "skin/SkinState.h"

namespace skintest {

// Colours of the test picture.
constexpr QRgb kBg = 0xFF336699;
// The three colours differ from each other and from the black filler, so reading one pixel tells
// which row of the button was drawn.
constexpr QRgb kRow0 = 0xFF110000;
constexpr QRgb kRow1 = 0xFF220000;
constexpr QRgb kRow2 = 0xFF330000;

// pics.png: 64×40. "bg" 0,0 8×8 (kBg); "btn" 8,0 10×32 (rows of 10 with 1-pixel gaps);
// a 1×12 colour column at 60,0 holding qRgb(i, 2i, 3i).
inline QImage TestPicture() {
    QImage img(64, 40, QImage::Format_ARGB32);
    // The fill comes first because a new QImage holds undefined pixels; what the loops below leave
    // alone, gaps included, stays opaque black.
    img.fill(0xFF000000);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.setPixel(x, y, kBg);
    const QRgb rows[3] = {kRow0, kRow1, kRow2};
    // Row r starts at y = r * 11, that is at 0, 11 and 22. The last one ends at y = 31, which
    // fills the 32-pixel height of the "btn" area; y = 10 and y = 21 are the gaps.
    for (int r = 0; r < 3; ++r)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                img.setPixel(8 + x, r * 11 + y, rows[r]);
    for (int i = 0; i < 12; ++i)
        img.setPixel(60, i, qRgb(i, 2 * i, 3 * i));
    return img;
}

// PNG is lossless, so a test that loads these bytes back can compare exact colours.
inline QByteArray Png(const QImage& img) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

// Builds the skin text in pieces: the root tag, the fixed images and panels, the caller's
// controls, then the optional playlist panel. Both IMAGE tags carry %1, and the single arg() call
// fills them both with the same picture name.
inline QString TestXml(const QString& picture = QStringLiteral("pics.png"), bool withPList = true,
                       const QString& extraCtl = QString(),
                       const QString& root = QStringLiteral(R"(<SKIN type="standart" minsize="300,200">)")) {
    QString xml = root + "\n";
    xml += QStringLiteral(R"(<IMAGE id="Pics" file="%1">
<AREA id="bg" pos="0,0" size="8,8"/>
<AREA id="btn" pos="8,0" size="10,32"/>
</IMAGE>
<IMAGE id="Color" file="%1">
<AREA id="PL" pos="60,0" size="1,12"/>
</IMAGE>
<CTLDEF id="WndBorder" type="Panel" size="30,30" bg="Pics.bg">
</CTLDEF>
<CTLDEF id="Caption" type="Panel" size="400,20" bg="Pics.bg">
</CTLDEF>
<CTLDEF id="CtlPanel" type="Panel" size="400,50" bg="Pics.bg">
<CONTROL type="GfxBtn" id="b1" pos="-70,0" size="10,10" img="Pics.btn" link="Test.Cmd"/>
<CONTROL type="Slider" pos="10,20" size="50,10"/>
<CONTROL type="Slider" pos="70,30" size="50,10"/>
)")
               .arg(picture);
    // The extra controls land inside CtlPanel, after its button and two sliders, because the
    // closing tag follows. They are added after arg() has run, so a percent sign in them is kept
    // as written.
    xml += extraCtl;
    xml += QStringLiteral("</CTLDEF>\n");
    if (withPList)
        xml += QStringLiteral(
            "<CTLDEF id=\"PListPanel\" type=\"Panel\" size=\"300,36\" bg=\"Pics.bg\">\n</CTLDEF>\n");
    xml += QStringLiteral("</SKIN>\n");
    return xml;
}

using Members = QList<QPair<QString, QByteArray>>;

// The picture member is named pics.png whatever the XML says. XML built with another picture name
// therefore points at a member that is not in the set.
inline Members TestMembers(const QString& xml = TestXml()) {
    return {{QStringLiteral("interface.xml"), xml.toUtf8()},
            {QStringLiteral("pics.png"), Png(TestPicture())}};
}

// Only `dir` itself is created, so a member name with a subfolder fails to open unless that folder
// exists. A short write counts as failure too, and files written before a failure stay on disk.
inline bool WriteFolder(const QString& dir, const Members& members) {
    QDir().mkpath(dir);
    for (const auto& [name, data] : members) {
        QFile f(QDir(dir).filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            return false;
    }
    return true;
}

inline bool WriteZip(const QString& path, const Members& members) {
    int err = 0;
    // An archive already at this path is emptied rather than added to.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    // libzip reads a buffer source when the archive is closed, not when it is added, so the bytes
    // must live until zip_close. Each entry here shares its data with the member, and the pointer
    // stays valid when the list itself grows.
    QList<QByteArray> keep;
    for (const auto& [name, data] : members) {
        keep.append(data);
        zip_source_t* src = zip_source_buffer(z, keep.last().constData(), keep.last().size(), 0);
        // A successful add hands the source over to the archive; after a failed one it still
        // belongs to this function and has to be freed here. A repeated member name replaces the
        // earlier entry.
        if (zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    // The file is written here, so a disk error shows up only in this result.
    return zip_close(z) == 0;
}

// Collects the skin engine's log lines for the life of the object.
class LogCatcher {
public:
    LogCatcher() {
        // The sink captures `this`, so the catcher must stay where it was built and must not be
        // copied. With two alive at once, the newer takes the lines, and the end of either one
        // clears the sink for both.
        skin::setLogSink([this](const QString& l) { Lines.append(l); });
    }
    ~LogCatcher() { skin::setLogSink(nullptr); }
    // Matches a whole line, letter case included; part of a line is not found.
    bool Has(const QString& line) const { return Lines.contains(line); }
    int Count(const QString& line) const { return int(Lines.count(line)); }
    QStringList Lines;
};

// A host that records what the skin asks of the program.
class FakeHost : public SkinHost {
public:
    // Registers itself as the host, so one object at a time should live, and it should outlive the
    // controls that ask it for values.
    FakeHost() { SkinContext::SetHost(this); }
    ~FakeHost() override { SkinContext::SetHost(nullptr); }

    // A name missing from the map gives nullopt, which the skin can tell apart from a model whose
    // value is 0.
    std::optional<int> IntModel(const QString& name) override {
        return IntModels.contains(name) ? std::optional<int>(IntModels.value(name)) : std::nullopt;
    }
    void ExecuteModel(const QString& name) override { Executed.append(name); }
    void Cmd(int code) override { Commands.append(code); }
    // A text without an entry comes back unchanged, so a test sets only the ones it cares about.
    QString SysText(const QString& t) override { return Texts.value(t, t); }
    QString LangText(const QString& key) override { return QStringLiteral("[") + key + QStringLiteral("]"); }
    void Info(const QString& text) override { Infos.append(text); }
    bool PlayerExists() override { return Player; }
    bool FileLoaded() override { return Loaded; }
    qint64 PositionMs() override { return Position; }
    qint64 DurationMs() override { return Duration; }
    // Only records the request. Position stays put, so a test that needs the seek to take effect
    // must move it.
    void SeekTo(qint64 ms) override { Seeks.append(ms); }
    int Volume() override { return Vol; }
    void SetVolume(int v) override {
        // Later Volume() calls return the new value. A test that assigns Vol directly changes the
        // volume without leaving a trace in VolumeSets.
        Vol = v;
        VolumeSets.append(v);
    }
    void ApplyBoost(bool on) override { Boosts.append(on); }
    bool ConfirmDeleteInterval() override {
        ++Asked;
        return Confirm;
    }
    void ShowTimelineMenu(const QPoint&) override { ++Menus; }
    TOSDSettings OSDSettings() override { return Osd; }
    void SetPref(const QString& key, const QString& value) override { Prefs[key] = value; }
    QString ProgramDir() override { return ProgramFolder; }
    bool PlayerInitialized() override { return Initialized; }
    bool PlayfileBusy() override { return Busy; }
    QWidget* VideoPanel() override { return Panel; }
    OSDRouteInput OSDRouteState() override { return Route; }
    void RendererDisplayMessage(const QString& text, int, int) override { RendererTexts.append(text); }
    bool HasVideo() override { return Video; }
    void ShowPreview(qint64 pos, const QPoint&, bool nearCursor) override {
        Previews.append(pos);
        PreviewNearCursor = nearCursor;
    }
    // The file is back at once.
    void ReloadMediaInPlace(std::function<void()> reopened) override {
        ++Reloads;
        // Calling an empty std::function throws, hence the check. The count is raised first, so
        // the callback already sees it.
        if (reopened)
            reopened();
    }

    QMap<QString, int> IntModels;
    QMap<QString, QString> Texts, Prefs;
    QStringList Executed, Infos, RendererTexts;
    QList<int> Commands, VolumeSets;
    QList<qint64> Seeks, Previews;
    bool Video = false, PreviewNearCursor = false;
    int Reloads = 0;
    QList<bool> Boosts;
    bool Player = false, Loaded = false, Confirm = false, Initialized = true, Busy = false;
    qint64 Position = 0, Duration = 0;
    int Vol = 50, Asked = 0, Menus = 0;
    QString ProgramFolder;
    QWidget* Panel = nullptr;
    OSDRouteInput Route;
    TOSDSettings Osd;
};

}  // namespace skintest
