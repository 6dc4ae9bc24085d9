// cx7 --check: the check record after the result, its exit status and the
// usage errors of its options.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "process.h"
#include "support/named_rows.h"

using namespace cx7::test;

namespace {

// A fixed locale, since whole records are compared as text here. The German test uses it too:
// there --lang and --decimal-separator take precedence over it.
const RunOptions kEnglish{"", {"LC_ALL=C"}, ""};

// The options are taken by value, so the request is appended to a copy and the caller's lists can
// be used again. The six fields of the request come last, after the options.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& request)
{
    args.insert(args.end(), request.begin(), request.end());
    return args;
}

// The request behind most cases here. Its points at 0, 25, 50, 75 and 100 % expect 4, 8, 12, 16
// and 20 mA, and an error is the deviation divided by the span of 16 mA. The default tolerance of
// 0.2 % is therefore 0.032 mA.
const std::vector<std::string> k0To10VTo4To20mA{"0", "10", "V", "4", "20", "mA"};

// n times "ü": n characters, 2n bytes.
std::string Umlauts(std::size_t n)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += "\xC3\xBC";
    return text;
}

// The record's part of the output, its date line made comparable.
std::string RecordPart(const std::string& out)
{
    // The line ends on both sides make the title match only as a line of its own, and the leading
    // one stays in the part returned, which is why the expected texts start with an empty line.
    const std::size_t at = out.find("\nCheck record\n");
    const std::size_t atDe = out.find("\nPrüfprotokoll\n");
    // The English title is tried first, then the German one. With neither, the start is
    // out.size(), which substr accepts and answers with an empty string; npos would make it throw.
    // A missing record is thus reported as a failed comparison.
    const std::string part = out.substr(at != std::string::npos ? at : atDe == std::string::npos ? out.size() : atDe);
    // $1 puts the caption back, so Date or Datum is still compared. The pattern takes dates with
    // hyphens or with dots, and spans a whole line, so the due date inside the reference line is
    // left alone.
    return std::regex_replace(part, std::regex(R"(\n(Date|Datum): [0-9.-]+ [0-9]{2}:[0-9]{2}\n)"), "\n$1: NOW\n");
}

}  // namespace

