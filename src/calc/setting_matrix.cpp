#include "calc/setting_matrix.h"

#include <cmath>

#include "calc/extended.h"

namespace cx7 {

namespace {

constexpr std::array<int, kZeroStepCount> kNominalOffsets{0, -100, -50, 50, 100};

// What does not depend on the entries: each pair's own gain, its reach
// limits (own gain / 3.304 and / 0.33, kept in extended), 3 × r, and every
// constant and range end already in extended, so that the loop over the
// pairs converts only what the entries bring (the software extended type
// pays for each conversion).
struct PairConstants {
    Real ownGain[kInputRangeCount][kOutputRangeCount];
    Ext ownGainExt[kInputRangeCount][kOutputRangeCount];
    Ext ownGainLow[kInputRangeCount][kOutputRangeCount];
    Ext ownGainHigh[kInputRangeCount][kOutputRangeCount];
    Ext overloadLimit[kInputRangeCount];
    Ext fullScale[kInputRangeCount];  // r
    Ext outputStart[kOutputRangeCount];
    Ext outputSpan[kOutputRangeCount];  // Bmax - Bmin
    Ext nominalOffset[kZeroStepCount];
    Ext zeroTolerance = CX7_EXT(0.101);
    Ext offsetLimitLiveZero = CX7_EXT(25.1);
    Ext offsetLimit = CX7_EXT(125.1);
    Ext liveZeroShift = Ext(25);
    Ext hundred = Ext(100);
    Ext three = Ext(3);
    // The ranges of each quantity (VOLT, AMPERE), in table order.
    struct Indexes {
        std::array<int, kInputRangeCount> at{};
        int count = 0;
    };
    std::array<Indexes, 2> inputsOf{};
    std::array<Indexes, 2> outputsOf{};

