// The program's pictures, drawn in code with QPainter.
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

// ImageS: the circuit board with switch blocks S1, S2, S3 and the front with
// terminals and potentiometers; 740 × 230, silver slots at SwitchRects.
QImage SwitchPicture();

// BMP_DRUCK: the same drawing for print, every slot moved by the print
// offset; 340 × 208, 16-colour palette (Format_Indexed8).
QImage PrintSwitchPicture();

// BMP_ORBECK: the maker's logo; 32 × 32, 16 colours.
QImage MakerLogo();

// Image2: block symbol of an isolation amplifier; 88 × 89, transparent.
QImage AmplifierSymbol();

// Image4 / Image6: an arrow into / out of a small circle; 40 × 24.
QImage InputSymbol();
QImage OutputSymbol();

// Glyph of the OK button; 20 × 20, transparent.
QImage OkGlyph();

// The six menu icons of the image list, 16 × 16.
enum class MenuIcon { Deutsch = 0, English = 1, Print = 2, Info = 3, Contents = 4, Exit = 5 };
QImage MenuIconImage(MenuIcon icon);

// Window and desktop icon, size × size.
QImage AppIcon(int size);

// Fills the ON or OFF half of every slot in the given colour; the slots are
// taken from SwitchRects moved by offset. Works on any image format.
void PaintSwitches(QImage& picture, const SwitchStates& states, QRgb colour, QPoint offset = {});

// Fills the whole slot of every switch in silver.
void ClearSwitches(QImage& picture, QPoint offset = {});

// The same for the single switch at position p.
void PaintSwitch(QImage& picture, int p, bool on, QRgb colour, QPoint offset = {});
void ClearSwitch(QImage& picture, int p, QPoint offset = {});

}  // namespace cx7::artwork
