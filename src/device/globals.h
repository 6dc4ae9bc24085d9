// Device model of the Trenova TN 45: measuring ranges and DIP switch codes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace cx7 {

using Real = double;

enum TSprache : std::uint8_t { DEUTSCH = 0, ENGLISCH = 1 };
enum TMesswertzeichen : std::uint8_t { VOLT = 0, AMPERE = 1 };

struct TInputRec {
    Real r;  // full scale, positive magnitude in V or A
    TMesswertzeichen m;
    std::string_view s;
    std::int32_t k;  // input terminal pair
};

struct TOutputRec {
    Real Bmin;
    Real Bmax;
    Real BEmin;
    Real BEmax;
    TMesswertzeichen m;
    std::string_view s;
};

inline constexpr int kInputRangeCount = 16;
inline constexpr int kOutputRangeCount = 6;
// The live-zero input range "4..20 mA"; its r is the 16 mA span.
inline constexpr int kLiveZeroInput = 15;
// The 0.3 mA range always needs a SPAN adjustment.
inline constexpr int kMicroCurrentInput = 9;

inline constexpr std::array<TInputRec, kInputRangeCount> InputRanges{{
    {0.06, VOLT, "60 mV", 1},
    {0.1, VOLT, "100 mV", 1},
    {0.15, VOLT, "150 mV", 1},
    {0.3, VOLT, "300 mV", 1},
    {0.5, VOLT, "500 mV", 1},
    {1.0, VOLT, "1.0 V", 2},
    {5.0, VOLT, "5.0 V", 2},
    {10.0, VOLT, "10 V", 2},
    {100.0, VOLT, "100 V", 2},
    {0.0003, AMPERE, "0.3 mA", 1},
    {0.001, AMPERE, "1 mA", 1},
    {0.005, AMPERE, "5 mA", 1},
    {0.01, AMPERE, "10 mA", 0},
    {0.02, AMPERE, "20 mA", 0},
    {0.05, AMPERE, "50 mA", 0},
    {0.016, AMPERE, "4..20 mA", 0},
}};

inline constexpr std::array<TOutputRec, kOutputRangeCount> OutputRanges{{
    {0.0, 10.0, -10.0, 10.0, VOLT, "0..10V"},
    {2.0, 10.0, -10.0, 10.0, VOLT, "2..10V"},
    {0.0, 5.0, -10.0, 10.0, VOLT, "0..5V"},
    {1.0, 5.0, -10.0, 10.0, VOLT, "1..5V"},
    {0.0, 0.02, -0.02, 0.02, AMPERE, "0..20mA"},
    {0.004, 0.02, -0.02, 0.02, AMPERE, "4..20mA"},
}};

// Switch positions: S1-n is p = n-1, S2-n is p = n+9, S3-n is p = n+14.
inline constexpr int kSwitchCount = 18;
inline constexpr int kS1Count = 10;
inline constexpr int kS2Count = 5;
inline constexpr int kS3Count = 3;
inline constexpr int kS1First = 0;
inline constexpr int kS2First = 10;
inline constexpr int kS3First = 15;

// One row of a code table; 1 is ON, anything else OFF.
using TSwitchCode = std::array<std::int16_t, kSwitchCount>;

//                                       S1-1 ............... S1-10  S2-1 ....... S2-5  S3-1 .. S3-3
inline constexpr std::array<TSwitchCode, kInputRangeCount> InputSwitchCodes{{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
    {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
    {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
    {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
}};

inline constexpr std::array<TSwitchCode, kOutputRangeCount> OutputSwitchCodes{{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
    {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
    {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
    {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
    {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

inline constexpr int kZeroStepCount = 5;
inline constexpr std::array<TSwitchCode, kZeroStepCount> ZeroSwitchCodes{{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
}};

// What a switch setting is made of: the two ranges, the zero step and
// whether the potentiometers are in use.
struct SwitchSelection {
    int inIdx;
    int outIdx;
    int zeroStep;
    bool zeroAdjust;
    bool spanAdjust;
};

enum class Bandwidth : std::uint8_t { Below10Hz, Above10kHz };

using SwitchStates = std::array<bool, kSwitchCount>;

// The state of every switch; each position has exactly one source.
SwitchStates SwitchStatesFor(const SwitchSelection& sel, Bandwidth bandwidth);

// Name of a switch position, "S1-1" ... "S3-3".
std::string_view SwitchName(int p);

}  // namespace cx7
