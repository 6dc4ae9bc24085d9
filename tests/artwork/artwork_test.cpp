/*
 * Checks the drawn pictures pixel by pixel: size, format, transparency, brightness under text, and
 * the switch slots before and after marking. Tables of cases pair each picture with the function
 * that draws it, and the tests loop over them with SCOPED_TRACE naming the case that failed. The
 * switch tests take their geometry from SwitchRects, shifted by the offset of the screen or print
 * picture, and compare colours exactly. The later tests repeat this at device pixel ratios, where
 * DevicePixels turns logical rectangles into the pixels to look at. A global environment holds the
 * QGuiApplication while the tests run.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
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
        // The platform is read when the application object is constructed, so the variable has to
        // be set before that.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps references to argc and argv for its whole life, so they are static
        // and outlast this function.
        static int argc = 1;
        static char name[] = "artwork_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    // Destroys the application at the end of the test run instead of leaving it to the destruction
    // of static objects.
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};

// Registered during static initialisation, so it is in place before the tests are run; GoogleTest
// takes ownership and deletes it.
[[maybe_unused]] testing::Environment* const kGui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Moves a slot rectangle from the coordinates of SwitchRects into those of a picture. QRect's
// right() and bottom() are then the last pixels inside, which is why the loops over it use <=.
QRect ToQRect(const TRect& r, QPoint offset)
{
    return QRect(r.Left + offset.x(), r.Top + offset.y(), r.Width(), r.Height());
}

// The first pixel of the area that is not the colour, or none.
std::optional<QPoint> FirstOther(const QImage& image, const QRect& area, QRgb colour)
{
    // Scans row by row and compares the full ARGB value, so a differing alpha counts too. The area
    // has to lie inside the image. Returning the point lets a failed comparison with nullopt show
    // where the first wrong pixel is.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != colour) return QPoint(x, y);
    return std::nullopt;
}

// Tests against the whole slot, both halves included, so a pixel counts as inside whichever way
// the switch stands.
bool InAnySlot(QPoint pixel, QPoint offset)
{
    for (const TSwitchSlot& slot : SwitchRects)
        if (ToQRect(slot.whole, offset).contains(pixel)) return true;
    return false;
}

// One switch picture with what is needed to check it: the function that draws it afresh, the shift
// from SwitchRects to its own coordinates, and the colour its marks are painted in.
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
            // ASSERT and not EXPECT: the pixel reads below need a slot that lies within the
            // picture.
            ASSERT_TRUE(picture.rect().contains(slot));
            EXPECT_EQ(FirstOther(picture, slot, kSilver), std::nullopt);
            // No silver on the rim either, or the slot would look larger than it is.
            const QRect rim = slot.adjusted(-1, -1, 1, 1);
            for (int y = rim.top(); y <= rim.bottom(); ++y)
                for (int x = rim.left(); x <= rim.right(); ++x) {
                    // The rim rectangle is the slot grown by one pixel on each side; skipping the
                    // slot leaves just the ring around it.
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
    // With the inverse as the second pattern, each half of each slot is seen once marked and once
    // empty.
    for (int p = 0; p < kSwitchCount; ++p) inverted[p] = !alternating[p];

    for (const auto& c : kSwitchPictures) {
        SCOPED_TRACE(c.name);
        const QImage original = c.make();
        for (const SwitchStates& states : {alternating, inverted}) {
            // QImage shares its pixels until one copy is written to, so painting here leaves the
            // original intact for the comparisons below.
            QImage picture = original;
            PaintSwitches(picture, states, c.mark, c.offset);
            EXPECT_EQ(picture.format(), original.format());
            EXPECT_EQ(picture.colorCount(), original.colorCount());  // the mark colour is in the palette already
            for (int p = 0; p < kSwitchCount; ++p) {
                SCOPED_TRACE(p);
                const TSwitchSlot& slot = SwitchRects[p];
                // The state picks the half that gets the mark: true marks the on half and leaves
                // the off half silver, false the other way round.
                const TRect& marked = states[p] ? slot.on : slot.off;
                const TRect& empty = states[p] ? slot.off : slot.on;
                EXPECT_EQ(FirstOther(picture, ToQRect(marked, c.offset), c.mark), std::nullopt);
                EXPECT_EQ(FirstOther(picture, ToQRect(empty, c.offset), kSilver), std::nullopt);
            }
            // Everything outside the slots must be untouched. FAIL ends the test at the first
            // changed pixel, so a wrong picture does not report thousands of them.
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (!InAnySlot({x, y}, c.offset) && picture.pixel(x, y) != original.pixel(x, y))
                        FAIL() << "changed outside the slots at " << x << "," << y;

            // ClearSwitches is not told the states, so it has to restore both halves of each slot
            // whichever was marked.
            ClearSwitches(picture, c.offset);
            EXPECT_TRUE(picture == original);
        }
    }
}

// The pixel format a picture is expected to have: 32 bits without alpha, a palette of at most 16
// colours, or an alpha channel with a clear top left corner.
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
    // Relies on the icons being numbered from 0 without gaps and on Exit being the last; an icon
    // added after Exit would not be tested.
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
    // In a picture with a palette a pixel can only hold a colour of that palette. Marks are
    // painted black and cleared to silver, so both have to be there from the start.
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
        // The centre must be fully opaque, for size 16 the pixel at (8, 8), so an empty
        // transparent image of the right size does not pass.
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
    // Takes the brightest pixel of an area and not the average, which would hide a small bright
    // spot under the text. qGray runs from 0 to 255; 89 still passes and 90 fails.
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

// At a device pixel ratio (a screen at 150 %, 200 %; print at 4) every
// picture is drawn anew with ratio times the pixels, not enlarged.
struct RatioCase {
    // Pairs the function that draws a picture at a ratio with the one that draws it at 1×, so the
    // tests can compare the two.
    const char* name;
    std::function<QImage(qreal)> at;
    std::function<QImage()> plain;
};

std::vector<RatioCase> RatioCases()
{
    std::vector<RatioCase> cases{
        {"device", DevicePictureAt, DevicePicture},
        {"switches", SwitchPictureAt, SwitchPicture},
        {"print", PrintSwitchPictureAt, PrintSwitchPicture},
        {"amplifier", AmplifierSymbolAt, AmplifierSymbol},
        {"input", InputSymbolAt, InputSymbol},
        {"output", OutputSymbolAt, OutputSymbol},
        {"ok", OkGlyphAt, OkGlyph},
    };
    for (int i = 0; i <= static_cast<int>(MenuIcon::Exit); ++i) {
        const auto icon = static_cast<MenuIcon>(i);
        // The lambdas run after the loop has ended, so they capture the icon by value.
        cases.push_back(
            {"menu", [icon](qreal r) { return MenuIconImageAt(icon, r); }, [icon] { return MenuIconImage(icon); }});
    }
    return cases;
}

TEST(PicturesAtARatio, HaveRatioTimesThePixelsTheSameLogicalSizeAndAtOneTheSamePixels)
{
    for (const RatioCase& c : RatioCases()) {
        SCOPED_TRACE(c.name);
        const QImage plain = c.plain();
        // At ratio 1 both ways of drawing must agree pixel for pixel.
        EXPECT_TRUE(c.at(1) == plain);
        for (const qreal ratio : {1.25, 1.5, 2.0, 4.0}) {
            SCOPED_TRACE(ratio);
            const QImage picture = c.at(ratio);
            EXPECT_EQ(picture.devicePixelRatio(), ratio);
            EXPECT_EQ(picture.format(), plain.format());
            // Whole device pixels, rounded up: 89 × 1.5 is 134.
            const auto pixels = [ratio](int n) { return static_cast<int>(std::ceil(n * ratio - 1e-6)); };
            EXPECT_EQ(picture.size(), QSize(pixels(plain.width()), pixels(plain.height())));
            if (plain.format() == QImage::Format_Indexed8) {
                EXPECT_EQ(picture.colorTable(), plain.colorTable());
            }
        }
    }
}

// A copy of the 1× picture enlarged, by either of Qt's methods, is not what
// the screen gets.
TEST(PicturesAtARatio, AreNotTheirSmallPictureEnlarged)
{
    for (const RatioCase& c : RatioCases()) {
        SCOPED_TRACE(c.name);
        QImage sharp = c.at(2);
        // With the ratio back at 1 the picture is a plain image of its device pixels, like the
        // enlarged copy it is compared with.
        sharp.setDevicePixelRatio(1);
        // Both sides are brought to the same format, so that a difference comes from the drawing
        // and not from how the colours are stored.
        const QImage plain = c.plain().convertToFormat(sharp.format());
        for (const auto mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
            const QImage enlarged =
                plain.scaled(sharp.size(), Qt::IgnoreAspectRatio, mode).convertToFormat(sharp.format());
            int differing = 0;
            for (int y = 0; y < sharp.height(); ++y)
                for (int x = 0; x < sharp.width(); ++x) differing += sharp.pixel(x, y) != enlarged.pixel(x, y);
            // A single differing pixel is enough to pass; only an exact copy of the enlargement
            // fails.
            EXPECT_GT(differing, 0) << mode;
        }
    }
}

// Rounds the edges of a rectangle, not its width, so that neighbours still meet without gap or
// overlap. Left 3 and Right 10 at 1.5 give 4.5, rounded to 5, and 15; Right is exclusive, so the
// last pixel is 14. A neighbour starting at 10 begins at 15.
QRect DevicePixels(const TRect& r, QPoint offset, qreal ratio)
{
    const auto at = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    const TRect m = r.Moved(offset.x(), offset.y());
    return QRect(QPoint(at(m.Left), at(m.Top)), QPoint(at(m.Right) - 1, at(m.Bottom) - 1));
}

// Like SwitchPictureCase, but drawn at a ratio; the offset stays in logical pixels and is scaled
// in DevicePixels.
struct SwitchRatioCase {
    const char* name;
    QImage (*at)(qreal);
    QPoint offset;
    QRgb mark;
};

const SwitchRatioCase kSwitchRatios[] = {
    {"screen", SwitchPictureAt, {0, 0}, kRed},
    {"print", PrintSwitchPictureAt, {kPrintOffsetX, kPrintOffsetY}, kBlack},
};

// The slots are silver on whole device pixels; at a whole ratio the lip
// around a slot ends one device pixel before it, without a blend between.
TEST(SwitchPicturesAtARatio, SlotsAreSilverOnWholeDevicePixelsWithASharpEdge)
{
    for (const auto& c : kSwitchRatios) {
        for (const qreal ratio : {1.5, 2.0, 4.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ratio));
            const QImage picture = c.at(ratio);
            // At 1.5 a lip one logical pixel wide covers one and a half device pixels, so its rows
            // can be compared only at whole ratios.
            const bool whole = ratio == std::floor(ratio);
            for (int p = 0; p < kSwitchCount; ++p) {
                SCOPED_TRACE(p);
                const QRect slot = DevicePixels(SwitchRects[p].whole, c.offset, ratio);
                ASSERT_TRUE(picture.rect().contains(slot));
                EXPECT_EQ(FirstOther(picture, slot, kSilver), std::nullopt);
                const QRect rim = slot.adjusted(-1, -1, 1, 1);
                // At each ratio, the row directly above the slot must hold no silver, corners
                // included.
                for (int x = rim.left(); x <= rim.right(); ++x) EXPECT_NE(picture.pixel(x, rim.top()), kSilver) << x;
                if (whole) {
                    // The lip above the slot is one logical pixel: its rows
                    // of device pixels are alike but for the grain, with no
                    // blend towards the silver in the row next to the slot.
                    const int x = slot.center().x();
                    const QRgb next = picture.pixel(x, slot.top() - 1);
                    // The lip's outermost row: at ratio 4 it is four rows above the slot and next
                    // is one above. A blend towards silver would make next differ from it; the 4
                    // grey levels allowed are for the grain.
                    const QRgb far = picture.pixel(x, slot.top() - static_cast<int>(ratio));
                    EXPECT_LE(std::abs(qGray(next) - qGray(far)), 4) << qGray(next) << " " << qGray(far);
                }
            }
        }
    }
}

TEST(SwitchPicturesAtARatio, MarksFillTheHalfOnWholeDevicePixelsAndClearingRestoresThePicture)
{
    SwitchStates alternating{};
    // Switches 0, 3, 6 and so on are on, the others off.
    for (int p = 0; p < kSwitchCount; ++p) alternating[p] = p % 3 == 0;
    for (const auto& c : kSwitchRatios) {
        for (const qreal ratio : {1.5, 2.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ratio));
            const QImage original = c.at(ratio);
            QImage picture = original;
            // PaintSwitches gets a logical offset and no ratio, so the picture itself has to tell
            // it the scale.
            PaintSwitches(picture, alternating, c.mark, c.offset);
            EXPECT_EQ(picture.devicePixelRatio(), ratio);
            for (int p = 0; p < kSwitchCount; ++p) {
                SCOPED_TRACE(p);
                const TSwitchSlot& slot = SwitchRects[p];
                const QRect marked = DevicePixels(alternating[p] ? slot.on : slot.off, c.offset, ratio);
                const QRect empty = DevicePixels(alternating[p] ? slot.off : slot.on, c.offset, ratio);
                // united() gives the bounding rectangle, so this checks that the two halves
                // together reach the slot's outer edges after rounding, no further and no less.
                EXPECT_EQ(marked.united(empty), DevicePixels(slot.whole, c.offset, ratio));
                EXPECT_EQ(FirstOther(picture, marked, c.mark), std::nullopt);
                EXPECT_EQ(FirstOther(picture, empty, kSilver), std::nullopt);
            }
            ClearSwitches(picture, c.offset);
            // Image equality covers the lip and the surroundings too, so a mark that spilled over
            // a rounded edge and was not cleared would show here.
            EXPECT_TRUE(picture == original);
        }
    }
}

}  // namespace
