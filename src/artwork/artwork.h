// The program's pictures, drawn in code with QPainter.
//
// Every picture of the window can be drawn at a device pixel ratio (the
// ...At functions): the picture then has ratio times the pixels, carries the
// ratio (QImage::devicePixelRatio) and keeps its size in logical pixels, so a
// screen at 150 % or 200 % shows it drawn sharp instead of enlarged. At
// ratio 1 each gives exactly the pixels of the plain function.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

#include "device/globals.h"

namespace cx7::artwork {

inline constexpr QRgb kSilver = qRgb(192, 192, 192);  // every switch slot before drawing
inline constexpr QRgb kRed = qRgb(255, 0, 0);         // a switch half on screen
inline constexpr QRgb kBlack = qRgb(0, 0, 0);         // a switch half in print

// Image1 / Image5: dark picture of the device, product band top left, maker's
// logo top right; 740 × 510.
QImage DevicePicture();
QImage DevicePictureAt(qreal ratio);

// ImageS: the circuit board with switch blocks S1, S2, S3 and the front with
// terminals and potentiometers; 740 × 230, silver slots at SwitchRects.
QImage SwitchPicture();
QImage SwitchPictureAt(qreal ratio);

// BMP_DRUCK: the same drawing for print, every slot moved by the print
// offset; 340 × 208, 16-colour palette (Format_Indexed8).
QImage PrintSwitchPicture();
QImage PrintSwitchPictureAt(qreal ratio);

// BMP_ORBECK: the maker's logo; 32 × 32, 16 colours.
QImage MakerLogo();

// Image2: block symbol of an isolation amplifier; 88 × 89, transparent.
QImage AmplifierSymbol();
QImage AmplifierSymbolAt(qreal ratio);

// Image4 / Image6: an arrow into / out of a small circle; 40 × 24.
QImage InputSymbol();
QImage OutputSymbol();
QImage InputSymbolAt(qreal ratio);
QImage OutputSymbolAt(qreal ratio);

// Glyph of the OK button; 20 × 20, transparent.
QImage OkGlyph();
QImage OkGlyphAt(qreal ratio);

// The six menu icons of the image list, 16 × 16.
enum class MenuIcon { Deutsch = 0, English = 1, Print = 2, Info = 3, Contents = 4, Exit = 5 };
QImage MenuIconImage(MenuIcon icon);
QImage MenuIconImageAt(MenuIcon icon, qreal ratio);

// Window and desktop icon, size × size.
QImage AppIcon(int size);

// Fills the ON or OFF half of every slot in the given colour; the slots are
// taken from SwitchRects moved by offset, in logical pixels, and filled on
// whole device pixels at the picture's ratio. Works on any image format.
void PaintSwitches(QImage& picture, const SwitchStates& states, QRgb colour, QPoint offset = {});

// Fills the whole slot of every switch in silver.
void ClearSwitches(QImage& picture, QPoint offset = {});

// The same for the single switch at position p.
void PaintSwitch(QImage& picture, int p, bool on, QRgb colour, QPoint offset = {});
void ClearSwitch(QImage& picture, int p, QPoint offset = {});

}  // namespace cx7::artwork
