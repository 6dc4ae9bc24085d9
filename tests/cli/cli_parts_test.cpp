// The tool's own pieces: JSON text, line reading, decoding and the
// options' bounds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/decode.h"
#include "cli/human_output.h"
#include "cli/json_writer.h"
#include "cli/line_reader.h"
#include "cli/options.h"
#include "cli/result_json.h"
#include "cli/shortest_double.h"
#include "process.h"
#include "support/named_rows.h"
#include "support/requests.h"

using namespace cx7;
using namespace cx7::cli;

namespace {

// Returns a copy, since the view points into a buffer that ends with this function.
std::string Escaped(std::string_view text)
{
    TextBuffer out;
    AppendEscaped(out, text);
    return std::string(out.View());
}

// A byte at a time, for comparison with the word-wise fast path; valid
// UTF-8 only.
std::string SlowEscaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // Of the control characters without a short escape, only \x01 and \x1f are known here, as
        // the position test uses no others. Another one added there needs its case here, or it
        // would come out unescaped.
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\x01':
                out += "\\u0001";
                break;
            case '\x1f':
                out += "\\u001f";
                break;
            // Bytes from 0x80 up pass unchanged, which is right only while they form valid UTF-8.
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

TEST(JsonText, EscapesWhatJsonForbidsAndReplacesInvalidUtf8)
{
    // Each byte that belongs to no valid sequence gives one replacement: the surrogate ED A0 80
    // gives three, the cut-off E2 82 gives two. It is written as the ASCII escape, not as the
    // character. The length 11 is needed because a plain literal would end at its NUL. DEL may
    // stand as it is in JSON.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain text", "plain text"},
        {"\"quoted\" back\\slash", "\\\"quoted\\\" back\\\\slash"},
        {"line\r\nbreak\ttab", "line\\r\\nbreak\\ttab"},
        {std::string("nul\0bell\x07\x1f\x7f", 11), "nul\\u0000bell\\u0007\\u001f\x7f"},
        {"Geräte ±125 % \xE2\x82\xAC \xF0\x9F\x98\x80", "Geräte ±125 % \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"bad \xFF byte", "bad \\ufffd byte"},
        {"cut \xC3", "cut \\ufffd"},                       // sequence cut off at the end
        {"\xC0\xAF overlong", "\\ufffd\\ufffd overlong"},  // '/' written in two bytes
        {"\xED\xA0\x80 surrogate", "\\ufffd\\ufffd\\ufffd surrogate"},
        {"\xF4\x90\x80\x80 too high", "\\ufffd\\ufffd\\ufffd\\ufffd too high"},
        {"\xE2\x82 short", "\\ufffd\\ufffd short"},
    };
    for (const auto& [in, expected] : cases) EXPECT_EQ(Escaped(in), expected) << in;
}

TEST(JsonText, FastPathFindsASpecialCharacterAtEveryPosition)
{
    for (const char special : {'"', '\\', '\n', '\x01', '\x1f', '\t'}) {
        // Lengths up to 40 put the special character at each place inside a word, on both sides of
        // a word boundary, and in the rest that fills no whole word.
        for (std::size_t length = 1; length <= 40; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string text(length, 'a');
                text[at] = special;
                ASSERT_EQ(Escaped(text), SlowEscaped(text)) << "length " << length << " at " << at;
                // Overwrites the special character, so this second check is about UTF-8 only.
                text[at] = '\xC3';  // invalid alone, valid with a continuation byte
                if (at + 1 < length) text[at + 1] = '\xA4';
                // The lead byte is invalid only when it comes last. With length 5, position 3
                // still has room for its continuation byte and gives a valid character, while
                // position 4 must give the replacement.
                ASSERT_EQ(Escaped(text).find("\\ufffd") != std::string::npos, at + 1 == length) << length << at;
            }
        }
    }
}

