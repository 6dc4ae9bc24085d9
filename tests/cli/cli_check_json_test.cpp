// cx7 --check --json read back with a real parser and compared with the
// record the core builds; --check --pdf.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "process.h"
#include "record/check_record.h"
#include "support/requests.h"

using namespace cx7;
using namespace cx7::test;

namespace {

const RunOptions kEnglish{"", {"LC_ALL=C"}, ""};

QJsonObject Parse(const std::string& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << text;
    return doc.object();
}

std::string Str(const QJsonValue& v)
{
    EXPECT_TRUE(v.isString()) << v.toVariant().toString().toStdString();
    return v.toString().toStdString();
}

void ExpectSameDouble(const QJsonValue& v, double expected, const std::string& what)
{
    ASSERT_TRUE(v.isDouble()) << what;
    const double got = v.toDouble();
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << what << ": " << got << " vs " << expected;
}

// A reading's fields: numbers bit for bit, null where nothing was read.
void ExpectReading(const QJsonObject& point, const Reading& r, const char* value, const char* error,
                   const char* errorText, const char* pass, const std::string& what)
{
    if (r.state != ReadingState::Read) {
        for (const char* key : {value, error, errorText, pass}) EXPECT_TRUE(point[key].isNull()) << what << key;
        return;
    }
    ExpectSameDouble(point[value], r.value, what + value);
    ExpectSameDouble(point[error], r.error, what + error);
    EXPECT_EQ(Str(point[errorText]), r.errorText) << what;
    EXPECT_EQ(point[pass].toBool(), r.pass) << what;
}

void ExpectColumn(const QJsonObject& o, const ColumnResult& c, const std::string& what)
{
    EXPECT_EQ(Str(o["verdict"]), VerdictName(c.verdict)) << what;
    EXPECT_EQ(Str(o["text"]), c.text) << what;
    EXPECT_EQ(o["read"].toInt(-1), c.readCount) << what;
    EXPECT_EQ(o["failed"].toInt(-1), c.failedCount) << what;
    if (c.worst >= 0) {
        EXPECT_EQ(o["worst"].toInt(-1), c.worst) << what;
    } else {
        EXPECT_TRUE(o["worst"].isNull()) << what;
    }
    if (c.hasHysteresis) {
        ExpectSameDouble(o["hysteresis"], c.hysteresis, what + " hysteresis");
    } else {
        EXPECT_TRUE(o["hysteresis"].isNull()) << what;
    }
}

}  // namespace

TEST(CliCheckJson, CheckObjectIsTheCoresRecord)
{
    const std::vector<std::string> found{"0", "2,6", "5", "7.5", "10", "7.52", "", "2.5", "0"};
    const std::vector<std::string> left{"0", "2.501", "5", "7.5", "10", "7.5", "5", "2.5", "0.001"};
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
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const QJsonObject check = Parse(run.out)["check"].toObject();

    const Request request = test::MakeRequest("20", "4", InputUnit::mA, "0", "10", OutputUnit::V, ENGLISCH, U'.');
    CheckInput input;
    input.tolerance = "0.25";
    input.falling = true;
    for (int i = 0; i < kAllPoints; ++i) {
        input.Reading(Column::AsFound, i) = found[static_cast<std::size_t>(i)];
        input.Reading(Column::AsLeft, i) = left[static_cast<std::size_t>(i)];
    }
    input.trace.referenceDue = CalendarDate{2000, 2, 29};
    const CheckRecord r = BuildCheckRecord(input, request, Calculate(request));

    ExpectSameDouble(check["tolerance"], 0.25, "tolerance");
    EXPECT_TRUE(check["falling"].toBool());
    EXPECT_EQ(Str(check["inUnit"]), "mA");
    EXPECT_EQ(Str(check["outUnit"]), "V");
    const QJsonArray points = check["points"].toArray();
    ASSERT_EQ(points.size(), kAllPoints);
    for (int i = 0; i < kAllPoints; ++i) {
        const std::string what = "point " + std::to_string(i) + " ";
        const QJsonObject p = points[i].toObject();
        const CheckPoint& expected = r.points[static_cast<std::size_t>(i)];
        EXPECT_EQ(p["percent"].toInt(-1), expected.percent) << what;
        EXPECT_EQ(p["falling"].toBool(), expected.falling) << what;
        ExpectSameDouble(p["apply"], expected.apply, what + "apply");
        ExpectSameDouble(p["expect"], expected.expect, what + "expect");
        EXPECT_EQ(Str(p["applyText"]), expected.applyText) << what;
        ExpectReading(p, expected.At(Column::AsFound), "found", "errorFound", "errorFoundText", "passFound", what);
        ExpectReading(p, expected.At(Column::AsLeft), "left", "errorLeft", "errorLeftText", "passLeft", what);
    }
    EXPECT_EQ(Str(points[0].toObject()["applyText"]), "20 mA");  // the reversed input as typed
    EXPECT_TRUE(points[6].toObject()["found"].isNull());         // the empty place

    ExpectColumn(check["found"].toObject(), r.At(Column::AsFound), "found");
    ExpectColumn(check["left"].toObject(), r.At(Column::AsLeft), "left");
    EXPECT_EQ(Str(check["found"].toObject()["verdict"]), "failed");
    EXPECT_EQ(check["found"].toObject()["worst"].toInt(), 1);
    EXPECT_EQ(Str(check["deciding"]), "left");
    EXPECT_EQ(Str(check["verdict"]), "passed");
    EXPECT_EQ(Str(check["verdictText"]), "Check passed");
    EXPECT_FALSE(check["noAdjustmentNeeded"].toBool());

    const QJsonArray warnings = check["warnings"].toArray();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(Str(warnings[0].toObject()["key"]), "TxtRecordDueDatePassed");
    EXPECT_EQ(Str(warnings[0].toObject()["text"]), "The reference instrument's calibration was due on 2000-02-29.");
    EXPECT_EQ(Str(check["tag"]), "FT-\"101\"");
    EXPECT_EQ(Str(check["technician"]), "");
    const QJsonObject reference = check["reference"].toObject();
    EXPECT_EQ(Str(reference["model"]), "Calibrator 754");
    EXPECT_EQ(Str(reference["serial"]), "SN 4711");
    EXPECT_EQ(Str(reference["due"]), "2000-02-29");
    EXPECT_EQ(Str(check["date"]).size(), 10u);
    EXPECT_EQ(Str(check["time"]).size(), 5u);
}

