/*
 * Creates blank pictures, opens painters on them and supplies the finishing steps: grain on the
 * pixels and conversion to a fixed colour table. A picture comes from Canvas, is drawn through a
 * SmoothPainter in logical pixels, and can go through AddGrain or Indexed once that painter has
 * ended. The logo mark and the plate surface are drawn with a painter the caller owns. No state is
 * kept between calls, so equal arguments give equal grain and colours.
 */
#include "artwork/paint_tools.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace cx7::artwork::detail {

QFont Sans(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QImage Canvas(int width, int height, QImage::Format format, QColor fill, qreal ratio)
{
    // Whole device pixels, rounded up so that nothing of the drawing is cut
    // off (a product like 740 × 1.1 comes out a hair above its whole number).
    const auto pixels = [ratio](int logical) { return static_cast<int>(std::ceil(logical * ratio - 1e-6)); };
    // A height of 89 at ratio 1.5 is 133.5 and becomes 134 pixels, while the small subtraction
    // keeps 740 at 1.1 at 814 instead of 815.
    QImage image(pixels(width), pixels(height), format);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    return image;
}

QRectF LogicalRect(const QImage& image)
{
    // After rounding up, this can be a little larger than the size given to Canvas: 134 pixels at
    // 1.5 are 89.33 logical ones, so a fill of it reaches the last row.
    return QRectF(QPointF(0, 0), image.deviceIndependentSize());
}

// Painting begins here and ends with the object's life, so callers close its scope before they
// convert or scale the image.
SmoothPainter::SmoothPainter(QImage* image) : QPainter(image)
{
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::TextAntialiasing);
    setRenderHint(QPainter::SmoothPixmapTransform);
}

QColor Mix(QColor a, QColor b, qreal t)
{
    // Adding 0.5 before the cut rounds to the nearest step: 44 to 24 at 0.6 is 32.5, cut to 32.
    // Keep t within 0 to 1, or a channel can leave QColor's range.
    const auto mix = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), mix(a.alpha(), b.alpha()));
}

void AddGrain(QImage& image, const QRect& area, int amplitude, quint32 pattern)
{
    // The loop below treats a pixel as one 32-bit QRgb, so an image in another format is left
    // unchanged.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied) return;
    // The area counts in device pixels, not logical ones, and is clipped so that no write falls
    // outside the image.
    const QRect box = area.intersected(image.rect());
    quint32 state = pattern;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;  // a small LCG keeps the pictures identical on every run
        // The top eight bits are used because the low bits of such a generator repeat after a
        // short run.
        return state >> 24;
    };
    const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            // Amplitude 2 takes the remainder by 5, which is 0 to 4, and shifts it to -2 to 2.
            const int d = static_cast<int>(next() % static_cast<quint32>(2 * amplitude + 1)) - amplitude;
            const QRgb c = line[x];
            // One offset for red, green and blue changes the brightness and hardly the hue.
            line[x] = qRgba(clamp(qRed(c) + d), clamp(qGreen(c) + d), clamp(qBlue(c) + d), qAlpha(c));
        }
    }
}

QImage Indexed(const QImage& image, const QList<QRgb>& table)
{
    // Qt maps every pixel to its nearest table colour, without dithering.
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
    // Sets the caller's table outright, so its order and length hold for the result.
    indexed.setColorTable(table);
    indexed.setDevicePixelRatio(image.devicePixelRatio());
    return indexed;
}

// The shorter side sets the scale and the mark sits in the middle of the box. A box of 124 gives
// radii of 58.28 and 31 and a gap of 13.64.
void PaintLogoMark(QPainter& painter, const QRectF& box)
{
    const qreal size = std::min(box.width(), box.height());
    const QPointF centre = box.center();
    const qreal outer = size * 0.47;
    const qreal inner = size * 0.25;
    const qreal gap = size * 0.11;

    QPainterPath ring;
    ring.addEllipse(centre, outer, outer);
    ring.addEllipse(centre, inner, inner);
    // With the odd-even rule the inner circle is a hole, not a second filled disc.
    ring.setFillRule(Qt::OddEvenFill);

    QPainterPath left;
    // Reaches one unit past the ring on the outside, so that the cut trims it at the gap alone.
    left.addRect(QRectF(centre.x() - outer - 1, centre.y() - outer - 1, outer + 1 - gap / 2, 2 * outer + 2));
    QPainterPath right;
    right.addRect(QRectF(centre.x() + gap / 2, centre.y() - outer - 1, outer + 1 - gap / 2, 2 * outer + 2));

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(kBrandBlue));
    painter.drawPath(ring.intersected(left));
    painter.setBrush(QColor::fromRgb(kBrandOrange));
    painter.drawPath(ring.intersected(right));
    painter.restore();
}

// The gradients have fixed coordinates that do not depend on the area, so two areas painted
// separately match where they meet.
void PaintPlateSurface(QPainter& painter, const QRectF& area)
{
    const QColor top(44, 50, 58);
    const QColor bottom(24, 28, 33);
    QLinearGradient colour(0, 0, 0, 470);
    colour.setColorAt(0, top);
    colour.setColorAt(0.55, Mix(top, bottom, 0.6));
    colour.setColorAt(1, bottom);
    painter.fillRect(area, colour);
    // Studio light from the upper left, falling off towards the lower right.
    QRadialGradient light(QPointF(180, 40), 620);
    light.setColorAt(0, QColor(255, 255, 255, 20));
    light.setColorAt(0.6, QColor(255, 255, 255, 4));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(area, light);
    // A broad, faint reflection running diagonally across the plate.
    QLinearGradient sheen(QPointF(260, 0), QPointF(620, 360));
    sheen.setColorAt(0.3, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 9));
    sheen.setColorAt(0.7, QColor(255, 255, 255, 0));
    painter.fillRect(area, sheen);
}

}  // namespace cx7::artwork::detail
