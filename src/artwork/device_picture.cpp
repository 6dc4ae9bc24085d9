// The background of the main page and the language page: the device's front
// plate, seen close up, with the product band, the maker's logo, the terminal
// strip and the DIN rail it sits on.
//
// The window writes white text and places controls on it, so every place that
// carries them is left flat and dark: the device line under the band, the
// field in the middle (input and output panels, amplifier symbol and OK button
// on the main page; the two introductions on the language page), the settings
// heading below it and the row of the language buttons.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "artwork/artwork.h"
#include "artwork/paint_tools.h"

namespace cx7::artwork {

namespace {

using detail::Sans;

constexpr int kWidth = 740;
constexpr int kHeight = 510;

const QColor kText(236, 240, 244);

// Below this the DIN rail shows under the housing.
constexpr qreal kPlateBottomEdge = 470;
// The middle field: on the main page the panels and the OK button, on the
// language page the two introductions.
constexpr QRectF kField(54.5, 98.5, 662, 140);

void PaintPlate(QPainter& p)
{
    const QRectF plate(0, -12, kWidth, kPlateBottomEdge + 12);
    QPainterPath outline;
    outline.addRoundedRect(plate, 10, 10);
    p.save();
    p.setClipPath(outline);
    detail::PaintPlateSurface(p, plate);
    p.restore();

    // Rounded edges of the housing: light on top of the bevel, shadow below.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 26), 1));
    p.drawRoundedRect(plate.adjusted(1.5, 1.5, -1.5, -1.5), 9, 9);
    p.setPen(QPen(QColor(0, 0, 0, 90), 2));
    p.drawLine(QPointF(8, kPlateBottomEdge - 1), QPointF(kWidth - 8, kPlateBottomEdge - 1));
}

void PaintProductBand(QPainter& p)
{
    // A printed stripe that runs off the left edge and ends in a slant.
    QPainterPath band;
    band.moveTo(0, 10);
    band.lineTo(296, 10);
    band.lineTo(276, 46);
    band.lineTo(0, 46);
    band.closeSubpath();
    QLinearGradient g(0, 10, 0, 46);
    g.setColorAt(0, QColor::fromRgb(detail::kBrandBlue).lighter(125));
    g.setColorAt(1, QColor::fromRgb(detail::kBrandBlue).darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(band);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(QPointF(0, 10.5), QPointF(295, 10.5));

    QPainterPath accent;
    accent.moveTo(304, 10);
    accent.lineTo(316, 10);
    accent.lineTo(296, 46);
    accent.lineTo(284, 46);
    accent.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(detail::kBrandOrange));
    p.drawPath(accent);

    p.setFont(Sans(26, true));
    p.setPen(QColor(0, 0, 0, 70));
    p.drawText(QRectF(30, 11, 250, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Calvix CX 7"));
    p.setPen(Qt::white);
    p.drawText(QRectF(29, 10, 250, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Calvix CX 7"));
}

void PaintMakerLogo(QPainter& p)
{
    const QFont font = Sans(26, true);
    const QString name = QStringLiteral("Orbeck");
    const qreal right = kWidth - 22;
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(name);
    const QRectF tile(right - textWidth - 48, 10, 36, 36);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(tile.translated(1, 2), 6, 6);
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(tile, 6, 6);
    detail::PaintLogoMark(p, tile.adjusted(3, 3, -3, -3));

    p.setFont(font);
    p.setPen(kText);
    p.drawText(QRectF(right - textWidth, 10, textWidth + 2, 36), Qt::AlignLeft | Qt::AlignVCenter, name);
}

void PaintStatusLed(QPainter& p)
{
    const QPointF c(706, 74);
    QRadialGradient glow(c, 14);
    glow.setColorAt(0, QColor(90, 255, 120, 110));
    glow.setColorAt(1, QColor(90, 255, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 14, 14);
    QRadialGradient lens(c - QPointF(1.2, 1.2), 4.5);
    lens.setColorAt(0, QColor(220, 255, 225));
    lens.setColorAt(0.5, QColor(80, 230, 110));
    lens.setColorAt(1, QColor(20, 120, 50));
    p.setBrush(lens);
    p.drawEllipse(c, 3.6, 3.6);
    p.setFont(Sans(10, true));
    p.setPen(QColor(150, 158, 168));
    p.drawText(QRectF(c.x() - 52, c.y() - 7, 42, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("PWR"));
}

// An engraved line: a dark groove with a light lower lip.
void PaintGroove(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.drawLine(from, to);
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    p.drawLine(from + QPointF(0, 1), to + QPointF(0, 1));
}

void PaintField(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 46));
    p.drawRoundedRect(kField, 8, 8);
    // Inner shadow along the upper edge of the recess.
    QLinearGradient shade(kField.topLeft(), kField.topLeft() + QPointF(0, 10));
    shade.setColorAt(0, QColor(0, 0, 0, 70));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(shade);
    p.drawRoundedRect(kField, 8, 8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 110), 1));
    p.drawRoundedRect(kField, 8, 8);
    p.setPen(QPen(QColor(255, 255, 255, 24), 1));
    p.drawLine(QPointF(kField.left() + 8, kField.bottom() + 1), QPointF(kField.right() - 8, kField.bottom() + 1));
}

// Countersunk screws that hold the front plate.
void PaintPlateScrew(QPainter& p, QPointF c)
{
    QRadialGradient g(c - QPointF(1.5, 1.5), 7);
    g.setColorAt(0, QColor(150, 156, 164));
    g.setColorAt(1, QColor(52, 56, 62));
    p.setPen(QPen(QColor(12, 14, 16), 1));
    p.setBrush(g);
    p.drawEllipse(c, 5, 5);
    p.setPen(QPen(QColor(24, 26, 30), 1.4));
    p.drawLine(c + QPointF(-3, 1.6), c + QPointF(3, -1.6));
}

void PaintTerminal(QPainter& p, QPointF c, int number)
{
    const qreal r = 13;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 11, 13));
    p.drawRoundedRect(QRectF(c.x() - r - 4, c.y() - r - 4, 2 * r + 8, 2 * r + 8), 4, 4);
    QRadialGradient g(c - QPointF(r * 0.4, r * 0.45), r * 1.7);
    g.setColorAt(0, QColor(226, 230, 235));
    g.setColorAt(0.5, QColor(150, 156, 164));
    g.setColorAt(1, QColor(60, 64, 70));
    p.setPen(QPen(QColor(30, 32, 36), 1));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.save();
    p.translate(c);
    p.rotate(-25 + 17 * number);
    p.setPen(QPen(QColor(44, 48, 54), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-8, 0), QPointF(8, 0));
    p.drawLine(QPointF(0, -8), QPointF(0, 8));
    p.restore();

    p.setFont(Sans(15, true));
    p.setPen(QColor(200, 206, 214));
    p.drawText(QRectF(c.x() - 20, c.y() + r + 6, 40, 18), Qt::AlignCenter, QString::number(number));
}

// The terminal strip along the lower edge of the housing: inputs 1…4 on the
// left, output and power 5…8 on the right.
void PaintTerminalStrip(QPainter& p)
{
    const QRectF strip(24.5, 384.5, 691, 74);
    QLinearGradient g(strip.topLeft(), strip.bottomLeft());
    g.setColorAt(0, QColor(70, 76, 84));
    g.setColorAt(1, QColor(44, 48, 54));
    p.setPen(QPen(QColor(12, 14, 16), 1));
    p.setBrush(g);
    p.drawRoundedRect(strip, 6, 6);
    p.setPen(QPen(QColor(255, 255, 255, 36), 1));
    p.drawLine(QPointF(strip.left() + 6, strip.top() + 1), QPointF(strip.right() - 6, strip.top() + 1));

    for (int i = 0; i < 8; ++i) {
        const qreal x = 86 + 74 * i + (i >= 4 ? 50 : 0);
        PaintTerminal(p, QPointF(x, 411), i + 1);
    }
    p.setFont(Sans(12, true));
    p.setPen(QColor(150, 158, 168));
    p.drawText(QRectF(330, 392, 80, 16), Qt::AlignCenter, QStringLiteral("IN | OUT"));
    // The isolation between the two sides, as printed on the housing.
    p.setPen(QPen(QColor::fromRgb(detail::kBrandOrange), 2, Qt::DashLine));
    p.drawLine(QPointF(370, 412), QPointF(370, 450));
}

void PaintDinRail(QPainter& p)
{
    const QRectF rail(0, 478, kWidth, 26);
    QLinearGradient g(rail.topLeft(), rail.bottomLeft());
    g.setColorAt(0, QColor(170, 176, 182));
    g.setColorAt(0.25, QColor(214, 218, 222));
    g.setColorAt(0.6, QColor(128, 134, 140));
    g.setColorAt(1, QColor(76, 80, 86));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 9, 11));
    p.drawRect(QRectF(0, kPlateBottomEdge, kWidth, kHeight - kPlateBottomEdge));
    p.setBrush(g);
    p.drawRect(rail);
    // The long holes punched into the rail.
    for (int x = 18; x < kWidth; x += 62) {
        p.setBrush(QColor(14, 15, 17));
        p.drawRoundedRect(QRectF(x, 486, 34, 9), 4.5, 4.5);
    }
    // The housing's shadow on the rail, and its latch.
    QLinearGradient shadow(0, 478, 0, 490);
    shadow.setColorAt(0, QColor(0, 0, 0, 150));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(shadow);
    p.drawRect(QRectF(0, 478, kWidth, 12));
    QLinearGradient latch(0, 470, 0, 500);
    latch.setColorAt(0, QColor(240, 150, 50));
    latch.setColorAt(1, QColor(170, 90, 16));
    p.setBrush(latch);
    p.drawRoundedRect(QRectF(340, 466, 60, 34), 4, 4);
    p.setBrush(QColor(120, 60, 8));
    p.drawRoundedRect(QRectF(356, 488, 28, 6), 3, 3);
}

