// The chain of elements the renderer reports for the playing file (source, decoders, subtitle renderer,
// video and audio filters, outputs), as a graph with pins and connections; the facts shown for an
// element; and the layout and colours of the graph view, in plain numbers.
#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <utility>

struct TGraphFilter {
    QString Name;  // as the renderer reports it ("Video decoder: h264")
    int Inputs = 0, Outputs = 0;
    QStringList Downstream;  // the names of the elements its outputs feed, one per connected output
    QUuid ClassId;           // null when the element is of no known kind
    bool HasProperties = false;
};

// What is known of an element's kind, as the registration of a filter would say it.
struct TFilterRegistration {
    QString FriendlyName;
    quint32 Merit = 0;
    QString Module;
    QString Company;
};

namespace FilterGraph {

// The renderer's own elements whose settings are the player's dialogs.
extern const QUuid kSoundFilter;     // the audio output: sound properties
extern const QUuid kSubtitleFilter;  // the subtitle renderer: subtitle settings
extern const QUuid kVideoFilter;     // the video output: video properties

// Connects the reported elements by their kinds: the source feeds the decoders and the subtitle renderer;
// each decoder feeds its path's filters in order, then its output; the video path passes the subtitle
// renderer before its filters. Elements of no known kind stand alone.
QList<TGraphFilter> FromChain(const QStringList& names);

// The registration of a kind; empty for the null identifier. `module` is the renderer module's path.
TFilterRegistration Examine(const QUuid& classId, const QString& module);

// The command that opens an element's settings (402, 356 or 300), or 0.
int CommandOf(const QUuid& classId);

QString MeritText(quint32 merit);

// The facts pane of an element.
QStringList Facts(const TGraphFilter& filter, const QString& module);

// ---- The view ----

// A box's width for a caption of that text width: 20 more, and always odd.
int BoxWidth(int textWidth);
// A box's height for a caption of that text height: 20 more, at least 40.
int BoxHeight(int textHeight);

// The gradient colours of a box by its pin counts (0x00BBGGRR); `keep` when no rule matches.
QPair<quint32, quint32> BoxColors(int inputs, int outputs, QPair<quint32, quint32> keep);
// The colour of row i of a vertical gradient `height` rows high.
quint32 GradientRow(quint32 from, quint32 to, int i, int height);

// The boxes as the layout sees them, in the graph's order.
struct TLayoutBox {
    TLayoutBox() = default;
    TLayoutBox(QString caption, int textWidth, int width, int height, int inputs, QStringList downstream)
        : Caption(std::move(caption)),
          TextWidth(textWidth),
          Width(width),
          Height(height),
          Inputs(inputs),
          Downstream(std::move(downstream)) {}
    QString Caption;
    int TextWidth = 0;  // of the caption
    int Width = 0, Height = 0;
    int Inputs = 0;
    QStringList Downstream;
    // Results.
    QRect Place;
    int Level = 99;
    int Number = 0;
};
struct TLayout {
    QList<TLayoutBox> Boxes;
    int MaxX = 0, MaxY = 0;
    QSize Panel;
};
// Lays the boxes out in rows by their distance from the sources, centred in each row.
TLayout Arrange(QList<TLayoutBox> boxes);

// The two lines of a connection from the j-th of k outputs of `from` to the top of `to`: the grey shadow
// and the white line, each four points, and the tips of their arrowheads.
struct TConnector {
    QList<QPoint> Shadow, Line;
    QPoint ShadowTip, LineTip;
};
TConnector Connector(const QRect& from, int j, int k, const QRect& to);
// The triangle of an arrowhead at a tip.
QList<QPoint> ArrowHead(const QPoint& tip);

// The centres of the pins along a box's edge: `count` of them on a box `width` wide.
QList<int> PinCentres(int count, int width);

// The window's place: wide and high enough for the diagram beside the panel's offset, at least the
// minimum, at most the work area (less 100 rows), centred in the work area.
QRect WindowRect(const QRect& workArea, const QPoint& panelOffset, int maxX, int maxY, const QSize& minimum);

}  // namespace FilterGraph
