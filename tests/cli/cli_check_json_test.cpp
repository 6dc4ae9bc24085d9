// cx7 --check --json read back with a real parser and compared with the
// values it must hold; --check --pdf.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "process.h"

using namespace cx7::test;

namespace {

// The C locale makes cx7 answer in English with a decimal point, so the runs below that pass no
// --lang can still be compared with fixed English texts.
const RunOptions kEnglish{"", {"LC_ALL=C"}, ""};

// EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not compile
// in a function that returns one. After a parse error the test is already marked failed, and
// doc.object() gives an empty object, so the caller's lookups go on without crashing. A valid
// document whose top level is an array also comes back as an empty object, without a failure
// recorded here.
QJsonObject Parse(const std::string& text)
{
    QJsonParseError error;
    // The raw output bytes go to Qt unconverted, so invalid UTF-8 in a string shows up as a parse
    // error and is not quietly replaced beforehand.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << text;
    return doc.object();
}

// A number, a null or a missing member is recorded as a failure here. QJsonValue::toString() would
// turn each of them into an empty string without complaint, which would hide the wrong type.
std::string Str(const QJsonValue& v)
{
    EXPECT_TRUE(v.isString()) << v.toVariant().toString().toStdString();
    return v.toString().toStdString();
}

// The "check" object of a one-line answer, its date and time made
// comparable.
std::string CheckObject(const std::string& answer)
{
    // The object is cut out as text and not taken from the parser, because the test also checks
    // how numbers are spelled and the order of the members, and a parsed QJsonObject keeps
    // neither. The quotes and the colon belong to the key, so the word check inside another text
    // does not match.
    const std::string key = "\"check\":";
    const std::size_t at = answer.find(key);
    // The 2 stands for the closing brace and line end dropped below. Without this test a shorter
    // answer would make the unsigned length in substr wrap round to a huge number. An answer
    // without the key gives an empty string, which then fails the caller's comparison.
    if (at == std::string::npos || answer.size() < at + key.size() + 2) return {};
    // This relies on "check" being the last member of the answer. Example: in {"a":1,"check":{}}
    // with its line end there are 19 bytes, the key starts at 7 and is 8 long, so 19 - 7 - 8 - 2 =
    // 2 bytes remain, the {}.
    const std::string object = answer.substr(at + key.size(), answer.size() - at - key.size() - 2);  // "}\n"
    // Only a date of ten digits or hyphens directly followed by a time of five digits or colons is
    // replaced. A missing or differently formed one stays as it is and fails the comparison. The
    // reference's date is kept because its key is "due".
    return std::regex_replace(object, std::regex(R"("date":"[0-9-]{10}","time":"[0-9:]{5}")"),
                              R"("date":"DATE","time":"TIME")");
}

}  // namespace

