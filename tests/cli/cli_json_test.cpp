// The JSON of cx7, read back with a real parser and compared with the
// calculation it reports.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <string>
#include <vector>

#include "calc/setting_matrix.h"
#include "process.h"
#include "support/requests.h"
#include "texts/request.h"

using namespace cx7;
using namespace cx7::test;

namespace {

// The checks here are EXPECT because gtest's ASSERT can't be used in a function that returns a
// value. Text that doesn't parse yields an empty object, so the caller's own checks fail as well.
QJsonObject Parse(const std::string& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << text;
    EXPECT_TRUE(doc.isObject());
    return doc.object();
}

// A key that is absent reads as an undefined value, which is no string. A missing field is
// therefore reported here and can't pass as an empty text.
std::string Str(const QJsonValue& v)
{
    EXPECT_TRUE(v.isString());
    return v.toString().toStdString();
}

// The same double, bit for bit.
void ExpectSameDouble(const QJsonValue& v, double expected, const std::string& what)
{
    ASSERT_TRUE(v.isDouble()) << what;
    const double got = v.toDouble();
    // memcmp instead of == because 0.0 and -0.0 compare equal, and a gain off by its last bit must
    // fail. No tolerance is allowed anywhere in these tests.
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << what << ": " << got << " vs " << expected;
}

// One request in two forms: the texts go to the tool's command line, the enums to the direct
// calculation. fields[2] and fields[5] must therefore name the same units as inUnit and outUnit.
// status is the outcome the row is meant to produce.
struct Entered {
    std::vector<std::string> fields;  // IN_MIN IN_MAX IN_UNIT OUT_MIN OUT_MAX OUT_UNIT
    InputUnit inUnit;
    OutputUnit outUnit;
    RequestStatus status;
};

// Takes the four numbers as text and leaves out fields[2] and fields[5], whose units come from the
// enums. Language and separator must be those given to the tool in the same test.
Request RequestOf(const Entered& t, TSprache lang, char32_t separator)
{
    return test::MakeRequest(t.fields[0], t.fields[1], t.inUnit, t.fields[3], t.fields[4], t.outUnit, lang, separator);
}

void ExpectCandidate(const QJsonObject& o, const TCandidate& c, const std::string& what)
{
    // The default of -1 keeps a missing index from reading as 0, which is a real range.
    EXPECT_EQ(o["in"].toInt(-1), c.InIdx) << what;
    EXPECT_EQ(o["out"].toInt(-1), c.OutIdx) << what;
    EXPECT_EQ(o["zeroAdjust"].toBool(), c.ZeroAdjust) << what;
    EXPECT_EQ(o["spanAdjust"].toBool(), c.SpanAdjust) << what;
    ExpectSameDouble(o["zero"], c.Zero, what + " zero");
    ExpectSameDouble(o["span"], c.Span, what + " span");
    EXPECT_EQ(o["zeroStep"].toInt(-1), c.ZeroStep) << what;
}

void ExpectLabels(const QJsonObject& labels, const ResultLabels& l)
{
    // The size check catches labels the table doesn't know; the loop catches those that are
    // missing or filled from the wrong member.
    EXPECT_EQ(labels.size(), static_cast<qsizetype>(kResultLabelCount));
    for (const LabelRow& row : kResultLabels)
        EXPECT_EQ(Str(labels[QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size()))]), l.*row.text)
            << row.name;
}

