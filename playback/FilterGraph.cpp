/*
 * Turns the element names a renderer reports into a graph, gives the texts shown for an element,
 * and computes where boxes, pins and arrows go, without touching a widget. A name's prefix decides
 * its kind, and the kind decides its identifier, its settings command and its place in the signal
 * path, by which FromChain joins the elements. Arrange gives the boxes of such a graph a level, a
 * row, a centred place and a panel size in turn, each step building on the Place and Number left
 * by the one before.
 */
#include "playback/FilterGraph.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>

namespace FilterGraph {

const QUuid kSoundFilter("{2E1C61D4-205C-4EDE-986E-F896CE7CFEEB}");
const QUuid kSubtitleFilter("{3C2FA1C1-FA0E-40A2-B175-133B0F31E0DE}");
const QUuid kVideoFilter("{077A5197-FE90-47A8-99D2-6ACB5695A484}");

namespace {

enum class Kind {
    Source,
    VideoDecoder,
    AudioDecoder,
    Subtitles,
    VideoFilter,
    AudioFilter,
    VideoOut,
    AudioOut,
    None
};

struct TKindInfo {
    Kind K;
    const char* Prefix;
    const char* Friendly;
    quint32 Merit;
};

const TKindInfo kKinds[] = {
    {Kind::Source, "Source: ", "Source and demuxer", 0x600000},
    {Kind::VideoDecoder, "Video decoder: ", "Video decoder", 0x600000},
    {Kind::AudioDecoder, "Audio decoder: ", "Audio decoder", 0x600000},
    {Kind::Subtitles, "Subtitle renderer", "Subtitle renderer", 0x800000},
    {Kind::VideoFilter, "Video filter: ", "Video filter", 0x200000},
    {Kind::AudioFilter, "Audio filter: ", "Audio filter", 0x200000},
    {Kind::VideoOut, "Video output: ", "Video output", 0x800000},
    {Kind::AudioOut, "Audio output: ", "Audio output", 0x800000},
};

const TKindInfo* InfoOf(Kind k) {
    for (const TKindInfo& info : kKinds) {
        if (info.K == k)
            return &info;
    }
    return nullptr;
}

Kind KindOf(const QString& name) {
    for (const TKindInfo& info : kKinds) {
        if (name.startsWith(QLatin1String(info.Prefix)))
            return info.K;
    }
    return Kind::None;
}

// The three kinds with settings have fixed identifiers that CommandOf compares against. The others
// get a name-based UUID made from Friendly, the same on each run; changing a Friendly text
// therefore changes that kind's identifier.
QUuid IdOf(Kind k) {
    switch (k) {
        case Kind::AudioOut:
            return kSoundFilter;
        case Kind::Subtitles:
            return kSubtitleFilter;
        case Kind::VideoOut:
            return kVideoFilter;
        case Kind::None:
            return {};
        default:
            return QUuid::createUuidV5(QUuid("{6B1D3C0E-7F42-4D6A-9E55-2A8C0F3B9D17}"),
                                       QString::fromLatin1(InfoOf(k)->Friendly));
    }
}

const TKindInfo* InfoOf(const QUuid& id) {
    for (const TKindInfo& info : kKinds) {
        if (!id.isNull() && IdOf(info.K) == id)
            return &info;
    }
    return nullptr;
}

// The elements of one path in the order the signal passes them (stable within a kind).
QList<int> Path(const QList<Kind>& kinds, const QList<Kind>& order) {
    QList<int> path;
    for (Kind k : order) {
        for (int i = 0; i < kinds.size(); ++i) {
            if (kinds[i] == k)
                path << i;
        }
    }
    return path;
}

}  // namespace

// Example: a source, video decoder, subtitle renderer and video output have indices 0 to 3. The
// video path is 1, 2, 3, so the source is joined to 1 and also to 2, then 1 to 2 and 2 to 3. The
// subtitle renderer ends with two inputs and one output.
QList<TGraphFilter> FromChain(const QStringList& names) {
    QList<TGraphFilter> graph;
    QList<Kind> kinds;
    for (const QString& name : names) {
        TGraphFilter f;
        f.Name = name;
        kinds << KindOf(name);
        f.ClassId = IdOf(kinds.last());
        f.HasProperties = CommandOf(f.ClassId) != 0;
        graph << f;
    }
    const auto connect = [&graph](int from, int to) {
        graph[from].Downstream << graph[to].Name;
        ++graph[from].Outputs;
        ++graph[to].Inputs;
    };
    const QList<int> video =
        Path(kinds, {Kind::VideoDecoder, Kind::Subtitles, Kind::VideoFilter, Kind::VideoOut});
    const QList<int> audio = Path(kinds, {Kind::AudioDecoder, Kind::AudioFilter, Kind::AudioOut});
    // Only the first source is joined. With none, the paths are still chained below, and the first
    // element of each has no input, which makes it a starting point for the layout.
    const int source = int(kinds.indexOf(Kind::Source));
    if (source >= 0) {
        for (const QList<int>& path : {video, audio}) {
            if (!path.isEmpty())
                connect(source, path.first());
        }
        const int subs = int(kinds.indexOf(Kind::Subtitles));
        // A subtitle renderer in the chain is part of the video path, so the path cannot be empty
        // here. If it comes first, it was joined just above.
        if (subs >= 0 && video.first() != subs)
            connect(source, subs);
    }
    for (const QList<int>& path : {video, audio}) {
        for (int i = 1; i < path.size(); ++i)
            connect(path[i - 1], path[i]);
    }
    return graph;
}

TFilterRegistration Examine(const QUuid& classId, const QString& module) {
    const TKindInfo* info = InfoOf(classId);
    if (!info)
        return {};
    return {QString::fromLatin1(info->Friendly), info->Merit, module, QStringLiteral("Qorvane, over libmpv")};
}

int CommandOf(const QUuid& classId) {
    if (classId.isNull())
        return 0;
    if (classId == kSoundFilter)
        return 402;
    if (classId == kSubtitleFilter)
        return 356;
    if (classId == kVideoFilter)
        return 300;
    return 0;
}

QString MeritText(quint32 merit) {
    // The named levels; a merit between one and the next is the level "+ 1".
    const std::pair<quint32, const char*> levels[] = {
        {0x200000, "Avoid"}, {0x400000, "Unlikely"}, {0x600000, "Normal"}};
    if (merit < 0x200000)
        return "Special case";
    // 0x600000 gives Normal, while 0x600001 and 0x7FFFFF both give Normal + 1. From 0x800000 on no
    // level matches and the switch answers.
    for (const auto& [level, name] : levels) {
        if (merit < level + 0x200000)
            return merit == level ? QString(name) : QString(name) + " + 1";
    }
    switch (merit) {
        case 0x800000:
            return "Preferred";
        case 0x800001:
            return "Preferred + 1";
        case 0x800002:
            return "Preferred + 2";
        default:
            return "Above Preferred";
    }
}

QStringList Facts(const TGraphFilter& filter, const QString& module) {
    QStringList lines{"Name: " + filter.Name,
                      "CLSID: " + filter.ClassId.toString(QUuid::WithBraces).toUpper()};
    if (filter.ClassId.isNull())
        return lines;
    const TFilterRegistration r = Examine(filter.ClassId, module);
    lines << "FriendlyName: " + r.FriendlyName
          << QStringLiteral("Merit: 0x%1 (%2)")
                 .arg(QString::number(r.Merit, 16).rightJustified(8, '0').toUpper(), MeritText(r.Merit))
          << "FileName: " + QFileInfo(r.Module).fileName() << "Module: " + r.Module
          << "Manufacturer: " + r.Company << QString()
          << (filter.HasProperties ? QStringLiteral("Properties: YES") : QStringLiteral("Properties: No"));
    return lines;
}

int BoxWidth(int textWidth) {
    const int w = textWidth + 20;
    return w % 2 == 0 ? w + 1 : w;
}

int BoxHeight(int textHeight) {
    return std::max(textHeight + 20, 40);
}

// The rules exclude one another, so their order does not matter. Two or more pins on both sides,
// or no pin at all, match none of them.
QPair<quint32, quint32> BoxColors(int inputs, int outputs, QPair<quint32, quint32> keep) {
    QPair<quint32, quint32> colors = keep;
    if (inputs == 0 && outputs > 0)
        colors = {0x008000, 0x00FF00};
    if (inputs == 1 && outputs == 1)
        colors = {0x808000, 0xFFFF00};
    if (inputs > 0 && outputs == 0)
        colors = {0x000080, 0x0000FF};
    if (inputs == 1 && outputs > 1)
        colors = {0x008080, 0x00FFFF};
    if (inputs > 1 && outputs == 1)
        colors = {0x800080, 0xFF00FF};
    return colors;
}

// Works on each of the three colour bytes apart. From 0x008000 to 0x00FF00 over 40 rows, row 20
// adds ceil(20 * 127 / 40) = 64 to 128, which gives 0x00C000. A height of zero or less returns
// early, before the division.
quint32 GradientRow(quint32 from, quint32 to, int i, int height) {
    if (height <= 0)
        return from;
    quint32 result = 0;
    for (int shift : {0, 8, 16}) {
        const int f = int((from >> shift) & 0xFF), t = int((to >> shift) & 0xFF);
        const int v = f + int(std::ceil(double(i) * (t - f) / height));
        result |= quint32(std::clamp(v, 0, 255)) << shift;
    }
    return result;
}

namespace {

int Right(const QRect& r) {
    return r.left() + r.width();
}

// Steps 1 to 3: the stacked places, the levels by distance from the sources, and the order in each level.
bool Levels(QList<TLayoutBox>& boxes) {
    for (int i = 0; i < boxes.size(); ++i) {
        boxes[i].Place = QRect(10, i * (boxes[i].Height + 20) + 10, boxes[i].Width, boxes[i].Height);
        // 99 stands for a box not reached from one without inputs; Arrange looks for it when it
        // fills the first row.
        boxes[i].Level = boxes[i].Inputs == 0 ? 0 : 99;
    }
    if (std::none_of(boxes.begin(), boxes.end(), [](const TLayoutBox& b) { return b.Level == 0; }))
        return false;
    // Equal captions joined to each other would deepen for ever: a level past the box count ends it.
    for (int level = 0; level <= boxes.size(); ++level) {
        bool changed = false;
        int m = 0;
        for (TLayoutBox& box : boxes) {
            if (box.Level != level)
                continue;
            for (const QString& name : box.Downstream) {
                for (TLayoutBox& other : boxes) {
                    if (other.Caption == name) {
                        // A later pass overwrites an earlier level, so without loops a box ends
                        // one below its deepest feeder: a subtitle renderer fed by the source
                        // (level 0) and the decoder (level 1) first gets 1, then 2.
                        other.Level = level + 1;
                        changed = true;
                    }
                }
            }
            box.Number = ++m;
        }
        if (!changed)
            break;
    }
    return true;
}

// The centring gives each box of a row an equal share of the panel's width; boxes wider than their share
// (long names) would overlap. Such a row is laid side by side instead, 70 apart as the rows are first
// laid, and centred as a whole.
void SpreadCrowdedRows(QList<TLayoutBox>& boxes, int panelWidth) {
    constexpr int kGap = 70, kMinGap = 10;
    QMap<int, QList<TLayoutBox*>> rows;
    for (TLayoutBox& b : boxes)
        rows[b.Place.top() / 60] << &b;
    for (QList<TLayoutBox*>& row : rows) {
        std::sort(row.begin(), row.end(),
                  [](const TLayoutBox* a, const TLayoutBox* b) { return a->Place.left() < b->Place.left(); });
        bool crowded = false;
        for (int i = 1; i < row.size(); ++i)
            crowded = crowded || row[i]->Place.left() < Right(row[i - 1]->Place) + kMinGap;
        if (!crowded)
            continue;
        std::sort(row.begin(), row.end(),
                  [](const TLayoutBox* a, const TLayoutBox* b) { return a->Number < b->Number; });
        // Starts one gap short, since n boxes have n - 1 gaps: two boxes 111 wide give 292. If
        // panelWidth + 10 is 300, half the rest is 4, which is below the minimum, so the row
        // starts at 10.
        int total = -kGap;
        for (const TLayoutBox* b : row)
            total += b->Place.width() + kGap;
        int x = std::max(10, (panelWidth + 10 - total) / 2);
        for (TLayoutBox* b : row) {
            b->Place.moveLeft(x);
            x += b->Place.width() + kGap;
        }
    }
}

}  // namespace

TLayout Arrange(QList<TLayoutBox> boxes) {
    TLayout out;
    // If each box has an input, there is no level to start from. The stacked places made by Levels
    // are then kept, and Panel stays empty, which tells the caller that no size was worked out.
    if (boxes.isEmpty() || !Levels(boxes)) {
        out.Boxes = boxes;
        return out;
    }
    // Step 4: rows.
    int y = 10, h = boxes.last().Height;
    for (int r = 0; r < 20; ++r) {
        int x = 10;
        bool placed = false;
        for (TLayoutBox& b : boxes) {
            if (b.Level != r)
                continue;
            h = b.Height;
            const int e = b.TextWidth > b.Width ? (b.TextWidth - b.Width) / 2 : 0;
            b.Place = QRect(x, y, b.Width + 10 + 2 * e, h);
            x += b.Width + 70;
            placed = true;
        }
        if (r == 0) {
            // Boxes no source reaches go at the end of the first row, numbered after its own boxes.
            int number = int(
                std::count_if(boxes.begin(), boxes.end(), [](const TLayoutBox& b) { return b.Level == 0; }));
            for (TLayoutBox& b : boxes) {
                if (b.Level != 99)
                    continue;
                b.Place = QRect(x, y, b.Width, b.Height);
                b.Number = ++number;
                x += b.Width + 10;
                placed = true;
            }
        }
        y += h + 20;
        out.MaxX = std::max(out.MaxX, x);
        if (placed)
            out.MaxY = std::max(out.MaxY, y);
    }
    // Steps 5 and 6: centre each row's boxes in the panel's width.
    int panelWidth = 0;
    for (const TLayoutBox& b : boxes)
        panelWidth = std::max(panelWidth, Right(b.Place));
    panelWidth -= 10;
    QMap<int, int> perRow;
    // The row is recovered from the box's top. Rows lie at least 60 apart as long as boxes are at
    // least 40 high, which BoxHeight ensures, so two rows never share a key. SpreadCrowdedRows
    // groups by the same key.
    for (const TLayoutBox& b : boxes)
        ++perRow[b.Place.top() / 60];
    for (TLayoutBox& b : boxes) {
        const int c = perRow[b.Place.top() / 60];
        // The width left after c - 1 gaps of 70 is split into c + 1 shares, and box n is centred n
        // shares and n - 1 gaps from the left. With panelWidth + 10 = 300 and two boxes, a share
        // is 230 / 3 = 76 and the centres are 76 and 222.
        const int left = ((panelWidth + 10 - (c - 1) * 70) / (c + 1)) * b.Number - b.Place.width() / 2 +
                         (b.Number - 1) * 70;
        b.Place.moveLeft(left);
    }
    SpreadCrowdedRows(boxes, panelWidth);
    // Step 7: the leftmost box at 10.
    int leftmost = INT_MAX, rightmost = INT_MIN;
    for (const TLayoutBox& b : boxes)
        leftmost = std::min(leftmost, b.Place.left());
    for (TLayoutBox& b : boxes) {
        b.Place.translate(10 - leftmost, 0);
        rightmost = std::max(rightmost, Right(b.Place));
    }
    // The panel ends 10 past the rightmost box, as it begins 10 before the leftmost (5 short of its edge,
    // the box's right side would be cut off).
    out.Panel = QSize(rightmost + 10, out.MaxY - 10);
    out.Boxes = boxes;
    return out;
}

// e is the spacing that PinCentres uses, so the line leaves the centre of output pin j: on a box
// 101 wide with k = 2, at 33 or 66 from its left side. At the other end the line goes to the
// middle of the top edge, however many input pins there are.
TConnector Connector(const QRect& from, int j, int k, const QRect& to) {
    const int e = from.width() / (k + 1);
    const int sx = from.left() + j * e, sy = from.top() + from.height();
    int ex = to.left() + to.width() / 2;
    const int ey = to.top();
    if (std::abs(sx - ex) <= 2)
        ex = sx;
    TConnector c;
    c.Shadow = {{sx + 1, sy}, {sx + 1, ey - 10}, {ex + 1, ey - 10}, {ex + 1, ey}};
    c.ShadowTip = {ex - 3, ey - 5};
    c.Line = {{sx, sy}, {sx, ey - 11}, {ex, ey - 11}, {ex, ey}};
    c.LineTip = {ex - 4, ey - 5};
    return c;
}

// The point given is the top left corner of a triangle 8 wide and 4 high that points down. LineTip
// at (ex - 4, ey - 5) thus brings the point to (ex, ey - 1), just above the target box.
QList<QPoint> ArrowHead(const QPoint& tip) {
    return {tip, tip + QPoint(8, 0), tip + QPoint(4, 4)};
}

QList<int> PinCentres(int count, int width) {
    QList<int> centres;
    for (int i = 1; i <= count; ++i)
        centres << i * (width / (count + 1));
    return centres;
}

// The work area is applied after the minimum and so wins over it. For a 1920 by 1040 area at 0,0,
// offset 10,10, maxX 700, maxY 400 and a smaller minimum, the window is 725 by 460 at 597,240.
QRect WindowRect(const QRect& workArea, const QPoint& panelOffset, int maxX, int maxY, const QSize& minimum) {
    const int w = std::min(std::max(panelOffset.x() + maxX + 15, minimum.width()), workArea.width());
    const int h = std::min(std::max(panelOffset.y() + maxY + 50, minimum.height()), workArea.height() - 100);
    return QRect(workArea.left() + (workArea.width() - w) / 2,
                 workArea.top() + ((workArea.height() - 100) - h) / 2, w, h);
}

}  // namespace FilterGraph
