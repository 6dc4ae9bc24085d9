/*
 * Builds the design's fonts from one sans family, sized in pixels, and blackens chosen palette
 * roles.
 */
#include "ui/window_style.h"

namespace cx7::ui {

namespace {
constexpr const char* kSansFamily = "Liberation Sans";
}

QFont DefaultFont()
{
    QFont font(kSansFamily);
    // 8 pt at 96 pixels per inch is 8 × 96 / 72 = 10.67, so 11 pixels; a pixel size does not
    // change with the screen's logical DPI.
    font.setPixelSize(11);
    return font;
}

QFont DefaultBoldFont()
{
    QFont font = DefaultFont();
    font.setBold(true);
    return font;
}

void SetTextBlack(QPalette& palette, std::initializer_list<QPalette::ColorRole> roles)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role : roles) palette.setColor(group, role, QColor::fromRgb(kClBlack));
}

QFont ArialFont(int pixelSize, bool bold)
{
    QFont font(kSansFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace cx7::ui
