/*
 * Fills string tables from the matrix evaluation and the candidate list. The matrix grids start
 * from EmptyGrid, which puts range names in row 0 and column 0, so pair (i, j) belongs at [i +
 * 1][j + 1]. Numbers go through Format with the caller's decimal separator.
 */
#include "calc/service_texts.h"

#include "calc/format.h"

namespace cx7 {

GridTexts EmptyGrid(bool withCorner)
{
    GridTexts grid;
    if (withCorner) grid[0][0] = kGridCorner;
    for (int i = 0; i < kInputRangeCount; ++i) grid[i + 1][0] = InputRanges[i].s;
    for (int j = 0; j < kOutputRangeCount; ++j) grid[0][j + 1] = OutputRanges[j].s;
    return grid;
}

MatrixTexts BuildMatrixTexts(const MatrixEvaluation& m, char32_t decimalSeparator)
{
    MatrixTexts t{EmptyGrid(true), EmptyGrid(false), EmptyGrid(false), {}, {}};
    for (int i = 0; i < kInputRangeCount; ++i) {
        for (int j = 0; j < kOutputRangeCount; ++j) {
            const TSettingCell& cell = m.cells[i][j];
            t.SGridDaten[i + 1][j + 1] = MarksText(m.marks[i][j]);
            // Three significant digits, padded on the left to five characters: 1.5 gives two
            // spaces and "1.5". Unusable pairs have their span worked out only if the matrix was
            // built with PairScope::AllPairs.
            t.SGridSpan[i + 1][j + 1] = Format("%5.3g", X(cell.Span), decimalSeparator);
            t.SGridZero[i + 1][j + 1] = Format("%5.5g", X(cell.Zero), decimalSeparator);
        }
    }
    t.LabelV = "Verstärkung = " + Format("%5.5g", X(m.G), decimalSeparator);
    t.LabelInU = "Übersteuerung = " + Format("%5.5g", X(m.U), decimalSeparator);
    return t;
}

CandidateTexts BuildCandidateTexts(const CandidateList& list, std::int32_t fIndex, char32_t decimalSeparator)
{
    CandidateTexts t;
    t.SGridAW.emplace_back();
    for (int c = 0; c < kAwColumns; ++c) t.SGridAW[0][c] = kAwHeader[c];
    for (std::int32_t n = 0; n < list.fAWCnt; ++n) {
        const TCandidate& cand = list.Candidates[n];
        // The six cells must keep the order of kAwHeader; InIdx and OutIdx are positions in the
        // range tables.
        t.SGridAW.push_back({std::string(InputRanges[cand.InIdx].s), std::string(OutputRanges[cand.OutIdx].s),
                             cand.ZeroAdjust ? "Ja" : "Nein", Format("%5.5g", X(cand.Zero), decimalSeparator),
                             cand.SpanAdjust ? "Ja" : "Nein", Format("%5.5g", X(cand.Span), decimalSeparator)});
    }
    if (list.fAWCnt == 0) t.SGridAW.emplace_back();
    t.LabelfIndex = "fIndex = " + std::to_string(fIndex);
    return t;
}

}  // namespace cx7
