// The small pictures of the main page, the OK glyph and the menu icons.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "artwork/artwork.h"
#include "artwork/paint_tools.h"

namespace cx7::artwork {

namespace {

using detail::Sans;

// Painting is done on premultiplied alpha, the form QPainter blends in directly; Finished converts
// the result at the end.
QImage Transparent(int width, int height, qreal ratio)
{
    return detail::Canvas(width, height, QImage::Format_ARGB32_Premultiplied, Qt::transparent, ratio);
}

// Callers get straight alpha, which every consumer handles.
QImage Finished(const QImage& image)
{
    // Expects the painter on the image to have ended, which the callers ensure with an inner
    // block.
    QImage finished = image.convertToFormat(QImage::Format_ARGB32);
    finished.setDevicePixelRatio(image.devicePixelRatio());
    return finished;
}

// Two curves meet at the centre, the second being the first turned by half a circle. Width 12
// around (33, 33) runs from x = 27 to 39 with h = 2.64. The pen is the caller's.
void PaintTilde(QPainter& p, QPointF centre, qreal width)
{
    QPainterPath wave;
    const qreal h = width * 0.22;
    wave.moveTo(centre.x() - width / 2, centre.y());
    wave.cubicTo(centre.x() - width / 4, centre.y() - 2 * h, centre.x(), centre.y() - h, centre.x(), centre.y());
    wave.cubicTo(centre.x(), centre.y() + h, centre.x() + width / 4, centre.y() + 2 * h, centre.x() + width / 2,
                 centre.y());
    p.drawPath(wave);
}

// A small ring standing for a terminal, on the silver panels.
void PaintTerminalRing(QPainter& p, QPointF c)
{
    p.setPen(QPen(QColor(24, 28, 34), 1.6));
    // The bright spot sits up and left of the centre, so the ring looks lit from there.
    QRadialGradient g(c - QPointF(1.5, 1.5), 7);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(210, 214, 220));
    p.setBrush(g);
    p.drawEllipse(c, 5.5, 5.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 28, 34));
    p.drawEllipse(c, 1.6, 1.6);
}

// A thick arrow along y = 12 with its tip at tipX.
void PaintArrow(QPainter& p, qreal fromX, qreal tipX)
{
    // The middle of the 24 high pictures that use the arrow.
    const qreal y = 12;
    QPainterPath arrow;
    // Traces the outline from the shaft's upper left corner round the head and back. The shaft is
    // 4.4 thick and the head 7 long and 13 high, so tipX must exceed fromX by more than 7.
    arrow.moveTo(fromX, y - 2.2);
    arrow.lineTo(tipX - 7, y - 2.2);
    arrow.lineTo(tipX - 7, y - 6.5);
    arrow.lineTo(tipX, y);
    arrow.lineTo(tipX - 7, y + 6.5);
    arrow.lineTo(tipX - 7, y + 2.2);
    arrow.lineTo(fromX, y + 2.2);
    arrow.closeSubpath();
    QLinearGradient g(0, y - 6, 0, y + 6);
    g.setColorAt(0, QColor::fromRgb(detail::kBrandBlue).lighter(130));
    g.setColorAt(1, QColor::fromRgb(detail::kBrandBlue).darker(130));
    p.setPen(QPen(QColor(10, 32, 76), 1));
    p.setBrush(g);
    p.drawPath(arrow);
}

void PaintGermanFlag(QPainter& p)
{
    const QColor stripes[] = {QColor(20, 20, 20), QColor(221, 0, 0), QColor(255, 204, 0)};
    // The stripes start at y = 2, 6 and 10 and end at 14, on whole pixels, so their borders stay
    // sharp at ratio 1.
    for (int i = 0; i < 3; ++i) p.fillRect(QRect(1, 2 + 4 * i, 14, 4), stripes[i]);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.setBrush(Qt::NoBrush);
    // Lies on half coordinates so that the pen of width 1 covers exactly the outermost pixels of
    // the stripes instead of blurring over two rows.
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
}

void PaintBritishFlag(QPainter& p)
{
    // Thinner bands than the real flag, or the blue would vanish at this size.
    const QRectF flag(1, 3, 14, 10);
    const QColor red(200, 16, 46);
    p.save();
    // The thick diagonals stick out past the corners of the flag; the clip cuts them there.
    p.setClipRect(flag);
    p.fillRect(flag, QColor(1, 33, 105));
    p.setPen(QPen(Qt::white, 1.8));
    p.drawLine(flag.topLeft(), flag.bottomRight());
    p.drawLine(flag.bottomLeft(), flag.topRight());
    p.setPen(QPen(red, 0.8));
    p.drawLine(flag.topLeft(), flag.bottomRight());
    p.drawLine(flag.bottomLeft(), flag.topRight());
    // The cross goes over the diagonals, white before red. White is 4 wide and red 2, which leaves
    // a white rim of 1 on both sides.
    p.fillRect(QRectF(6, 3, 4, 10), Qt::white);
    p.fillRect(QRectF(1, 6, 14, 4), Qt::white);
    p.fillRect(QRectF(7, 3, 2, 10), red);
    p.fillRect(QRectF(1, 7, 14, 2), red);
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
}

