/*
 * Ranks the valid cells of a setting matrix, picks one by index and reduces it to a switch
 * selection. The pick depends on the ranking, since it stops at the first candidate that needs an
 * adjustment.
 */
#include "calc/candidates.h"

#include <cmath>

namespace cx7 {

void BuildCandidateList(const SettingMatrix& matrix, CandidateList& list)
{
    // One sweep in listing order (output, then input index, both falling),
    // sorted into the four groups: no adjustment, SPAN only, ZERO only, both.
    std::array<std::array<std::uint8_t, kMaxCandidates>, 4> groups;  // pair number i * 6 + j
    // The groups start uninitialised, so these counts bound what may be read back.
    std::array<int, 4> counts{};
    for (int j = kOutputRangeCount - 1; j >= 0; --j) {
        for (int i = kInputRangeCount - 1; i >= 0; --i) {
            const TSettingCell& cell = matrix[i][j];
            if (!cell.Valid) continue;
            const int group = (cell.ZeroAdjust ? 2 : 0) + (cell.SpanAdjust ? 1 : 0);
            groups[group][counts[group]++] = static_cast<std::uint8_t>(i * kOutputRangeCount + j);
        }
    }
    // Entries beyond the new count keep their earlier contents.
    list.fAWCnt = 0;
    for (int group = 0; group < 4; ++group) {
        for (int n = 0; n < counts[group]; ++n) {
            // Undoes the packing: pair number 15 gives i = 15 / 6 = 2 and j = 15 % 6 = 3.
            const int i = groups[group][n] / kOutputRangeCount;
            const int j = groups[group][n] % kOutputRangeCount;
            const TSettingCell& cell = matrix[i][j];
            list.Candidates[list.fAWCnt++] = {i,         j,         cell.ZeroAdjust, cell.SpanAdjust,
                                              cell.Zero, cell.Span, cell.ZeroStep};
        }
    }
}

std::int32_t ChooseCandidate(const CandidateList& list, const Entries& entries)
{
    for (std::int32_t n = 0; n < list.fAWCnt; ++n) {
        const TCandidate& c = list.Candidates[n];
        if (c.ZeroAdjust || c.SpanAdjust) break;
        const Real r = InputRanges[c.InIdx].r;
        // The match is exact, without tolerance; an entry of -r counts like r.
        if (std::abs(entries.InMin) == r || std::abs(entries.InMax) == r) return n;
    }
    // An empty list also gives 0, so check fAWCnt before using the index.
    return 0;
}

SwitchSelection SelectionOf(const TCandidate& c)
{
    return {c.InIdx, c.OutIdx, c.ZeroStep, c.ZeroAdjust, c.SpanAdjust};
}

}  // namespace cx7