void PaintVentilation(QPainter& p)
{
    // Slots left and right of the language buttons.
    for (const qreal x0 : {18.0, 664.0}) {
        for (int i = 0; i < 8; ++i) {
            const QRectF slot(x0 + 7 * i, 312, 3.5, 44);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(6, 7, 9));
            p.drawRoundedRect(slot, 1.75, 1.75);
            p.setBrush(QColor(255, 255, 255, 18));
            p.drawRect(QRectF(slot.left(), slot.bottom(), slot.width(), 1));
        }
    }
}

QImage DrawDevicePicture(qreal ratio)
{
    QImage image = detail::Canvas(kWidth, kHeight, QImage::Format_RGB32, QColor(8, 9, 11), ratio);
    {
        detail::SmoothPainter p(&image);
        PaintPlate(p);
        PaintProductBand(p);
        PaintMakerLogo(p);
        PaintStatusLed(p);
        PaintGroove(p, QPointF(24, 88.5), QPointF(640, 88.5));
        PaintField(p);
        for (const QPointF c : {QPointF(26, 120), QPointF(714, 120), QPointF(26, 218), QPointF(714, 218)})
            PaintPlateScrew(p, c);
        PaintGroove(p, QPointF(24, 292.5), QPointF(716, 292.5));
        PaintVentilation(p);
        PaintTerminalStrip(p);
        PaintDinRail(p);
    }
    detail::AddGrain(image, image.rect(), 2, 0x5eed0002u);
    return image;
}

}  // namespace

// Drawn once: every window shares the pixels (a copy detaches when drawn on).
QImage DevicePicture()
{
    static const QImage picture = DrawDevicePicture(1);
    return picture;
}

QImage DevicePictureAt(qreal ratio)
{
    return ratio == 1 ? DevicePicture() : DrawDevicePicture(ratio);
}

}  // namespace cx7::artwork