TEST(CliCheck, AddsTheTableTheVerdictsAndTheTraceabilityToTheText)
{
    // The comma in 8,1 is read as a decimal point. 8.1 for 8 mA is 0.1 / 16 = 0.625 % and fails,
    // and 16.02 for 16 mA is 0.125 % and passes. The sixth as-left place, 75 % on the way down, is
    // empty.
    const RunResult run =
        RunCx7(With({"--lang", "en", "--check", "--falling", "--as-found", "4;8,1;12;16;20;16.02;12;8;4", "--as-left",
                     "4;8;12;16;20;;12;8;4", "--tag", "FT-101", "--technician", "J. Smith", "--reference",
                     "Calibrator 754;SN 4711;2001-01-31"},
                    k0To10VTo4To20mA),
               kEnglish);
    // The as-left readings decide. None of them fails, but one is missing, so the status is 6 and
    // not the 5 that the failed as-found readings alone would give.
    EXPECT_EQ(run.exitCode, 6) << run.err;
    EXPECT_EQ(run.err, "");
    // rfind with position 0 can only match at the very start, so this is a test for a prefix.
    EXPECT_EQ(run.out.rfind("Input: 10 V\nOutput: 4..20mA\n", 0), 0u) << "the result comes first";
    // Columns are padded by characters, not bytes: the arrow takes three bytes in UTF-8 but one
    // place. A row with empty last cells ends without trailing blanks. Hysteresis as found is the
    // 0.625 % between 8.1 and 8 mA at 25 %; as left, the 75 % pair has no falling reading and the
    // other pairs agree, giving 0.000 %. The due date lies in the past on whatever day the test
    // runs, so the warning always appears.
    EXPECT_EQ(RecordPart(run.out),
              "\n"
              "Check record\n"
              "Tolerance: ±0.2 % of span\n"
              "\n"
              "Point   Apply  Expect  As found  As left  Error found   Error left\n"
              "0 %     0 V    4 mA    4 mA      4 mA     0.000 % pass  0.000 % pass\n"
              "25 %    2.5 V  8 mA    8.1 mA    8 mA     0.625 % fail  0.000 % pass\n"
              "50 %    5 V    12 mA   12 mA     12 mA    0.000 % pass  0.000 % pass\n"
              "75 %    7.5 V  16 mA   16 mA     16 mA    0.000 % pass  0.000 % pass\n"
              "100 %   10 V   20 mA   20 mA     20 mA    0.000 % pass  0.000 % pass\n"
              "75 % ↓  7.5 V  16 mA   16.02 mA           0.125 % pass\n"
              "50 % ↓  5 V    12 mA   12 mA     12 mA    0.000 % pass  0.000 % pass\n"
              "25 % ↓  2.5 V  8 mA    8 mA      8 mA     0.000 % pass  0.000 % pass\n"
              "0 % ↓   0 V    4 mA    4 mA      4 mA     0.000 % pass  0.000 % pass\n"
              "\n"
              "As found: failed, worst error 0.625 % at 25 %\n"
              "As left: incomplete, 8 of 9 points read\n"
              "Hysteresis (As found): 0.625 %\n"
              "Hysteresis (As left): 0.000 %\n"
              "Verdict: Check incomplete\n"
              "\n"
              "Tag: FT-101\n"
              "Technician: J. Smith\n"
              "Reference instrument: Calibrator 754, Serial number SN 4711, Calibration due 2001-01-31\n"
              "Date: NOW\n"
              "Warning: The reference instrument's calibration was due on 2001-01-31.\n");
}

TEST(CliCheck, SpeaksTheLanguageWithTheDecimalSeparator)
{
    // The readings mix both separators on purpose, 2.52 beside 7,5. Both are read as decimals, and
    // the record then shows all of them with the comma chosen by the option.
    const RunResult run = RunCx7({"--lang", "de", "--decimal-separator", ",", "--check", "--tolerance", "0,5",
                                  "--as-found", "0;2.52;5;7,5;10", "4", "20", "mA", "0", "10", "V"},
                                 kEnglish);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // 2.52 V for 2.5 V is 0.02 / 10 = 0.2 %, within the 0.5 given. The as-left columns keep their
    // headings when nothing was entered for them. The line saying no adjustment is needed belongs
    // to as-found readings that pass on their own, and there is no hysteresis line because there
    // are no falling points.
    EXPECT_EQ(RecordPart(run.out),
              "\n"
              "Prüfprotokoll\n"
              "Toleranz: ±0,5 % der Spanne\n"
              "\n"
              "Punkt  Anlegen  Erwartet  Vor Justierung  Nach Justierung  Fehler vorher  Fehler nachher\n"
              "0 %    4 mA     0 V       0 V                              0,000 % i. O.\n"
              "25 %   8 mA     2,5 V     2,52 V                           0,200 % i. O.\n"
              "50 %   12 mA    5 V       5 V                              0,000 % i. O.\n"
              "75 %   16 mA    7,5 V     7,5 V                            0,000 % i. O.\n"
              "100 %  20 mA    10 V      10 V                             0,000 % i. O.\n"
              "\n"
              "Vor Justierung: bestanden\n"
              "Ergebnis: Prüfung bestanden\n"
              "Vor Justierung in Toleranz: keine Justierung erforderlich\n"
              "\n"
              "Datum: NOW\n");
}

// The base comes first in the initializer, so the inner braces of a table row hold the test's name
// and the outer ones the fields below. Each row brings its own request in args, because the spans
// differ.
struct ExactRow : NamedRow {
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> errorCells;  // per point, as the table shows them
};

