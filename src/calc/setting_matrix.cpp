#include "calc/setting_matrix.h"

#include <array>
#include <cmath>

#include "calc/extended.h"

namespace cx7 {

namespace {

constexpr std::array<int, kZeroStepCount> kNominalOffsets{0, -100, -50, 50, 100};

Real DoubleNotBelow(const Ext& v)
{
    const Real d = Store(v);
    return X(d) < v ? std::nextafter(d, INFINITY) : d;
}

Real DoubleNotAbove(const Ext& v)
{
    const Real d = Store(v);
    return X(d) > v ? std::nextafter(d, -INFINITY) : d;
}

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
    // The same limits as the doubles that decide alike for any double gain
    // G: lowest double not below the low limit, highest not above the high
    // one (G < low ⇔ G < lowUp, since no double lies between).
    Real reachLowUp[kInputRangeCount][kOutputRangeCount];
    Real reachHighDown[kInputRangeCount][kOutputRangeCount];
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
                reachLowUp[i][j] = DoubleNotBelow(ownGainLow[i][j]);
                reachHighDown[i][j] = DoubleNotAbove(ownGainHigh[i][j]);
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

// What a pair's zero offset decides. It depends on the output range and on
// whether the input is the live-zero one, never on the other input ranges,
// so it is worked out twice per output range, not once per pair.
struct ZeroVerdict {
    Real zero = 0;
    std::int32_t step = 0;
    std::uint8_t marks = 0;  // "o", "VS"
};

ZeroVerdict JudgeZero(const PairConstants& pairs, Real zero, const Ext& offsetLimit)
{
    ZeroVerdict verdict;
    verdict.zero = zero;
    verdict.step = ZeroStepFor(zero);
    const Ext z = X(zero);
    if (Abs(z - pairs.nominalOffset[verdict.step]) > pairs.zeroTolerance) verdict.marks |= kMarko;
    if (z < -offsetLimit || z > offsetLimit) verdict.marks |= kMarkVS;
    return verdict;
}

struct OutputVerdicts {
    ZeroVerdict ordinary;
    ZeroVerdict liveZero;
};

OutputVerdicts JudgeOutput(const PairConstants& pairs, const EntryValues& v, int j)
{
    const Real zero = ZeroOffset(pairs, v, j);
    return {JudgeZero(pairs, zero, pairs.offsetLimit),
            JudgeZero(pairs, Store(X(zero) + pairs.liveZeroShift), pairs.offsetLimitLiveZero)};
}

// Marks and fields of pair (i, j). With every field (the service tables show
// them), a pair found unusable is evaluated to its end; otherwise it stops
// there, which spares the two divisions of its span and its overload after
// span for every pair the entries rule out (most of them).
template <bool kEveryField>
void EvaluatePair(const PairConstants& pairs, const Entries& e, const EntryValues& v, int i, int j,
                  const OutputVerdicts& output, bool inputOverloaded, MatrixEvaluation& m)
{
    TSettingCell& cell = m.cells[i][j];
    const ZeroVerdict& zero = i == kLiveZeroInput ? output.liveZero : output.ordinary;
    std::uint8_t marks = zero.marks;
    if (InputRanges[i].m != e.fInValue || OutputRanges[j].m != e.fOutValue) marks |= kMarkAE;
    cell.SpanAdjust = pairs.ownGain[i][j] != m.G || i == kMicroCurrentInput;
    if (cell.SpanAdjust) marks |= kMarks;
    if (m.G < pairs.reachLowUp[i][j] || m.G > pairs.reachHighDown[i][j]) marks |= kMarkVE;
    if (inputOverloaded) marks |= kMarkU1;
    cell.Zero = zero.zero;
    cell.ZeroStep = zero.step;
    cell.ZeroAdjust = (marks & kMarko) != 0;
    cell.Valid = (marks & (kMarkAE | kMarkVE | kMarkVS | kMarkU1)) == 0;
    if (kEveryField || cell.Valid) {
        cell.Span = Store(pairs.ownGainExt[i][j] / v.gain);
        if (v.overload / (pairs.fullScale[i] * X(cell.Span)) > pairs.three) {
            marks |= kMarkU2;
            cell.Valid = false;
        }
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
    std::array<bool, kInputRangeCount> overloaded{};  // U1: 3 × r < U
    for (int i = 0; i < kInputRangeCount; ++i) overloaded[i] = pairs.overloadLimit[i] < v.overload;
    if (scope == PairScope::AllPairs) {
        for (int j = 0; j < kOutputRangeCount; ++j) {
            const OutputVerdicts output = JudgeOutput(pairs, v, j);
            for (int i = 0; i < kInputRangeCount; ++i) EvaluatePair<true>(pairs, e, v, i, j, output, overloaded[i], m);
        }
        return;
    }
    // A pair of the other quantity is unusable whatever the numbers say: its
    // "AE" mark, and every other field zero. Only the usable pairs get their
    // span.
    m.cells = {};
    for (auto& row : m.marks) row.fill(kMarkAE);
    const auto& inputs = pairs.inputsOf[e.fInValue];
    const auto& outputs = pairs.outputsOf[e.fOutValue];
    for (int b = 0; b < outputs.count; ++b) {
        const int j = outputs.at[b];
        const OutputVerdicts output = JudgeOutput(pairs, v, j);
        for (int a = 0; a < inputs.count; ++a) {
            const int i = inputs.at[a];
            EvaluatePair<false>(pairs, e, v, i, j, output, overloaded[i], m);
        }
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
