#include "ui/window_style.h"

namespace cx7::ui {

namespace {
constexpr const char* kSansFamily = "Liberation Sans";
}

QFont DefaultFont()
{
    QFont font(kSansFamily);
    font.setPixelSize(11);
    return font;
}

QFont ArialFont(int pixelSize, bool bold)
{
    QFont font(kSansFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace cx7::ui
