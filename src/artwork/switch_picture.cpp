// The circuit board with the three switch blocks and the device's front, once
// shaded for the screen and once flat on a 16-colour palette for print.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

#include "artwork/artwork.h"
#include "artwork/paint_tools.h"
#include "artwork/switch_rects.h"

namespace cx7::artwork {

namespace {

using detail::Sans;

// Colours of one rendering; the print one is flat so that it survives the palette.
struct BoardStyle {
    // Chosen once per style and asked by the paint functions: true adds gradients, shadows and
    // highlights, false leaves plain fills and outlines.
    bool shaded;
    // Fills the canvas and also shows through the mounting holes and the milled slot, darkened on
    // screen.
    QColor background;
    QColor pcb;
    // Outlines the board, fills the centre of a via and, in print, draws the rims of the holes and
    // the slot.
    QColor pcbEdge;
    QColor trace;
    QColor gold;
    QColor silk;
    QColor dipBody;
    // Outline of a switch body and the dark lip around its slots.
    QColor dipEdge;
    QColor chip;
    // Also colours the plus sign on a capacitor in print.
    QColor chipLeg;
    QColor chipText;
    QColor smd;
    // Also fills the capacitor tops in print.
    QColor smdEnd;
    // Wraps the transformer and, in print, stands in for the ceramic parts.
    QColor tape;
    QColor front;
    // Besides the front and its terminal blocks, this outlines the transformer, capacitors and
    // pots in print.
    QColor frontEdge;
    QColor terminalBlock;
    QColor terminalHole;
    QColor screw;
    QColor screwEdge;
    QColor frontText;
    QColor potRing;
    QColor pot;
};

// The designators must follow the order of the fields in BoardStyle. A colour left out would be a
// default QColor, which is invalid.
const BoardStyle kScreenStyle{
    .shaded = true,
    .background = QColor(22, 26, 31),
    .pcb = QColor(26, 84, 52),
    .pcbEdge = QColor(12, 44, 27),
    .trace = QColor(38, 108, 68),
    .gold = QColor(204, 166, 78),
    .silk = QColor(240, 242, 236),
    .dipBody = QColor(22, 52, 128),
    .dipEdge = QColor(8, 22, 60),
    .chip = QColor(30, 31, 34),
    .chipLeg = QColor(178, 182, 188),
    .chipText = QColor(140, 144, 150),
    .smd = QColor(36, 37, 40),
    .smdEnd = QColor(186, 190, 196),
    .tape = QColor(224, 190, 70),
    .front = QColor(56, 62, 70),
    .frontEdge = QColor(14, 16, 19),
    .terminalBlock = QColor(74, 80, 88),
    .terminalHole = QColor(16, 18, 21),
    .screw = QColor(222, 226, 231),
    .screwEdge = QColor(60, 64, 70),
    .frontText = QColor(242, 244, 246),
    .potRing = QColor(20, 22, 25),
    .pot = QColor(232, 226, 210),
};

// Every print colour is an entry of the print palette, so nothing is lost to it.
const BoardStyle kPrintStyle{
    .shaded = false,
    .background = Qt::white,
    .pcb = QColor(226, 240, 228),
    .pcbEdge = QColor(40, 110, 64),
    .trace = QColor(150, 196, 160),
    .gold = QColor(212, 172, 64),
    .silk = Qt::black,
    .dipBody = QColor(48, 96, 184),
    .dipEdge = QColor(20, 40, 100),
    .chip = QColor(80, 80, 80),
    .chipLeg = QColor(128, 128, 128),
    .chipText = Qt::white,
    .smd = QColor(80, 80, 80),
    .smdEnd = QColor(224, 224, 224),
    .tape = QColor(240, 224, 170),
    .front = Qt::white,
    .frontEdge = QColor(80, 80, 80),
    .terminalBlock = QColor(244, 244, 244),
    .terminalHole = QColor(224, 224, 224),
    .screw = Qt::white,
    .screwEdge = Qt::black,
    .frontText = Qt::black,
    .potRing = QColor(80, 80, 80),
    .pot = Qt::white,
};

// 16 colours, black and silver among them, for the switch marks and the slots.
QList<QRgb> PrintPalette()
{
    // Antialiased edges hold blends of the style's colours, and the conversion moves each blend to
    // the nearest of these entries. Removing one that kPrintStyle uses would shift that whole area
    // to a neighbour.
    return {
        qRgb(0, 0, 0),       qRgb(255, 255, 255), kSilver,
        qRgb(128, 128, 128), qRgb(80, 80, 80),    qRgb(224, 224, 224),
        qRgb(244, 244, 244), qRgb(226, 240, 228), qRgb(150, 196, 160),
        qRgb(40, 110, 64),   qRgb(48, 96, 184),   qRgb(20, 40, 100),
        qRgb(200, 214, 240), qRgb(212, 172, 64),  qRgb(240, 224, 170),
        qRgb(160, 160, 160),
    };
}

// Board and front on the screen picture; moved by the print offset they still
// lie inside the print picture.
constexpr QRectF kPcb(28.5, 16.5, 212, 200);
// Same top and height as the board, 22 pixels to the right of its edge at 240.5. The half
// coordinates let outlines of width 1 cover whole pixels at ratio 1.
constexpr QRectF kFront(262.5, 16.5, 98, 200);

QRectF ToRectF(const TRect& r)
{
    return QRectF(r.Left, r.Top, r.Width(), r.Height());
}

// A run of neighbouring entries in SwitchRects, from first up to but not including first + count.
struct Block {
    int first;
    int count;
    // Converted with fromLatin1 for the label, so keep it to Latin-1 text.
    const char* name;
    bool vertical;  // S1: a stack of horizontal slots
};

// The painting of bodies and of labels both walk this table, so a block entered here gets both.
constexpr std::array<Block, 3> kBlocks{{
    {kS1First, kS1Count, "S1", true},
    {kS2First, kS2Count, "S2", false},
    {kS3First, kS3Count, "S3", false},
}};

// Joins the slot rectangles of a block into their common bounds. The first entry is read even for
// a count of zero, so first must be a valid index.
QRectF SlotsOf(const Block& block)
{
    QRectF all = ToRectF(SwitchRects[block.first].whole);
    for (int p = block.first; p < block.first + block.count; ++p) all = all.united(ToRectF(SwitchRects[p].whole));
    return all;
}

QRectF BodyOf(const Block& block)
{
    // The five pixels around the slots hold the body's outline and the lips of the outer slots.
    return SlotsOf(block).adjusted(-5, -5, 5, 5);
}

// A vertical gradient around the base colour on screen, the base colour itself in print.
void FillShaded(QPainter& p, const QRectF& r, QColor base, int lighter, int darker, bool shaded, qreal radius = 0)
{
    // The pen stays the caller's and draws the outline. The percentages are Qt's, so 100 leaves
    // the base colour as it is: 125 and 100 give a brighter top over an unchanged bottom.
    if (shaded) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, base.lighter(lighter));
        g.setColorAt(1, base.darker(darker));
        p.setBrush(g);
    } else {
        p.setBrush(base);
    }
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
}