TEST(JsonText, NumbersReadBackAsTheIdenticalDouble)
{
    // Includes both signs of zero, two adjacent doubles near 166.67, the smallest subnormal and
    // the largest finite value.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             0.1,
                             1.0 / 3,
                             166.66666666666666,
                             166.66666666666669,
                             -2.5,
                             1e21,
                             1e-7,
                             5e-324,
                             std::numeric_limits<double>::max(),
                             100.00000000000001};
    for (const double v : values) {
        TextBuffer out;
        JsonWriter(out).Number(v);
        // 1.5 is not among the values and from_chars leaves its target alone on failure, so a
        // failed read can't look like a match.
        double back = 1.5;
        const std::string_view text = out.View();
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        // The number must use up the whole text; otherwise trailing characters would go unnoticed.
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        // A bitwise comparison, since -0.0 written as 0 would pass with ==.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
    }
    // JSON has no spelling for NaN or infinity, so both become null.
    for (const double v : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        TextBuffer out;
        JsonWriter(out).Number(v);
        EXPECT_EQ(out.View(), "null");
    }
}

// Values with a few decimals take a shortcut; where it answers, it must be
// to_chars's text, also at the edges: 15 and 16 digits, nine decimals, the
// switch between fixed and exponent form (0.001 / 0.0001), and neighbours of
// short decimals that are no short decimals themselves.
TEST(JsonText, ShortDecimalsAreWrittenAsToCharsWritesThem)
{
    // Counts the values the shortcut really wrote. A shortcut that declined everything would
    // otherwise pass without one comparison.
    std::size_t answered = 0;
    const auto expectSame = [&answered](double v) {
        char expected[64];
        const auto result = std::to_chars(expected, expected + sizeof expected, v);
        char actual[32];
        const std::size_t n = WriteShortDecimalForTest(v, actual);
        // A length of 0 means the shortcut declines the value. That is allowed and neither fails
        // nor counts.
        if (n == 0) return;
        ++answered;
        // Inside the lambda a failed ASSERT leaves only the lambda, so the loops go on with the
        // next value.
        ASSERT_EQ(std::string_view(actual, n), std::string_view(expected, result.ptr)) << v;
    };
    // to_chars takes the shorter form, and fixed on a tie. 0.001 and 1e-03 both need five
    // characters, so it stays fixed; 0.0001 loses to 1e-04; 0.00012 ties with 1.2e-04 at seven and
    // is fixed again.
    for (const double v : {0.004, 0.02, 0.001, 0.0001, 0.00012, 0.0012, 1.5, -2.5, 0.1, 0.3, 0.30000000000000004,
                           123456789012345.6, 12345678901234.56, 0.999999999, 0.123456789, 99999999999999.9})
        expectSame(v);
    // The fixed seed makes a failing value turn up again on the next run.
    std::mt19937_64 random(11);
    for (int i = 0; i < 200000; ++i) {
        // The remainder is taken first, then shifted. Without the shift nearly all numbers would
        // have 15 or 16 digits; a shift by 49 leaves at most 17, so short ones occur as well.
        const auto digits = static_cast<double>(random() % 10000000000000000u >> (random() % 50));
        // The divisor runs from 1 to 10 to the power of 11, which goes past the nine decimals at
        // the edge of the shortcut.
        const double v = digits / std::pow(10.0, static_cast<double>(random() % 12)) * (random() & 1 ? -1 : 1);
        // The neighbours differ from v by one bit step and usually need many more digits, so a
        // shortcut that rounds too generously is caught here.
        for (const double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)}) expectSame(w);
    }
    EXPECT_GT(answered, 50000u);  // the shortcut is taken, not just refused
}

