/*
 * Follows a request from the typed texts to the complete result: status, error, chosen candidate,
 * switch positions and labels. A request can end with a setting, without one after evaluation, at
 * the range check, or at reading the entries, and each outcome fills a different part of the
 * result. Further tests compare the two pair scopes field by field and check that a result object
 * used again carries nothing over.
 */
#include <gtest/gtest.h>

#include "support/requests.h"
#include "texts/request.h"
#include "texts/texte.h"

using namespace cx7;

using cx7::test::MakeRequest;
using cx7::test::SwitchCode;

TEST(Request, OkGivesSwitchesAndSteps)
{
    const RequestResult r = Calculate(MakeRequest("4", "20", InputUnit::mA, "0", "10", OutputUnit::V));
    EXPECT_EQ(r.status, RequestStatus::Ok);
    EXPECT_FALSE(r.error);
    // Asserted, since the next lines go through the pointer, and likewise for the switches below.
    ASSERT_NE(r.Chosen(), nullptr);
    EXPECT_EQ(r.Chosen()->InIdx, 15);
    ASSERT_TRUE(r.switches);
    EXPECT_EQ(SwitchCode(*r.switches),
              "1111000000"
              "10011"
              "110");
    EXPECT_EQ(r.labels.Label1Help, "Schalter einstellen");
    EXPECT_EQ(r.labels.Label2Help, "Klemme 1 (+) und 4 (-) : Eingang\r\nKlemme 5 (+) und 6 (-) : Ausgang");
    EXPECT_EQ(r.labels.LabelInVerpolt, "");

    // The same request with the narrower bandwidth changes the last of the 18 switch digits and
    // leaves the others as they were.
    Request narrow = MakeRequest("4", "20", InputUnit::mA, "0", "10", OutputUnit::V);
    narrow.bandwidth = Bandwidth::Below10Hz;
    EXPECT_EQ(SwitchCode(*Calculate(narrow).switches),
              "1111000000"
              "10011"
              "111");
}

TEST(Request, NoSettingKeepsTheErrorTextsAndNoSwitches)
{
    const RequestResult r = Calculate(MakeRequest("9", "10", InputUnit::V, "0", "10", OutputUnit::V, ENGLISCH));
    EXPECT_EQ(r.status, RequestStatus::NoSetting);
    // The entries were readable and in range, so the matrix was calculated although no pair fits.
    // This is what lets the service texts below be built from a result without a setting.
    EXPECT_TRUE(r.evaluated);
    EXPECT_FALSE(r.switches);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->key, "TxtOffsetExceeded");
    EXPECT_EQ(r.labels.Label2Help, "\r\nSorry, this setting is invalid:");
    EXPECT_EQ(r.labels.Label3Help, std::string(TxtOffsetExceeded[ENGLISCH]));
    const ServiceTexts t = BuildServiceTexts(r, U',');
    EXPECT_EQ(t.candidates.SGridAW.size(), 2u);
    // The same marks as kMarkRows in setting_matrix_test.cpp expects for these entries on V1 and
    // O0_10V.
    EXPECT_EQ(t.matrix.SGridDaten[6][1], "oVSU1U2");
}

// 21 mA is refused before any pair is evaluated, yet the reversal of 20...4 mA has already been
// noticed and keeps its label. The message stands in the labels here and its caption is empty,
// unlike the unreadable entry below, which has a caption and no labels.
TEST(Request, OutOfRangeNamesTheReasonAndKeepsReversal)
{
    const RequestResult r = Calculate(MakeRequest("20", "4", InputUnit::mA, "0", "21", OutputUnit::mA));
    EXPECT_EQ(r.status, RequestStatus::OutOfRange);
    EXPECT_FALSE(r.evaluated);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->key, "TxtOutputRangeTooLarge");
    EXPECT_EQ(r.error->caption, "");
    EXPECT_EQ(r.labels.Label2Help, std::string(TxtSettingImpossible[DEUTSCH]));
    EXPECT_EQ(r.labels.Label3Help, std::string(TxtOutputRangeTooLarge[DEUTSCH]));
    EXPECT_EQ(r.labels.LabelInVerpolt, "Eingang verpolt");
    EXPECT_EQ(r.labels.LabelEinstellungen, "");
}

