/*
 * Checks the adjustment steps that ShowInstructions writes for a calculated setting, in German and
 * English and with either separator. Most tests take checked entries from Calculate, put a
 * candidate of their own choice beside them and compare the labels that come back; one passes on a
 * calculation that found no candidate. Further tests hold the text table to its order and its
 * exact line breaks, and compare FillTemplate with a plain step-by-step replacement.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/utf8.h"
#include "calc_fixture.h"
#include "texts/instructions.h"
#include "texts/texte.h"

using namespace cx7;
using namespace cx7::test;

namespace {

// Steps for a candidate of the given input range and adjustments, with the
// entries as the check leaves them.
struct Situation {
    Entries entries;
    InputUnit inUnit;
    OutputUnit outUnit;

    // Builds a list with a single candidate and selects it by index 0, so the test decides which
    // adjustments are needed, whatever the calculation would have chosen.
    InstructionLabels For(int inIdx, bool zeroAdjust, bool spanAdjust, TSprache lang, char32_t sep) const
    {
        CandidateList list;
        // The input range and the two flags vary from test to test; the other members are fixed
        // values that stay the same for every call.
        list.Candidates[0] = {inIdx, 0, zeroAdjust, spanAdjust, 0.0, 1.0, 0};
        list.fAWCnt = 1;
        return ShowInstructions({list, 0, entries, inUnit, outUnit, lang, sep});
    }
};

Situation Make(const char* inMin, const char* inMax, InputUnit inUnit, const char* outMin, const char* outMax,
               OutputUnit outUnit)
{
    return {Calculate(inMin, inMax, inUnit, outMin, outMax, outUnit).entries, inUnit, outUnit};
}

}  // namespace

// The zero reading is the output at 0 mA. 10 V over 16 mA is 0.625 V per mA, and 4 mA below the
// start that gives -2.5 V, written with three decimals. The span step uses the end values 20 mA
// and 10 V, which are written without trailing zeros, so the separator shows up in the zero
// reading alone.
TEST(Instructions, ZeroAndSpanStepsInGerman)
{
    const Situation run = Make("4", "20", InputUnit::mA, "0", "10", OutputUnit::V);
    for (const auto& [sep, zeroReading] : {std::pair{U',', "-2,500 V"}, std::pair{U'.', "-2.500 V"}}) {
        const InstructionLabels l = run.For(mA4_20, true, true, DEUTSCH, sep);
        EXPECT_EQ(l.LabelEinstellungen, "Einstellungen");
        EXPECT_EQ(l.Label1Help, "1. Schalter einstellen");
        EXPECT_EQ(l.Label2Index, "2.");
        EXPECT_EQ(l.Label2Help, std::string("Legen Sie 0 mA an die Klemmen\r\n1 (+) und 4 (-) und drehen Sie das\r\n"
                                            "ZERO-Poti, bis an den Klemmen\r\n5 (+) und 6 (-) ") +
                                    zeroReading + " gemessen werden.");
        EXPECT_EQ(l.Label3Index, "3.");
        EXPECT_EQ(l.Label3Help,
                  "Legen Sie 20 mA an die Klemmen\r\n1 (+) und 4 (-) und drehen Sie das\r\n"
                  "SPAN-Poti, bis an den Klemmen\r\n5 (+) und 6 (-) 10 V gemessen werden.");
        EXPECT_EQ(l.Label4Help, "Klemmen 7 und 8:\r\nHilfsenergie\r\n24 V DC\r\n100...230 V AC");
    }
}

// With a single thing to do, the switch step loses its number, and the second label lists the
// terminals in place of a step. The other labels must be empty so that nothing is left standing
// beside it.
TEST(Instructions, TerminalAssignmentWhenNothingIsAdjusted)
{
    const Situation run = Make("4", "20", InputUnit::mA, "0", "10", OutputUnit::V);
    const InstructionLabels l = run.For(mA4_20, false, false, ENGLISCH, U'.');
    EXPECT_EQ(l.Label1Help, "Adjust switches");
    EXPECT_EQ(l.Label2Index, "");
    EXPECT_EQ(l.Label2Help, "Terminal 1 (+) and 4 (-) : Input\r\nTerminal 5 (+) and 6 (-) : Output");
    EXPECT_EQ(l.Label3Index, "");
    EXPECT_EQ(l.Label3Help, "");
}

// The span step moves up into the second label and takes the number 2, leaving the third label and
// its index empty. A voltage input uses terminals 3 and 4, where the current input above uses 1
// and 4.
TEST(Instructions, SpanOnlyBecomesStepTwo)
{
    const Situation run = Make("0", "2", InputUnit::V, "0", "10", OutputUnit::V);
    const InstructionLabels l = run.For(V5, false, true, ENGLISCH, U'.');
    EXPECT_EQ(l.Label1Help, "1. Adjust switches");
    EXPECT_EQ(l.Label2Index, "2.");
    EXPECT_EQ(l.Label2Help,
              "Apply 2 V to the terminals\r\n3 (+) and 4 (-). Adjust SPAN pot until\r\n"
              "10 V are measured across\r\nthe terminals 5 (+) and 6 (-).");
    EXPECT_EQ(l.Label3Index, "");
    EXPECT_EQ(l.Label3Help, "");
}

// Where start and end have the same magnitude, the span step takes the start: -10 V in and 2 V
// out. The zero reading is the middle of the output, 2 + 10 * 6 / 20 = 5 V.
TEST(Instructions, EqualMagnitudesTakeTheStartValues)
{
    const Situation run = Make("-10", "10", InputUnit::V, "2", "8", OutputUnit::V);
    const InstructionLabels l = run.For(V10, true, true, ENGLISCH, U'.');
    EXPECT_NE(l.Label3Help.find("Apply -10 V to"), std::string::npos) << l.Label3Help;
    // The line break in front makes sure that the whole number is matched and not the end of a
    // longer one such as 12 V.
    EXPECT_NE(l.Label3Help.find("\r\n2 V are measured"), std::string::npos) << l.Label3Help;
    EXPECT_NE(l.Label2Help.find("\r\n5.000 V are measured"), std::string::npos) << l.Label2Help;
}

// A reversed side is told by swapped terminals, 4 (+) and 1 (-) or 6 (+) and 5 (-), while the
// values keep the form in which they were typed. The flags are asserted first, since without a
// detected reversal the texts below would test something else.
TEST(Instructions, ReversedSidesSwapTerminalsAndKeepEnteredSigns)
{
    const Situation input = Make("20", "4", InputUnit::mA, "0", "10", OutputUnit::V);
    ASSERT_TRUE(input.entries.fInVerpolt);
    const InstructionLabels a = input.For(mA20, false, true, DEUTSCH, U',');
    // The 47 characters are 30 for the first line, two for the line break and 15 for the
    // terminals.
    EXPECT_EQ(a.Label2Help.substr(0, 47), "Legen Sie 20 mA an die Klemmen\r\n4 (+) und 1 (-)") << a.Label2Help;

    const Situation output = Make("0", "10", InputUnit::V, "10", "0", OutputUnit::V);
    ASSERT_TRUE(output.entries.fOutVerpolt);
    // The output falls from 10 V to 0 V, so the span step at 10 V input expects 0 V and the zero
    // step at 0 V input expects 10 V.
    const InstructionLabels b = output.For(V10, true, true, ENGLISCH, U'.');
    EXPECT_NE(b.Label3Help.find("0 V are measured across\r\nthe terminals 6 (+) and 5 (-)."), std::string::npos)
        << b.Label3Help;
    EXPECT_NE(b.Label2Help.find("10.000 V are measured"), std::string::npos) << b.Label2Help;
}

// Five significant digits cannot write 150000 plainly, so %.5g turns to an exponent. The separator
// still applies to the mantissa.
TEST(Instructions, MillivoltsBeyondFiveDigitsInScientificNotation)
{
    const Situation run = Make("0", "150000", InputUnit::mV, "0", "10", OutputUnit::V);
    const InstructionLabels l = run.For(V100, false, true, ENGLISCH, U',');
    EXPECT_EQ(l.Label2Help.substr(0, 19), "Apply 1,5e+05 mV to") << l.Label2Help;
}

// Here the calculation's own list and index are passed on. The heading goes into the second label
// and the reason into the third; step numbers, switch heading and supply text must all be empty.
TEST(Instructions, NoCandidateShowsOnlyTheError)
{
    const Calculation calc = Calculate("9", "10", InputUnit::V, "0", "10", OutputUnit::V);
    const InstructionLabels l =
        ShowInstructions({calc.list, calc.fIndex, calc.entries, InputUnit::V, OutputUnit::V, DEUTSCH, U','});
    EXPECT_EQ(l.Label2Help, "\r\nDiese Geräteeinstellung ist leider nicht möglich:");
    EXPECT_EQ(l.Label3Help, std::string(TxtOffsetExceeded[DEUTSCH]));
    for (const std::string* empty :
         {&l.LabelEinstellungen, &l.Label1Help, &l.Label2Index, &l.Label3Index, &l.Label4Help})
        EXPECT_EQ(*empty, "");
}

// Entries are reached by position, so a text inserted in the middle shifts the later ones and
// fails here.
TEST(Texte, TableOrderAndTheCharactersTheLayoutNeeds)
{
    const auto all = AllTexts();
    EXPECT_EQ(all.front(), IntroDe);
    EXPECT_EQ(all[2], "&Datei");
    EXPECT_EQ(all[36], "1 (+) und 4 (-)");
    EXPECT_EQ(all[47], "4 (+) and 3 (-)");
    EXPECT_EQ(all[48], "5 (+) und 6 (-)");
    EXPECT_EQ(all.back(), "Date: ");
    // Every text there in both languages, none empty, each valid UTF-8 (a
    // Latin-1 byte from an editor would show as a stray box).
    for (std::string_view t : all) {
        EXPECT_FALSE(t.empty());
        EXPECT_TRUE(IsValidUtf8(t)) << t;
    }

    EXPECT_EQ(InputTerminals[ENGLISCH][2], "3 (+) and 4 (-)");
    EXPECT_EQ(InputTerminalsReversed[DEUTSCH][0], "4 (+) und 1 (-)");
    for (TSprache lang : {DEUTSCH, ENGLISCH}) {
        EXPECT_EQ(TxtStep1[lang], "1. ");
        EXPECT_EQ(TxtDate[lang].back(), ' ');
        EXPECT_EQ(TxtSettingImpossible[lang].substr(0, 2), "\r\n");
        EXPECT_EQ(TxtMakerAddress[lang].substr(0, 17), "Orbeck Mess- && R");
        EXPECT_NE(TxtContentsText[lang].find("\"OK\""), std::string_view::npos);
        // The contents text must not end in a line break, while the two address texts below must,
        // and the English one carries one more blank at its very end.
        EXPECT_NE(TxtContentsText[lang].substr(TxtContentsText[lang].size() - 2), "\r\n");
    }
    EXPECT_EQ(TxtMakerAddress[DEUTSCH].substr(TxtMakerAddress[DEUTSCH].size() - 4), "\r\n\r\n");
    EXPECT_EQ(TxtMakerAddress[ENGLISCH].substr(TxtMakerAddress[ENGLISCH].size() - 5), "\r\n\r\n ");
    // The German address has one more empty line before the telephone number than the English one.
    EXPECT_NE(TxtMakerAddress[DEUTSCH].find("Musterstadt\r\n\r\n\r\nTelefon:\t\t"), std::string_view::npos);
    EXPECT_NE(TxtMakerAddress[ENGLISCH].find("Germany\r\n\r\nPhone:\t\t"), std::string_view::npos);
}

// The templates are filled in one pass; that must give what replacing the
// first "%I", "$I", "$O" and "%O" one after the other gives, also where a
// value is empty or holds a placeholder's character.
TEST(FillTemplate, OnePassReplacesTheFirstPlaceholdersInTurn)
{
    // The reference for the test: each name is searched in the text as the earlier replacements
    // left it, so an inserted value can itself supply or complete a later placeholder. Both
    // characters of the name are replaced, at its first occurrence.
    const auto inTurn = [](std::string text, const std::array<std::string_view, 4>& values) {
        const std::string_view names[] = {"%I", "$I", "$O", "%O"};
        for (std::size_t n = 0; n < 4; ++n)
            if (const auto at = text.find(names[n]); at != std::string::npos) text.replace(at, 2, values[n]);
        return text;
    };
    std::vector<std::string> templates = {"$%II", "%I%I$O", "%O$O$I%I x", "no placeholder", "%$IO", "$"};
    for (const TextPair* t : {&TxtTerminalInfo, &TxtZeroInstruction, &TxtSpanInstruction})
        for (const TSprache lang : {DEUTSCH, ENGLISCH}) templates.emplace_back(Tr(*t, lang));
    const std::array<std::string_view, 4> valueSets[] = {
        {"4 mA", "1 (+) und 4 (-)", "5 (+) und 6 (-)", "10,000 V"},
        {"", "1 (+) und 4 (-)", "5 (+) und 6 (-)", ""},
        {"I", "%O", "O$", "$"},
        {"%", "x", "", "Ix"},
    };
    for (const std::string& templ : templates)
        for (const auto& v : valueSets)
            EXPECT_EQ(FillTemplate(templ, v[0], v[1], v[2], v[3]), inTurn(templ, v)) << templ << " / " << v[0];
}