// The writer for libraries without floating-point to_chars (the WebAssembly
// build) must give to_chars's text exactly: the shortest digits, the closest
// of them, fixed or scientific by length, whole numbers with all digits.
TEST(JsonText, ShortestDoubleWithoutToCharsMatchesToChars)
{
    // Unlike the shortcut, this writer may not decline: every value given must come out as
    // to_chars writes it.
    const auto expectSame = [](double v) {
        char expected[64];
        const auto result = std::to_chars(expected, expected + sizeof expected, v);
        char actual[kShortestDoubleSize];
        const std::size_t n = WriteShortestDouble(v, actual);
        ASSERT_EQ(std::string_view(actual, n), std::string_view(expected, result.ptr)) << v;
    };
    // These sit at the borders between the forms. 1e21 is shorter with its exponent, but
    // 2.1095211383423862e+21 takes 22 characters either way, and the tie goes to fixed, with all
    // 22 digits exact. 9007199254740992 is 2 to the power of 53, and 2.2250738585072014e-308 is
    // the smallest normal double.
    for (const double v : {0.0, -0.0, 0.004, 1e-5, 0.00001234, 625.0, 1e21, 1e22, 9007199254740992.0,
                           2.1095211383423862e+21, 123456789012345680000.0, 5e-324, 2.2250738585072014e-308,
                           std::numeric_limits<double>::max(), 166.66666666666666, -3.3333333333333335})
        expectSame(v);
    // Powers of two, where the gap below is half the gap above, and their
    // neighbours.
    for (int e = -1074; e <= 1023; e += 7) {
        // The loop starts at the smallest subnormal, whose lower neighbour is 0, and the step of 7
        // ends it at 1019, so 2 * p stays finite. nextafter uses its second argument only as a
        // direction.
        const double p = std::ldexp(1.0, e);
        for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p)}) expectSame(v);
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits reach all signs and exponents alike, which random decimal numbers would not.
        const double v = std::bit_cast<double>(random());
        // An exponent field of all ones means infinity or NaN, which are no subject of this
        // comparison.
        if (std::isfinite(v)) expectSame(v);
    }
    // The magnitudes of volts, amperes, gains and percentages, as computed
    // and as typed, where the exact integer path does the work.
    std::uniform_real_distribution<double> decade(-7.0, 16.0);
    for (int i = 0; i < 20000; ++i) {
        const double v = std::pow(10.0, decade(random));
        // v and its reciprocal need full precision, the third adds a sign and a fraction without
        // an end, and the rounded one looks like a typed entry with three decimals. Below 0.0005
        // the rounding gives 0.
        for (const double w : {v, -v / 3, std::round(v * 1000) / 1000, 1 / v}) expectSame(w);
    }
}

// The one expected text covers the rules for commas: none before the first element of a level or
// between a key and its value, and one after a nested level has closed, as in front of true and of
// "c".
TEST(JsonText, WriterPlacesCommasAndNesting)
{
    TextBuffer out;
    JsonWriter w(out);
    w.BeginObject();
    w.Field("a", 1);
    w.Key("b");
    w.BeginArray();
    // Opened and closed at once, so that an empty object is written as {} and still counts as an
    // element for the comma after it.
    w.BeginObject();
    w.EndObject();
    w.Bool(true);
    w.Null();
    w.EndArray();
    w.Field("c", "x");
    w.NullField("d");
    w.EndObject();
    EXPECT_EQ(out.View(), R"({"a":1,"b":[{},true,null],"c":"x","d":null})");
}

TEST(JsonText, NestingBeyondTheWritersDepthIsRefusedNotWrittenPastItsEnd)
{
    TextBuffer out;
    JsonWriter w(out);
    // Fills the writer to its limit exactly; none of these calls may throw.
    for (int depth = 0; depth < JsonWriter::kMaxDepth; ++depth) w.BeginArray();
    // The refused call must leave the writer as it was. If it had written its brace or raised the
    // depth, the closing calls and the text compared below would no longer fit.
    EXPECT_THROW(w.BeginObject(), std::length_error);
    for (int depth = 0; depth < JsonWriter::kMaxDepth; ++depth) w.EndArray();
    EXPECT_EQ(out.View(), std::string(JsonWriter::kMaxDepth, '[') + std::string(JsonWriter::kMaxDepth, ']'));
    // Everything is closed by now, so one more end has no level to close and must be refused as
    // well.
    EXPECT_THROW(w.EndArray(), std::logic_error);
}

