// The built cx7 as a user runs it: output, messages and exit codes.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "process.h"
#include "support/named_rows.h"

using namespace cx7::test;

namespace {

// For runs without input of their own. In the C locale messages are in English and the decimal
// separator is a point, unless an option says otherwise.
const RunOptions kEnglish{"", {"LC_ALL=C"}, ""};

// The search goes on one character after each match, so overlapping matches would count
// separately. Counting line ends this way gives the number of complete answer lines.
int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(CliRequest, ShowsRangesSwitchesAndSteps)
{
    // No run options are passed here, so --lang en is what fixes the language and, with it, the
    // decimal point.
    const RunResult run = RunCx7({"--lang", "en", "0", "60", "mV", "0", "10", "V"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // The whole output is compared, so spacing and order of the blocks count too. 0..60 mV is one
    // of the device's ranges as it stands; neither pot is needed, so the only step, setting the
    // switches, has no number. S1 is drawn upright with switch 10 on top and its # to the right
    // for OFF, while S2 and S3 lie side by side with the # in the upper row for ON.
    EXPECT_EQ(run.out,
              "Input: 60 mV\n"
              "Output: 0..10V\n"
              "\n"
              "S1\n"
              "S1-10  [ #]  OFF\n"
              "S1-9   [ #]  OFF\n"
              "S1-8   [ #]  OFF\n"
              "S1-7   [ #]  OFF\n"
              "S1-6   [ #]  OFF\n"
              "S1-5   [ #]  OFF\n"
              "S1-4   [ #]  OFF\n"
              "S1-3   [ #]  OFF\n"
              "S1-2   [ #]  OFF\n"
              "S1-1   [ #]  OFF\n"
              "\n"
              "S2                           S3\n"
              " 1    2    3    4    5        1    2    3\n"
              "[ ]  [ ]  [ ]  [#]  [#]      [#]  [#]  [ ]\n"
              "[#]  [#]  [#]  [ ]  [ ]      [ ]  [ ]  [#]\n"
              "OFF  OFF  OFF  ON   ON       ON   ON   OFF\n"
              "\n"
              "Settings\n"
              "\n"
              "Adjust switches\n"
              "\n"
              "Terminal 2 (+) and 4 (-) : Input\n"
              "Terminal 5 (+) and 6 (-) : Output\n"
              "\n"
              "Terminals 7 and 8:\n"
              "Power supply\n"
              "24 V DC\n"
              "100...230 V AC\n");
}

TEST(CliRequest, NumbersTheAdjustmentStepsInTheChosenLanguage)
{
    // 20..80 mV spans the 60 mV of the input range but does not start at zero, so the pots are
    // needed and the steps are numbered.
    const RunResult run = RunCx7({"--lang", "de", "--decimal-separator", ",", "20", "80", "mV", "0", "10", "V"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Eingang: 60 mV\nAusgang: 0..5V\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n1. Schalter einstellen\n"), std::string::npos) << run.out;
    // The value follows from the line through both ends: 10 V over 60 mV, so 0 mV lies 20 mV below
    // the start and gives -20 * 10 / 60 = -3.333 V. The further lines of a step are indented to
    // stand under its text.
    EXPECT_NE(run.out.find("\n2. Legen Sie 0 mV an die Klemmen\n"
                           "   2 (+) und 4 (-) und drehen Sie das\n"
                           "   ZERO-Poti, bis an den Klemmen\n"
                           "   5 (+) und 6 (-) -3,333 V gemessen werden.\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\n3. Legen Sie 80 mV an die Klemmen\n"), std::string::npos) << run.out;
    // Lines end in a plain line feed, with no carriage return left in the texts.
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
}

TEST(CliRequest, DrawsTheChosenCandidatesSwitches)
{
    // 4..20 mA onto 0..10 V: the live-zero range, no adjustment.
    RunResult run = RunCx7({"4", "20", "mA", "0", "10", "V"}, kEnglish);
    EXPECT_NE(run.out.find("Input: 4..20 mA\nOutput: 0..10V\n"), std::string::npos) << run.out;
    // S1-4 and S1-5 are the border between the switches that are on and those that are off, and
    // S1-1 and S1-10 are the two ends, so a drawing shifted or reversed by one would be noticed.
    for (const char* line : {"S1-1   [# ]  ON\n", "S1-4   [# ]  ON\n", "S1-5   [ #]  OFF\n", "S1-10  [ #]  OFF\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
    // One line holds the states of S2 and S3 together. S2-4 and S2-5 are ON because no adjustment
    // is needed and both pots are disabled.
    EXPECT_NE(run.out.find("ON   OFF  OFF  ON   ON       ON   ON   OFF\n"), std::string::npos) << run.out;

    // The narrow bandwidth turns S3-3 on and nothing else.
    run = RunCx7({"--bandwidth", "10Hz", "4", "20", "mA", "0", "10", "V"}, kEnglish);
    EXPECT_NE(run.out.find("ON   OFF  OFF  ON   ON       ON   ON   ON\n"), std::string::npos) << run.out;
}

// One row per failure. The message is compared as a whole, so it has to include the final line end
// and the line breaks inside the text.
struct FailedRequest {
    std::vector<std::string> args;
    int exitCode;
    std::string message;  // standard error, exactly
};

TEST(CliRequest, FailuresUseTheWindowsWordsAndExitCodes)
{
    // Status 1 stands for an entry that cannot be read, 2 for values outside the device's limits,
    // 3 for values within them that no setting reaches. In the last row 9..10 V onto 0..10 V would
    // put the output at -90 V for 0 V in, nine times its span, where the message allows a shift of
    // 125 %.
    const std::vector<FailedRequest> cases{
        {{"--lang", "en", "4", "", "mA", "0", "10", "V"}, 1, "Error: Incomplete or illegal input\n"},
        {{"--lang", "de", "abc", "20", "mA", "0", "10", "V"}, 1, "Fehler: Eingabe unvollständig bzw. unzulässig\n"},
        {{"--lang", "en", "0", "1", "mV", "0", "10", "V"},
         2,
         "Sorry, this setting is invalid:\nThe amplification required is out of range.\n"},
        {{"--lang", "en", "4", "4", "mA", "0", "0", "V"},
         2,
         "Sorry, this setting is invalid:\nInput span too short.\nInput range is (±)20 mV to (±)200 V or\n"
         "(±)0.1 mA to (±)100 mA, resp.\n"},
        {{"--lang", "en", "0", "101", "mA", "0", "10", "V"},
         2,
         "Sorry, this setting is invalid:\nInput range too large.\nMax. input value is (±)200 V or\n(±)100 mA, "
         "resp.\n"},
        {{"--lang", "en", "0", "10", "V", "0", "21", "mA"},
         2,
         "Sorry, this setting is invalid:\nOutput range too large.\nMaximum output value is (±)10 V or (±)20 mA.\n"},
        {{"--lang", "de", "9", "10", "V", "0", "10", "V"},
         3,
         "Diese Geräteeinstellung ist leider nicht möglich:\nDie zulässige Nullpunktverschiebung\n"
         "wurde überschritten. Die maximal mögliche\nNullpunktverschiebung beträgt ±125 %.\n"},
    };
    for (const FailedRequest& c : cases) {
        // Each row carries its own --lang, so the run needs no fixed locale.
        const RunResult run = RunCx7(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[2];
        EXPECT_EQ(run.err, c.message) << c.args[2];
        if (c.exitCode != 0) {
            // A failed request leaves standard output empty, so a program reading it through a
            // pipe does not take an error message for a result.
            EXPECT_EQ(run.out, "") << c.args[2];
        }
    }
}

TEST(CliArguments, AcceptsEntriesAsTheWindowReadsThem)
{
    // An argument such as -10 starts like an option but is taken as a number, whereas -x, in the
    // next test, is refused as an unknown option.
    const std::vector<std::vector<std::string>> accepted{
        {"-10", "10", "V", "0", "10", "V"},           // negative values need no --
        {"--", "-.5", ".5", "v", "0", "10", "v"},     // nor does this, but -- is allowed
        {"4", "20", "MA", "0", "10", "v"},            // any letter case
        {"4,0", "20 mA", "ma", "0", "10,0", "V"},     // comma and trailing unit text
        {"4", "20", "mA", "0", "10", "V", "--json"},  // options after the fields
        {"--lang=en", "--bandwidth=10kHz", "4", "20", "mA", "0", "10", "V"},
    };
    // The status is all that is checked: 0 means each entry was read and a setting was found for
    // it.
    for (const auto& args : accepted) {
        const RunResult run = RunCx7(args, kEnglish);
        EXPECT_EQ(run.exitCode, 0) << args[0] << " " << args[1] << "\n" << run.err;
    }
}

TEST(CliArguments, UsageErrorsGiveOneLineAndTheHelp)
{
    // The expected texts are parts of the reason. A byte that is no complete UTF-8 character is
    // shown as U+FFFD, one for each, so FF and the lone C3 give two. The separator is counted in
    // characters: two commas, nothing, and the first half of a two-byte character are all refused.
    // The values 0 and 65 lie just outside the range of --jobs, and 17 digits are one short for
    // --decode.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "expected 6 arguments"},
        {{"4", "20", "mA", "0", "10"}, "expected 6 arguments IN_MIN IN_MAX IN_UNIT OUT_MIN OUT_MAX OUT_UNIT, got 5"},
        {{"4", "20", "mB", "0", "10", "V"}, "unknown input unit 'mB'"},
        {{"4", "20", "mA", "0", "10", "mV"}, "unknown output unit 'mV'"},
        {{"--decimal-separator", ",,", "4", "20", "mA", "0", "10", "V"}, "--decimal-separator takes exactly one"},
        {{"--decimal-separator", "", "4", "20", "mA", "0", "10", "V"}, "--decimal-separator takes exactly one"},
        {{"--decimal-separator", "\xC3", "4", "20", "mA", "0", "10", "V"}, "--decimal-separator takes exactly one"},
        {{"--lang", "fr", "4", "20", "mA", "0", "10", "V"}, "--lang takes de or en"},
        {{"--bandwidth", "5Hz", "4", "20", "mA", "0", "10", "V"}, "--bandwidth takes 10Hz or 10kHz"},
        {{"4", "20", "mA", "0", "10", "V", "--lang"}, "--lang needs a value"},
        {{"--json=yes", "4", "20", "mA", "0", "10", "V"}, "--json takes no value"},
        {{"-x", "4", "20", "mA", "0", "10", "V"}, "unknown option -x"},
        {{"--batch", "-", "4", "20", "mA", "0", "10", "V"}, "cannot be combined with --batch"},
        {{"--batch", "-", "--decode", "111100000010011110"}, "cannot be combined"},
        {{"--batch", "-", "--jobs", "0"}, "--jobs takes a number of threads from 1 to 64"},
        {{"--batch", "-", "--jobs", "65"}, "--jobs takes a number of threads from 1 to 64"},
        {{"--batch", "-", "--jobs", "2x"}, "--jobs takes a number of threads from 1 to 64"},
        {{"--jobs", "2", "4", "20", "mA", "0", "10", "V"}, "--jobs works with --batch"},
        {{"--decode", "11110000001001111"}, "--decode takes 18 characters"},
        {{"--decode", "11110000001001111x"}, "--decode takes 18 characters"},
        // What is quoted from the line stays on the reason's line and never
        // reaches the terminal as a control character.
        {{"--la\nng", "4", "20", "mA", "0", "10", "V"}, "unknown option --la\\nng"},
        {{"4", "20", "m\x1b[2J", "0", "10", "V"}, "unknown input unit 'm\\x1b[2J'"},
        // C1 controls, separators and direction overrides likewise; an
        // invalid byte is shown as the JSON output shows it.
        {{"4", "20",
          "m\xC2\x9B"
          "2J",
          "0", "10", "V"},
         "unknown input unit 'm\\u009b2J'"},
        {{"4", "20", "m\xE2\x80\xA8", "0", "10", "V"}, "unknown input unit 'm\\u2028'"},
        {{"4", "20", "\xE2\x80\xAEVm", "0", "10", "V"}, "unknown input unit '\\u202eVm'"},
        {{"4", "20", "\xE2\x81\xA6m", "0", "10", "V"}, "unknown input unit '\\u2066m'"},
        {{"4", "20", "m\x7F", "0", "10", "V"}, "unknown input unit 'm\\x7f'"},
        {{"4", "20", "m\xFF\xC3", "0", "10", "V"}, "unknown input unit 'm\xEF\xBF\xBD\xEF\xBF\xBD'"},
        // Printable characters beyond ASCII are kept.
        {{"4", "20", "mÄ\xC2\xA0\xE2\x80\xAF", "0", "10", "V"}, "unknown input unit 'mÄ\xC2\xA0\xE2\x80\xAF'"},
    };
    for (const auto& [args, reason] : cases) {
        const RunResult run = RunCx7(args, kEnglish);
        EXPECT_EQ(run.exitCode, 64) << reason;
        EXPECT_EQ(run.out, "") << reason;
        EXPECT_EQ(run.err.rfind("cx7: ", 0), 0u) << run.err;
        // Searching the first line alone shows that the reason stays on one line. A line break
        // copied unescaped from an argument would cut the reason in two and fail here.
        EXPECT_NE(run.err.substr(0, run.err.find('\n')).find(reason), std::string::npos) << run.err;
        // The help follows the reason on standard error, after an empty line, so standard output
        // stays empty for usage errors as well.
        EXPECT_NE(run.err.find("\n\nUsage: cx7 "), std::string::npos) << reason;
    }
}

TEST(CliArguments, DecimalSeparatorIsOneCharacterOfAnyWidth)
{
    // A middle dot is two bytes in UTF-8 but one character.
    const RunResult run =
        RunCx7({"--decimal-separator", "\xC2\xB7", "--json", "20", "80", "mV", "0", "10", "V"}, kEnglish);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // written in one piece, the 333 would become part of the escape. The same reason splits the
    // strings with \x9B and \x7F before digits in these tests.
    EXPECT_NE(run.out.find("-3\xC2\xB7"
                           "333 V"),
              std::string::npos)
        << run.out;
}

TEST(CliArguments, HelpDescribesTheBatchLine)
{
    // --help is honoured although an unknown option follows it: the status is 0 and the text goes
    // to standard output, not to standard error as after a usage error.
    const RunResult run = RunCx7({"--help", "--no-such-option"}, kEnglish);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("Usage: cx7 ", 0), 0u);
    EXPECT_NE(run.out.find("\"chosen\": null | {\"in\", \"out\", \"zeroAdjust\""), std::string::npos);
    EXPECT_NE(run.out.find("{\"line\": N, \"status\": \"bad_line\", \"reason\": \"...\"}"), std::string::npos);
}

TEST(CliLocale, LanguageFollowsTheMessagesLocale)
{
    // The x cannot be read, so every run ends in the short message whose first word, Error or
    // Fehler, reveals the language chosen.
    const std::vector<std::string> args{"4", "x", "mA", "0", "10", "V"};
    // The language code has to be de as a whole, with or without a country and encoding after it:
    // dex_DE is not taken for German. With no locale variable given, the texts are English.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"LANG=de_DE.UTF-8"}, "Fehler"},
        {{"LC_MESSAGES=de_AT"}, "Fehler"},
        {{"LC_ALL=de"}, "Fehler"},
        {{"LC_ALL=C", "LANG=de_DE.UTF-8"}, "Error"},  // LC_ALL decides
        {{"LC_ALL=", "LANG=de_CH.UTF-8"}, "Fehler"},  // an empty one does not
        {{"LANG=dex_DE.UTF-8"}, "Error"},
        {{}, "Error"},
    };
    for (const auto& [locale, caption] : cases) {
        const RunResult run = RunCx7(args, {"", locale, ""});
        // Only the caption before the colon is compared, which is enough to tell the languages
        // apart.
        EXPECT_EQ(run.err.substr(0, run.err.find(':')), caption) << locale.front();
    }
    // The option overrides the locale.
    EXPECT_EQ(RunCx7({"--lang", "en", "4", "x", "mA", "0", "10", "V"}, {"", {"LANG=de_DE.UTF-8"}, ""}).err,
              "Error: Incomplete or illegal input\n");
}

// The options are put in front of one fixed request, so the rows differ only in what decides the
// separator.
struct SeparatorRow : NamedRow {
    std::vector<std::string> options;
    const char* shown;  // the zero step's reading
};

// German texts get the German decimal comma; without --lang the locale's
// separator stays (C here, so '.'), and --decimal-separator always wins.
const SeparatorRow kSeparatorRows[] = {
    {{"GermanBringsTheComma"}, {"--lang", "de"}, "-3,333 V"},
    {{"EnglishBringsThePoint"}, {"--lang", "en"}, "-3.333 V"},
    {{"TheLocalesWithoutLang"}, {}, "-3.333 V"},
    {{"TheOptionWinsAfterLang"}, {"--lang", "de", "--decimal-separator", "."}, "-3.333 V"},
    {{"TheOptionWinsBeforeLang"}, {"--decimal-separator", ";", "--lang", "en"}, "-3;333 V"},
    {{"TheLastLangDecides"}, {"--lang", "en", "--lang", "de"}, "-3,333 V"},
};

// The fixture adds nothing of its own; it ties the table of rows to the test below.
class CliSeparator : public ::testing::TestWithParam<SeparatorRow> {};

TEST_P(CliSeparator, FollowsTheLanguageChosen)
{
    std::vector<std::string> args = GetParam().options;
    // 20..80 mV onto 0..10 V is used because its zero step shows a reading with decimals, -3.333
    // V. A request that needs no adjustment would have no such reading to look for.
    for (const char* field : {"20", "80", "mV", "0", "10", "V"}) args.emplace_back(field);
    const RunResult run = RunCx7(args, kEnglish);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(GetParam().shown), std::string::npos) << run.out;
}

// Runs the test above once for each row of the table, under the row's name.
CX7_NAMED_ROWS(CliSeparator, kSeparatorRows);

TEST(CliLocale, DecimalSeparatorFollowsTheNumericLocale)
{
    // The JSON answer carries the texts of the steps as well, so the reading with its separator
    // can be found there too.
    const std::vector<std::string> args{"--json", "20", "80", "mV", "0", "10", "V"};
    EXPECT_NE(RunCx7(args, {"", {"LC_ALL=C.UTF-8"}, ""}).out.find("-3.333 V"), std::string::npos);
    // A German locale of our own, so the test does not depend on the machine's.
    char dir[] = "/tmp/cx7-locale-XXXXXX";
    // mkdtemp writes the name it chose over the X's in place, so it needs a writable array and not
    // a string constant. The name is read only after this succeeds.
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string locales(dir);
    // Without the compiled locale cx7 could not pick up the German separator and the checks below
    // would mean nothing, so the test stops here if localedef fails.
    ASSERT_EQ(std::system(("localedef -i de_DE -f UTF-8 " + locales + "/de_DE.UTF-8 2>/dev/null").c_str()), 0);
    // LOCPATH makes the C library look for its locales in the directory just filled, and LC_ALL
    // selects the German one from it.
    const RunResult german = RunCx7(args, {"", {"LOCPATH=" + locales, "LC_ALL=de_DE.UTF-8"}, ""});
    std::vector<std::string> english{"--lang", "en"};
    english.insert(english.end(), args.begin(), args.end());
    // The same locale with --lang en: choosing the language brings its own separator, so the point
    // has to replace the locale's comma.
    const RunResult germanLocaleEnglishTexts = RunCx7(english, {"", {"LOCPATH=" + locales, "LC_ALL=de_DE.UTF-8"}, ""});
    // Both runs are over and their output is held in memory, so the directory can go before the
    // results are examined.
    std::system(("rm -rf " + locales).c_str());
    EXPECT_NE(german.out.find("-3,333 V"), std::string::npos) << german.out.substr(0, 300);
    EXPECT_NE(german.out.find("\"lang\":\"de\""), std::string::npos);
    EXPECT_NE(germanLocaleEnglishTexts.out.find("-3.333 V"), std::string::npos)
        << germanLocaleEnglishTexts.out.substr(0, 300);
}

TEST(CliBatch, AnswersEveryLineInOrderAndGoesOnAfterBadOnes)
{
    // Longer than the 65536 bytes allowed for a line, so it is refused for its length before its
    // fields matter.
    const std::string longLine(70000, '1');
    const std::string input =
        "4\t20\tmA\t0\t10\tV\r\n"  // CR LF
        "4\t20\tmX\t0\t10\tV\n"    // unknown unit
        "4\t20\tmA\t0\t10\n"       // five fields
        "\n" +                     // empty
        longLine +
        "\t1\tV\t0\t10\tV\n" +
        " 9\t10 \tv\t0\t10\tV\n"  // blanks kept, any case
        "0\t1\tmV\t0\t10\tV\n"
        "4\tx\tmA\t0\t10\tV";  // no line end
    const RunResult run = RunCx7({"--batch", "-"}, {input, {"LC_ALL=C"}, ""});
    // One bad line is enough for status 65, although all the other lines were answered. The
    // reasons are in the answers, and standard error stays empty.
    EXPECT_EQ(run.exitCode, 65);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines;
    // Splits the output at its line ends. A last answer without one is an error and not a shorter
    // line, since a program reading line by line would wait for the rest.
    for (std::size_t at = 0; at < run.out.size();) {
        const std::size_t end = run.out.find('\n', at);
        ASSERT_NE(end, std::string::npos) << "every answer ends its line";
        lines.push_back(run.out.substr(at, end - at));
        at = end + 1;
    }
    // ASSERT, because the checks below index the answers and the expected starts by the same
    // numbers and would read past the end if one were missing.
    ASSERT_EQ(lines.size(), 8u);
    const std::vector<std::string> starts{
        R"({"line":1,"input":{"inMin":"4","inMax":"20","inUnit":"mA","outMin":"0","outMax":"10","outUnit":"V","lang":"en","bandwidth":"10kHz"},"status":"ok",)",
        R"j({"line":2,"status":"bad_line","reason":"unknown input unit (mA, mV or V)"})j",
        R"({"line":3,"status":"bad_line","reason":"expected 6 TAB-separated fields, found 5"})",
        R"({"line":4,"status":"bad_line","reason":"expected 6 TAB-separated fields, found 1"})",
        R"({"line":5,"status":"bad_line","reason":"line longer than 65536 bytes"})",
        R"({"line":6,"input":{"inMin":" 9","inMax":"10 ","inUnit":"V",)",
        R"({"line":7,)",
        R"({"line":8,)",
    };
    for (std::size_t n = 0; n < lines.size(); ++n) EXPECT_EQ(lines[n].rfind(starts[n], 0), 0u) << lines[n];
    // The setting behind the switches checked next: input row 15, output row 0, both pots unused,
    // and so a zero of 0 and a span of 1.
    EXPECT_NE(lines[0].find(
                  R"("chosen":{"in":15,"out":0,"zeroAdjust":false,"spanAdjust":false,"zero":0,"span":1,"zeroStep":0})"),
              std::string::npos);
    EXPECT_NE(lines[0].find(R"("switches":"111100000010011110")"), std::string::npos);
    EXPECT_NE(lines[5].find(R"("status":"no_setting")"), std::string::npos);
    EXPECT_NE(lines[6].find(R"("status":"out_of_range")"), std::string::npos);
    EXPECT_NE(lines[7].find(R"("status":"unreadable")"), std::string::npos);
    // Batch answers leave out these two members.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("\"matrix\""), std::string::npos);
        EXPECT_EQ(line.find("\"candidates\""), std::string::npos);
    }
}

// A line of exactly the longest length is a request; one byte more is not.
TEST(CliBatch, TheLongestLineIsAnsweredOneByteMoreIsRefused)
{
    const std::string fields = "\t20\tmA\t0\t10\tV";
    // Pads the first field with blanks to reach the exact length: 1 for the 4, 13 for the
    // remaining fields and 65522 blanks make 65536 bytes. The line end is added by the caller and
    // does not count.
    const auto lineOf = [&](std::size_t length) { return "4" + std::string(length - 1 - fields.size(), ' ') + fields; };
    const RunResult run = RunCx7({"--batch", "-"}, {lineOf(65536) + "\n" + lineOf(65537) + "\n", {"LC_ALL=C"}, ""});
    EXPECT_EQ(run.exitCode, 65);
    const std::size_t second = run.out.find("\n{\"line\":2");
    ASSERT_NE(second, std::string::npos) << run.out;
    // unreadable is the status of a request whose entry cannot be read; it shows that the line was
    // split into its fields and not refused for its length, as the second one is.
    EXPECT_NE(run.out.substr(0, second).find(R"("status":"unreadable")"), std::string::npos) << run.out.substr(0, 200);
    // Everything after the first answer is compared, so this also shows that the refused line gets
    // exactly one answer and that nothing of its rest is taken for a further line.
    EXPECT_EQ(run.out.substr(second + 1), R"({"line":2,"status":"bad_line","reason":"line longer than 65536 bytes"})"
                                          "\n");
}

TEST(CliBatch, WellFormedFileExitsZeroWithTheOptionsApplied)
{
    // Two requests that both have six fields and known units, so the status is 0.
    const TempFile file("4\t20\tmA\t0\t10\tV\n0\t60\tmV\t0\t10\tV\n");
    const RunResult run = RunCx7({"--batch", file.Path(), "--lang", "de", "--bandwidth", "10Hz"}, kEnglish);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CountOf(run.out, "\n"), 2);
    // --lang and --bandwidth stand after --batch and its file, and have to take effect on both
    // lines.
    EXPECT_EQ(CountOf(run.out, R"("lang":"de","bandwidth":"10Hz")"), 2);
    // The code ends in 1 where the same request without the option gives 111100000010011110: the
    // last digit is S3-3, the switch for the narrow bandwidth.
    EXPECT_NE(run.out.find(R"("switches":"111100000010011111")"), std::string::npos);
    EXPECT_NE(run.out.find(R"("Label1Help":"Schalter einstellen")"), std::string::npos);
}

TEST(CliBatch, KeepsTheOutputValidJsonWhateverTheInputHolds)
{
    // A quote, a backslash, a control character, two bytes that are not valid UTF-8 and a proper
    // two-byte character, spread over the entries. The line keeps its six fields and a known unit.
    const std::string input = "4\"\\\t2\x01\tmA\t0\xFF\xC3\t10\xC3\xA4\tV\n";
    const RunResult run = RunCx7({"--batch", "-"}, {input, {"LC_ALL=C"}, ""});
    // The entries are odd but the line is well formed, so the status is 0: what an entry contains
    // does not make a line bad.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(
        run.out.find(R"("inMin":"4\"\\","inMax":"2\u0001","inUnit":"mA","outMin":"0\ufffd\ufffd","outMax":"10ä")"),
        std::string::npos)
        << run.out;
}

TEST(CliBatch, AnswersEachLineOfArbitraryBytes)
{
    // Random bytes, biased towards what the parser and the splitter look
    // at; two lines in three have the six fields with random entry texts.
    std::mt19937 random(7);
    // Neither the TAB nor the line feed is among these bytes, so a generated text can neither add
    // a field nor end a line. The carriage return is, to try it in places other than the line end.
    const std::string textBytes = "0123456789.,+-eEmAVv \r\"\\\x01\x80\xC3\xA4\xFF";
    const auto text = [&](std::size_t maxLength) {
        std::string t;
        // The length is 0 to maxLength - 1, so empty fields occur as well.
        for (std::size_t i = random() % maxLength; i > 0; --i) t += textBytes[random() % textBytes.size()];
        return t;
    };
    constexpr int kLines = 3000;
    std::string input;
    for (int n = 0; n < kLines; ++n) {
        // Every third line is loose text in which about one byte in four becomes a TAB, so its
        // number of fields is left to chance. The other lines are built with exactly five TABs and
        // known units.
        if (n % 3 == 0) {
            std::string line = text(60);
            for (char& c : line)
                if (random() % 4 == 0) c = '\t';
            input += line;
        } else {
            const char* units[] = {"mA\t", "mV\t", "V\t"};
            input += text(12) + '\t' + text(12) + '\t' + units[n % 3] + text(12) + '\t' + text(12) + "\tV";
        }
        input += '\n';
    }
    const RunResult run = RunCx7({"--batch", "-"}, {input, {"LC_ALL=C"}, ""});
    EXPECT_EQ(run.exitCode, 65) << run.err;
    // Each line gets one answer and each answer is one line, so both counts equal the number of
    // lines sent, whatever bytes these held.
    EXPECT_EQ(CountOf(run.out, "\n"), kLines);
    EXPECT_EQ(CountOf(run.out, "{\"line\":"), kLines);
    // Only the loose lines can be bad, and they are 1000 of the 3000. More than that would mean a
    // line with six proper fields was refused.
    EXPECT_LE(CountOf(run.out, "\"status\":\"bad_line\""), kLines / 3);
    // Together with the next check this makes sure that the random entries reach both outcomes,
    // texts that cannot be read and requests that are solved. Otherwise the counts above would
    // show little.
    EXPECT_GT(CountOf(run.out, "\"status\":\"unreadable\""), 0);
    EXPECT_GT(CountOf(run.out, "\"status\":\"ok\""), 0);
    // FF does not occur in valid UTF-8, so finding it would mean a byte of the input was copied
    // into the JSON unchecked.
    EXPECT_EQ(run.out.find('\xFF'), std::string::npos);
}

TEST(CliBatch, AnswersBeforeWaitingForMoreInput)
{
    // A test rig that writes one request and waits for its answer.
    for (const char* jobs : {"1", "2"}) {
        // The input stays open after a single line. An answer held back until a buffer or a
        // thread's chunk is full, or until the input ends, would leave the rig waiting, so this is
        // tried with one thread and with two.
        const std::string answer = FirstAnswerWhileInputOpen({"--batch", "-", "--jobs", jobs}, "4\t20\tmA\t0\t10\tV\n");
        EXPECT_EQ(answer.rfind("{\"line\":1,", 0), 0u) << "--jobs " << jobs << ": " << answer;
    }
}

// Several threads answer the lines in chunks; what comes out must be the
// same bytes as from one, across chunk borders, with bad and too long lines
// anywhere, from a pipe and from a file.
TEST(CliBatch, SeveralThreadsGiveTheSameBytesAsOne)
{
    // Seven kinds of line: solved without and with adjustment, unreadable, out of range, a field
    // short, a falling output, and an unknown unit. The answers differ in length and status, so
    // swapped or lost ones change the bytes.
    const char* requests[] = {"4\t20\tmA\t0\t10\tV", "20\t80\tmV\t0\t10\tV", "4\tx\tmA\t0\t10\tV",
                              "0\t250\tV\t0\t10\tV", "4\t20\tmA\t0\t10",     "9\t10\tV\t20\t4\tmA",
                              "0\t1\tmX\t0\t10\tV"};
    std::string input;
    for (int n = 0; n < 2600; ++n) {
        // True for n = 700, 1401 and 2102, which puts three lines above the length limit at uneven
        // places between the others.
        if (n % 701 == 700) input += std::string(70000, '1') + '\n';
        input += requests[n % std::size(requests)];
        // Every fifth line ends in CR LF. As 5 and 7 have no common divisor, each kind of request
        // meets both line ends.
        input += n % 5 == 0 ? "\r\n" : "\n";
    }
    input += "0\t60\tmV\t0\t10\tV";  // no line end
    const TempFile file(input);
    const RunResult one = RunCx7({"--batch", "-"}, {input, {"LC_ALL=C"}, ""});
    ASSERT_EQ(one.exitCode, 65);
    // 2600 requests, the three long lines and the last one without a line end. This is checked
    // first because the single-threaded output is the measure for all the runs that follow.
    ASSERT_EQ(CountOf(one.out, "\n"), 2600 + 3 + 1);
    // The smallest number of several threads, an odd one, and the largest that --jobs accepts.
    for (const char* jobs : {"2", "3", "64"}) {
        for (const bool fromFile : {false, true}) {
            const RunResult many = fromFile ? RunCx7({"--batch", file.Path(), "--jobs", jobs}, kEnglish)
                                            : RunCx7({"--batch", "-", "--jobs", jobs}, {input, {"LC_ALL=C"}, ""});
            EXPECT_EQ(many.exitCode, one.exitCode) << jobs;
            EXPECT_EQ(many.err, one.err) << jobs;
            // EXPECT_TRUE on the comparison and not EXPECT_EQ, so that a difference prints the
            // number of threads and the source instead of two outputs of thousands of lines.
            EXPECT_TRUE(many.out == one.out) << "--jobs " << jobs << (fromFile ? " from a file" : " from a pipe");
        }
    }
}

TEST(CliBatch, FileAndOutputFailuresAreReported)
{
    RunResult run = RunCx7({"--batch", "/nonexistent/requests.tsv"}, kEnglish);
    // An input file that cannot be opened has its own status, 66, apart from the 74 for errors
    // while reading or writing. The message gives the system's reason.
    EXPECT_EQ(run.exitCode, 66);
    EXPECT_EQ(run.err, "cx7: cannot open /nonexistent/requests.tsv: No such file or directory\n");

    // A directory can be opened for reading, and only the read itself fails, so this reaches the
    // error after opening and gives 74.
    run = RunCx7({"--batch", "/"}, kEnglish);
    EXPECT_EQ(run.exitCode, 74);
    EXPECT_NE(run.err.find("cannot read /"), std::string::npos);

    // A file name is shown without what would reach the terminal as control.
    run = RunCx7({"--batch", "/nonexistent/\x1b[2J\xC2\x9B\xFF.tsv"}, kEnglish);
    EXPECT_EQ(run.exitCode, 66);
    // Each unwanted character becomes one U+FFFD: the escape character, the two-byte control C2 9B
    // as a whole, and the invalid FF. The printable [2J between them is kept.
    EXPECT_EQ(run.err,
              "cx7: cannot open /nonexistent/\xEF\xBF\xBD[2J\xEF\xBF\xBD\xEF\xBF\xBD.tsv: No such file or "
              "directory\n");

    // A full disk must not look like success.
    run = RunCx7({"--json", "4", "20", "mA", "0", "10", "V"}, {"", {"LC_ALL=C"}, "/dev/full"});
    // Writing to /dev/full fails with "no space left". The output is small enough to sit in a
    // buffer until the end, so the error may show only when that is flushed, and it still has to
    // turn the status into 74.
    EXPECT_EQ(run.exitCode, 74);
    EXPECT_EQ(run.err, "cx7: cannot write the output: No space left on device\n");
    std::string lines;
    // Enough answers that the output does not fit into a single buffer, so the writing already
    // fails while the two threads are at work.
    for (int n = 0; n < 3000; ++n) lines += "4\t20\tmA\t0\t10\tV\n";
    run = RunCx7({"--batch", "-", "--jobs", "2"}, {lines, {"LC_ALL=C"}, "/dev/full"});
    EXPECT_EQ(run.exitCode, 74);
    EXPECT_EQ(run.err, "cx7: cannot write the output: No space left on device\n");

    // Nor a file-size limit (ulimit -f), which would end cx7 by its signal.
    const TempFile output("");
    // Here the output goes to a real file, because a file-size limit applies to files and not to a
    // pipe.
    RunOptions limited{lines, {"LC_ALL=C"}, output.Path()};
    // 64 KiB is far too little: an answer repeats its request and takes more than 100 bytes, so
    // 3000 of them come to over 300000 bytes.
    limited.fileSizeLimitKiB = 64;
    for (const char* jobs : {"1", "2"}) {
        run = RunCx7({"--batch", "-", "--jobs", jobs}, limited);
        EXPECT_EQ(run.exitCode, 74) << jobs;
        // cx7 has to live on to report this. By default the signal for an exceeded file size would
        // end the process without a message or an exit status of its own.
        EXPECT_EQ(run.err, "cx7: cannot write the output: File too large\n") << jobs;
    }
    // The same input and output file with ample room must succeed, which shows that the limit
    // alone caused the failures before.
    limited.fileSizeLimitKiB = 20000;
    run = RunCx7({"--batch", "-"}, limited);
    EXPECT_EQ(run.exitCode, 0) << "the same within the limit: " << run.err;
}

TEST(CliDecode, NamesTheSettingOfAnInstalledUnit)
{
    // The code lists the switches in order, ten of S1, five of S2 and three of S3. It is the one
    // the batch test expects for 4..20 mA onto 0..10 V, so decoding has to lead back to that
    // request.
    RunResult run = RunCx7({"--lang", "en", "--decode", "111100000010011110"});
    EXPECT_EQ(run.exitCode, 0);
    // The 14th and 15th digits are S2-4 and S2-5, both 1 here, and each disables one pot. The last
    // digit, S3-3, is 0 for the wide bandwidth.
    EXPECT_NE(run.out.find("\nInput: 4..20 mA\n"
                           "Output: 0..10V\n"
                           "Zero offset: 0 % (step 0)\n"
                           "ZERO pot: adjustment disabled (S2-5 ON)\n"
                           "SPAN pot: adjustment disabled (S2-4 ON)\n"
                           "Bandwidth: > 10 kHz\n"),
              std::string::npos)
        << run.out;

    // 60 mV onto 0..5V with step 2 (-50 %), both pots in use, narrow bandwidth.
    run = RunCx7({"--lang", "de", "--decode", "000001001000000111"});
    EXPECT_EQ(run.exitCode, 0);
    // Of the last three digits all are on, so S3-3 now selects the narrow bandwidth, while S2-4
    // and S2-5 are 0 and release the pots. The zero step comes from S1-9 alone being on among S1-8
    // to S1-10.
    EXPECT_NE(run.out.find("\nEingang: 60 mV\n"
                           "Ausgang: 0..5V\n"
                           "Nullpunktverschiebung: -50 % (Stufe 2)\n"
                           "ZERO-Poti: Abgleich freigegeben (S2-5 OFF)\n"
                           "SPAN-Poti: Abgleich freigegeben (S2-4 OFF)\n"
                           "Grenzfrequenz: < 10 Hz\n"),
              std::string::npos)
        << run.out;

    // The same facts for a program: ranges by row number and by name, the pots as true or false.
    // The comparison is exact, so the order of the members and the single line end are fixed as
    // well.
    run = RunCx7({"--json", "--decode", "000000000000011110"}, kEnglish);
    EXPECT_EQ(run.out, R"({"switches":"000000000000011110","status":"ok","settings":[{"in":0,"inName":"60 mV","out":0,)"
                       R"("outName":"0..10V","zeroStep":0,"nominalOffset":0,"zeroAdjust":false,"spanAdjust":false,)"
                       R"("bandwidth":"10kHz"}]})"
                       "\n");
}

TEST(CliDecode, CodesNoTableRowGivesHaveNoValidSetting)
{
    // Each code is the valid 111100000010011110 with just the switches changed that its note
    // names. In the third, for example, only the 11th digit, S2-1, differs. A rejection can
    // therefore be traced to that one group of switches.
    const std::vector<std::string> impossible{
        "111111100010011110",  // S1-5 ... S1-7 select output row 7
        "111100001110011110",  // zero step 6
        "111100000000011110",  // a current input without S2-1
        "111100000010011000",  // a voltage output with S3-1 and S3-2 off
    };
    for (const std::string& code : impossible) {
        RunResult run = RunCx7({"--decode", code}, kEnglish);
        EXPECT_EQ(run.exitCode, 3) << code;
        // The answer stands on standard output, in contrast to a failed request, which leaves that
        // empty and writes to standard error.
        EXPECT_NE(run.out.find("No valid setting"), std::string::npos) << code;
        run = RunCx7({"--json", "--decode", code}, kEnglish);
        EXPECT_EQ(run.exitCode, 3) << code;
        // In JSON the list of settings is present and empty, so a program can go through it
        // without first looking at the status.
        EXPECT_NE(run.out.find(R"("status":"no_setting","settings":[])"), std::string::npos) << code;
    }
}