TEST(CliCheckJson, NullWithoutASettingAndAbsentWithoutCheck)
{
    RunResult run = RunCx7({"--json", "--check", "9", "10", "V", "0", "10", "V"}, kEnglish);
    EXPECT_EQ(run.exitCode, 3);
    QJsonObject o = Parse(run.out);
    ASSERT_TRUE(o.contains("check"));
    EXPECT_TRUE(o["check"].isNull());

    run = RunCx7({"--json", "4", "20", "mA", "0", "10", "V"}, kEnglish);
    EXPECT_FALSE(Parse(run.out).contains("check"));

    run = RunCx7({"--json", "--check", "--as-found", "4;8;12;16;21", "0", "10", "V", "4", "20", "mA"}, kEnglish);
    EXPECT_EQ(run.exitCode, 5);
    o = Parse(run.out)["check"].toObject();
    EXPECT_EQ(Str(o["verdict"]), "failed");
    EXPECT_EQ(Str(o["deciding"]), "found");
    EXPECT_TRUE(o["reference"].toObject()["due"].isNull());
}

// The report's text as pdftotext gives it: pages end with a form feed.
std::string PdfPagesText(const std::string& path)
{
    std::string text;
    if (std::FILE* pipe = popen(("pdftotext -layout " + path + " - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        pclose(pipe);
    }
    std::remove(path.c_str());
    return text;
}

TEST(CliCheckJson, WithPdfTheRecordIsPageTwoAndDecidesTheStatus)
{
    const std::string path = "/tmp/cx7-check-" + std::to_string(getpid()) + ".pdf";
    RunResult run = RunCx7(
        {"--check", "--as-found", "4;9;12;16;20", "--tag", "FT-101", "--pdf", path, "0", "10", "V", "4", "20", "mA"},
        kEnglish);
    EXPECT_EQ(run.exitCode, 5) << run.err;
    std::string text = PdfPagesText(path);
    ASSERT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << "pages";
    const std::string page2 = text.substr(text.find('\f') + 1);
    std::size_t at = 0;
    for (const char* line :
         {"Calvix CX 7", "Check record", "Tag: FT-101", "Chosen ranges", "Switches (1 = ON): S1 ",
          "Tolerance: ±0.2 % of span", "Point", "25 %", "2.5 V", "9 mA", "6.250 % fail",
          "As found: failed, worst error 6.250 % at 25 %", "Verdict: Check failed", "Date", "Signature"}) {
        const std::size_t next = page2.find(line, at);
        ASSERT_NE(next, std::string::npos) << line << " after " << at << " in\n" << page2;
        at = next;
    }

    // Without a reading the report stays the one page.
    run = RunCx7({"--check", "--pdf", path, "0", "10", "V", "4", "20", "mA"}, kEnglish);
    EXPECT_EQ(run.exitCode, 6) << run.err;
    text = PdfPagesText(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << text;

    run = RunCx7({"--check", "--pdf", "/nonexistent-dir/r.pdf", "0", "10", "V", "4", "20", "mA"}, kEnglish);
    EXPECT_EQ(run.exitCode, 74);
}