TEST(TextBufferGrowth, StartsFromNoRoomAtAll)
{
    // With no room at the start, growth that only multiplies the present size would stay at
    // nothing. The three appends need first one byte, then a little more, then far more than a
    // doubling would give.
    TextBuffer out(0);
    out.Append('x');
    out.Append("yz");
    out.Append(std::string(1000, 'w'));
    EXPECT_EQ(out.View(), "xyz" + std::string(1000, 'w'));
}

namespace {

// Keeps its own copy of the line, as the reader only hands out a view. For a result other than
// Line the text stays empty.
struct ReadLine {
    LineReader::Result result;
    std::string text;
};

// Reads the content through a real file descriptor, as the tool does, and collects each result up
// to the end.
std::vector<ReadLine> ReadAll(const std::string& content, std::size_t maxLineLength)
{
    const test::TempFile file(content);
    const int fd = ::open(file.Path().c_str(), O_RDONLY);
    std::vector<ReadLine> lines;
    LineReader reader(fd, maxLineLength);
    std::string_view line;
    for (auto r = reader.Next(line); r != LineReader::Result::End; r = reader.Next(line)) {
        // The copy is made before the next call to Next, which may reuse the memory behind the
        // view. For an over-long line the view is not looked at.
        lines.push_back({r, r == LineReader::Result::Line ? std::string(line) : std::string()});
        // The error is recorded first, so the test sees it, and then ends the loop, which
        // otherwise waits for End alone.
        if (r == LineReader::Result::Error) break;
    }
    ::close(fd);
    return lines;
}

}  // namespace

TEST(LineReading, SplitsAtLineFeedsAndSkipsOverLongLines)
{
    // With a limit of 8 the 13 characters of the third line are too long, and reading goes on at
    // the next line. The carriage return stays in the text, the empty line counts as one, and the
    // last line needs no line feed.
    const auto lines = ReadAll("one\r\n\ntoo long line\nlast", 8);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "one\r");
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[2].result, LineReader::Result::TooLong);
    EXPECT_EQ(lines[3].text, "last");
    // An empty file has no line at all, while a single line feed ends one empty line and doesn't
    // start another.
    EXPECT_EQ(ReadAll("", 8).size(), 0u);
    EXPECT_EQ(ReadAll("\n", 8).size(), 1u);
    // A line of exactly the limit is still accepted, both with a line feed behind it and at the
    // end of the file.
    EXPECT_EQ(ReadAll("exactly8\n12345678", 8)[1].text, "12345678");
}

TEST(LineReading, KeepsEveryLineAcrossBufferRefills)
{
    // Several megabytes of lines of every length up to the limit, with
    // over-long lines in between, so that lines straddle every refill.
    constexpr std::size_t kMax = 70000;
    std::string content;
    std::vector<ReadLine> expected;
    // 5u << 20 is 5242880 bytes; lines are added until that is reached.
    for (std::size_t n = 0; content.size() < (5u << 20); ++n) {
        // Two of three lines have fewer than 50 characters; the third kind runs up to 89999. n = 3
        // gives 23757, n = 9 gives 71271 and is over the limit, n = 12 wraps around to 5028.
        const std::size_t length = n % 3 == 0 ? (n * 7919) % (kMax + 20000) : n % 50;
        // The letter changes from line to line, so text left over from a neighbouring line shows
        // up in the comparison.
        std::string line(length, static_cast<char>('a' + n % 26));
        content += line + '\n';
        // The limit itself is allowed, so only a length above kMax is expected as too long.
        if (length > kMax)
            expected.push_back({LineReader::Result::TooLong, {}});
        else
            expected.push_back({LineReader::Result::Line, line});
    }
    const auto lines = ReadAll(content, kMax);
    // Must hold before the loop, which reads both lists at the same index.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        ASSERT_EQ(lines[n].result, expected[n].result) << "line " << n;
        ASSERT_EQ(lines[n].text, expected[n].text) << "line " << n;
    }
}