// Built from back to front: the sheet going in, the body over its lower end, then the printed
// sheet over the body's front.
void PaintPrinter(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 64), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    QLinearGradient body(0, 6, 0, 12);
    body.setColorAt(0, QColor(200, 204, 210));
    body.setColorAt(1, QColor(130, 134, 142));
    p.setBrush(body);
    // Starts at y = 5.5 while the upper sheet ends at 6.5, so the sheet seems to stand in the
    // printer.
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.setPen(QPen(QColor(120, 124, 130), 1));
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
    p.drawLine(QPointF(6, 13.5), QPointF(9, 13.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 190, 70));
    p.drawRect(QRectF(11.5, 7, 1.5, 1.5));
}

void PaintInfo(QPainter& p)
{
    QRadialGradient g(QPointF(6, 5), 10);
    g.setColorAt(0, QColor::fromRgb(detail::kBrandBlue).lighter(150));
    g.setColorAt(1, QColor::fromRgb(detail::kBrandBlue).darker(120));
    p.setPen(QPen(QColor(12, 40, 96), 1));
    p.setBrush(g);
    // Radius 7 plus half the pen reaches from 0.5 to 15.5, so the disc just fits a 16 pixel icon.
    p.drawEllipse(QPointF(8, 8), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The dot ends at y = 5.9 and the stem starts at 6.8, a gap of 0.9 that keeps the letter
    // readable.
    p.drawEllipse(QPointF(8, 4.6), 1.3, 1.3);
    p.drawRect(QRectF(7, 6.8, 2, 5.6));
}

void PaintBook(QPainter& p)
{
    // Pages showing at the lower edge, cover and spine.
    p.setPen(QPen(QColor(90, 90, 96), 1));
    p.setBrush(QColor(250, 250, 246));
    // Set one pixel further right than the cover, which is drawn next and hides the upper edge.
    p.drawRect(QRectF(3.5, 12.5, 11, 2));
    QLinearGradient cover(2, 0, 14, 0);
    cover.setColorAt(0, QColor::fromRgb(detail::kBrandBlue).darker(130));
    cover.setColorAt(1, QColor::fromRgb(detail::kBrandBlue).lighter(130));
    p.setPen(QPen(QColor(12, 40, 96), 1));
    p.setBrush(cover);
    p.drawRect(QRectF(2.5, 1.5, 11, 11));
    p.fillRect(QRectF(3, 2, 2, 10), QColor(12, 40, 96));
    p.setFont(Sans(11, true));
    p.setPen(Qt::white);
    // The text box is centred on x = 9, near the middle of the cover right of the spine, not of
    // the whole icon.
    p.drawText(QRectF(4, 1, 10, 12), Qt::AlignCenter, QStringLiteral("?"));
}

void PaintExit(QPainter& p)
{
    // An open door and an arrow leading out of it.
    p.setPen(QPen(QColor(70, 70, 74), 1));
    p.setBrush(QColor(60, 60, 66));
    p.drawRect(QRectF(1.5, 1.5, 8, 13));
    QPainterPath door;
    // The hinge side runs from y = 1.5 to 14.5 and the free edge from 3.5 to 15.5, which makes the
    // leaf seem to swing towards the viewer.
    door.moveTo(1.5, 1.5);
    door.lineTo(6.5, 3.5);
    door.lineTo(6.5, 15.5);
    door.lineTo(1.5, 14.5);
    door.closeSubpath();
    p.setBrush(QColor(176, 120, 64));
    p.setPen(QPen(QColor(110, 70, 30), 1));
    p.drawPath(door);
    QPainterPath arrow;
    // Starts at x = 8 inside the opening, whose edge is at 9.5, and is drawn last so that it
    // crosses the frame.
    arrow.moveTo(8, 6.5);
    arrow.lineTo(11, 6.5);
    arrow.lineTo(11, 3.5);
    arrow.lineTo(15.5, 8);
    arrow.lineTo(11, 12.5);
    arrow.lineTo(11, 9.5);
    arrow.lineTo(8, 9.5);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(10, 100, 30), 1));
    p.setBrush(QColor(60, 190, 80));
    p.drawPath(arrow);
}

}  // namespace

QImage AmplifierSymbol()
{
    return AmplifierSymbolAt(1);
}

