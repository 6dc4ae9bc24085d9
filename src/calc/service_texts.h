// Texts of the hidden service pages: evaluation tables and their labels.
// They are German in both languages and built only when someone shows them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/candidates.h"
#include "calc/setting_matrix.h"

namespace cx7 {

inline constexpr int kGridRows = kInputRangeCount + 1;
inline constexpr int kGridColumns = kOutputRangeCount + 1;
inline constexpr int kAwColumns = 6;

using GridTexts = std::array<std::array<std::string, kGridColumns>, kGridRows>;  // [row][column]
using AwRow = std::array<std::string, kAwColumns>;

inline constexpr std::string_view kGridCorner = "Eing.\\Ausg.";
inline constexpr std::string_view kLabelInVerpolt = "Eingang verpolt";
inline constexpr std::string_view kLabelOutVerpolt = "Ausgang verpolt";
inline constexpr std::array<std::string_view, kAwColumns> kAwHeader{"Eingang", "Ausgang",   "Zero-Poti",
                                                                    "Zero",    "Span-Poti", "Span"};

// Range names down column 0 and across row 0, the rest empty.
GridTexts EmptyGrid(bool withCorner);

struct MatrixTexts {
    GridTexts SGridDaten;
    GridTexts SGridSpan;
    GridTexts SGridZero;
    std::string LabelV;
    std::string LabelInU;
};

MatrixTexts BuildMatrixTexts(const MatrixEvaluation& m, char32_t decimalSeparator);

struct CandidateTexts {
    std::vector<AwRow> SGridAW;  // header first; one blank row when the list is empty
    std::string LabelfIndex;
};

CandidateTexts BuildCandidateTexts(const CandidateList& list, std::int32_t fIndex, char32_t decimalSeparator);

}  // namespace cx7
