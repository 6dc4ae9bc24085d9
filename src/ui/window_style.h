// Fonts and colours of the window's design. Arial and MS Sans Serif are
// drawn with their metric-compatible free fonts.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <initializer_list>

namespace cx7::ui {

inline constexpr QRgb kClSilver = qRgb(192, 192, 192);
inline constexpr QRgb kClYellow = qRgb(255, 255, 0);
inline constexpr QRgb kClLime = qRgb(0, 255, 0);
inline constexpr QRgb kClAqua = qRgb(0, 255, 255);
inline constexpr QRgb kClBlack = qRgb(0, 0, 0);

// Every fixed background of the design is light, so its text is black,
// whatever the desktop's palette gives: on a dark desktop the palette's
// text is light. Sets the text roles to black for the active and inactive
// window; disabled text keeps the palette's own colour.
void SetTextBlack(QPalette& palette, std::initializer_list<QPalette::ColorRole> roles);

// "MS Sans Serif" 8 pt at 96 pixels per inch, and the same in bold.
QFont DefaultFont();
QFont DefaultBoldFont();

// Arial at a pixel size.
QFont ArialFont(int pixelSize, bool bold = false);

}  // namespace cx7::ui
