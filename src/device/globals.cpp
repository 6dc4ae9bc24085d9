/*
 * Turns a selected setting into the on or off state of each DIP switch. SwitchStatesFor asks
 * kSources which table or flag decides a position; kSources, kSwitchNames and the code tables all
 * share the same position index, so their order must change together.
 */
#include "device/globals.h"

namespace cx7 {

namespace {

bool IsOn(std::int16_t code)
{
    // Every code other than 1 counts as off.
    return code == 1;
}

enum class Source : std::uint8_t { Input, Output, Zero, SpanPot, ZeroPot, Bandwidth };

// Which table or rule decides each switch position.
constexpr std::array<Source, kSwitchCount> kSources{
    Source::Input,  Source::Input,   Source::Input,   Source::Input,  Source::Output, Source::Output,
    Source::Output, Source::Zero,    Source::Zero,    Source::Zero,   Source::Input,  Source::Input,
    Source::Input,  Source::SpanPot, Source::ZeroPot, Source::Output, Source::Output, Source::Bandwidth,
};

// Ten positions of S1 come first, then five of S2 and three of S3, so index 10 is S2-1 and index
// 17 is S3-3.
constexpr std::array<std::string_view, kSwitchCount> kSwitchNames{
    "S1-1",  "S1-2", "S1-3", "S1-4", "S1-5", "S1-6", "S1-7", "S1-8", "S1-9",
    "S1-10", "S2-1", "S2-2", "S2-3", "S2-4", "S2-5", "S3-1", "S3-2", "S3-3",
};

}  // namespace

SwitchStates SwitchStatesFor(const SwitchSelection& sel, Bandwidth bandwidth)
{
    SwitchStates states{};
    for (int p = 0; p < kSwitchCount; ++p) {
        switch (kSources[p]) {
            case Source::Input:
                // The row indices in sel are not checked here; the caller must pass ones that
                // exist in the tables.
                states[p] = IsOn(InputSwitchCodes[sel.inIdx][p]);
                break;
            case Source::Output:
                states[p] = IsOn(OutputSwitchCodes[sel.outIdx][p]);
                break;
            case Source::Zero:
                states[p] = IsOn(ZeroSwitchCodes[sel.zeroStep][p]);
                break;
            case Source::SpanPot:
                // Inverted: the switch is on when the potentiometer is not used.
                states[p] = !sel.spanAdjust;
                break;
            case Source::ZeroPot:
                states[p] = !sel.zeroAdjust;
                break;
            case Source::Bandwidth:
                states[p] = bandwidth == Bandwidth::Below10Hz;
                break;
        }
    }
    return states;
}

std::string_view SwitchName(int p)
{
    // at() throws std::out_of_range for a position outside the table, negative ones included.
    return kSwitchNames.at(p);
}

}  // namespace cx7