// The area is in picture coordinates, so this has to run before the painter is moved by the print
// offset.
void PaintBackground(QPainter& p, const QRectF& area, const BoardStyle& s)
{
    if (!s.shaded) {
        p.fillRect(area, s.background);
        return;
    }
    // The device's plate goes on from the picture above, edges included.
    p.save();
    // Moves the plate's row 285 to row 0 here. The area is shifted the other way, so a picture 230
    // high paints the plate's rows 285 to 515, and its colour gradient ends at row 185.
    p.translate(0, -detail::kSwitchPictureTop);
    detail::PaintPlateSurface(p, area.translated(0, detail::kSwitchPictureTop));
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 26), 1));
    // At a width of 740 the two edge lines run at x = 1.5 and 738.5.
    p.drawLine(QPointF(1.5, area.top()), QPointF(1.5, area.bottom()));
    p.drawLine(QPointF(area.right() - 1.5, area.top()), QPointF(area.right() - 1.5, area.bottom()));
}

void PaintShadow(QPainter& p, const QRectF& r, const BoardStyle& s)
{
    if (!s.shaded) return;
    // Stacked translucent outlines make a soft drop shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 14));
    // The layers shrink inwards and overlap, so the outer edge gets one and the middle all six.
    // One darkens by about 5 percent, six together by about 29, which gives the soft edge.
    for (int i = 6; i >= 1; --i) {
        p.drawRoundedRect(r.translated(2, 3).adjusted(-i, -i, i, i), 6 + i, 6 + i);
    }
}

