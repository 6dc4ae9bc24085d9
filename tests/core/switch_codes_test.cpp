/*
 * Checks the tables that turn range choices into switch positions. Each table must hold its row
 * index in binary at its own positions and zeros everywhere else, so that the input, output and
 * zero codes can share one set of switches. The worked examples then go through SwitchStatesFor
 * and SwitchCode, where the three codes meet the two flags and the bandwidth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "device/globals.h"
#include "support/requests.h"

using namespace cx7;
using cx7::test::SwitchCode;

namespace {

// The lowest bit comes first: entries 1, 1, 1, 0 from first on read as 7. An entry counts as a set
// bit only if it equals 1.
int BinaryAt(const TSwitchCode& code, int first, int count)
{
    int v = 0;
    for (int b = 0; b < count; ++b) v |= (code[first + b] == 1) << b;
    return v;
}

}  // namespace

TEST(SwitchCodes, TablesEncodeTheirRowIndexInBinary)
{
    for (int row = 0; row < kInputRangeCount; ++row) {
        const TSwitchCode& code = InputSwitchCodes[row];
        EXPECT_EQ(BinaryAt(code, 0, 4), row);
        // Rows 9 and up set position 10, rows 5 to 7 position 11 and row 8 position 12, so no row
        // sets two of them and rows 0 to 4 set none.
        const bool current = row >= 9;
        EXPECT_EQ(code[10], current ? 1 : 0) << row;
        EXPECT_EQ(code[11], row >= 5 && row <= 7 ? 1 : 0) << row;
        EXPECT_EQ(code[12], row == 8 ? 1 : 0) << row;
    }
    for (int row = 0; row < kOutputRangeCount; ++row) {
        EXPECT_EQ(BinaryAt(OutputSwitchCodes[row], 4, 3), row);
        EXPECT_EQ(OutputSwitchCodes[row][15], row <= 3 ? 1 : 0);
        EXPECT_EQ(OutputSwitchCodes[row][16], row <= 3 ? 1 : 0);
    }
    for (int step = 0; step < kZeroStepCount; ++step) EXPECT_EQ(BinaryAt(ZeroSwitchCodes[step], 7, 3), step);
}

TEST(SwitchCodes, TablesLeaveForeignPositionsZero)
{
    // The three lists below do not overlap; 13 and 14 are in none of them, so every table must
    // leave those two at zero.
    auto onlyAt = [](const TSwitchCode& code, std::initializer_list<int> own) {
        for (int p = 0; p < kSwitchCount; ++p)
            if (std::find(own.begin(), own.end(), p) == own.end() && code[p] != 0) return false;
        return true;
    };
    for (const auto& code : InputSwitchCodes) EXPECT_TRUE(onlyAt(code, {0, 1, 2, 3, 10, 11, 12}));
    for (const auto& code : OutputSwitchCodes) EXPECT_TRUE(onlyAt(code, {4, 5, 6, 15, 16}));
    for (const auto& code : ZeroSwitchCodes) EXPECT_TRUE(onlyAt(code, {7, 8, 9}));
}

TEST(SwitchCodes, StatesOfWorkedExamples)
{
    struct Case {
        SwitchSelection sel;
        Bandwidth bw;
        const char* bits;  // S1-1..S1-10, S2-1..S2-5, S3-1..S3-3
    };
    // In the second row input 15 gives 1111, output 5 gives 101 and zero step 0 gives 000, hence
    // 1111101000. In the third, 7, 2 and 3 give 1110, 010 and 110, lowest bit first.
    const Case cases[] = {
        {{0, 0, 0, false, false},
         Bandwidth::Above10kHz,
         "0000000000"
         "00011"
         "110"},
        {{15, 5, 0, false, false},
         Bandwidth::Below10Hz,
         "1111101000"
         "10011"
         "001"},
        {{7, 2, 3, true, true},
         Bandwidth::Above10kHz,
         "1110010110"
         "01000"
         "110"},
        {{8, 4, 4, false, true},
         Bandwidth::Below10Hz,
         "0001001001"
         "00101"
         "001"},
    };
    for (const Case& c : cases) EXPECT_EQ(SwitchCode(SwitchStatesFor(c.sel, c.bw)), c.bits);
}

TEST(Ranges, NamesAndTerminalsThatOtherStepsRelyOn)
{
    EXPECT_EQ(InputRanges[kLiveZeroInput].s, "4..20 mA");
    EXPECT_EQ(InputRanges[kLiveZeroInput].r, 0.016);
    EXPECT_EQ(InputRanges[kMicroCurrentInput].s, "0.3 mA");
    for (int i = 9; i <= 11; ++i) EXPECT_EQ(InputRanges[i].k, 1);
    EXPECT_EQ(OutputRanges[5].s, "4..20mA");
}