    PairConstants()
    {
        const Ext lowDivisor = CX7_EXT(3.304);
        const Ext highDivisor = CX7_EXT(0.33);
        for (int s = 0; s < kZeroStepCount; ++s) nominalOffset[s] = Ext(kNominalOffsets[s]);
        for (int i = 0; i < kInputRangeCount; ++i) {
            Indexes& of = inputsOf[InputRanges[i].m];
            of.at[of.count++] = i;
        }
        for (int j = 0; j < kOutputRangeCount; ++j) {
            Indexes& of = outputsOf[OutputRanges[j].m];
            of.at[of.count++] = j;
            outputStart[j] = X(OutputRanges[j].Bmin);
            outputSpan[j] = X(OutputRanges[j].Bmax) - X(OutputRanges[j].Bmin);
        }
        for (int i = 0; i < kInputRangeCount; ++i) {
            fullScale[i] = X(InputRanges[i].r);
            overloadLimit[i] = Ext(3) * fullScale[i];
            for (int j = 0; j < kOutputRangeCount; ++j) {
                ownGain[i][j] = Store(outputSpan[j] / fullScale[i]);
                ownGainExt[i][j] = X(ownGain[i][j]);
                ownGainLow[i][j] = ownGainExt[i][j] / lowDivisor;
                ownGainHigh[i][j] = ownGainExt[i][j] / highDivisor;
            }
        }
    }
};

const PairConstants& Pairs()
{
    static const PairConstants pairs;
    return pairs;
}

int ZeroStepFor(double zero)
{
    if (zero < -75) return 1;
    if (zero < -25) return 2;
    if (zero <= 25) return 0;
    if (zero <= 75) return 3;
    return 4;
}

// The entries' numbers in extended, converted once per request.
struct EntryValues {
    Ext gain;               // G
    Ext overload;           // U
    Ext outMinLessProduct;  // OutMin - InMin × G
};

// Zero offset of output range j (before the +25 of the live-zero input).
Real ZeroOffset(const PairConstants& pairs, const EntryValues& v, int j)
{
    return Store((v.outMinLessProduct - pairs.outputStart[j]) * pairs.hundred / pairs.outputSpan[j]);
}

void EvaluatePair(const PairConstants& pairs, const Entries& e, const EntryValues& v, int i, int j, Real zeroOfOutput,
                  MatrixEvaluation& m)
{
    const TInputRec& in = InputRanges[i];
    TSettingCell& cell = m.cells[i][j];
    std::uint8_t marks = 0;
    cell.Valid = true;
    cell.ZeroAdjust = false;
    cell.SpanAdjust = false;

    if (in.m != e.fInValue || OutputRanges[j].m != e.fOutValue) {
        marks |= kMarkAE;
        cell.Valid = false;
    }
    const Real ownGain = pairs.ownGain[i][j];
    cell.Span = Store(pairs.ownGainExt[i][j] / v.gain);
    if (ownGain != m.G || i == kMicroCurrentInput) {
        marks |= kMarks;
        cell.SpanAdjust = true;
    }
    if (pairs.ownGainLow[i][j] > v.gain || pairs.ownGainHigh[i][j] < v.gain) {
        marks |= kMarkVE;
        cell.Valid = false;
    }
    cell.Zero = i == kLiveZeroInput ? Store(X(zeroOfOutput) + pairs.liveZeroShift) : zeroOfOutput;
    cell.ZeroStep = ZeroStepFor(cell.Zero);
    const Ext zero = X(cell.Zero);
    if (Abs(zero - pairs.nominalOffset[cell.ZeroStep]) > pairs.zeroTolerance) {
        marks |= kMarko;
        cell.ZeroAdjust = true;
    }
    const Ext& offsetLimit = i == kLiveZeroInput ? pairs.offsetLimitLiveZero : pairs.offsetLimit;
    if (zero < -offsetLimit || zero > offsetLimit) {
        marks |= kMarkVS;
        cell.Valid = false;
    }
    if (pairs.overloadLimit[i] < v.overload) {
        marks |= kMarkU1;
        cell.Valid = false;
    }
    if (v.overload / (pairs.fullScale[i] * X(cell.Span)) > pairs.three) {
        marks |= kMarkU2;
        cell.Valid = false;
    }
    m.marks[i][j] = marks;
}

}  // namespace

void BuildSettingMatrix(const Entries& e, MatrixEvaluation& m, PairScope scope)
{
    m.G = Store((X(e.OutMax) - X(e.OutMin)) / (X(e.InMax) - X(e.InMin)));
    m.U = std::abs(e.InMax) > std::abs(e.InMin) ? std::abs(e.InMax) : std::abs(e.InMin);
    const PairConstants& pairs = Pairs();
    EntryValues v;
    v.gain = X(m.G);
    v.overload = X(m.U);
    v.outMinLessProduct = X(e.OutMin) - X(e.InMin) * v.gain;
    if (scope == PairScope::AllPairs) {
        for (int j = 0; j < kOutputRangeCount; ++j) {
            const Real zero = ZeroOffset(pairs, v, j);
            for (int i = 0; i < kInputRangeCount; ++i) EvaluatePair(pairs, e, v, i, j, zero, m);
        }
        return;
    }
    // A pair of the other quantity is unusable whatever the numbers say: its
    // "AE" mark, and every other field zero.
    m.cells = {};
    for (auto& row : m.marks) row.fill(kMarkAE);
    const auto& inputs = pairs.inputsOf[e.fInValue];
    const auto& outputs = pairs.outputsOf[e.fOutValue];
    for (int b = 0; b < outputs.count; ++b) {
        const int j = outputs.at[b];
        const Real zero = ZeroOffset(pairs, v, j);
        for (int a = 0; a < inputs.count; ++a) EvaluatePair(pairs, e, v, inputs.at[a], j, zero, m);
    }
}

std::string MarksText(std::uint8_t marks)
{
    static constexpr std::array<const char*, 7> kNames{"AE", "s", "VE", "o", "VS", "U1", "U2"};
    std::string text;
    for (std::size_t bit = 0; bit < kNames.size(); ++bit)
        if (marks & (1u << bit)) text += kNames[bit];
    return text;
}

Real OwnGain(int in, int out)
{
    return Pairs().ownGain[in][out];
}

int NominalOffset(int zeroStep)
{
    return kNominalOffsets.at(zeroStep);
}

}  // namespace cx7
