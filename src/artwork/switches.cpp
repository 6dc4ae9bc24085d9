#include <QRect>
#include <cmath>

#include "artwork/artwork.h"
#include "artwork/switch_rects.h"

namespace cx7::artwork {

namespace {

int ColourIndex(QImage& picture, QRgb colour)
{
    QList<QRgb> table = picture.colorTable();
    if (const auto at = table.indexOf(colour); at >= 0) return static_cast<int>(at);
    table.append(colour);
    picture.setColorTable(table);
    return static_cast<int>(table.size() - 1);
}

// The device pixels of a rectangle given in logical pixels. Each edge is
// rounded on its own, so the two halves of a slot meet without a gap or an
// overlap at any ratio.
QRect DevicePixels(const QImage& picture, const TRect& r)
{
    const qreal ratio = picture.devicePixelRatio();
    const auto at = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
    return QRect(QPoint(at(r.Left), at(r.Top)), QPoint(at(r.Right) - 1, at(r.Bottom) - 1)).intersected(picture.rect());
}

// Fills with the colour and no outline, on indexed pictures as well.
void FillRect(QImage& picture, const TRect& r, QRgb colour)
{
    const QRect pixels = DevicePixels(picture, r);
    const uint value =
        picture.format() == QImage::Format_Indexed8 ? static_cast<uint>(ColourIndex(picture, colour)) : colour;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) picture.setPixel(x, y, value);
}

}  // namespace

void PaintSwitch(QImage& picture, int p, bool on, QRgb colour, QPoint offset)
{
    const TSwitchSlot& slot = SwitchRects.at(static_cast<std::size_t>(p));
    FillRect(picture, (on ? slot.on : slot.off).Moved(offset.x(), offset.y()), colour);
}

void ClearSwitch(QImage& picture, int p, QPoint offset)
{
    FillRect(picture, SwitchRects.at(static_cast<std::size_t>(p)).whole.Moved(offset.x(), offset.y()), kSilver);
}

void PaintSwitches(QImage& picture, const SwitchStates& states, QRgb colour, QPoint offset)
{
    for (int p = 0; p < kSwitchCount; ++p) PaintSwitch(picture, p, states[p], colour, offset);
}

void ClearSwitches(QImage& picture, QPoint offset)
{
    for (int p = 0; p < kSwitchCount; ++p) ClearSwitch(picture, p, offset);
}

}  // namespace cx7::artwork