// Comes before the parts in PaintPcb: the routes to the chip end at y = 134, within the band from
// 133 to 136 where its legs are drawn on top.
void PaintTraces(QPainter& p, const BoardStyle& s)
{
    // Routed at 45 degrees between the switch blocks, the chip and the header.
    static const std::array<std::array<QPointF, 4>, 9> kRoutes{{
        {{{84, 198}, {92, 206}, {160, 206}, {168, 198}}},
        {{{84, 190}, {96, 202}, {148, 202}, {152, 198}}},
        {{{101.5, 106}, {101.5, 122}, {112, 132}, {112, 134}}},
        {{{109.5, 106}, {109.5, 120}, {119, 129}, {119, 134}}},
        {{{117.5, 106}, {117.5, 118}, {126, 126}, {126, 134}}},
        {{{125.5, 106}, {125.5, 116}, {133, 123}, {133, 134}}},
        {{{133.5, 106}, {133.5, 114}, {140, 120}, {140, 134}}},
        {{{173.5, 90}, {173.5, 104}, {186, 116}, {200, 116}}},
        {{{189.5, 90}, {189.5, 98}, {198, 106}, {222, 106}}},
    }};
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(s.trace, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Each route is four points and stays an open line. Its ends have to move along with the parts
    // and vias they lead to.
    for (const auto& route : kRoutes) p.drawPolyline(route.data(), static_cast<int>(route.size()));
    p.drawLine(QPointF(181.5, 90), QPointF(181.5, 112));
    // Two lines form one angled route, down to y = 186 and then right to the via at (176, 186).
    p.drawLine(QPointF(150, 164), QPointF(150, 186));
    p.drawLine(QPointF(150, 186), QPointF(176, 186));
}

void PaintVia(QPainter& p, QPointF c, const BoardStyle& s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(s.gold);
    p.drawEllipse(c, 2.2, 2.2);
    // The centre covers the gold disc up to 0.9 of its 2.2, leaving a ring of 1.3.
    p.setBrush(s.pcbEdge);
    p.drawEllipse(c, 0.9, 0.9);
}

void PaintMountingHole(QPainter& p, QPointF c, const BoardStyle& s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(s.gold);
    p.drawEllipse(c, 5.5, 5.5);
    p.setBrush(s.shaded ? s.background.darker(150) : s.background);
    p.drawEllipse(c, 3.2, 3.2);
    // The print hole is plain background without the darkening, so a line marks its rim.
    if (!s.shaded) {
        p.setPen(QPen(s.pcbEdge, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 3.2, 3.2);
    }
}

// A two-terminal surface-mount part: body with tinned ends.
void PaintSmd(QPainter& p, const QRectF& r, QColor body, const BoardStyle& s)
{
    // The longer side decides where the ends lie; a square counts as lying across.
    const bool across = r.width() >= r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(s.smdEnd);
    p.drawRect(r);
    // The ends were painted as one full rectangle and the body covers the middle. A part 7 long
    // keeps 1.96 at either end and 3.08 of body.
    const QRectF mid = across ? r.adjusted(r.width() * 0.28, 0, -r.width() * 0.28, 0)
                              : r.adjusted(0, r.height() * 0.28, 0, -r.height() * 0.28);
    p.setBrush(body);
    p.drawRect(mid);
}

void PaintChip(QPainter& p, const BoardStyle& s)
{
    const QRectF body(108, 136, 38, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(s.chipLeg);
    // Six legs above and six below, 6.5 apart from x = 110.5; the last ends at 146, level with the
    // body's right edge. They touch the body at y = 136 and 158.
    for (int i = 0; i < 6; ++i) {
        p.drawRect(QRectF(110.5 + 6.5 * i, 133, 3, 3));
        p.drawRect(QRectF(110.5 + 6.5 * i, 158, 3, 3));
    }
    // Set before FillShaded, which draws the outline with the current pen; print goes without one.
    p.setPen(s.shaded ? QPen(QColor(60, 62, 66), 1) : QPen(Qt::NoPen));
    FillShaded(p, body, s.chip, 125, 100, s.shaded, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(s.chipText);
    p.drawEllipse(QPointF(112, 140), 1.2, 1.2);
    p.setPen(s.chipText);
    p.setFont(Sans(8));
    // Lowering the top of the box by 2 moves the centred text down by 1.
    p.drawText(body.adjusted(0, 2, 0, 0), Qt::AlignCenter, QStringLiteral("TN45"));
}

// The isolation transformer bridges a slot milled through the board.
void PaintIsolation(QPainter& p, const BoardStyle& s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(s.shaded ? s.background.darker(140) : s.background);
    // The slot spans y = 112 to 210 and must be drawn before the core, which then covers it from
    // 138 to 172.
    p.drawRoundedRect(QRectF(198.5, 112, 4, 98), 2, 2);
    if (!s.shaded) {
        p.setPen(QPen(s.pcbEdge, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(198.5, 112, 4, 98), 2, 2);
    }
    const QRectF core(180, 138, 40, 34);
    p.setPen(QPen(s.shaded ? s.tape.darker(160) : s.frontEdge, 1));
    FillShaded(p, core, s.tape, 112, 112, s.shaded, 2);
    p.setPen(QPen(s.shaded ? s.tape.darker(135) : s.frontEdge, 1));
    // Lines at 146.5, 155 and 163.5 divide the core into four; i = 0 and 4 would fall on its
    // edges.
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(183, 138 + 8.5 * i), QPointF(217, 138 + 8.5 * i));
    p.setPen(s.silk);
    p.setFont(Sans(8, true));
    p.drawText(QRectF(172, 175, 56, 10), Qt::AlignCenter, QStringLiteral("ISO"));
}

void PaintHeader(QPainter& p, const BoardStyle& s)
{
    const QRectF frame(217, 26, 16, 52);
    p.setPen(Qt::NoPen);
    p.setBrush(s.shaded ? QColor(24, 25, 28) : s.chip);
    p.drawRect(frame);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j) {
            // Two columns at x = 221.5 and 228.5 and four rows from y = 32.5 to 71.5, which leaves
            // equal margins to the frame on opposite sides.
            const QPointF c(frame.left() + 4.5 + 7 * j, frame.top() + 6.5 + 13 * i);
            p.setBrush(s.gold);
            p.drawRect(QRectF(c.x() - 1.8, c.y() - 1.8, 3.6, 3.6));
        }
    p.setPen(s.silk);
    p.setFont(Sans(8, true));
    p.drawText(QRectF(200, 80, 40, 10), Qt::AlignCenter, QStringLiteral("J1"));
}

void PaintCapacitor(QPainter& p, QPointF c, qreal r, const BoardStyle& s)
{
    p.setPen(QPen(s.shaded ? QColor(10, 12, 14) : s.frontEdge, 1));
    if (s.shaded) {
        // The gradient's centre lies up and left of the can's, giving a highlight on that side.
        QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.4);
        g.setColorAt(0, QColor(214, 218, 224));
        g.setColorAt(1, QColor(110, 116, 124));
        p.setBrush(g);
    } else {
        p.setBrush(s.smdEnd);
    }
    p.drawEllipse(c, r, r);
    // The dark half-moon marks the negative side.
    QPainterPath moon;
    moon.addEllipse(c, r - 1.5, r - 1.5);
    QPainterPath keep;
    // The half-moon is the part of a slightly smaller circle below this box's top edge. For r = 12
    // the edge is 4.2 under the centre.
    keep.addRect(QRectF(c.x() - r, c.y() + r * 0.35, 2 * r, r));
    p.setPen(Qt::NoPen);
    p.setBrush(s.shaded ? QColor(40, 46, 54) : s.smd);
    p.drawPath(moon.intersected(keep));
    p.setBrush(s.shaded ? QColor(150, 156, 164) : s.chipLeg);
    p.drawRect(QRectF(c.x() - r * 0.5, c.y() - 0.5, r, 1));
    // The upright of the plus sign is cut short below: for r = 12 it ends 2.4 under the centre,
    // clear of the half-moon at 4.2.
    p.drawRect(QRectF(c.x() - 0.5, c.y() - r * 0.5, 1, r * 0.7));
}

void PaintSmallParts(QPainter& p, const BoardStyle& s)
{
    const QColor ceramic = s.shaded ? QColor(176, 140, 92) : s.tape;
    // Parts 7 wide at steps of 10 leave gaps of 3.
    for (int i = 0; i < 4; ++i) PaintSmd(p, QRectF(108 + 10 * i, 170, 7, 4), s.smd, s);
    for (int i = 0; i < 3; ++i) PaintSmd(p, QRectF(110 + 10 * i, 180, 7, 4), ceramic, s);
    for (int i = 0; i < 3; ++i) PaintSmd(p, QRectF(206 + 10 * i, 184, 4, 7), s.smd, s);
    for (int i = 0; i < 2; ++i) PaintSmd(p, QRectF(212 + 10 * i, 122, 4, 7), ceramic, s);
    PaintSmd(p, QRectF(158, 140, 4, 7), s.smd, s);
    PaintSmd(p, QRectF(166, 140, 4, 7), ceramic, s);
    PaintSmd(p, QRectF(44, 186, 7, 4), s.smd, s);
    PaintSmd(p, QRectF(44, 194, 7, 4), ceramic, s);
    PaintSmd(p, QRectF(150, 30, 7, 4), s.smd, s);
    PaintSmd(p, QRectF(150, 38, 7, 4), s.smd, s);
    PaintSmd(p, QRectF(162, 30, 7, 4), ceramic, s);
    // The first six points are ends of the lines in PaintTraces and must move with them; the last
    // two stand alone.
    for (const QPointF v : {QPointF(181.5, 112), QPointF(200, 116), QPointF(176, 186), QPointF(168, 198),
                            QPointF(152, 198), QPointF(222, 106), QPointF(90, 32), QPointF(46, 100)})
        PaintVia(p, v, s);
    PaintCapacitor(p, QPointF(58, 44), 12, s);
    PaintCapacitor(p, QPointF(96, 40), 9, s);
}

// Lays the board from the bottom up: shadow, base, bevel, traces, then holes and parts. A part
// moved ahead of the traces would have lines running across it.
void PaintPcb(QPainter& p, const BoardStyle& s)
{
    PaintShadow(p, kPcb, s);
    p.setPen(QPen(s.pcbEdge, 1));
    if (s.shaded) {
        // Runs from corner to corner, unlike FillShaded, whose gradient is vertical.
        QLinearGradient g(kPcb.topLeft(), kPcb.bottomRight());
        g.setColorAt(0, s.pcb.lighter(118));
        g.setColorAt(1, s.pcb.darker(118));
        p.setBrush(g);
    } else {
        p.setBrush(s.pcb);
    }
    p.drawRoundedRect(kPcb, 5, 5);
    if (s.shaded) {
        // Bevel of the board edge.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 34), 1));
        // One pixel further in than the outline, with the radius reduced by the same amount so the
        // corners stay parallel.
        p.drawRoundedRect(kPcb.adjusted(1, 1, -1, -1), 4, 4);
    }
    PaintTraces(p, s);
    for (const QPointF c : {QPointF(36, 206), QPointF(232, 206), QPointF(36, 90)}) PaintMountingHole(p, c, s);
    PaintChip(p, s);
    PaintIsolation(p, s);
    PaintHeader(p, s);
    PaintSmallParts(p, s);
}

// The switch body; the slots themselves are filled silver afterwards.
void PaintDipBody(QPainter& p, const Block& block, const BoardStyle& s)
{
    const QRectF body = BodyOf(block);
    if (s.shaded) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(body.translated(1.5, 2), 2, 2);
    }
    p.setPen(QPen(s.dipEdge, 1));
    // Half a pixel inwards, so the outline of width 1 stays inside the body and covers whole
    // pixels at ratio 1.
    FillShaded(p, body.adjusted(0.5, 0.5, -0.5, -0.5), s.dipBody, 140, 100, s.shaded, 1.5);
    // The recess of every slot: a dark lip above and left of it.
    p.setPen(Qt::NoPen);
    p.setBrush(s.dipEdge);
    for (int q = block.first; q < block.first + block.count; ++q) {
        const QRectF slot = ToRectF(SwitchRects[q].whole);
        // The lips lie outside the slot's rectangle. For a slot at (50, 20), 10 wide, this one
        // covers x = 49 to 60 at y = 19, including the corner above the left lip.
        p.drawRect(QRectF(slot.left() - 1, slot.top() - 1, slot.width() + 1, 1));
        p.drawRect(QRectF(slot.left() - 1, slot.top(), 1, slot.height()));
        if (s.shaded) {
            // On screen a light lip below and to the right completes the recess.
            p.setBrush(s.dipBody.lighter(170));
            p.drawRect(QRectF(slot.left(), slot.bottom(), slot.width() + 1, 1));
            p.drawRect(QRectF(slot.right(), slot.top(), 1, slot.height()));
            // Back to the dark colour, which the next slot's upper and left lips rely on.
            p.setBrush(s.dipEdge);
        }
    }
}

void PaintDipLabels(QPainter& p, const Block& block, const BoardStyle& s)
{
    const QRectF body = BodyOf(block);
    p.setPen(s.silk);
    p.setFont(Sans(9));
    for (int i = 0; i < block.count; ++i) {
        const QRectF slot = ToRectF(SwitchRects[block.first + i].whole);
        // Numbers start at 1 in each block, while the index into SwitchRects goes on from
        // block.first.
        const QString number = QString::number(i + 1);
        if (block.vertical)
            p.drawText(QRectF(body.right() + 2, slot.center().y() - 6, 14, 12), Qt::AlignLeft | Qt::AlignVCenter,
                       number);
        else
            p.drawText(QRectF(slot.center().x() - 6, body.bottom() + 1, 12, 10), Qt::AlignCenter, number);
    }
    p.setFont(Sans(8, true));
    if (block.vertical) {
        // ON is the left half: the word stands left of the block's top.
        p.drawText(QRectF(body.left() - 22, body.top(), 20, 10), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("ON"));
        // One shaft and two short strokes form an arrow pointing left, under the word ON.
        const qreal y = body.top() + 15;
        p.drawLine(QPointF(body.left() - 15, y), QPointF(body.left() - 5, y));
        p.drawLine(QPointF(body.left() - 15, y), QPointF(body.left() - 12, y - 3));
        p.drawLine(QPointF(body.left() - 15, y), QPointF(body.left() - 12, y + 3));
    } else {
        p.drawText(QRectF(body.left(), body.top() - 11, 20, 10), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("ON"));
        // The arrow points up here, just right of the 20 wide box of the word.
        const qreal x = body.left() + 20;
        p.drawLine(QPointF(x, body.top() - 10), QPointF(x, body.top() - 2));
        p.drawLine(QPointF(x, body.top() - 10), QPointF(x - 3, body.top() - 7));
        p.drawLine(QPointF(x, body.top() - 10), QPointF(x + 3, body.top() - 7));
    }
    // The name takes the side still free: above a vertical block, whose numbers stand on the right
    // and ON on the left, and left of the others, which have ON above and numbers below.
    p.setFont(Sans(10, true));
    const QString name = QString::fromLatin1(block.name);
    if (block.vertical)
        p.drawText(QRectF(body.left() - 4, body.top() - 14, body.width() + 8, 12), Qt::AlignCenter, name);
    else
        p.drawText(QRectF(body.left() - 19, body.top(), 17, body.height()), Qt::AlignRight | Qt::AlignVCenter, name);
}

void PaintScrew(QPainter& p, QPointF c, qreal r, const BoardStyle& s)
{
    // The square opening of the terminal around the screw.
    p.setPen(Qt::NoPen);
    p.setBrush(s.terminalHole);
    // For r = 8 the opening is a square of 20, so 2 pixels of it show beside the screw.
    p.drawRoundedRect(QRectF(c.x() - r - 2, c.y() - r - 2, 2 * r + 4, 2 * r + 4), 2, 2);
    p.setPen(QPen(s.screwEdge, 1));
    if (s.shaded) {
        QRadialGradient g(c - QPointF(r * 0.4, r * 0.45), r * 1.6);
        g.setColorAt(0, s.screw);
        g.setColorAt(0.55, s.screw.darker(135));
        g.setColorAt(1, s.screw.darker(230));
        p.setBrush(g);
    } else {
        p.setBrush(s.screw);
    }
    p.drawEllipse(c, r, r);
    // A cross-slot screw, turned a little as a real one would be.
    p.save();
    // Moving the origin to the centre first makes the turn go around the screw, and the two slots
    // can then be drawn about zero.
    p.translate(c);
    p.rotate(-28);
    p.setPen(QPen(s.screwEdge, r * 0.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(-r * 0.6, 0), QPointF(r * 0.6, 0));
    p.drawLine(QPointF(0, -r * 0.6), QPointF(0, r * 0.6));
    // Without this, whatever follows would be moved and turned as well.
    p.restore();
}

void PaintTerminalBlock(QPainter& p, const QRectF& box, const std::array<std::array<int, 2>, 2>& numbers,
                        const BoardStyle& s)
{
    p.setPen(QPen(s.frontEdge, 1));
    FillShaded(p, box, s.terminalBlock, 118, 112, s.shaded, 3);
    p.setFont(Sans(12, true));
    for (int row = 0; row < 2; ++row) {
        // In a box 58 high the screws sit at 15 and 43, equally far from top and bottom.
        const qreal y = box.top() + 15 + 28 * row;
        for (int col = 0; col < 2; ++col) {
            const qreal x = box.left() + 31 + 40 * col;
            PaintScrew(p, QPointF(x, y), 8, s);
            // Set again for every number, because PaintScrew leaves its own pen behind. The font
            // it does not touch, so that is set once.
            p.setPen(s.frontText);
            // The number box ends 3 pixels before the screw's opening: with x at 31 it covers 1 to
            // 18 and the opening starts at 21.
            p.drawText(QRectF(x - 30, y - 8, 17, 16), Qt::AlignCenter, QString::number(numbers[row][col]));
        }
    }
}

void PaintPot(QPainter& p, QPointF c, const QString& label, const BoardStyle& s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(s.potRing);
    // The ring of radius 10 shows 3 pixels wide around the adjuster of radius 7 drawn over it.
    p.drawEllipse(c, 10, 10);
    p.setPen(QPen(s.shaded ? s.pot.darker(150) : s.frontEdge, 1));
    if (s.shaded) {
        QRadialGradient g(c - QPointF(3, 3), 11);
        g.setColorAt(0, s.pot);
        g.setColorAt(1, s.pot.darker(150));
        p.setBrush(g);
    } else {
        p.setBrush(s.pot);
    }
    p.drawEllipse(c, 7, 7);
    p.save();
    p.translate(c);
    // A positive angle turns clockwise, as y grows downwards.
    p.rotate(40);
    p.setPen(QPen(s.shaded ? QColor(70, 66, 60) : s.frontEdge, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-4.5, 0), QPointF(4.5, 0));
    p.restore();
    p.setPen(s.frontText);
    p.setFont(Sans(12, true));
    // Right-aligned text ends 14 left of the centre, 4 clear of the ring, so labels of different
    // length line up at the pots.
    p.drawText(QRectF(c.x() - 62, c.y() - 8, 48, 16), Qt::AlignRight | Qt::AlignVCenter, label);
}

void PaintFront(QPainter& p, const BoardStyle& s)
{
    PaintShadow(p, kFront, s);
    p.setPen(QPen(s.frontEdge, 1));
    // The outline comes from the pen set above; the bevel below follows it one pixel further in.
    FillShaded(p, kFront, s.front, 112, 125, s.shaded, 6);
    if (s.shaded) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 30), 1));
        p.drawRoundedRect(kFront.adjusted(1, 1, -1, -1), 5, 5);
    }
    PaintTerminalBlock(p, QRectF(kFront.left() + 4, kFront.top() + 4, 90, 58), {{{7, 8}, {5, 6}}}, s);
    // 62 above the lower edge with a height of 58 leaves 4 below, the same margin as above the
    // upper block.
    PaintTerminalBlock(p, QRectF(kFront.left() + 4, kFront.bottom() - 62, 90, 58), {{{1, 2}, {3, 4}}}, s);

    p.setPen(s.shaded ? QColor(170, 176, 184) : s.frontText);
    p.setFont(Sans(9, true));
    p.drawText(QRectF(kFront.left(), 82, kFront.width(), 12), Qt::AlignCenter, QStringLiteral("TN 45"));
    // The pots fit between the terminal blocks: their rings cover y = 101 to 121 and 129 to 149,
    // while the blocks end at 78.5 and start again at 154.5.
    PaintPot(p, QPointF(kFront.left() + 71, 111), QStringLiteral("Zero"), s);
    PaintPot(p, QPointF(kFront.left() + 71, 139), QStringLiteral("Span"), s);
}

