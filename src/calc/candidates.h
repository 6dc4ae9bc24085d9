// The usable range pairs in order of preference, and the choice among them.
#pragma once

#include <array>
#include <cstdint>

#include "calc/entry_check.h"
#include "calc/setting_matrix.h"

namespace cx7 {

struct TCandidate {
    std::int32_t InIdx = 0;
    std::int32_t OutIdx = 0;
    bool ZeroAdjust = false;
    bool SpanAdjust = false;
    double Zero = 0.0;
    double Span = 0.0;
    std::int32_t ZeroStep = 0;
};

inline constexpr int kMaxCandidates = kInputRangeCount * kOutputRangeCount;

struct CandidateList {
    std::array<TCandidate, kMaxCandidates> Candidates{};
    std::int32_t fAWCnt = 0;
};

// Lists the valid pairs: no adjustment, SPAN only, ZERO only, both; within
// each group by output index, then input index, both from high to low.
void BuildCandidateList(const SettingMatrix& matrix, CandidateList& list);

// Among the leading entries without adjustment, the first whose input full
// scale equals the magnitude of the entered start or end; otherwise 0.
std::int32_t ChooseCandidate(const CandidateList& list, const Entries& entries);

SwitchSelection SelectionOf(const TCandidate& c);

}  // namespace cx7