TEST(Decode, EverySettingDecodesToItselfAlone)
{
    // Goes through every combination: each pair of ranges with each zero step appears in eight
    // forms, from two flags and two bandwidths.
    for (int in = 0; in < kInputRangeCount; ++in)
        for (int out = 0; out < kOutputRangeCount; ++out)
            for (int step = 0; step < kZeroStepCount; ++step)
                for (const bool zeroAdjust : {false, true})
                    for (const bool spanAdjust : {false, true})
                        for (const Bandwidth b : {Bandwidth::Below10Hz, Bandwidth::Above10kHz}) {
                            // The braces fill the selection by position, so their order must
                            // follow the members of SwitchSelection.
                            const SwitchStates states = SwitchStatesFor({in, out, step, zeroAdjust, spanAdjust}, b);
                            const std::string code = test::SwitchCode(states);
                            const auto found = DecodeSwitches(code);
                            // Exactly one match means that no two settings share a switch code. It
                            // is an ASSERT because found[0] is read next.
                            ASSERT_EQ(found.size(), 1u) << code;
                            const SwitchSelection& s = found[0].selection;
                            EXPECT_EQ(s.inIdx, in);
                            EXPECT_EQ(s.outIdx, out);
                            EXPECT_EQ(s.zeroStep, step);
                            EXPECT_EQ(s.zeroAdjust, zeroAdjust);
                            EXPECT_EQ(s.spanAdjust, spanAdjust);
                            EXPECT_EQ(found[0].bandwidth, b);
                        }
}

// Every writer walks the label table: a label's text goes wherever its row
// says, under its name, in the table's order.
class LabelTable : public ::testing::Test {
protected:
    // Starts from a real calculation, so that the writers get a complete result, and then replaces
    // only the labels.
    void SetUp() override
    {
        result = Calculate(request);
        // A failed ASSERT in SetUp keeps the test body from running on a result that doesn't fit.
        ASSERT_EQ(result.status, RequestStatus::Ok);
        // Each label now reads as its own name in angle brackets, so a text found in the output
        // tells which row it came from.
        result.labels = test::NamedLabels();
    }

    // Position of each text in out, in table order; npos where it is missing.
    static std::vector<std::size_t> Positions(const std::string& out, const std::vector<std::string>& texts)
    {
        std::vector<std::size_t> at;
        // Each search starts at the beginning and doesn't continue behind the last hit. The
        // positions can therefore come out in the wrong order, which is what the tests look for.
        for (const std::string& text : texts) at.push_back(out.find(text));
        return at;
    }

    const Request request = test::MakeRequest("20", "80", InputUnit::mV, "0", "10", OutputUnit::V);
    RequestResult result;
};

TEST_F(LabelTable, JsonAndBatchLinesCarryEveryLabelUnderItsName)
{
    // The whole field is searched for, name and text together: a row called x must appear as
    // "x":"<x>". A right text under a wrong name is not found.
    std::vector<std::string> fields;
    for (const LabelRow& row : kResultLabels)
        fields.push_back("\"" + std::string(row.name) + "\":\"<" + std::string(row.name) + ">\"");
    // The full object and the batch line have separate writers, and both must follow the table.
    for (const bool batch : {false, true}) {
        TextBuffer out;
        if (batch)
            AppendBatchLineJson(out, 1, request, result);
        else
            AppendRequestJson(out, request, result);
        const std::vector<std::size_t> at = Positions(std::string(out.View()), fields);
        for (std::size_t n = 0; n < at.size(); ++n) {
            EXPECT_NE(at[n], std::string::npos) << fields[n];
            if (n > 0) {
                // npos is the largest value of its type, so a missing label also fails the order
                // check of the row after it.
                EXPECT_LT(at[n - 1], at[n]) << fields[n];
            }
        }
    }
}