// Draws one complete picture in the given style, except for the filling of the slots. The painter
// ends on return, so callers may then work on the pixels directly.
void PaintBoardAndFront(QImage& image, QPoint offset, const BoardStyle& s)
{
    detail::SmoothPainter p(&image);
    // Painted before the move by the offset, so it covers the whole canvas and not a shifted part.
    PaintBackground(p, detail::LogicalRect(image), s);
    p.translate(offset);
    PaintPcb(p, s);
    for (const Block& block : kBlocks) PaintDipBody(p, block, s);
    // A second pass, so that no body or its shadow can cover a neighbouring block's labels.
    for (const Block& block : kBlocks) PaintDipLabels(p, block, s);
    PaintFront(p, s);
}

QImage DrawSwitchPicture(qreal ratio)
{
    QImage image = detail::Canvas(740, 230, QImage::Format_RGB32, kScreenStyle.background, ratio);
    PaintBoardAndFront(image, {}, kScreenStyle);
    // Passes image.rect(), which is in device pixels, so the grain covers the full picture at any
    // ratio. The fixed pattern repeats it on every run.
    detail::AddGrain(image, image.rect(), 2, 0x5eed0001u);
    // Comes after the grain, which would otherwise speckle the slots.
    ClearSwitches(image);
    return image;
}

}  // namespace

