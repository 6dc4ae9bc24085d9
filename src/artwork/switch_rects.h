// Where the 18 switch slots lie on the switch picture of the main window.
// The print picture holds the same drawing moved by kPrintOffset.
#pragma once

#include <array>

#include "device/globals.h"

namespace cx7 {

// Left, Top, Right, Bottom; Right and Bottom are exclusive.
struct TRect {
    int Left;
    int Top;
    int Right;
    int Bottom;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr TRect Moved(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    constexpr bool operator==(const TRect&) const = default;
};

struct TSwitchSlot {
    TRect whole;
    TRect on;   // filled when the switch is ON
    TRect off;  // filled when it is OFF
};

namespace detail {

// S1: vertical stack from S1-1 (lowest) upwards, ON half on the left.
constexpr TSwitchSlot S1Slot(int i)
{
    const int top = 192 - 8 * i;
    return {{64, top, 78, top + 5}, {64, top, 71, top + 5}, {71, top, 78, top + 5}};
}

// S2 and S3: side by side from the left, ON half at the top.
constexpr TSwitchSlot ColumnSlot(int left, int top)
{
    return {{left, top, left + 5, top + 14}, {left, top, left + 5, top + 7}, {left, top + 7, left + 5, top + 14}};
}

constexpr std::array<TSwitchSlot, kSwitchCount> MakeSwitchRects()
{
    std::array<TSwitchSlot, kSwitchCount> rects{};
    for (int i = 0; i < kS1Count; ++i) rects[kS1First + i] = S1Slot(i);
    for (int j = 0; j < kS2Count; ++j) rects[kS2First + j] = ColumnSlot(99 + 8 * j, 87);
    for (int k = 0; k < kS3Count; ++k) rects[kS3First + k] = ColumnSlot(171 + 8 * k, 71);
    return rects;
}

}  // namespace detail

// Indexed by switch position p (S1-1 ... S3-3).
inline constexpr std::array<TSwitchSlot, kSwitchCount> SwitchRects = detail::MakeSwitchRects();

// Offset of every slot on the print picture relative to the screen picture.
inline constexpr int kPrintOffsetX = -25;
inline constexpr int kPrintOffsetY = -10;

static_assert(SwitchRects[0].whole == TRect{64, 192, 78, 197});
static_assert(SwitchRects[9].whole == TRect{64, 120, 78, 125});
static_assert(SwitchRects[0].off.Moved(kPrintOffsetX, kPrintOffsetY) == TRect{46, 182, 53, 187});

}  // namespace cx7
