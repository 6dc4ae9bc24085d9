#include "calc/candidates.h"

#include <cmath>

namespace cx7 {

void BuildCandidateList(const SettingMatrix& matrix, CandidateList& list)
{
    struct Pass {
        bool zeroAdjust;
        bool spanAdjust;
    };
    static constexpr std::array<Pass, 4> kPasses{{{false, false}, {false, true}, {true, false}, {true, true}}};
    list.fAWCnt = 0;
    for (const Pass& pass : kPasses) {
        for (int j = kOutputRangeCount - 1; j >= 0; --j) {
            for (int i = kInputRangeCount - 1; i >= 0; --i) {
                const TSettingCell& cell = matrix[i][j];
                if (!cell.Valid || cell.ZeroAdjust != pass.zeroAdjust || cell.SpanAdjust != pass.spanAdjust) continue;
                list.Candidates[list.fAWCnt++] = {i,         j,         cell.ZeroAdjust, cell.SpanAdjust,
                                                  cell.Zero, cell.Span, cell.ZeroStep};
            }
        }
    }
}

std::int32_t ChooseCandidate(const CandidateList& list, const Entries& entries)
{
    for (std::int32_t n = 0; n < list.fAWCnt; ++n) {
        const TCandidate& c = list.Candidates[n];
        if (c.ZeroAdjust || c.SpanAdjust) break;
        const Real r = InputRanges[c.InIdx].r;
        if (std::abs(entries.InMin) == r || std::abs(entries.InMax) == r) return n;
    }
    return 0;
}

SwitchSelection SelectionOf(const TCandidate& c)
{
    return {c.InIdx, c.OutIdx, c.ZeroStep, c.ZeroAdjust, c.SpanAdjust};
}

}  // namespace cx7