// Equal deviations give equal errors: worked out from the decimals typed,
// not from their binary approximations (which failed 25 % alone here, and
// showed 0.100 beside 0.101).
const ExactRow kExactRows[] = {
    {{"EqualDeviationsFailAlike"},
     {"--tolerance", "0.1", "--as-found", "0.01005;2.51005;5.01005;7.51005;10.01005", "4", "20", "mA", "0", "10", "V"},
     5,
     {"0.101 % fail", "0.101 % fail", "0.101 % fail", "0.101 % fail", "0.101 % fail"}},
    {{"EqualDeviationsShowAlike"},
     {"--as-found", "1.10402;2.10402;3.10402;4.10402;5.10402", "4", "20", "mA", "1.1", "5.1", "V"},
     0,
     {"0.101 % pass", "0.101 % pass", "0.101 % pass", "0.101 % pass", "0.101 % pass"}},
    {{"HalvesAwayFromZero"},
     {"--as-found", "4.00008;7.99992;12;16;20", "0", "10", "V", "4", "20", "mA"},
     0,
     {"0.001 % pass", "-0.001 % pass", "0.000 % pass", "0.000 % pass", "0.000 % pass"}},
};

// The fixture holds no state. It gives the parameter type and the suite name that the table of
// rows is attached to.
class CliCheckExact : public ::testing::TestWithParam<ExactRow> {};

TEST_P(CliCheckExact, ErrorsAreTheDecimalOnesRoundedOnce)
{
    std::vector<std::string> args{"--lang", "en", "--check"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const RunResult run = RunCx7(args, kEnglish);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    const std::string record = RecordPart(run.out);
    // The line end in front keeps "0 %" from matching inside "50 %" or "100 %". From here on, at
    // holds the position of the line end before the row to be read.
    std::size_t at = record.find("\n0 %");
    for (const std::string& cell : GetParam().errorCells) {
        const std::size_t end = record.find('\n', at + 1);
        const std::string line = record.substr(at + 1, end - at - 1);
        // Only the end of the row is compared. That works because the rows give no as-left
        // readings, so the as-found error is the last cell printed.
        EXPECT_EQ(line.substr(line.size() - cell.size()), cell) << record;
        // The line end that closes this row opens the next, so the cells are matched to
        // consecutive rows and not searched for anywhere in the record.
        at = end;
    }
}

// A TEST_P has nothing to run until its suite is given values; this line joins the suite to its
// table.
CX7_NAMED_ROWS(CliCheckExact, kExactRows);

TEST(CliCheck, ExitStatusFollowsTheRecord)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
    };
    // The tolerance includes its limit: 8.032 is off by 0.032 / 16 = 0.2 % and passes, 8.03216 by
    // 0.201 % and fails. 9 mA for 8 is 6.25 %, which fails by default and passes with a tolerance
    // of 7. A failed point settles the status even when others are missing, and as-left readings,
    // once given, decide in place of the as-found ones.
    const std::vector<Case> cases{
        {"as found passes", {"--as-found", "4;8;12;16;20"}, 0},
        {"at the tolerance", {"--as-found", "4;8.032;12;16;20"}, 0},
        {"just outside it", {"--as-found", "4;8.03216;12;16;20"}, 5},
        {"a point not read", {"--as-found", "4;;12;16;20"}, 6},
        {"nothing read", {}, 6},
        {"as left decides", {"--as-found", "4;9;12;16;20", "--as-left", "4;8;12;16;20"}, 0},
        {"as left fails", {"--as-found", "4;8;12;16;20", "--as-left", "4;8;12;16;21"}, 5},
        {"as left incomplete", {"--as-found", "4;9;12;16;20", "--as-left", ";8;12;16;20"}, 6},
        {"failed beats incomplete", {"--as-found", "4;9;;;"}, 5},
        {"wider tolerance", {"--tolerance", "7", "--as-found", "4;9;12;16;20"}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--check"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult run = RunCx7(With(args, k0To10VTo4To20mA), kEnglish);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.err;
        // The record is printed whatever the status, also when no reading was given at all.
        EXPECT_NE(run.out.find("\nCheck record\n"), std::string::npos) << c.name;
    }
}