// What the full object and the batch line share.
void ExpectCommonFields(const QJsonObject& o, const Entered& t, const RequestResult& r)
{
    // The input is echoed as typed, so it is compared as text and not as a number.
    const QJsonObject input = o["input"].toObject();
    EXPECT_EQ(Str(input["inMin"]), t.fields[0]);
    EXPECT_EQ(Str(input["outMax"]), t.fields[4]);
    EXPECT_EQ(Str(o["status"]), StatusName(r.status));

    if (r.error) {
        const QJsonObject error = o["error"].toObject();
        EXPECT_EQ(Str(error["key"]), r.error->key);
        EXPECT_EQ(Str(error["text"]), r.error->text);
        // This works in both directions: an unreadable entry must have a caption, and for other
        // errors the key must be absent, not merely null.
        EXPECT_EQ(error.contains("caption"), r.status == RequestStatus::Unreadable);
        if (r.status == RequestStatus::Unreadable) {
            EXPECT_EQ(Str(error["caption"]), r.error->caption);
        }
    } else {
        EXPECT_TRUE(o["error"].isNull());
    }

    // Only an unreadable request has no entries. One that is out of range was still read, so its
    // numbers are expected. isNull() is false for an absent key, so the key itself must be written
    // with the value null.
    if (r.status == RequestStatus::Unreadable) {
        EXPECT_TRUE(o["entries"].isNull());
    } else {
        const QJsonObject e = o["entries"].toObject();
        ExpectSameDouble(e["InMin"], r.entries.InMin, "InMin");
        ExpectSameDouble(e["InMax"], r.entries.InMax, "InMax");
        ExpectSameDouble(e["OutMin"], r.entries.OutMin, "OutMin");
        ExpectSameDouble(e["OutMax"], r.entries.OutMax, "OutMax");
        EXPECT_EQ(Str(e["fInValue"]), r.entries.fInValue == AMPERE ? "AMPERE" : "VOLT");
        EXPECT_EQ(Str(e["fOutValue"]), r.entries.fOutValue == AMPERE ? "AMPERE" : "VOLT");
        EXPECT_EQ(e["fInVerpolt"].toBool(), r.entries.fInVerpolt);
        EXPECT_EQ(e["fOutVerpolt"].toBool(), r.entries.fOutVerpolt);
    }

    // Gain, overload and index stand or fall together: all three are given once the matrix was
    // evaluated, and all three are null otherwise.
    if (r.evaluated) {
        ExpectSameDouble(o["gain"], r.matrix.G, "gain");
        ExpectSameDouble(o["overload"], r.matrix.U, "overload");
        EXPECT_EQ(o["index"].toInt(-1), r.fIndex);
    } else {
        EXPECT_TRUE(o["gain"].isNull());
        EXPECT_TRUE(o["overload"].isNull());
        EXPECT_TRUE(o["index"].isNull());
    }

    // Tested apart from evaluated, because the result holds the switches as an optional of their
    // own.
    if (r.switches) {
        EXPECT_EQ(Str(o["switches"]), SwitchCode(*r.switches));
    } else {
        EXPECT_TRUE(o["switches"].isNull());
    }
    ExpectLabels(o["labels"].toObject(), r.labels);
}

// One request of each status, with reversal and the examples' exact gains.
const std::vector<Entered> kRequests{
    {{"4", "20", "mA", "0", "10", "V"}, InputUnit::mA, OutputUnit::V, RequestStatus::Ok},
    {{"20", "80", "mV", "0", "10", "V"}, InputUnit::mV, OutputUnit::V, RequestStatus::Ok},
    {{"-60", "60", "mV", "0", "10", "V"}, InputUnit::mV, OutputUnit::V, RequestStatus::Ok},
    {{"20", "4", "mA", "0", "10", "V"}, InputUnit::mA, OutputUnit::V, RequestStatus::Ok},
    {{"0", "10", "V", "20", "4", "mA"}, InputUnit::V, OutputUnit::mA, RequestStatus::Ok},
    {{"9", "10", "V", "0", "10", "V"}, InputUnit::V, OutputUnit::V, RequestStatus::NoSetting},
    {{"0", "1", "mV", "0", "10", "V"}, InputUnit::mV, OutputUnit::V, RequestStatus::OutOfRange},
    {{"20", "4", "mA", "0", "21", "mA"}, InputUnit::mA, OutputUnit::mA, RequestStatus::OutOfRange},
    {{"4", "", "mA", "0", "10", "V"}, InputUnit::mA, OutputUnit::V, RequestStatus::Unreadable},
};

}  // namespace

// Each request is calculated twice, by the tool in its own process and by Calculate in this one.
// The JSON is then compared with the second result, so no expected numbers need to be kept here.
TEST(CliJson, FullObjectReportsTheWholeCalculation)
{
    for (const Entered& t : kRequests) {
        // The closing "--" ends the options; without it the entry "-60" could be taken for one.
        std::vector<std::string> args{"--json", "--lang", "de", "--decimal-separator", ",", "--"};
        args.insert(args.end(), t.fields.begin(), t.fields.end());
        const RunResult run = RunCx7(args);
        const RequestResult r = Calculate(RequestOf(t, DEUTSCH, U','));
        // Guards the table itself: a row that no longer gives its intended status would leave that
        // status untested.
        ASSERT_EQ(r.status, t.status) << t.fields[0];
        // The enum's numeric value is the index, so reordering RequestStatus changes the meaning
        // of this array, and a fifth status would read past its end.
        const int exitCodes[] = {0, 3, 2, 1};  // by RequestStatus
        EXPECT_EQ(run.exitCode, exitCodes[static_cast<int>(r.status)]);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one object on one line";
        const QJsonObject o = Parse(run.out);
        ExpectCommonFields(o, t, r);
        const QJsonObject input = o["input"].toObject();
        EXPECT_EQ(Str(input["lang"]), "de");
        EXPECT_EQ(Str(input["bandwidth"]), "10kHz");

        const QJsonArray matrix = o["matrix"].toArray();
        // A request that was not evaluated has no cells, and the loop below then does nothing.
        ASSERT_EQ(matrix.size(), r.evaluated ? 96 : 0);
        for (int k = 0; k < matrix.size(); ++k) {
            // The cells are written row by row, with the output range running fastest: k =
            // kOutputRangeCount is input range 1, output range 0.
            const int in = k / kOutputRangeCount;
            const int out = k % kOutputRangeCount;
            const QJsonObject cell = matrix[k].toObject();
            const TSettingCell& expected = r.matrix.cells[in][out];
            EXPECT_EQ(Str(cell["marks"]), MarksText(r.matrix.marks[in][out]));
            EXPECT_EQ(cell["valid"].toBool(), expected.Valid);
            // A matrix cell doesn't carry its own indices, so they are taken from k. The values
            // are positional and must follow the member order of TCandidate.
            ExpectCandidate(
                cell,
                {in, out, expected.ZeroAdjust, expected.SpanAdjust, expected.Zero, expected.Span, expected.ZeroStep},
                "cell " + std::to_string(k));
        }
        const QJsonArray candidates = o["candidates"].toArray();
        // fAWCnt says how many candidates count. They are compared by position, so their order is
        // part of the output too.
        ASSERT_EQ(candidates.size(), r.evaluated ? r.candidates.fAWCnt : 0);
        for (int n = 0; n < candidates.size(); ++n)
            ExpectCandidate(candidates[n].toObject(), r.candidates.Candidates[n], "candidate " + std::to_string(n));
    }
}

