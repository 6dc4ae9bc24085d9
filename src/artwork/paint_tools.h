// Small drawing helpers shared by the pictures.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>

namespace cx7::artwork::detail {

// The maker's colours, used by the logo, the product band and the icons.
inline constexpr QRgb kBrandBlue = qRgb(28, 92, 186);
inline constexpr QRgb kBrandOrange = qRgb(242, 138, 28);

// The main page shows the device picture's rows above this one and the switch
// picture from here on.
inline constexpr int kSwitchPictureTop = 285;

// Liberation Sans at a pixel size, so that nothing depends on the screen's DPI.
QFont Sans(int pixelSize, bool bold = false);

// A blank picture of width × height logical pixels at the device pixel
// ratio, filled, ready for a painter: the painter draws in logical pixels and
// Qt scales them, so every shape and letter is drawn at that ratio.
QImage Canvas(int width, int height, QImage::Format format, QColor fill, qreal ratio = 1);

// The picture's size in logical pixels, the coordinates it is drawn in.
QRectF LogicalRect(const QImage& image);

// A painter with antialiasing on, for shapes and text.
class SmoothPainter : public QPainter {
public:
    explicit SmoothPainter(QImage* image);
};

// Mixes b into a by t (0 gives a, 1 gives b).
QColor Mix(QColor a, QColor b, qreal t);

// Fine, repeatable grain like a matte plastic surface; amplitude in colour steps.
void AddGrain(QImage& image, const QRect& area, int amplitude, quint32 pattern);

// Nearest-colour conversion to an indexed picture with exactly this colour
// table; the device pixel ratio stays.
QImage Indexed(const QImage& image, const QList<QRgb>& table);

// The Orbeck mark: an O split into a blue and an orange half by an isolation gap.
void PaintLogoMark(QPainter& painter, const QRectF& box);

// The surface of the device's front plate (its colour gradient and the light
// falling on it) over the area, given in the device picture's coordinates; the
// switch picture paints its part below kSwitchPictureTop so that the two join
// without a seam on the main page.
void PaintPlateSurface(QPainter& painter, const QRectF& area);

}  // namespace cx7::artwork::detail