TEST(Request, UnreadableLeavesEveryLabelEmpty)
{
    // An entry that cannot be read keeps the value handed in, here 3.0 for the output start, while
    // the readable ones are still taken over, as 20.0 for the input end shows.
    Entries held;
    held.OutMin = 3.0;
    const RequestResult r = Calculate(MakeRequest("4", "20", InputUnit::mA, "", "10", OutputUnit::V, ENGLISCH), held);
    EXPECT_EQ(r.status, RequestStatus::Unreadable);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->key, "TxtEntryInvalid");
    EXPECT_EQ(r.error->text, "Incomplete or illegal input");
    EXPECT_EQ(r.error->caption, "Error");
    EXPECT_EQ(r.entries.OutMin, 3.0);
    EXPECT_EQ(r.entries.InMax, 20.0);
    EXPECT_EQ(r.labels.Label2Help, "");
    EXPECT_EQ(r.labels.Label3Help, "");
}

TEST(Request, MatchingQuantitiesScopeGivesTheSameResult)
{
    const Request requests[] = {
        MakeRequest("4", "20", InputUnit::mA, "0", "10", OutputUnit::V),
        MakeRequest("0", "60", InputUnit::mV, "0", "10", OutputUnit::V),
        MakeRequest("20", "80", InputUnit::mV, "0", "10", OutputUnit::V),
        MakeRequest("4", "20", InputUnit::mA, "4", "20", OutputUnit::mA),
        MakeRequest("0", "10", InputUnit::V, "20", "4", OutputUnit::mA),
        MakeRequest("9", "10", InputUnit::V, "0", "10", OutputUnit::V),
        MakeRequest("-60", "60", InputUnit::mV, "0", "10", OutputUnit::V),
        MakeRequest("0", "0,35", InputUnit::mA, "0", "5", OutputUnit::V),
    };
    // Taken by value, because the scope is changed for the second calculation.
    for (Request request : requests) {
        const RequestResult all = Calculate(request);
        request.scope = PairScope::MatchingQuantities;
        const RequestResult matching = Calculate(request);
        // The status and the candidate count are asserted before the lists are compared, so the
        // index runs inside both of them. All numbers are compared with == and no tolerance: the
        // scope may change how much is worked out, but not one bit of the outcome.
        ASSERT_EQ(matching.status, all.status);
        EXPECT_EQ(matching.matrix.G, all.matrix.G);
        EXPECT_EQ(matching.matrix.U, all.matrix.U);
        ASSERT_EQ(matching.candidates.fAWCnt, all.candidates.fAWCnt);
        for (int n = 0; n < all.candidates.fAWCnt; ++n) {
            const TCandidate& a = all.candidates.Candidates[n];
            const TCandidate& b = matching.candidates.Candidates[n];
            EXPECT_TRUE(a.InIdx == b.InIdx && a.OutIdx == b.OutIdx && a.ZeroAdjust == b.ZeroAdjust &&
                        a.SpanAdjust == b.SpanAdjust && a.Zero == b.Zero && a.Span == b.Span &&
                        a.ZeroStep == b.ZeroStep);
        }
        EXPECT_EQ(matching.fIndex, all.fIndex);
        EXPECT_EQ(matching.switches, all.switches);
        // Goes through the labels by member pointer, so a label added to kResultLabels is compared
        // without a change here.
        for (const LabelRow& row : kResultLabels) EXPECT_EQ(matching.labels.*row.text, all.labels.*row.text);
    }
}

TEST(Request, ReusedResultKeepsNothingOfThePreviousRequest)
{
    // Both steps and a reversed input first, then entries that cannot be read.
    RequestResult r;
    // The first request has to fill the step and reversal labels, hence the assertions after it;
    // without them the emptiness checked at the end would prove nothing.
    CalculateInto(MakeRequest("7", "0", InputUnit::V, "0,5", "9,5", OutputUnit::V), {}, r);
    ASSERT_EQ(r.status, RequestStatus::Ok);
    ASSERT_FALSE(r.labels.Label3Help.empty());
    ASSERT_FALSE(r.labels.LabelInVerpolt.empty());
    CalculateInto(MakeRequest("4", "x", InputUnit::mA, "0", "10", OutputUnit::V), {}, r);
    EXPECT_EQ(r.status, RequestStatus::Unreadable);
    EXPECT_FALSE(r.evaluated);
    EXPECT_FALSE(r.switches);
    for (const LabelRow& row : kResultLabels) EXPECT_EQ(r.labels.*row.text, "") << row.name;
}