TEST(CliJson, WorkedExampleKeepsTheExtendedPrecisionGain)
{
    // 20…80 mV onto 0…10 V: the gain is one bit below the 60 mV range's own gain.
    const RunResult run = RunCx7({"--json", "20", "80", "mV", "0", "10", "V"}, {"", {"LC_ALL=C"}, ""});
    // LC_ALL=C pins the locale, so the machine's own settings don't influence the run.
    const QJsonObject o = Parse(run.out);
    // The exact quotient 10 V / 0.06 V has no finite form. The neighbouring double above is
    // 166.66666666666669, and a calculation that rounds differently would land there.
    EXPECT_EQ(o["gain"].toDouble(), 166.66666666666666);
    EXPECT_NE(o["gain"].toDouble(), OwnGain(0, 0));
    EXPECT_EQ(Str(o["matrix"].toArray()[0].toObject()["marks"]), "so");
    // Parsing would hide a longer spelling of the same double, so the raw text is searched as
    // well. The comma shows that no digits follow.
    EXPECT_NE(run.out.find(R"("gain":166.66666666666666,)"), std::string::npos);
}

TEST(CliJson, BatchLinesCarryTheChosenCandidateInsteadOfTheTables)
{
    std::string input;
    for (const Entered& t : kRequests) {
        // Fields are joined by TABs and the lines end in CR LF, so the carriage return must not
        // become part of the last unit.
        for (std::size_t f = 0; f < t.fields.size(); ++f) input += (f > 0 ? "\t" : "") + t.fields[f];
        input += "\r\n";
    }
    // A line with three fields and a bare line feed, placed last so that the valid lines before it
    // are still checked one by one.
    input += "4\t20\tmA\n";
    const RunResult run = RunCx7({"--batch", "-", "--lang", "en", "--bandwidth", "10Hz", "--decimal-separator", "."},
                                 {input, {"LC_ALL=C"}, ""});
    EXPECT_EQ(run.exitCode, 65);
    std::size_t at = 0;
    // One round more than there are requests, for the bad line at the end.
    for (std::size_t n = 0; n <= kRequests.size(); ++n) {
        const std::size_t end = run.out.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        const QJsonObject o = Parse(run.out.substr(at, end - at));
        at = end + 1;
        // Line numbers count from 1, while n counts from 0.
        EXPECT_EQ(o["line"].toInt(), static_cast<int>(n + 1));
        if (n == kRequests.size()) {
            // line, status and reason are all that a bad line has; there are no null fields for a
            // calculation that never took place.
            EXPECT_EQ(o.keys().size(), 3);
            EXPECT_EQ(Str(o["status"]), "bad_line");
            EXPECT_EQ(Str(o["reason"]), "expected 6 TAB-separated fields, found 3");
            continue;
        }
        const Entered& t = kRequests[n];
        // Language, separator and bandwidth repeat the options given to the tool above. If one
        // side changes alone, two different calculations are compared.
        Request request = RequestOf(t, ENGLISCH, U'.');
        request.bandwidth = Bandwidth::Below10Hz;
        const RequestResult r = Calculate(request);
        ExpectCommonFields(o, t, r);
        EXPECT_FALSE(o.contains("matrix"));
        EXPECT_FALSE(o.contains("candidates"));
        // Chosen() returns null when there is no candidate to report, and the line must then say
        // null.
        if (const TCandidate* chosen = r.Chosen()) {
            ExpectCandidate(o["chosen"].toObject(), *chosen, "chosen");
        } else {
            EXPECT_TRUE(o["chosen"].isNull());
        }
    }
    // at now stands behind the last line feed read, so this proves that nothing follows the bad
    // line.
    EXPECT_EQ(at, run.out.size());
}
