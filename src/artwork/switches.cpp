#include <QPainter>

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

// Fills with the brush and no outline, on indexed pictures as well.
void FillRect(QImage& picture, const TRect& r, QRgb colour)
{
    if (picture.format() == QImage::Format_Indexed8) {
        const int index = ColourIndex(picture, colour);
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, picture.height()); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, picture.width()); ++x)
                picture.setPixel(x, y, index);
        return;
    }
    QPainter painter(&picture);
    painter.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), QColor::fromRgb(colour));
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
