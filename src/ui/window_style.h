// Fonts and colours of the window's design. Arial and MS Sans Serif are
// drawn with their metric-compatible free fonts.
#pragma once

#include <QColor>
#include <QFont>

namespace cx7::ui {

inline constexpr QRgb kClSilver = qRgb(192, 192, 192);
inline constexpr QRgb kClYellow = qRgb(255, 255, 0);
inline constexpr QRgb kClLime = qRgb(0, 255, 0);
inline constexpr QRgb kClAqua = qRgb(0, 255, 255);

// "MS Sans Serif" 8 pt at 96 pixels per inch.
QFont DefaultFont();

// Arial at a pixel size.
QFont ArialFont(int pixelSize, bool bold = false);

}  // namespace cx7::ui
