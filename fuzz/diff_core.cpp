// One request described in full, built once with the x87 core and once with
// the software extended type (see fuzz_extended_diff.cpp). Each build goes
// into a shared library of its own, which exports only its entry point.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "texts/request.h"

namespace {

// Each value goes out as text followed by '|', so "1" and "23" give "1|23|" and stay distinct from
// "12" and "3". A '|' inside a text is not escaped. The target string is held by reference and
// must outlive the object.
class Description {
public:
    explicit Description(std::string& out) : out_(out) {}
    Description& operator<<(std::string_view text)
    {
        out_ += text;
        out_ += '|';
        return *this;
    }
    // Writes the bit pattern as a decimal integer, so 1.0 becomes 4607182418800017408. A
    // difference in the last bit shows, as does -0 against +0, which == would hide.
    Description& operator<<(double value)
    {
        return *this << std::string_view(Number(std::bit_cast<std::uint64_t>(value)));
    }
    // A plain int would be ambiguous between the double, int64 and bool overloads, hence the
    // std::int64_t{...} around integers and enums in Describe.
    Description& operator<<(std::int64_t value) { return *this << std::string_view(std::to_string(value)); }
    // The explicit string_view is needed: a bare const char* would convert to bool first and call
    // this overload again without end.
    Description& operator<<(bool value) { return *this << std::string_view(value ? "1" : "0"); }

private:
    static std::string Number(std::uint64_t bits) { return std::to_string(bits); }
    std::string& out_;
};

void Describe(const cx7::RequestResult& r, char32_t separator, Description& d)
{
    using namespace cx7;
    d << StatusName(r.status) << std::int64_t{static_cast<int>(r.entryStatus)};
    const Entries& e = r.entries;
    d << e.InMin << e.InMax << e.OutMin << e.OutMax << e.fInVerpolt << e.fOutVerpolt
      << std::int64_t{static_cast<int>(e.fInValue)} << std::int64_t{static_cast<int>(e.fOutValue)};
    if (r.error) d << r.error->key << r.error->text;
    const ResultLabels& l = r.labels;
    for (const std::string* text : {&l.LabelEinstellungen, &l.Label1Help, &l.Label2Index, &l.Label2Help, &l.Label3Index,
                                    &l.Label3Help, &l.Label4Help, &l.LabelInVerpolt, &l.LabelOutVerpolt})
        d << *text;
    // Without an evaluation the description ends here, after status, entries, error and labels.
    if (!r.evaluated) return;
    d << r.matrix.G << r.matrix.U;
    for (int i = 0; i < kInputRangeCount; ++i) {
        for (int j = 0; j < kOutputRangeCount; ++j) {
            const TSettingCell& c = r.matrix.cells[i][j];
            d << c.Valid << c.ZeroAdjust << c.SpanAdjust << c.Zero << c.Span << std::int64_t{c.ZeroStep}
              << std::int64_t{r.matrix.marks[i][j]};
        }
    }
    d << std::int64_t{r.candidates.fAWCnt} << std::int64_t{r.fIndex};
    // Only the first fAWCnt candidates are written; the count itself goes out before them.
    for (int n = 0; n < r.candidates.fAWCnt; ++n) {
        const TCandidate& c = r.candidates.Candidates[n];
        d << std::int64_t{c.InIdx} << std::int64_t{c.OutIdx} << c.ZeroAdjust << c.SpanAdjust << c.Zero << c.Span
          << std::int64_t{c.ZeroStep};
    }
    // Absent switches add nothing, not even a '|'.
    if (r.switches)
        for (const bool on : *r.switches) d << on;
    const ServiceTexts texts = BuildServiceTexts(r, separator);
    for (const GridTexts* grid : {&texts.matrix.SGridDaten, &texts.matrix.SGridSpan, &texts.matrix.SGridZero})
        for (const auto& row : *grid)
            for (const std::string& cell : row) d << cell;
    d << texts.matrix.LabelV << texts.matrix.LabelInU << texts.candidates.LabelfIndex;
    for (const AwRow& row : texts.candidates.SGridAW)
        for (const std::string& cell : row) d << cell;
}

}  // namespace

// Replaces whatever out held. Empty input leaves it empty, and the early return also keeps size -
// 1 from wrapping round. The first byte goes to ReadRequest separately from the rest.
extern "C" __attribute__((visibility("default"))) void CX7_DIFF_ENTRY(const std::uint8_t* data, std::size_t size,
                                                                      std::string* out)
{
    out->clear();
    if (size < 1) return;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const cx7::Request request = cx7::fuzz::ReadRequest(data[0], rest);
    Description d(*out);
    Describe(cx7::Calculate(request), request.decimalSeparator, d);
}