// Drawn once: every window shares the pixels (a copy detaches when drawn on).
QImage SwitchPicture()
{
    // Drawn on the first call; C++ makes threads that arrive meanwhile wait for the result.
    static const QImage picture = DrawSwitchPicture(1);
    return picture;
}

QImage SwitchPictureAt(qreal ratio)
{
    // Ratio 1 uses the kept picture, while another ratio draws a new one on each call.
    return ratio == 1 ? SwitchPicture() : DrawSwitchPicture(ratio);
}

QImage PrintSwitchPicture()
{
    return PrintSwitchPictureAt(1);
}

// Paints in true colour first and converts afterwards, since QPainter cannot draw on an indexed
// image. Nothing is kept, so each call draws anew.
QImage PrintSwitchPictureAt(qreal ratio)
{
    const QPoint offset(kPrintOffsetX, kPrintOffsetY);
    QImage image = detail::Canvas(340, 208, QImage::Format_RGB32, kPrintStyle.background, ratio);
    // The same offset goes to the painting and to ClearSwitches, or the slots would no longer lie
    // on their bodies.
    PaintBoardAndFront(image, offset, kPrintStyle);
    QImage print = detail::Indexed(image, PrintPalette());
    // Runs on the indexed image, after the colours have been matched to the palette.
    ClearSwitches(print, offset);
    return print;
}

}  // namespace cx7::artwork
