// Case tables as parameterised tests: each row carries a name, which becomes
// the test's name, so a failing row is named in the output and the other
// rows still run.
//
//   struct Row : test::NamedRow { const char* text; double value; };
//   constexpr Row kRows[] = {{{"DecimalComma"}, "12,5", 12.5}, ...};
//   class Parser : public ::testing::TestWithParam<Row> {};
//   TEST_P(Parser, Reads) { const Row& row = GetParam(); ... }
//   CX7_NAMED_ROWS(Parser, kRows);
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace cx7::test {

// Letters, digits and '_' only, as GoogleTest requires of a name.
struct NamedRow {
    const char* name;
};

// A row prints as its name where GoogleTest shows the parameter.
template <typename Row>
requires std::derived_from<Row, NamedRow>
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

}  // namespace cx7::test

#define CX7_NAMED_ROWS(Suite, rows) \
    INSTANTIATE_TEST_SUITE_P(Rows, Suite, ::testing::ValuesIn(rows), ::cx7::test::RowName<Suite::ParamType>)
