// Runs the calculation steps on typed entries, as the OK button does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "calc/candidates.h"
#include "calc/entry_check.h"
#include "calc/setting_matrix.h"
#include "support/requests.h"

namespace cx7::test {

// The stages of one run, each built from the one before: entries fill matrix, the cells of matrix
// give list, and fIndex is a position in list.Candidates. With an empty list fIndex is 0 and names
// no valid candidate, so look at list.fAWCnt first.
struct Calculation {
    Entries entries;
    MatrixEvaluation matrix;
    CandidateList list;
    std::int32_t fIndex = 0;

    std::string Marks(int in, int out) const { return MarksText(matrix.marks[in][out]); }
    const TSettingCell& Cell(int in, int out) const { return matrix.cells[in][out]; }
};

inline Calculation Calculate(const char* inMin, const char* inMax, InputUnit inUnit, const char* outMin,
                             const char* outMax, OutputUnit outUnit)
{
    Calculation c;
    const EntryStatus status = ReadEntries({inMin, inMax, outMin, outMax}, inUnit, outUnit, U'.', c.entries);
    // Not fatal: after a rejected entry the later steps still run on whatever c.entries holds, so
    // further failures may only follow from this one.
    EXPECT_EQ(status, EntryStatus::Accepted);
    BuildSettingMatrix(c.entries, c.matrix);
    BuildCandidateList(c.matrix.cells, c.list);
    c.fIndex = ChooseCandidate(c.list, c.entries);
    return c;
}

inline EntryStatus Check(const Typed& t, Entries& f, char32_t separator = U'.')
{
    return ReadEntries({t.inMin, t.inMax, t.outMin, t.outMax}, t.inUnit, t.outUnit, separator, f);
}

inline constexpr auto mA = InputUnit::mA;
inline constexpr auto mV = InputUnit::mV;
inline constexpr auto V = InputUnit::V;
inline constexpr auto OmA = OutputUnit::mA;
inline constexpr auto OV = OutputUnit::V;

// The bit pattern tells 0.0 from -0.0, which == does not.
inline std::uint64_t Bits(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Ranges by index, for readable expectations.
enum In { mV60, mV100, mV150, mV300, mV500, V1, V5, V10, V100, mA03, mA1, mA5, mA10, mA20, mA50, mA4_20 };
// The order is that of the result tables, shifted by their header: O4_20mA is 5 and heads column
// 6.
enum Out { O0_10V, O2_10V, O0_5V, O1_5V, O0_20mA, O4_20mA };

}  // namespace cx7::test
