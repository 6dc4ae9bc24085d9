// Arbitrary entry texts and choices through the whole request. Besides
// crashes it checks what the window, the report and the switches rely on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_input.h"
#include "texts/request.h"

namespace {

// Calculates one request twice, first as read and then with its scope narrowed to matching
// quantities, and requires the compared fields of both results to agree. If the first result was
// evaluated, CheckAccepted tests its ranges and chosen candidate before the service texts are
// built from it. A failed check aborts the process.
void Require(bool condition)
{
    if (!condition) std::abort();
}

void CheckAccepted(const cx7::RequestResult& r)
{
    const cx7::Entries& e = r.entries;
    Require(e.InMin < e.InMax && e.OutMin < e.OutMax);
    Require(!(e.fInVerpolt && e.fOutVerpolt));
    Require(r.candidates.fAWCnt >= 0 && r.candidates.fAWCnt <= 36);
    // Index 0 passes with an empty list too, where 0 < 0 would fail; a larger index must lie
    // within the list.
    Require(r.fIndex == 0 || r.fIndex < r.candidates.fAWCnt);
    if (const cx7::TCandidate* c = r.Chosen()) {
        Require(r.matrix.cells[c->InIdx][c->OutIdx].Valid);
        Require(r.switches.has_value() && !r.labels.Label2Help.empty() && !r.labels.Label4Help.empty());
        // find_first_of looks for either character, not the pair, so a single % or $ left in the
        // label fails.
        Require(r.labels.Label2Help.find_first_of("%$") == std::string::npos);
        Require(r.labels.Label3Help.find_first_of("%$") == std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace cx7;
    if (size < 1) return 0;
    const std::uint8_t choice = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    Request request = fuzz::ReadRequest(choice, rest);

    const RequestResult r = Calculate(request);
    Require(r.error.has_value() == (r.status != RequestStatus::Ok));
    if (r.evaluated) {
        CheckAccepted(r);
        (void)BuildServiceTexts(r, request.decimalSeparator);
    }
    // Leaving out the pairs of the other quantity changes nothing a batch shows.
    request.scope = PairScope::MatchingQuantities;
    const RequestResult lean = Calculate(request);
    Require(lean.status == r.status && lean.fIndex == r.fIndex && lean.switches == r.switches);
    Require(lean.candidates.fAWCnt == r.candidates.fAWCnt && lean.labels.Label2Help == r.labels.Label2Help &&
            lean.labels.Label3Help == r.labels.Label3Help);
    // The counts were found equal above, so n is valid in both lists. Comparing position by
    // position makes the order of the candidates part of the check.
    for (int n = 0; n < r.candidates.fAWCnt; ++n)
        Require(lean.candidates.Candidates[n].Span == r.candidates.Candidates[n].Span &&
                lean.candidates.Candidates[n].InIdx == r.candidates.Candidates[n].InIdx &&
                lean.candidates.Candidates[n].OutIdx == r.candidates.Candidates[n].OutIdx);
    return 0;
}
