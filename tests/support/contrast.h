// Is a text readable as drawn? The WCAG 2 contrast ratio of text against its
// background, measured on the pixels a widget paints, and a dark palette as
// a dark desktop theme gives the application.
#pragma once

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>

namespace cx7::test {

// WCAG 2.x relative luminance of an sRGB colour.
inline double Luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

// 1 (the same) to 21 (black on white); text needs at least 4.5.
inline double ContrastRatio(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text in a painted area: its commonest colour is the
// background, and the text is the pixel that stands out from it most.
inline double TextContrast(const QImage& area)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) ++counts[area.pixel(x, y) | 0xff000000u];
    if (counts.empty()) return 1.0;
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 1.0;
    for (const auto& [colour, count] : counts) best = std::max(best, ContrastRatio(colour, background));
    return best;
}

// The area of a widget as it paints it, inset by a few pixels so that a
// frame around it does not count as text.
inline double TextContrast(QWidget* widget, QRect area, int inset = 2)
{
    return TextContrast(widget->grab(area.adjusted(inset, inset, -inset, -inset)).toImage());
}

// A palette like a dark desktop theme's: light text on dark faces.
inline QPalette DarkPalette()
{
    QPalette p;
    const QColor face(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(230, 230, 230);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, face);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, face);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(group, QPalette::HighlightedText, Qt::black);
        p.setColor(group, QPalette::ToolTipBase, face);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, QColor(150, 150, 150));
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return p;
}

// While it lives, the application has the palette.
class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette& palette) : previous_(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ApplicationPalette() { QApplication::setPalette(previous_); }
    ApplicationPalette(const ApplicationPalette&) = delete;
    ApplicationPalette& operator=(const ApplicationPalette&) = delete;

private:
    QPalette previous_;
};

}  // namespace cx7::test