TEST(CliCheck, ARequestWithoutASettingHasNoRecord)
{
    // The readings are well formed, but 9..10 V onto 0..10 V cannot be set. The status is then
    // that of the request, 3, and standard output stays empty instead of showing a record without
    // a result.
    RunResult run = RunCx7({"--check", "--as-found", "0;2.5;5;7.5;10", "9", "10", "V", "0", "10", "V"}, kEnglish);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    // An unreadable field of the request also comes before the check: status 1 and the usual
    // message, not the 6 for missing readings.
    run = RunCx7({"--check", "4", "x", "mA", "0", "10", "V"}, kEnglish);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Error: Incomplete or illegal input\n");
}

TEST(CliCheck, UsageErrorsNameThePlace)
{
    // The expected texts may be just the beginning of the message. The number of places depends on
    // --falling, five without and nine with it, wherever the option stands: in one row it follows
    // --as-left, and reading 8 is still named as 25 % falling. 2026-02-30 has the right form and
    // is refused because the day does not exist.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--as-found", "4;8;12;16"}, "--as-found takes 5 readings separated by ';' (0;25;50;75;100 %), got 4"},
        {{"--falling", "--as-left", "4;8;12;16;20"},
         "--as-left takes 9 readings separated by ';' (0;25;50;75;100;75;50;25;0 %), got 5"},
        {{"--as-found", "4;8;abc;16;20"}, "--as-found: reading 3 (50 %) 'abc' is not a number"},
        {{"--as-left", "4;8;12;16;20;16;12;x8;4", "--falling"},
         "--as-left: reading 8 (25 % falling) 'x8' is not a number"},
        {{"--as-found", ""}, "--as-found takes 5 readings"},
        {{"--tolerance", "0"}, "--tolerance takes a number from 0.001 to 10 (% of span), got '0'"},
        {{"--tolerance", "10.001"}, "--tolerance takes a number from 0.001 to 10"},
        {{"--tolerance", "x"}, "--tolerance takes a number from 0.001 to 10"},
        {{"--reference", "Calibrator;SN 1"}, "--reference takes MODEL;SERIAL;YYYY-MM-DD"},
        {{"--reference", "Calibrator;SN 1;2026-02-30"}, "--reference: '2026-02-30' is not a date YYYY-MM-DD"},
        {{"--tag", std::string(49, 't')}, "--tag takes at most 48 characters"},
        {{"--technician", "A\nB"}, "--technician takes one line of text without control characters"},
        // Readings are read strictly: what the entries' parser would cut
        // off or skip is refused, naming the place.
        {{"--as-found", "4;8;2.5.1;16;20"}, "--as-found: reading 3 (50 %) '2.5.1' is not a number"},
        {{"--as-found", "0x1;8;12;16;20"}, "--as-found: reading 1 (0 %) '0x1' is not a number"},
        {{"--as-found", "4;8;12;16;2.5e"}, "--as-found: reading 5 (100 %) '2.5e' is not a number"},
        {{"--as-found", "4;8;12;16000mA;20"}, "--as-found: reading 4 (75 %) '16000mA' is not a number"},
        {{"--as-left", "4;0.2abc;12;16;20"}, "--as-left: reading 2 (25 %) '0.2abc' is not a number"},
        {{"--as-found", "4;8;12;16;" + std::string(41, '2')},
         "--as-found: reading 5 (100 %) '" + std::string(41, '2') + "' is longer than 40 characters"},
        {{"--as-found", "4;8;1e300;16;20"},
         "--as-found: reading 3 (50 %) '1e300' is neither 0 nor from 1E-300 to below 1E300 in magnitude"},
        {{"--falling", "--as-found", "4;8;12;16;20;x;12;8;4"}, "--as-found: reading 6 (75 % falling) 'x'"},
        {{"--tolerance", "0.2abc"}, "--tolerance takes a number from 0.001 to 10 (% of span), got '0.2abc'"},
        {{"--tolerance", "1.5 %"}, "--tolerance takes a number from 0.001 to 10"},
        // Traceability texts: one line of at most 48 characters, nothing
        // that would reach a terminal or the page as a control.
        {{"--tag", Umlauts(49)}, "--tag takes at most 48 characters"},
        {{"--tag",
          "FT\x7F"
          "101"},
         "--tag takes one line of text without control characters"},
        {{"--technician", "J. Smith\xC2\x85"}, "--technician takes one line of text without control characters"},
        {{"--tag",
          "FT\xE2\x80\xA8"
          "101"},
         "--tag takes one line of text without control characters"},
        {{"--technician", "\xE2\x80\xAEhtimS"}, "--technician takes one line of text without control characters"},
        {{"--reference", "Calibrator\xE2\x81\xA7;SN 1;"}, "--reference's model takes one line of text"},
        {{"--tag", "FT\xFF"}, "--tag takes text in UTF-8"},
        {{"--reference", "Calibrator;SN 1;2026-01-31;x"},
         "--reference takes MODEL;SERIAL;YYYY-MM-DD (any of them may be empty), got 4 places"},
        {{"--reference", "Calibrator;" + std::string(49, 's') + ";"}, "--reference's serial number takes at most 48"},
    };
    for (const auto& [args, reason] : cases) {
        std::vector<std::string> all{"--check"};
        all.insert(all.end(), args.begin(), args.end());
        const RunResult run = RunCx7(With(all, k0To10VTo4To20mA), kEnglish);
        EXPECT_EQ(run.exitCode, 64) << reason;
        EXPECT_EQ(run.out, "") << reason;
        // The first line of standard error is cut off before the search, and the position must be
        // 0, so the reason has to open that line and cannot be matched in text further down.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')).find("cx7: " + reason), 0u) << run.err;
    }
    // The options of the record need --check, every one of them, and
    // --check needs one request.
    for (const std::vector<std::string>& args :
         {With({"--tolerance", "0.5"}, k0To10VTo4To20mA), With({"--falling"}, k0To10VTo4To20mA),
          With({"--as-found", "4;8;12;16;20"}, k0To10VTo4To20mA), With({"--as-left", "4;8;12;16;20"}, k0To10VTo4To20mA),
          With({"--tag", "FT-101"}, k0To10VTo4To20mA), With({"--technician", "J. Smith"}, k0To10VTo4To20mA),
          With({"--reference", "Calibrator;SN 1;"}, k0To10VTo4To20mA),
          std::vector<std::string>{"--check", "--batch", "-"}}) {
        const RunResult run = RunCx7(args, kEnglish);
        EXPECT_EQ(run.exitCode, 64) << args[0];
        // The first argument tells the two kinds of case apart: the list beginning with --check is
        // the batch one, the others begin with the record option that lacks its --check.
        EXPECT_NE(run.err.find(args[0] == "--check" ? "--check works with one request" : "belong to --check"),
                  std::string::npos)
            << run.err;
    }
}

TEST(CliCheck, HelpDocumentsTheRecordAndItsExitStatus)
{
    const RunResult run = RunCx7({"--help"}, kEnglish);
    // The two status lines are searched with the line end and indentation before them, so a 5 or 6
    // elsewhere in the help does not count.
    for (const char* part :
         {"--check [check options]", "--as-found \"v;v;v;v;v\"", "--reference \"MODEL;SERIAL;YYYY-MM-DD\"",
          "\n  5   --check: the record fails", "\n  6   --check: the record is incomplete"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
}