TEST_F(LabelTable, TextShowsTheMainPageLabelsWithTheirStepNumbers)
{
    const std::string out = HumanResult(result, DEUTSCH);
    std::vector<std::string> shown;
    for (const LabelRow& row : kResultLabels) {
        const std::string text = "<" + std::string(row.name) + ">";
        // Labels that don't belong on the main page must not leak into the text output.
        if (!OnMainPage(row)) {
            EXPECT_EQ(out.find(text), std::string::npos) << row.name;
        } else if (row.role != LabelRole::StepNumber) {
            // Step numbers are not looked for alone; each is expected in front of the label that
            // refers to it through row.number, with one blank between. Labels without a number are
            // expected bare.
            shown.push_back(row.number ? result.labels.*row.number + " " + text : text);
        }
    }
    const std::vector<std::size_t> at = Positions(out, shown);
    for (std::size_t n = 0; n < at.size(); ++n) {
        // The full output goes into the message, since a missing label is hard to place without
        // its surroundings.
        EXPECT_NE(at[n], std::string::npos) << shown[n] << " in\n" << out;
        if (n > 0) {
            EXPECT_LT(at[n - 1], at[n]) << shown[n];
        }
    }
}

namespace {

// Repeats a piece and not a byte: Times(48, "\xC3\xBC") is 48 characters in 96 bytes. That is how
// the rows below show that a limit counts characters.
std::string Times(std::size_t n, std::string_view piece)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += piece;
    return text;
}

// The name comes from the base and is the first inner brace of each row. refusal need only be a
// part of the message, such as "in magnitude".
struct OptionRow : test::NamedRow {
    std::vector<std::string> args;
    const char* refusal;  // nullptr: accepted
};

// Puts the six fields of a valid request behind the options, so that only the option under test
// can be refused. Request({"1"}) uses this to get seven fields.
std::vector<std::string> Request(std::vector<std::string> options)
{
    for (const char* field : {"4", "20", "mA", "0", "10", "V"}) options.emplace_back(field);
    return options;
}

// --check goes in front, and the six fields follow through Request. Rows for readings, tolerance,
// tag, technician and reference are built with it.
std::vector<std::string> Check(std::vector<std::string> options)
{
    options.insert(options.begin(), "--check");
    return Request(std::move(options));
}

