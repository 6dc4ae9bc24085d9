/*
 * Checks which range pairs are listed for typed entries, in what order, and which one is
 * preselected, then how the list and the matrix appear as table texts. Each test runs the whole
 * calculation through Calculate and reads the list, the chosen index or the built texts. Expected
 * rows are written out literally, so a change in ranking, rounding or padding shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/service_texts.h"
#include "calc_fixture.h"

using namespace cx7;
using namespace cx7::test;

namespace {

// Reads only the first fAWCnt entries, since that count and not the size of the array says how
// many are filled.
std::vector<std::string> Listed(const Calculation& c)
{
    std::vector<std::string> names;
    for (int n = 0; n < c.list.fAWCnt; ++n) {
        const TCandidate& k = c.list.Candidates[n];
        names.push_back(std::string(InputRanges[k.InIdx].s) + " / " + std::string(OutputRanges[k.OutIdx].s));
    }
    return names;
}

}  // namespace

TEST(Candidates, OrderOfPreferenceAndChoice)
{
    struct Case {
        const char *inMin, *inMax;
        InputUnit inUnit;
        const char *outMin, *outMax;
        OutputUnit outUnit;
        std::vector<std::string> leading;  // the first entries of the list
        // Counts from the start of the whole list, not by rank of fit: 0..1 V onto 0..10 V lists
        // 500 mV / 0..5V first, yet 1.0 V / 0..10V at 1 is chosen.
        int fIndex;
    };
    const Case cases[] = {
        {"0", "1", InputUnit::V, "0", "10", OutputUnit::V, {"500 mV / 0..5V", "1.0 V / 0..10V"}, 1},
        {"0",
         "20",
         InputUnit::mA,
         "0",
         "10",
         OutputUnit::V,
         {"10 mA / 0..5V", "4..20 mA / 2..10V", "20 mA / 0..10V"},
         2},
        {"4", "20", InputUnit::mA, "4", "20", OutputUnit::mA, {"4..20 mA / 4..20mA", "20 mA / 0..20mA"}, 1},
        {"4", "20", InputUnit::mA, "0", "10", OutputUnit::V, {"4..20 mA / 0..10V", "20 mA / 0..5V"}, 0},
        {"0", "2", InputUnit::V, "0", "10", OutputUnit::V, {"1.0 V / 0..5V", "5.0 V / 0..10V"}, 0},
        {"0", "50", InputUnit::mV, "0", "10", OutputUnit::V, {"60 mV / 0..5V"}, 0},
    };
    for (const Case& k : cases) {
        const Calculation c = Calculate(k.inMin, k.inMax, k.inUnit, k.outMin, k.outMax, k.outUnit);
        const std::vector<std::string> listed = Listed(c);
        // Must stop the test when the list is too short, because the next line forms
        // listed.begin() + leading.size().
        ASSERT_GE(listed.size(), k.leading.size()) << k.inMin << ".." << k.inMax;
        EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + k.leading.size()), k.leading);
        EXPECT_EQ(c.fIndex, k.fIndex) << k.inMin << ".." << k.inMax;
    }
}

TEST(Candidates, SixtyMillivoltsListsAllSevenByPass)
{
    const Calculation c = Calculate("0", "60", InputUnit::mV, "0", "10", OutputUnit::V);
    const std::vector<std::string> expected{"60 mV / 0..10V", "60 mV / 0..5V",   "150 mV / 0..10V", "100 mV / 0..10V",
                                            "60 mV / 1..5V",  "100 mV / 2..10V", "60 mV / 2..10V"};
    EXPECT_EQ(Listed(c), expected);
    EXPECT_EQ(c.fIndex, 0);
    // A candidate that needs ZERO adjusted must also be marked for SPAN.
    for (int n = 0; n < c.list.fAWCnt; ++n)
        EXPECT_FALSE(c.list.Candidates[n].ZeroAdjust && !c.list.Candidates[n].SpanAdjust);

    const CandidateTexts t = BuildCandidateTexts(c.list, c.fIndex, U',');
    // Seven candidates and the header row, so candidate n stands in row n + 1.
    ASSERT_EQ(t.SGridAW.size(), 8u);
    EXPECT_EQ(t.SGridAW[0], (AwRow{"Eingang", "Ausgang", "Zero-Poti", "Zero", "Span-Poti", "Span"}));
    // Span is the pair's own gain over the required one: 5 V / 60 mV = 83.33 against 10 V / 60 mV
    // = 166.67 gives 0,5. For 2..10V it is 133.33 / 166.67 = 0,8.
    EXPECT_EQ(t.SGridAW[2], (AwRow{"60 mV", "0..5V", "Nein", "    0", "Ja", "  0,5"}));
    EXPECT_EQ(t.SGridAW[7], (AwRow{"60 mV", "2..10V", "Ja", "  -25", "Ja", "  0,8"}));
    EXPECT_EQ(t.LabelfIndex, "fIndex = 0");
}

TEST(Candidates, NoValidPairGivesAnEmptyListAndOneBlankRow)
{
    // A valid entry with gain 10, but 0 V in would have to give -90 V out, and no pair is listed
    // for that offset.
    const Calculation c = Calculate("9", "10", InputUnit::V, "0", "10", OutputUnit::V);
    EXPECT_EQ(c.list.fAWCnt, 0);
    EXPECT_EQ(c.fIndex, 0);
    const CandidateTexts t = BuildCandidateTexts(c.list, c.fIndex, U'.');
    ASSERT_EQ(t.SGridAW.size(), 2u);
    EXPECT_EQ(t.SGridAW[1], AwRow{});
    EXPECT_EQ(t.LabelfIndex, "fIndex = 0");
}

TEST(ServiceTexts, ResultTablesAndLabels)
{
    const Calculation c = Calculate("0", "60", InputUnit::mV, "0", "10", OutputUnit::V);
    const MatrixTexts t = BuildMatrixTexts(c.matrix, U',');
    EXPECT_EQ(t.LabelV, "Verstärkung = 166,67");
    // The overload value is in volts, so 60 mV reads 0,06.
    EXPECT_EQ(t.LabelInU, "Übersteuerung =  0,06");
    EXPECT_EQ(t.SGridDaten[0][0], "Eing.\\Ausg.");
    EXPECT_EQ(t.SGridSpan[0][0], "");
    EXPECT_EQ(t.SGridDaten[16][0], "4..20 mA");
    EXPECT_EQ(t.SGridZero[0][6], "4..20mA");
    // Row and column are the range indices plus one: this is mV60 with O0_20mA, a current output
    // where a voltage is required.
    EXPECT_EQ(t.SGridDaten[1][5], "AEsVEU2");
    EXPECT_EQ(t.SGridSpan[1][1], "    1");
    EXPECT_EQ(t.SGridZero[1][2], "  -25");
}
