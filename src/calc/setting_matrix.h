// Evaluation of every pair of an input range and an output range.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calc/entry_check.h"
#include "device/globals.h"

namespace cx7 {

struct TSettingCell {
    bool Valid = false;
    bool ZeroAdjust = false;
    bool SpanAdjust = false;
    double Zero = 0.0;  // zero offset, percent of the output range's span
    double Span = 0.0;  // own gain / required gain
    std::int32_t ZeroStep = 0;
};

using SettingMatrix = std::array<std::array<TSettingCell, kOutputRangeCount>, kInputRangeCount>;

// Marks of the service table, in the order they are appended.
enum Mark : std::uint8_t {
    kMarkAE = 1 << 0,  // quantity of a range differs from the entry's
    kMarks = 1 << 1,   // "s": SPAN adjustment
    kMarkVE = 1 << 2,  // gain out of reach
    kMarko = 1 << 3,   // "o": ZERO adjustment
    kMarkVS = 1 << 4,  // offset out of reach
    kMarkU1 = 1 << 5,  // input overload
    kMarkU2 = 1 << 6,  // overload after span
};

using MarkMatrix = std::array<std::array<std::uint8_t, kOutputRangeCount>, kInputRangeCount>;

struct MatrixEvaluation {
    SettingMatrix cells{};
    MarkMatrix marks{};
    Real G = 0.0;  // required gain
    Real U = 0.0;  // overload value
};

// Which pairs get every field. Where nobody shows the tables, only what the
// candidates need: a pair whose ranges measure another quantity than the
// entries gets no more than its "AE" mark, and a pair found unusable has no
// span and no "U2" mark (the marks that made it unusable are all there).
enum class PairScope : std::uint8_t { AllPairs, MatchingQuantities };

// Expects entries accepted by ReadEntries (ascending, nonzero spans).
void BuildSettingMatrix(const Entries& entries, MatrixEvaluation& out, PairScope scope = PairScope::AllPairs);

// The marks of one cell as the service table shows them, e.g. "soVS".
std::string MarksText(std::uint8_t marks);

// Gain with which a pair maps the input's full scale onto the output span.
Real OwnGain(int in, int out);

// Nominal offset of a zero step, in percent of the output range's span.
int NominalOffset(int zeroStep);

}  // namespace cx7
