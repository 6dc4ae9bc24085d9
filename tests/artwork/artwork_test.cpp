#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "artwork/artwork.h"
#include "artwork/switch_rects.h"

namespace {

using namespace cx7;
using namespace cx7::artwork;

// Text needs a QGuiApplication; the offscreen platform keeps the tests headless.
class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "artwork_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] testing::Environment* const kGui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

QRect ToQRect(const TRect& r, QPoint offset)
{
    return QRect(r.Left + offset.x(), r.Top + offset.y(), r.Width(), r.Height());
}

// The first pixel of the area that is not the colour, or none.
std::optional<QPoint> FirstOther(const QImage& image, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != colour) return QPoint(x, y);
    return std::nullopt;
}

bool InAnySlot(QPoint pixel, QPoint offset)
{
    for (const TSwitchSlot& slot : SwitchRects)
        if (ToQRect(slot.whole, offset).contains(pixel)) return true;
    return false;
}

struct SwitchPictureCase {
    const char* name;
    std::function<QImage()> make;
    QPoint offset;
    QRgb mark;
};

const SwitchPictureCase kSwitchPictures[] = {
    {"screen", SwitchPicture, {0, 0}, kRed},
    {"print", PrintSwitchPicture, {kPrintOffsetX, kPrintOffsetY}, kBlack},
};

TEST(SwitchPictures, EverySlotIsExactlyItsRectangleInSilver)
{
    for (const auto& c : kSwitchPictures) {
        SCOPED_TRACE(c.name);
        const QImage picture = c.make();
        for (int p = 0; p < kSwitchCount; ++p) {
            SCOPED_TRACE(p);
            const QRect slot = ToQRect(SwitchRects[p].whole, c.offset);
            ASSERT_TRUE(picture.rect().contains(slot));
            EXPECT_EQ(FirstOther(picture, slot, kSilver), std::nullopt);
            // No silver on the rim either, or the slot would look larger than it is.
            const QRect rim = slot.adjusted(-1, -1, 1, 1);
            for (int y = rim.top(); y <= rim.bottom(); ++y)
                for (int x = rim.left(); x <= rim.right(); ++x) {
                    if (slot.contains(x, y)) continue;
                    EXPECT_NE(picture.pixel(x, y), kSilver) << x << "," << y;
                }
        }
    }
}

TEST(SwitchPictures, MarksFillTheChosenHalfOnlyAndClearingRestoresThePicture)
{
    SwitchStates alternating{};
    for (int p = 0; p < kSwitchCount; ++p) alternating[p] = p % 2 == 0;
    SwitchStates inverted{};
    for (int p = 0; p < kSwitchCount; ++p) inverted[p] = !alternating[p];

    for (const auto& c : kSwitchPictures) {
        SCOPED_TRACE(c.name);
        const QImage original = c.make();
        for (const SwitchStates& states : {alternating, inverted}) {
            QImage picture = original;
            PaintSwitches(picture, states, c.mark, c.offset);
            EXPECT_EQ(picture.format(), original.format());
            EXPECT_EQ(picture.colorCount(), original.colorCount());  // the mark colour is in the palette already
            for (int p = 0; p < kSwitchCount; ++p) {
                SCOPED_TRACE(p);
                const TSwitchSlot& slot = SwitchRects[p];
                const TRect& marked = states[p] ? slot.on : slot.off;
                const TRect& empty = states[p] ? slot.off : slot.on;
                EXPECT_EQ(FirstOther(picture, ToQRect(marked, c.offset), c.mark), std::nullopt);
                EXPECT_EQ(FirstOther(picture, ToQRect(empty, c.offset), kSilver), std::nullopt);
            }
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (!InAnySlot({x, y}, c.offset) && picture.pixel(x, y) != original.pixel(x, y))
                        FAIL() << "changed outside the slots at " << x << "," << y;

            ClearSwitches(picture, c.offset);
            EXPECT_TRUE(picture == original);
        }
    }
}

enum class Kind { TrueColour, SixteenColours, Transparent };

struct PictureCase {
    const char* name;
    QImage image;
    QSize size;
    Kind kind;
};

TEST(Pictures, HaveTheirSizeAndFormat)
{
    std::vector<PictureCase> cases{
        {"device", DevicePicture(), {740, 510}, Kind::TrueColour},
        {"switches", SwitchPicture(), {740, 230}, Kind::TrueColour},
        {"print", PrintSwitchPicture(), {340, 208}, Kind::SixteenColours},
        {"logo", MakerLogo(), {32, 32}, Kind::SixteenColours},
        {"amplifier", AmplifierSymbol(), {88, 89}, Kind::Transparent},
        {"input", InputSymbol(), {40, 24}, Kind::Transparent},
        {"output", OutputSymbol(), {40, 24}, Kind::Transparent},
        {"ok", OkGlyph(), {20, 20}, Kind::Transparent},
    };
    for (int i = 0; i <= static_cast<int>(MenuIcon::Exit); ++i)
        cases.push_back({"menu", MenuIconImage(static_cast<MenuIcon>(i)), {16, 16}, Kind::Transparent});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.image.size(), c.size);
        switch (c.kind) {
            case Kind::TrueColour:
                EXPECT_EQ(c.image.depth(), 32);
                EXPECT_FALSE(c.image.hasAlphaChannel());
                break;
            case Kind::SixteenColours:
                EXPECT_EQ(c.image.format(), QImage::Format_Indexed8);
                EXPECT_LE(c.image.colorCount(), 16);
                break;
            case Kind::Transparent:
                EXPECT_TRUE(c.image.hasAlphaChannel());
                EXPECT_EQ(qAlpha(c.image.pixel(0, 0)), 0);
                break;
        }
    }
    const QList<QRgb> printColours = PrintSwitchPicture().colorTable();
    EXPECT_TRUE(printColours.contains(kBlack));
    EXPECT_TRUE(printColours.contains(kSilver));
}

TEST(Pictures, AppIconHasTheAskedSizeAndNoneForNoSize)
{
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage icon = AppIcon(size);
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel());
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
    EXPECT_TRUE(AppIcon(0).isNull());
    EXPECT_TRUE(AppIcon(-4).isNull());
}

// White text of the window lies on these areas; they must stay dark enough to read it.
TEST(Pictures, AreasUnderWhiteTextStayDark)
{
    struct Area {
        const char* what;
        QRect rect;
    };
    const Area deviceAreas[] = {
        {"device line", {29, 52, 230, 26}},
        {"settings heading", {15, 248, 380, 26}},
        {"step 1", {16, 276, 380, 9}},
        {"German introduction", {75, 130, 300, 110}},
        {"English introduction", {395, 130, 300, 110}},
    };
    const Area switchAreas[] = {
        {"step 1", {16, 0, 380, 8}},
        {"steps 2 and 3, power supply", {392, 0, 346, 216}},
    };
    const auto check = [](const QImage& picture, std::span<const Area> areas) {
        for (const Area& area : areas) {
            SCOPED_TRACE(area.what);
            int brightest = 0;
            for (int y = area.rect.top(); y <= area.rect.bottom(); ++y)
                for (int x = area.rect.left(); x <= area.rect.right(); ++x)
                    brightest = std::max(brightest, qGray(picture.pixel(x, y)));
            EXPECT_LT(brightest, 90);
        }
    };
    check(DevicePicture(), deviceAreas);
    check(SwitchPicture(), switchAreas);
}

}  // namespace