// Every field of the object, written out: the numbers are the nearest
// doubles of the exact values, an error the one shown (3 decimals, halves
// away from zero), null where nothing was read.
TEST(CliCheckJson, CheckObjectHoldsTheRecordsValues)
{
    // The input runs backwards, 20 to 4 mA, so 0 % applies 20 mA. --falling makes nine places, and
    // the seventh as-found one, 50 % on the way down, is left empty. With a span of 10 V, the
    // reading 2,6 at 2.5 V is an error of 0.1 / 10 = 1 %, above the tolerance of 0.25, while 7.52
    // at 7.5 V is 0.2 % and passes. The quotes in the tag have to come back escaped.
    const RunResult run = RunCx7({"--json",
                                  "--lang",
                                  "en",
                                  "--check",
                                  "--falling",
                                  "--tolerance",
                                  "0.25",
                                  "--as-found",
                                  "0;2,6;5;7.5;10;7.52;;2.5;0",
                                  "--as-left",
                                  "0;2.501;5;7.5;10;7.5;5;2.5;0.001",
                                  "--tag",
                                  "FT-\"101\"",
                                  "--reference",
                                  "Calibrator 754;SN 4711;2000-02-29",
                                  "20",
                                  "4",
                                  "mA",
                                  "0",
                                  "10",
                                  "V"},
                                 kEnglish);
    // Status 0 although the as-found readings fail: as-left readings are given, and they decide.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The whole answer has to parse first. The text comparison that follows looks at the check
    // object alone and would not notice damage around it.
    EXPECT_TRUE(Parse(run.out)["check"].isObject());
    // Hysteresis compares the two readings of one point, rising and falling: as found at 25 % it
    // is (2.6 - 2.5) / 10 = 1 %, more than the 0.2 % at 75 %, and the 50 % pair has no falling
    // reading to compare. In the as-left part "worst" is null although two points are 0.01 % off,
    // since no point failed.
    EXPECT_EQ(
        CheckObject(run.out),
        R"j({"tolerance":0.25,"toleranceText":"0.25","falling":true,"inUnit":"mA","outUnit":"V","span":10,)j"
        R"j("points":[{"percent":0,"falling":false,"label":"0 %","apply":20,"applyText":"20 mA","expect":0,"expectText":"0 V",)j"
        R"j("foundState":"read","found":0,"errorFound":0,"errorFoundText":"0.000","passFound":true,)j"
        R"j("leftState":"read","left":0,"errorLeft":0,"errorLeftText":"0.000","passLeft":true},)j"
        R"j({"percent":25,"falling":false,"label":"25 %","apply":16,"applyText":"16 mA","expect":2.5,"expectText":"2.5 V",)j"
        R"j("foundState":"read","found":2.6,"errorFound":1,"errorFoundText":"1.000","passFound":false,)j"
        R"j("leftState":"read","left":2.501,"errorLeft":0.01,"errorLeftText":"0.010","passLeft":true},)j"
        R"j({"percent":50,"falling":false,"label":"50 %","apply":12,"applyText":"12 mA","expect":5,"expectText":"5 V",)j"
        R"j("foundState":"read","found":5,"errorFound":0,"errorFoundText":"0.000","passFound":true,)j"
        R"j("leftState":"read","left":5,"errorLeft":0,"errorLeftText":"0.000","passLeft":true},)j"
        R"j({"percent":75,"falling":false,"label":"75 %","apply":8,"applyText":"8 mA","expect":7.5,"expectText":"7.5 V",)j"
        R"j("foundState":"read","found":7.5,"errorFound":0,"errorFoundText":"0.000","passFound":true,)j"
        R"j("leftState":"read","left":7.5,"errorLeft":0,"errorLeftText":"0.000","passLeft":true},)j"
        R"j({"percent":100,"falling":false,"label":"100 %","apply":4,"applyText":"4 mA","expect":10,"expectText":"10 V",)j"
        R"j("foundState":"read","found":10,"errorFound":0,"errorFoundText":"0.000","passFound":true,)j"
        R"j("leftState":"read","left":10,"errorLeft":0,"errorLeftText":"0.000","passLeft":true},)j"
        R"j({"percent":75,"falling":true,"label":"75 % ↓","apply":8,"applyText":"8 mA","expect":7.5,"expectText":"7.5 V",)j"
        R"j("foundState":"read","found":7.52,"errorFound":0.2,"errorFoundText":"0.200","passFound":true,)j"
        R"j("leftState":"read","left":7.5,"errorLeft":0,"errorLeftText":"0.000","passLeft":true},)j"
        R"j({"percent":50,"falling":true,"label":"50 % ↓","apply":12,"applyText":"12 mA","expect":5,"expectText":"5 V",)j"
        R"j("foundState":"empty","found":null,"errorFound":null,"errorFoundText":null,"passFound":null,)j"
        R"j("leftState":"read","left":5,"errorLeft":0,"errorLeftText":"0.000","passLeft":true},)j"
        R"j({"percent":25,"falling":true,"label":"25 % ↓","apply":16,"applyText":"16 mA","expect":2.5,"expectText":"2.5 V",)j"
        R"j("foundState":"read","found":2.5,"errorFound":0,"errorFoundText":"0.000","passFound":true,)j"
        R"j("leftState":"read","left":2.5,"errorLeft":0,"errorLeftText":"0.000","passLeft":true},)j"
        R"j({"percent":0,"falling":true,"label":"0 % ↓","apply":20,"applyText":"20 mA","expect":0,"expectText":"0 V",)j"
        R"j("foundState":"read","found":0,"errorFound":0,"errorFoundText":"0.000","passFound":true,)j"
        R"j("leftState":"read","left":0.001,"errorLeft":0.01,"errorLeftText":"0.010","passLeft":true}],)j"
        R"j("found":{"verdict":"failed","text":"failed, worst error 1.000 % at 25 %",)j"
        R"j("read":8,"unreadable":0,"failed":1,"worst":1,)j"
        R"j("hysteresis":1,"hysteresisText":"1.000"},)j"
        R"j("left":{"verdict":"passed","text":"passed","read":9,"unreadable":0,"failed":0,"worst":null,)j"
        R"j("hysteresis":0.01,"hysteresisText":"0.010"},)j"
        R"j("deciding":"left","verdict":"passed","verdictText":"Check passed","noAdjustmentNeeded":false,)j"
        R"j("warnings":[{"key":"TxtRecordDueDatePassed",)j"
        R"j("text":"The reference instrument's calibration was due on 2000-02-29."}],)j"
        R"j("tag":"FT-\"101\"","technician":"",)j"
        R"j("reference":{"model":"Calibrator 754","serial":"SN 4711","due":"2000-02-29"},"date":"DATE","time":"TIME"})j");
}