// Draws on an 88 by 89 canvas in logical coordinates, so one set of numbers serves any ratio.
// Order matters: the translucent block lies below its outline, signs and leads.
QImage AmplifierSymbolAt(qreal ratio)
{
    QImage image = Transparent(88, 89, ratio);
    {
        detail::SmoothPainter p(&image);
        const QRectF box(20.5, 20.5, 47, 47);  // line in and line out at y = 44
        const QColor line(232, 236, 242);

        p.setPen(Qt::NoPen);
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        // Alpha 110 lets the surface behind the symbol show through the block.
        fill.setColorAt(0, QColor(64, 120, 210, 110));
        fill.setColorAt(1, QColor(20, 50, 110, 110));
        p.setBrush(fill);
        p.drawRect(box);

        p.setPen(QPen(line, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        // Splits the block into an upper left half for the input sign and a lower right half for
        // the output sign, both placed below by PaintTilde.
        p.drawLine(box.bottomLeft(), box.topRight());
        p.drawLine(QPointF(4, 44), QPointF(box.left(), 44));
        p.drawLine(QPointF(box.right(), 44), QPointF(84, 44));
        p.setPen(Qt::NoPen);
        p.setBrush(line);
        p.drawEllipse(QPointF(4, 44), 2.6, 2.6);
        p.drawEllipse(QPointF(84, 44), 2.6, 2.6);

        p.setPen(QPen(line, 1.8, Qt::SolidLine, Qt::RoundCap));
        PaintTilde(p, QPointF(33, 33), 12);
        PaintTilde(p, QPointF(55, 56), 12);

        // The isolation barrier below the block.
        p.setPen(QPen(QColor::fromRgb(detail::kBrandOrange), 2.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(40.5, 73), QPointF(40.5, 87));
        p.drawLine(QPointF(47.5, 73), QPointF(47.5, 87));
        p.setPen(QPen(line, 1.6, Qt::SolidLine, Qt::FlatCap));
        // The lead ends at 39.4, the left edge of a bar centred on 40.5 with a pen of 2.2, so the
        // two touch without overlapping. The right one mirrors this at 48.6.
        p.drawLine(QPointF(30, 80), QPointF(39.4, 80));
        p.drawLine(QPointF(48.6, 80), QPointF(58, 80));
    }
    return Finished(image);
}

QImage InputSymbol()
{
    return InputSymbolAt(1);
}

QImage InputSymbolAt(qreal ratio)
{
    QImage image = Transparent(40, 24, ratio);
    {
        detail::SmoothPainter p(&image);
        // The tip at 24 stays clear of the ring, whose outer edge is 31 - 5.5 - 0.8 = 24.7.
        PaintArrow(p, 2.5, 24);
        PaintTerminalRing(p, QPointF(31, 12));
    }
    return Finished(image);
}

QImage OutputSymbol()
{
    return OutputSymbolAt(1);
}

QImage OutputSymbolAt(qreal ratio)
{
    QImage image = Transparent(40, 24, ratio);
    {
        detail::SmoothPainter p(&image);
        PaintTerminalRing(p, QPointF(9, 12));
        // Here the ring comes first: its outer edge is at 15.3, just left of the arrow's start at
        // 16.
        PaintArrow(p, 16, 37.5);
    }
    return Finished(image);
}

QImage OkGlyph()
{
    return OkGlyphAt(1);
}

QImage OkGlyphAt(qreal ratio)
{
    QImage image = Transparent(20, 20, ratio);
    {
        detail::SmoothPainter p(&image);
        QPainterPath check;
        check.moveTo(3.5, 10.5);
        check.lineTo(8, 15);
        check.lineTo(16.5, 4.5);
        p.setBrush(Qt::NoBrush);
        // The same path is stroked twice: 4.6 wide in dark green, then 2.6 wide in light green,
        // which leaves a dark rim of 1 on both sides.
        p.setPen(QPen(QColor(0, 90, 30), 4.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(check);
        p.setPen(QPen(QColor(56, 190, 84), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(check);
    }
    return Finished(image);
}

QImage MenuIconImage(MenuIcon icon)
{
    return MenuIconImageAt(icon, 1);
}

QImage MenuIconImageAt(MenuIcon icon, qreal ratio)
{
    // The paint functions below use fixed coordinates on a 16 by 16 grid, so this logical size
    // must stay; the ratio supplies the finer pixels.
    QImage image = Transparent(16, 16, ratio);
    {
        detail::SmoothPainter p(&image);
        // There is no default branch: a value without a case leaves the picture fully transparent.
        switch (icon) {
            case MenuIcon::Deutsch:
                PaintGermanFlag(p);
                break;
            case MenuIcon::English:
                PaintBritishFlag(p);
                break;
            case MenuIcon::Print:
                PaintPrinter(p);
                break;
            case MenuIcon::Info:
                PaintInfo(p);
                break;
            case MenuIcon::Contents:
                PaintBook(p);
                break;
            case MenuIcon::Exit:
                PaintExit(p);
                break;
        }
    }
    return Finished(image);
}

}  // namespace cx7::artwork