// Every bound of an option with a value just inside (accepted) and just
// outside (refused); the end-to-end tests show how a refusal is reported.
const std::vector<OptionRow> kOptionRows = {
    {{"LangDe"}, Request({"--lang", "DE"}), nullptr},
    {{"LangFr"}, Request({"--lang", "fr"}), "--lang takes de or en"},
    {{"Bandwidth10Hz"}, Request({"--bandwidth", "10hz"}), nullptr},
    {{"Bandwidth10kHz"}, Request({"--bandwidth", "10kHz"}), nullptr},
    {{"Bandwidth5Hz"}, Request({"--bandwidth", "5Hz"}), "--bandwidth takes 10Hz or 10kHz"},
    {{"SeparatorOfTwoBytes"}, Request({"--decimal-separator", "\xC2\xB7"}), nullptr},
    {{"SeparatorOfTwoCharacters"}, Request({"--decimal-separator", ",,"}), "--decimal-separator takes exactly one"},
    {{"JobsOne"}, {"--batch", "-", "--jobs", "1"}, nullptr},
    {{"JobsZero"}, {"--batch", "-", "--jobs", "0"}, "--jobs takes a number of threads from 1 to 64"},
    {{"JobsSixtyFour"}, {"--batch", "-", "--jobs", "064"}, nullptr},
    {{"JobsSixtyFive"}, {"--batch", "-", "--jobs", "65"}, "--jobs takes a number of threads from 1 to 64"},
    {{"DecodeEighteen"}, {"--decode", "111100000010011110"}, nullptr},
    {{"DecodeSeventeen"}, {"--decode", "11110000001001111"}, "--decode takes 18 characters"},
    {{"DecodeNineteen"}, {"--decode", "1111000000100111100"}, "--decode takes 18 characters"},
    {{"NoteOf48"}, Request({"--pdf", "a.pdf", "--note", Times(48, "\xC3\xBC")}), nullptr},
    {{"NoteOf49"}, Request({"--pdf", "a.pdf", "--note", Times(49, "n")}), "--note takes at most 48 characters"},
    {{"SixFields"}, Request({}), nullptr},
    {{"FiveFields"}, {"4", "20", "mA", "0", "10"}, "expected 6 arguments"},
    {{"SevenFields"}, Request({"1"}), "expected 6 arguments"},
    {{"ToleranceLowest"}, Check({"--tolerance", "0.001"}), nullptr},
    {{"ToleranceBelowTheLowest"}, Check({"--tolerance", "0.00099"}), "--tolerance takes a number from 0.001 to 10"},
    {{"ToleranceHighest"}, Check({"--tolerance", "1e1"}), nullptr},
    {{"ToleranceAboveTheHighest"}, Check({"--tolerance", "10.00001"}), "--tolerance takes a number from 0.001 to 10"},
    {{"FiveReadings"}, Check({"--as-found", "4;;12;16;20"}), nullptr},
    {{"SixReadings"}, Check({"--as-found", "4;8;12;16;20;16"}), "--as-found takes 5 readings"},
    {{"NineFallingReadings"}, Check({"--falling", "--as-left", "4;8;12;16;20;16;12;8;4"}), nullptr},
    {{"TenFallingReadings"}, Check({"--falling", "--as-left", "4;8;12;16;20;16;12;8;4;4"}), "--as-left takes 9"},
    {{"ReadingOf40Characters"}, Check({"--as-found", "4;8;12;16;" + Times(40, "2")}), nullptr},
    {{"ReadingOf41Characters"}, Check({"--as-found", "4;8;12;16;" + Times(41, "2")}), "longer than 40 characters"},
    {{"ReadingJustBelow1E300"}, Check({"--as-found", "4;8;12;16;9.999e299"}), nullptr},
    {{"ReadingOf1E300"}, Check({"--as-found", "4;8;12;16;1e300"}), "in magnitude"},
    {{"ReadingOf1EMinus300"}, Check({"--as-found", "4;8;12;16;1E-300"}), nullptr},
    {{"ReadingBelow1EMinus300"}, Check({"--as-found", "4;8;12;16;9.99E-301"}), "in magnitude"},
    {{"ReadingWithComma"}, Check({"--as-found", "4;8,0;12;16; 20 "}), nullptr},
    {{"ReadingWithAUnit"}, Check({"--as-found", "4;8;12;16;20mA"}), "'20mA' is not a number"},
    {{"TagOf48"}, Check({"--tag", Times(48, "t")}), nullptr},
    {{"TagOf49"}, Check({"--tag", Times(49, "t")}), "--tag takes at most 48 characters"},
    {{"TagOf48Umlauts"}, Check({"--tag", Times(48, "\xC3\xBC")}), nullptr},
    {{"TagOf49Umlauts"}, Check({"--tag", Times(49, "\xC3\xBC")}), "--tag takes at most 48 characters"},
    {{"TagWithBlanksAndANoBreakSpace"},
     Check({"--tag",
            "FT 101\xC2\xA0"
            "A ~"}),
     nullptr},
    {{"TagWithDel"}, Check({"--tag", "FT\x7F"}), "--tag takes one line of text without control characters"},
    {{"TagWithTheUnitSeparator"}, Check({"--tag", "FT\x1F"}), "without control characters"},
    {{"TagWithTheFirstC1Control"}, Check({"--tag", "FT\xC2\x80"}), "without control characters"},
    {{"TagWithTheLastC1Control"}, Check({"--tag", "FT\xC2\x9F"}), "without control characters"},
    {{"TagWithTheFirstLatin1Character"}, Check({"--tag", "FT\xC2\xA0"}), nullptr},
    {{"TagWithTheFirstIsolate"},
     Check({"--tag",
            "\xE2\x81\xA6"
            "FT"}),
     "without control characters"},
    {{"TagWithTheLastIsolate"},
     Check({"--tag",
            "\xE2\x81\xA9"
            "FT"}),
     "without control characters"},
    {{"TagWithTheCharacterAfterTheIsolates"},
     Check({"--tag",
            "\xE2\x81\xAA"
            "FT"}),
     nullptr},
    {{"TagWithTheFirstEmbedding"},
     Check({"--tag",
            "\xE2\x80\xAA"
            "FT"}),
     "without control characters"},
    {{"TagWithTheParagraphSeparator"},
     Check({"--tag",
            "\xE2\x80\xA9"
            "FT"}),
     "without control characters"},
    {{"TagWithTheCharacterBeforeTheSeparators"},
     Check({"--tag",
            "\xE2\x80\xA7"
            "FT"}),
     nullptr},
    {{"TagWithTheCharacterAfterTheOverrides"},
     Check({"--tag",
            "\xE2\x80\xAF"
            "FT"}),
     nullptr},
    {{"TagNotUtf8"}, Check({"--tag", "FT\xC3"}), "--tag takes text in UTF-8"},
    {{"TechnicianOf48"}, Check({"--technician", Times(48, "j")}), nullptr},
    {{"TechnicianOf49"}, Check({"--technician", Times(49, "j")}), "--technician takes at most 48 characters"},
    {{"ReferenceOfThreePlaces"}, Check({"--reference", "Calibrator 754;SN 4711;2024-02-29"}), nullptr},
    {{"ReferenceOfFourPlaces"}, Check({"--reference", "Calibrator 754;SN 4711;2024-02-29;"}), "got 4 places"},
    {{"ReferenceOfTwoPlaces"}, Check({"--reference", "Calibrator 754;SN 4711"}), "got 2 places"},
    {{"ReferenceWithoutADueDate"}, Check({"--reference", "MODEL;SERIAL;"}), nullptr},
    {{"ReferenceOfNoDay"}, Check({"--reference", "MODEL;SERIAL;2023-02-29"}), "'2023-02-29' is not a date"},
    {{"ReferenceModelOf48"}, Check({"--reference", Times(48, "m") + ";;"}), nullptr},
    {{"ReferenceModelOf49"}, Check({"--reference", Times(49, "m") + ";;"}), "model takes at most 48 characters"},
};

// Holds no state; each row of the table becomes a test of its own, so one failing bound doesn't
// hide the others.
class OptionBounds : public ::testing::TestWithParam<OptionRow> {};

TEST_P(OptionBounds, AcceptJustInsideAndRefuseJustOutside)
{
    std::vector<const char*> args;
    // The loop variable must stay a reference. The pointers lead into the row's own strings, which
    // outlive the parsing; a copy would end with each round and leave them dangling.
    for (const std::string& arg : GetParam().args) args.push_back(arg.c_str());
    // Starts from default Settings, so the arguments of the row alone decide.
    const ParsedArguments parsed = ParseArguments(args, Settings{});
    if (GetParam().refusal == nullptr) {
        // An empty error is how the parser reports acceptance.
        EXPECT_EQ(parsed.error, "");
    } else {
        // Also fails when the arguments were accepted by mistake, because nothing is found in an
        // empty error.
        EXPECT_NE(parsed.error.find(GetParam().refusal), std::string::npos) << parsed.error;
    }
}

// TEST_P alone runs nothing; the suite needs this line to be given the rows of the table.
CX7_NAMED_ROWS(OptionBounds, kOptionRows);

}  // namespace