// Three cases a reader of the JSON has to tell apart: a check asked for but without a setting, no
// check asked for, and a check with as-found readings alone.
TEST(CliCheckJson, NullWithoutASettingAndAbsentWithoutCheck)
{
    RunResult run = RunCx7({"--json", "--check", "9", "10", "V", "0", "10", "V"}, kEnglish);
    EXPECT_EQ(run.exitCode, 3);
    QJsonObject o = Parse(run.out);
    // Presence is tested on its own because the key must be there and hold null. A missing key
    // would read as undefined, which is a different thing in Qt and for isNull().
    ASSERT_TRUE(o.contains("check"));
    EXPECT_TRUE(o["check"].isNull());

    run = RunCx7({"--json", "4", "20", "mA", "0", "10", "V"}, kEnglish);
    EXPECT_FALSE(Parse(run.out).contains("check"));

    // The last reading is 21 mA where 20 is expected: 1 / 16 = 6.25 % of the span, far beyond the
    // tolerance, hence status 5. Without --as-left the as-found readings decide.
    run = RunCx7({"--json", "--check", "--as-found", "4;8;12;16;21", "0", "10", "V", "4", "20", "mA"}, kEnglish);
    EXPECT_EQ(run.exitCode, 5);
    o = Parse(run.out)["check"].toObject();
    EXPECT_EQ(Str(o["verdict"]), "failed");
    EXPECT_EQ(Str(o["deciding"]), "found");
    // No --reference was given, yet "due" has to be present as null: isNull() is false for a
    // member that is not there.
    EXPECT_TRUE(o["reference"].toObject()["due"].isNull());
}

// The report's text as pdftotext gives it: pages end with a form feed.
std::string PdfPagesText(const std::string& path)
{
    std::string text;
    // The -layout option keeps table cells of one row side by side, which the ordered search below
    // depends on. If pdftotext is not installed, the shell still starts and popen succeeds; the
    // text is then empty and the caller's page count fails.
    if (std::FILE* pipe = popen(("pdftotext -layout " + path + " - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        // The number of bytes read is passed to append because the buffer has no terminating zero.
        // A count of 0 ends the loop, at the end of the output or on an error.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        pclose(pipe);
    }
    // The report is deleted once it is read, so a later run with the same path cannot be judged by
    // the pages of an earlier one.
    std::remove(path.c_str());
    return text;
}

TEST(CliCheckJson, WithPdfTheRecordIsPageTwoAndDecidesTheStatus)
{
    // The process id keeps test processes running at the same time from writing to one another's
    // report.
    const std::string path = "/tmp/cx7-check-" + std::to_string(getpid()) + ".pdf";
    RunResult run = RunCx7(
        {"--check", "--as-found", "4;9;12;16;20", "--tag", "FT-101", "--pdf", path, "0", "10", "V", "4", "20", "mA"},
        kEnglish);
    // 9 mA at the 25 % point, where 8 is expected, is an error of 1 / 16 = 6.25 %. The status is
    // that of the failed check even though the PDF was written.
    EXPECT_EQ(run.exitCode, 5) << run.err;
    std::string text = PdfPagesText(path);
    // Each page ends with one form feed, so two of them mean two pages. ASSERT stops here, as the
    // text after the first form feed is page two only if this holds.
    ASSERT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << "pages";
    const std::string page2 = text.substr(text.find('\f') + 1);
    std::size_t at = 0;
    for (const char* line :
         {"Calvix CX 7", "Check record", "Tag: FT-101", "Chosen ranges", "Switches (1 = ON): S1 ",
          "Tolerance: ±0.2 % of span", "Point", "25 %", "2.5 V", "9 mA", "6.250 % fail",
          "As found: failed, worst error 6.250 % at 25 %", "Verdict: Check failed", "Date", "Signature"}) {
        // Each search starts where the last text was found, so the texts must appear in this
        // order. That is how "25 %", "2.5 V", "9 mA" and "6.250 % fail" are tied to one row and
        // not picked from anywhere on the page.
        const std::size_t next = page2.find(line, at);
        // ASSERT, because npos as the next starting point would make every later text fail too and
        // bury the first one missing.
        ASSERT_NE(next, std::string::npos) << line << " after " << at << " in\n" << page2;
        at = next;
    }

    // Without a reading the report stays the one page.
    run = RunCx7({"--check", "--pdf", path, "0", "10", "V", "4", "20", "mA"}, kEnglish);
    EXPECT_EQ(run.exitCode, 6) << run.err;
    text = PdfPagesText(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << text;

    // A report that cannot be written gives 74. This outranks the 6 which the same request, also
    // without readings, returned just above.
    run = RunCx7({"--check", "--pdf", "/nonexistent-dir/r.pdf", "0", "10", "V", "4", "20", "mA"}, kEnglish);
    EXPECT_EQ(run.exitCode, 74);
}
