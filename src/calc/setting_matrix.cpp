#include "calc/setting_matrix.h"

#include <cmath>

#include "calc/extended.h"

namespace cx7 {

namespace {

constexpr std::array<int, kZeroStepCount> kNominalOffsets{0, -100, -50, 50, 100};

// What does not depend on the entries: each pair's own gain, its reach
// limits (own gain / 3.304 and / 0.33, kept in extended), and 3 × r.
struct PairConstants {
    Real ownGain[kInputRangeCount][kOutputRangeCount];
    Ext ownGainLow[kInputRangeCount][kOutputRangeCount];
    Ext ownGainHigh[kInputRangeCount][kOutputRangeCount];
    Ext overloadLimit[kInputRangeCount];
    Ext zeroTolerance = CX7_EXT(0.101);
    Ext offsetLimitLiveZero = CX7_EXT(25.1);
    Ext offsetLimit = CX7_EXT(125.1);

    PairConstants()
    {
        const Ext lowDivisor = CX7_EXT(3.304);
        const Ext highDivisor = CX7_EXT(0.33);
        for (int i = 0; i < kInputRangeCount; ++i) {
            overloadLimit[i] = Ext(3) * X(InputRanges[i].r);
            for (int j = 0; j < kOutputRangeCount; ++j) {
                const TOutputRec& out = OutputRanges[j];
                ownGain[i][j] = Store((X(out.Bmax) - X(out.Bmin)) / X(InputRanges[i].r));
                ownGainLow[i][j] = X(ownGain[i][j]) / lowDivisor;
                ownGainHigh[i][j] = X(ownGain[i][j]) / highDivisor;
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

// Zero offset of output range j (before the +25 of the live-zero input).
Real ZeroOffset(const Entries& e, Real gain, int j)
{
    const TOutputRec& out = OutputRanges[j];
    const Ext product = X(e.InMin) * X(gain);
    return Store((X(e.OutMin) - product - X(out.Bmin)) * Ext(100) / (X(out.Bmax) - X(out.Bmin)));
}

void EvaluatePair(const PairConstants& pairs, const Entries& e, int i, int j, Real zeroOfOutput, MatrixEvaluation& m)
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
    cell.Span = Store(X(ownGain) / X(m.G));
    if (ownGain != m.G || i == kMicroCurrentInput) {
        marks |= kMarks;
        cell.SpanAdjust = true;
    }
    if (pairs.ownGainLow[i][j] > X(m.G) || pairs.ownGainHigh[i][j] < X(m.G)) {
        marks |= kMarkVE;
        cell.Valid = false;
    }
    cell.Zero = i == kLiveZeroInput ? Store(X(zeroOfOutput) + Ext(25)) : zeroOfOutput;
    cell.ZeroStep = ZeroStepFor(cell.Zero);
    if (Abs(X(cell.Zero) - Ext(kNominalOffsets[cell.ZeroStep])) > pairs.zeroTolerance) {
        marks |= kMarko;
        cell.ZeroAdjust = true;
    }
    const Ext& offsetLimit = i == kLiveZeroInput ? pairs.offsetLimitLiveZero : pairs.offsetLimit;
    if (X(cell.Zero) < -offsetLimit || X(cell.Zero) > offsetLimit) {
        marks |= kMarkVS;
        cell.Valid = false;
    }
    if (pairs.overloadLimit[i] < X(m.U)) {
        marks |= kMarkU1;
        cell.Valid = false;
    }
    if (X(m.U) / (X(in.r) * X(cell.Span)) > Ext(3)) {
        marks |= kMarkU2;
        cell.Valid = false;
    }
    m.marks[i][j] = marks;
}

// Unusable whatever the numbers say; the other fields stay zero.
void MarkOtherQuantity(int i, int j, MatrixEvaluation& m)
{
    m.cells[i][j] = TSettingCell{};
    m.marks[i][j] = kMarkAE;
}

}  // namespace

void BuildSettingMatrix(const Entries& e, MatrixEvaluation& m, PairScope scope)
{
    m.G = Store((X(e.OutMax) - X(e.OutMin)) / (X(e.InMax) - X(e.InMin)));
    m.U = std::abs(e.InMax) > std::abs(e.InMin) ? std::abs(e.InMax) : std::abs(e.InMin);
    const PairConstants& pairs = Pairs();
    for (int j = 0; j < kOutputRangeCount; ++j) {
        const bool outputMatches = OutputRanges[j].m == e.fOutValue;
        const Real zero = ZeroOffset(e, m.G, j);
        for (int i = 0; i < kInputRangeCount; ++i) {
            if (scope == PairScope::MatchingQuantities && !(outputMatches && InputRanges[i].m == e.fInValue))
                MarkOtherQuantity(i, j, m);
            else
                EvaluatePair(pairs, e, i, j, zero, m);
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
