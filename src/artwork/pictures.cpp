// Placeholder pictures; the finished artwork replaces this file.
#include <QPainter>

#include "artwork/artwork.h"
#include "artwork/switch_rects.h"

namespace cx7::artwork {

namespace {

QImage Filled(int w, int h, QColor c, QImage::Format f = QImage::Format_RGB32)
{
    QImage image(w, h, f);
    image.fill(c);
    return image;
}

}  // namespace

QImage DevicePicture()
{
    return Filled(740, 510, QColor(40, 44, 52));
}

QImage SwitchPicture()
{
    QImage image = Filled(740, 230, QColor(30, 90, 50));
    ClearSwitches(image);
    return image;
}

QImage PrintSwitchPicture()
{
    QImage image = Filled(340, 208, Qt::white);
    ClearSwitches(image, {kPrintOffsetX, kPrintOffsetY});
    return image.convertToFormat(QImage::Format_Indexed8);
}

QImage MakerLogo()
{
    return Filled(32, 32, QColor(0, 70, 140));
}
QImage AmplifierSymbol()
{
    return Filled(88, 89, Qt::transparent, QImage::Format_ARGB32);
}
QImage InputSymbol()
{
    return Filled(40, 24, Qt::gray);
}
QImage OutputSymbol()
{
    return Filled(40, 24, Qt::gray);
}
QImage OkGlyph()
{
    return Filled(20, 20, Qt::green, QImage::Format_ARGB32);
}
QImage MenuIconImage(MenuIcon)
{
    return Filled(16, 16, Qt::darkGray, QImage::Format_ARGB32);
}
QImage AppIcon(int size)
{
    return Filled(size, size, QColor(0, 70, 140), QImage::Format_ARGB32);
}

}  // namespace cx7::artwork
