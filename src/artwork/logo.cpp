// The maker's logo and the program's icon.
#include <QLinearGradient>
#include <cmath>

#include "artwork/artwork.h"
#include "artwork/paint_tools.h"

namespace cx7::artwork {

namespace {

using detail::Mix;

// White, the two brand colours and their tints towards white, for the edges.
QList<QRgb> LogoTable()
{
    // White goes in first and each brand colour adds five shades, so the table has 11 entries; t =
    // 1 keeps the pure brand colour among them.
    QList<QRgb> table{qRgb(255, 255, 255)};
    for (const QRgb brand : {detail::kBrandBlue, detail::kBrandOrange})
        for (const qreal t : {0.15, 0.35, 0.55, 0.78, 1.0})
            table.append(Mix(Qt::white, QColor::fromRgb(brand), t).rgb());
    return table;
}

// Works from back to front: shadow, gradient tile with its outline, then gloss. Sizes under 48 get
// no shadow, and sizes under 32 get neither outline nor gloss.
void PaintIconTile(QPainter& p, const QRectF& tile, int size)
{
    const qreal radius = std::max(2.0, size * 0.19);
    if (size >= 48) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        // The shadow moves down by less than the margin AppIcon leaves from 48 pixels on, so it is
        // not cut off: size 64 gives a shift of 1.5 in a margin of 2.
        p.drawRoundedRect(tile.translated(0, size / 64.0 + 0.5), radius, radius);
    }
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    g.setColorAt(0, QColor::fromRgb(detail::kBrandBlue).lighter(135));
    g.setColorAt(1, QColor::fromRgb(detail::kBrandBlue).darker(125));
    p.setPen(size >= 32 ? QPen(QColor(10, 36, 84), std::max(1.0, size / 64.0)) : QPen(Qt::NoPen));
    p.setBrush(g);
    // Half of the pen lies outside the path, so the path moves in by that much and the outline
    // stays within the tile; at size 128 the pen is 2 and the inset 1.
    const qreal inset = size >= 32 ? p.pen().widthF() / 2 : 0;
    p.drawRoundedRect(tile.adjusted(inset, inset, -inset, -inset), radius, radius);
    if (size >= 32) {
        // Gloss on the upper half.
        QLinearGradient gloss(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
        gloss.setColorAt(0, QColor(255, 255, 255, 60));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        // Two insets make one whole pen width, which keeps the gloss off the outline.
        p.drawRoundedRect(tile.adjusted(2 * inset, 2 * inset, -2 * inset, -2 * inset), radius, radius);
    }
}

// Three switches of a DIP block, the middle one down: the program's subject.
// Widths are whole pixels and equal for all three, so small sizes stay sharp.
struct IconSwitches {
    int width;  // of one slot, and of the gap between two
    int height;
    int left;
    int top;

    // Size 16 gives width 2, height 10, left 3 and top 3. Five widths are three slots and two
    // gaps. An odd remainder goes to the right: size 20 has width 3 and left 2, with 3 pixels over
    // on the right.
    explicit IconSwitches(int size)
    {
        const qreal unit = size / 16.0;
        width = std::max(1, static_cast<int>(std::lround(2 * unit)));
        // Half the height is rounded and then doubled, so a lever of half a slot ends on a whole
        // pixel.
        height = 2 * std::max(2, static_cast<int>(std::lround(5 * unit)));
        left = (size - 5 * width) / 2;
        top = (size - height) / 2;
    }
    QRectF Slot(int i) const { return QRectF(left + 2 * width * i, top, width, height); }
    QRectF All() const { return QRectF(left, top, 5 * width, height); }
};

void PaintIconSwitches(QPainter& p, int size)
{
    const IconSwitches layout(size);
    const bool detailed = size >= 48;
    const qreal unit = size / 16.0;
    if (detailed) {
        // The switch housing, with a light upper edge.
        const QRectF body = layout.All().adjusted(-unit, -unit, unit, unit);
        p.setPen(QPen(QColor(4, 14, 40), std::max(1.0, unit / 4)));
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0, QColor(30, 58, 120));
        g.setColorAt(1, QColor(14, 32, 76));
        p.setBrush(g);
        p.drawRoundedRect(body, unit * 0.7, unit * 0.7);
        p.setPen(QPen(QColor(255, 255, 255, 50), std::max(1.0, unit / 6)));
        p.drawLine(body.topLeft() + QPointF(unit * 0.7, unit / 4), body.topRight() + QPointF(-unit * 0.7, unit / 4));
    }
    for (int i = 0; i < 3; ++i) {
        const QRectF slot = layout.Slot(i);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(6, 18, 48));
        p.drawRect(slot);
        const bool up = i != 1;
        // At size 16 the slot runs from y = 3 to 13, so a raised lever covers 3 to 8 and a lowered
        // one 8 to 13.
        QRectF knob(slot.left(), up ? slot.top() : slot.center().y(), slot.width(), slot.height() / 2);
        const QColor face = i == 2 ? QColor::fromRgb(detail::kBrandOrange) : QColor(250, 250, 250);
        if (!detailed) {
            p.setBrush(face);
            p.drawRect(knob);
            continue;
        }
        knob.adjust(unit * 0.15, unit * 0.15, -unit * 0.15, -unit * 0.15);
        QLinearGradient g(knob.topLeft(), knob.bottomLeft());
        g.setColorAt(0, face);
        g.setColorAt(1, face.darker(118));
        p.setBrush(g);
        p.drawRoundedRect(knob, unit * 0.25, unit * 0.25);
        // Grip ribs on the lever.
        p.setPen(QPen(face.darker(140), std::max(1.0, unit * 0.12)));
        for (int r = 1; r <= 3; ++r) {
            const qreal y = knob.top() + knob.height() * r / 4.0;
            p.drawLine(QPointF(knob.left() + unit * 0.35, y), QPointF(knob.right() - unit * 0.35, y));
        }
    }
}

}  // namespace

QImage MakerLogo()
{
    // Drawn large and scaled down, for clean edges in a few colours.
    QImage large = detail::Canvas(128, 128, QImage::Format_RGB32, Qt::white);
    {
        detail::SmoothPainter p(&large);
        detail::PaintLogoMark(p, QRectF(2, 2, 124, 124));
    }
    // The block above has ended the painter, so the drawing is complete before it is read; 128 to
    // 32 turns four pixels into one in each direction.
    const QImage small = large.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return detail::Indexed(small, LogoTable());
}

QImage AppIcon(int size)
{
    // Sizes below 1 give a null picture, before any painter is opened.
    if (size < 1) return {};
    QImage image = detail::Canvas(size, size, QImage::Format_ARGB32_Premultiplied, Qt::transparent);
    {
        detail::SmoothPainter p(&image);
        const qreal margin = size >= 48 ? std::round(size / 32.0) : 0;
        PaintIconTile(p, QRectF(margin, margin, size - 2 * margin, size - 2 * margin), size);
        // The switches are laid out from the full size, not from the tile; the equal margins keep
        // both centred on the same point.
        PaintIconSwitches(p, size);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace cx7::artwork
