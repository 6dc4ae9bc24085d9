// Reading tag lists: encodings, CSV, range texts, header names, the rows'
// statuses and the results written back.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/utf8.h"
#include "support/named_rows.h"
#include "support/requests.h"
#include "taglist/csv.h"
#include "taglist/encoding.h"
#include "taglist/evaluate.h"
#include "taglist/range_text.h"
#include "taglist/results_csv.h"
#include "taglist/tag_list.h"

using namespace cx7;
using namespace cx7::taglist;
using namespace std::string_view_literals;

namespace {

// The binary mode keeps CR LF, byte order marks and code page bytes as they lie on disk, which the
// encoding and line break tests depend on. A fixture that cannot be opened leaves the buffer
// empty, so a missing file shows up here under its name and not as a puzzling reader result.
// EXPECT is used because gtest's ASSERT macros need a function that returns void.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(CX7_TAGLIST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_FALSE(bytes.str().empty()) << name;
    return bytes.str();
}

// Takes the fixture through the same in-memory reader the other tests call, so encoding, delimiter
// and header detection run on it too. A file problem is reported with the reader's own message,
// and the list is handed back all the same; callers that index into rows have to check the size
// first.
TagList ReadFixture(const std::string& name, TSprache lang = ENGLISCH)
{
    TagListReading reading = ReadTagList(Fixture(name), lang);
    EXPECT_EQ(reading.problem, FileProblem::None) << name << ": " << reading.message;
    // The move is written out because a member of a local object is not moved implicitly on
    // return; without it the whole list would be copied.
    return std::move(reading.list);
}

// The order is language, bandwidth, decimal character. The bandwidth is what a row gets when its
// own bandwidth cell is empty. Tests that need German texts or other settings pass their own
// triple, such as DEUTSCH with U','.
RunSettings English()
{
    return {ENGLISCH, Bandwidth::Above10kHz, U'.'};
}

// The tags in row order, so one comparison checks the number of rows, their order and their names.
std::vector<std::string> Tags(const TagList& list)
{
    std::vector<std::string> tags;
    for (const TagRow& row : list.rows) tags.push_back(row.tag);
    return tags;
}

}  // namespace

// ---------------------------------------------------------------- encodings

struct EncodingRow : test::NamedRow {
    // A string_view carries its length, so the UTF-16 rows written with the sv suffix keep their
    // NUL bytes. As plain C strings they would end at the first one, and the decoder would see a
    // cut text.
    std::string_view bytes;
    Encoding encoding;
    std::string_view utf8;
};
// The emoji needs a surrogate pair: D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600, and
// '=' in the literals is the byte 3D. C0 AF is an overlong form that strict UTF-8 forbids, so the
// decoder falls back to Windows-1252 and reads two characters, U+00C0 and U+00AF.
const EncodingRow kEncodingRows[] = {
    {{"Ascii"}, "Tag;x", Encoding::Utf8, "Tag;x"},
    {{"Utf8"}, "K\xC3\xBChler", Encoding::Utf8, "K\xC3\xBChler"},
    {{"Utf8WithBom"}, "\xEF\xBB\xBFK\xC3\xBChler", Encoding::Utf8WithBom, "K\xC3\xBChler"},
    {{"Windows1252Umlauts"}, "K\xFChler Gef\xE4\xDF", Encoding::Windows1252, "K\xC3\xBChler Gef\xC3\xA4\xC3\x9F"},
    // Compared with the characters themselves: a round trip cannot see a
    // table that is wrong both ways. The unassigned five stay C1 controls.
    {{"Windows1252From80To9F"},
     "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
     "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F",
     Encoding::Windows1252,
     "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ"},
    {{"OverlongUtf8IsNoUtf8"}, "\xC0\xAF", Encoding::Windows1252, "\xC3\x80\xC2\xAF"},
    {{"Utf16LittleEndian"}, "\xFF\xFET\0a\0g\0\xAC\x20=\xD8\0\xDE"sv, Encoding::Utf16LE, "Tag€😀"},
    {{"Utf16BigEndian"}, "\xFE\xFF\0T\0a\0g\x20\xAC\xD8=\xDE\0"sv, Encoding::Utf16BE, "Tag€😀"},
};
class TagListEncoding : public ::testing::TestWithParam<EncodingRow> {};
// Each row is checked in both directions: the bytes must give the encoding and the text, and the
// text written in that encoding must give the bytes again, including the mark at the front where
// there was one. A list can therefore go back in the form it came in.
TEST_P(TagListEncoding, DecodesToUtf8)
{
    const EncodingRow& row = GetParam();
    const DecodedText text = DecodeText(row.bytes);
    EXPECT_EQ(text.problem, DecodeProblem::None);
    EXPECT_EQ(text.encoding, row.encoding);
    EXPECT_EQ(text.utf8, row.utf8);
    // And back to the same bytes.
    EXPECT_EQ(EncodeText(text.utf8, row.encoding), row.bytes);
}
CX7_NAMED_ROWS(TagListEncoding, kEncodingRows);

TEST(TagListEncodingBack, EveryWindows1252ByteComesBackUnchanged)
{
    std::string bytes;
    // Starts at 1 because a NUL would make the decoder refuse the text. The counter is an int: an
    // unsigned char could never reach 256 and the loop would not end. After 7F comes 80, a
    // continuation byte without a lead byte, so the text is no valid UTF-8 and the code page is
    // chosen.
    for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
    const DecodedText text = DecodeText(bytes);
    ASSERT_EQ(text.encoding, Encoding::Windows1252);
    EXPECT_TRUE(IsValidUtf8(text.utf8));
    EXPECT_EQ(EncodeText(text.utf8, Encoding::Windows1252), bytes);
    // What the code page lacks becomes '?'; what is no UTF-8 becomes U+FFFD in UTF-16.
    EXPECT_EQ(EncodeText("a\xE2\x86\x92"
                         "b",
                         Encoding::Windows1252),
              "a?b");
    EXPECT_EQ(EncodeText("x", Encoding::Utf8WithBom), "\xEF\xBB\xBFx");
    // The result is the little-endian mark FF FE followed by U+FFFD with its low byte first, FD
    // FF. Bytes that are no UTF-8 thus leave a visible replacement character and do not stop the
    // writing.
    EXPECT_EQ(EncodeText("\xFF", Encoding::Utf16LE), "\xFF\xFE\xFD\xFF");
}

// A text that cannot be a list names the line where it stops being one.
struct DecodeProblemRow : test::NamedRow {
    // The line counts from 1 in the text as given. CR LF is one line break, and so are a lone LF
    // and a lone CR, in the 8-bit encodings as well as in UTF-16.
    std::string_view bytes;
    DecodeProblem problem;
    std::int64_t line;
};
const DecodeProblemRow kDecodeProblemRows[] = {
    {{"NulInUtf8"}, "Tag\na\r\nb\0"sv, DecodeProblem::NulByte, 3},
    {{"NulAfterCrOnlyLines"}, "a\rb\r\0"sv, DecodeProblem::NulByte, 3},
    {{"NulInWindows1252"}, "K\xFChler\n\0"sv, DecodeProblem::NulByte, 2},
    {{"NulCharacterInUtf16"},
     "\xFF\xFE"
     "a\0\n\0\0\0"sv,
     DecodeProblem::NulByte,
     2},
    {{"Utf16WithoutBomHasNuls"}, "T\0a\0g\0"sv, DecodeProblem::NulByte, 1},
    {{"LoneHighSurrogateAtTheEnd"},
     "\xFF\xFE"
     "a\0\n\0=\xD8"sv,
     DecodeProblem::BadUtf16,
     2},
    {{"HighSurrogateWithoutLow"}, "\xFE\xFF\xD8=\0a"sv, DecodeProblem::BadUtf16, 1},
    {{"LoneLowSurrogate"},
     "\xFF\xFE"
     "a\0\r\0\r\0\0\xDC"sv,
     DecodeProblem::BadUtf16,
     3},
    {{"HalfAUnitAtTheEnd"},
     "\xFF\xFE"
     "a\0b"sv,
     DecodeProblem::BadUtf16,
     1},
};
class TagListDecodeProblem : public ::testing::TestWithParam<DecodeProblemRow> {};
// Looks at the problem and its line and leaves the decoded text alone: what it holds after a
// failure is not promised here.
TEST_P(TagListDecodeProblem, NamesItsLine)
{
    const DecodedText text = DecodeText(GetParam().bytes);
    EXPECT_EQ(text.problem, GetParam().problem);
    EXPECT_EQ(text.problemLine, GetParam().line);
}
CX7_NAMED_ROWS(TagListDecodeProblem, kDecodeProblemRows);

// ---------------------------------------------------------------- CSV

TEST(TagListCsv, DetectsTheDelimiterFromTheHeaderLine)
{
    struct Case {
        const char* text;
        char delimiter;
    };
    // The rows are built so that a wrong count changes the answer. In the first, the record below
    // the header has four semicolons, which must not outvote the header's two commas. In the row
    // with "a;b;c" quoted there are two commas outside the quotes and two semicolons inside; if
    // the quoted ones counted, the tie would go to ';' and the case would fail.
    const Case cases[] = {
        {"Tag,Input,Output\n1;2;3;4;5\n", ','},
        {"Messstelle;Eingang;Ausgang\r\n", ';'},
        {"Tag\tIn\tOut", '\t'},
        {"\n\n  \nTag;Input,Output;x\n", ';'},  // blank lines first; ';' most often
        {"\"a;b;c\",Tag,Input\n", ','},         // quoted delimiters do not count
        {"Tag;Input,Output\n", ';'},            // a tie: ';' before ','
        {"Tag\n", ','},                         // none at all
    };
    for (const Case& c : cases) EXPECT_EQ(DetectDelimiter(c.text), c.delimiter) << c.text;
}

TEST(TagListCsv, QuotedFieldsHoldDelimitersQuotesAndLineBreaks)
{
    const CsvTable table = ParseCsv(
        "a,\"b,1\",\"say \"\"hi\"\"\"\r\n"
        "\"two\r\nlines\",x\"y,\"z\"q\n"
        "\n"
        "last,\n",
        ',');
    ASSERT_EQ(table.problem, CsvProblem::None);
    // Fatal on purpose: the checks below index the records, and a shorter table would be read
    // beyond its end.
    ASSERT_EQ(table.records.size(), 4u);
    EXPECT_EQ(table.records[0].fields, (std::vector<std::string>{"a", "b,1", "say \"hi\""}));
    EXPECT_EQ(table.records[0].line, 1);
    // A quote inside an unquoted field is an ordinary character, text after a
    // closing quote belongs to the field.
    EXPECT_EQ(table.records[1].fields, (std::vector<std::string>{"two\r\nlines", "x\"y", "zq"}));
    EXPECT_EQ(table.records[1].line, 2);
    EXPECT_EQ(table.records[2].fields, (std::vector<std::string>{""}));
    EXPECT_EQ(table.records[2].line, 4);
    EXPECT_EQ(table.records[3].fields, (std::vector<std::string>{"last", ""}));
    EXPECT_EQ(table.records[3].line, 5);
}

TEST(TagListCsv, LineBreaksAndUnclosedQuotes)
{
    // The first line break in the text decides, even where later ones differ, so a CR LF further
    // down does not change the answer for a list that starts with LF or CR. A text without a break
    // gets LF.
    EXPECT_EQ(DetectLineBreak("a\r\nb\n"), "\r\n");
    EXPECT_EQ(DetectLineBreak("a\nb\r\n"), "\n");
    EXPECT_EQ(DetectLineBreak("a\rb\r\n"), "\r");
    EXPECT_EQ(DetectLineBreak("a"), "\n");
    // CR alone separates records too, and a final CR ends the second record without opening a
    // third.
    EXPECT_EQ(ParseCsv("a\rb\r", ',').records.size(), 2u);

    const CsvTable table = ParseCsv("Tag,Note\nA,ok\nB,\"open\nC,x\n", ',');
    EXPECT_EQ(table.problem, CsvProblem::UnclosedQuote);
    EXPECT_EQ(table.problemLine, 3);
    EXPECT_EQ(table.records.size(), 2u);
    // The line where the quote opens, not where its record starts.
    EXPECT_EQ(ParseCsv("Tag,Note\nA,\"two\nlines\",\"open\nB\n", ',').problemLine, 3);
}

TEST(TagListCsv, ARecordMayHaveAsManyFieldsAsTheReaderTakes)
{
    // The third argument is the largest number of fields a record may have. "a,b,c" fills the
    // limit of 3, while "a,b,c," goes over it because the last comma opens a fourth, empty field.
    // The problem line is that of the record that is too wide, here the second.
    EXPECT_EQ(ParseCsv("a,b,c\nd", ',', 3).problem, CsvProblem::None);
    EXPECT_EQ(ParseCsv("a,b,c,\n", ',', 3).problem, CsvProblem::TooManyFields);
    const CsvTable wide = ParseCsv("a,b\nc,d,e,", ',', 3);
    EXPECT_EQ(wide.problem, CsvProblem::TooManyFields);
    EXPECT_EQ(wide.problemLine, 2);
}

TEST(TagListCsv, WritesQuotesOnlyWhereNeeded)
{
    std::string out;
    // The '|' added after each field marks where it ends in the joined string. With ';' as the
    // delimiter a comma needs no quotes. A lone CR does, since the reader would otherwise take it
    // as the end of the record.
    for (const char* field : {"plain", "a;b", "say \"hi\"", "two\nlines", "a,b", "lone\rcr"}) {
        AppendCsvField(out, field, ';');
        out += '|';
    }
    EXPECT_EQ(out, "plain|\"a;b\"|\"say \"\"hi\"\"\"|\"two\nlines\"|a,b|\"lone\rcr\"|");
}

// ---------------------------------------------------------------- range texts

TEST(TagListRangeText, TheGrammarsForms)
{
    // The ends are compared as text, not as numbers: the reader keeps "0,5" and "9.5" as they were
    // written and leaves turning them into values to a later step. The one change in the cases is
    // the sign, which comes back as an ASCII hyphen for U+2212 and for the plus-minus forms.
    struct Case {
        const char* name;
        const char* text;
        RangeProblem problem;
        const char* min;
        const char* max;
        const char* unit;
    };
    // A hyphen may be a separator or a sign, and that makes most of the edge cases. It is accepted
    // without blanks or with blanks on both sides; with a blank on one side, or next to a signed
    // number, the text is Ambiguous. An ellipsis cannot be a sign, so "-10…10 V" is clear. If both
    // ends carry a unit, they must agree apart from letter case, and the spelling at the second
    // end is returned.
    const Case cases[] = {
        {"hyphen", "4-20 mA", RangeProblem::None, "4", "20", "mA"},
        {"ellipsis", "4…20 mA", RangeProblem::None, "4", "20", "mA"},
        {"two dots, no blanks", "4..20mA", RangeProblem::None, "4", "20", "mA"},
        {"three dots", "0...10V", RangeProblem::None, "0", "10", "V"},
        {"hyphen with blanks", "0 - 10 V", RangeProblem::None, "0", "10", "V"},
        {"negative start", "-10…10 V", RangeProblem::None, "-10", "10", "V"},
        {"bis", "4 bis 20 mA", RangeProblem::None, "4", "20", "mA"},
        {"to, upper case", "4 TO 20 MA", RangeProblem::None, "4", "20", "MA"},
        {"reversed", "20 … 4 mA", RangeProblem::None, "20", "4", "mA"},
        {"en dash, units on both", "4 mA – 20 mA", RangeProblem::None, "4", "20", "mA"},
        {"units in other cases", "4 mA - 20 MA", RangeProblem::None, "4", "20", "MA"},
        {"units in other cases, turned", "4 MA - 20 mA", RangeProblem::None, "4", "20", "mA"},
        {"unit on the first only", "4 mA - 20", RangeProblem::None, "4", "20", "mA"},
        {"decimal comma and point", "0,5…9.5 V", RangeProblem::None, "0,5", "9.5", "V"},
        {"minus sign U+2212",
         "\xE2\x88\x92"
         "5…5 V",
         RangeProblem::None, "-5", "5", "V"},
        {"plus-minus", "±10 V", RangeProblem::None, "-10", "10", "V"},
        {"plus slash minus", "+/- 2,5 V", RangeProblem::None, "-2,5", "2,5", "V"},
        {"no unit", "4-20", RangeProblem::None, "4", "20", ""},
        {"blanks around", " \t4…20 mA\xC2\xA0", RangeProblem::None, "4", "20", "mA"},
        {"empty", "  ", RangeProblem::Empty, "", "", ""},
        {"hyphen and a sign", "-10-10 V", RangeProblem::Ambiguous, "-10", "10", "V"},
        {"hyphen, signed end", "10--10 V", RangeProblem::Ambiguous, "10", "-10", "V"},
        {"hyphen, blank on one side", "0 -10 V", RangeProblem::Ambiguous, "0", "10", "V"},
        {"one value", "20 mA", RangeProblem::Unreadable, "", "", ""},
        {"words", "four…20 mA", RangeProblem::Unreadable, "", "", ""},
        {"units differ", "4 mA-20 V", RangeProblem::Unreadable, "", "", ""},
        {"three values", "4-20-30 mA", RangeProblem::Unreadable, "", "", ""},
        {"decimal comma as list", "4,20 mA", RangeProblem::Unreadable, "", "", ""},
        {"signed plus-minus", "±-10 V", RangeProblem::Unreadable, "", "", ""},
        {"trailing text", "4-20 mA HART", RangeProblem::Unreadable, "", "", ""},
    };
    for (const Case& c : cases) {
        const RangeReading r = ReadRangeText(c.text);
        EXPECT_EQ(r.problem, c.problem) << c.name;
        // An Ambiguous text still gives its most likely reading and is compared below: "0 -10 V"
        // yields 0 and 10, with the hyphen taken as the separator. For Unreadable and Empty no
        // numbers are expected, so these cases end here.
        if (c.problem == RangeProblem::Unreadable || c.problem == RangeProblem::Empty) continue;
        EXPECT_EQ(r.min, c.min) << c.name;
        EXPECT_EQ(r.max, c.max) << c.name;
        EXPECT_EQ(r.unit, c.unit) << c.name;
    }
}

TEST(TagListRangeText, SingleValues)
{
    // Blanks around the value are dropped and the decimal comma stays. A number without a leading
    // zero is accepted; blanks as thousands separators, exponents, a bare sign and text after the
    // unit are not. The unit is optional and may follow the number directly.
    EXPECT_EQ(ReadValueText(" 2,5 ").number, "2,5");
    EXPECT_TRUE(ReadValueText("4 mA").readable);
    EXPECT_EQ(ReadValueText("4mA").unit, "mA");
    EXPECT_EQ(ReadValueText(".5").number, ".5");
    for (const char* bad : {"", "abc", "4 bis 20", "1 000", "4 mA x", "1E3", "-"})
        EXPECT_FALSE(ReadValueText(bad).readable) << bad;
}

// ---------------------------------------------------------------- columns

// Every name the reader takes, as a list would write it, and a few it does not.
TEST(TagListColumns, HeaderNamesInEnglishAndGerman)
{
    struct Case {
        const char* header;
        std::optional<Column> column;
    };
    // Letter case, blanks, no-break spaces, hyphens, underscores and points make no difference,
    // but the name must match as a whole: "Tags" and "Messstelle 2" find no column. "Gewählter
    // Eingangsbereich" is one of the titles written with the German results. It must not pass for
    // Input although it ends in a name that does, or a result column could be taken for the list's
    // own range.
    const Case cases[] = {
        {"Tag", Column::Tag},
        {"TAG", Column::Tag},
        {"Tag number", Column::Tag},
        {"tag_no.", Column::Tag},
        {"Tag Nr.", Column::Tag},
        {"Tag name", Column::Tag},
        {"Messstelle", Column::Tag},
        {"MESSSTELLE", Column::Tag},
        {"Meßstelle", Column::Tag},
        {"Messstellennummer", Column::Tag},
        {"Messstellen-Nr.", Column::Tag},
        {"Messstellen\u00A0Nr", Column::Tag},
        {"Kennzeichen", Column::Tag},
        {"PLT-Stelle", Column::Tag},
        {"In min", Column::InMin},
        {"Input min", Column::InMin},
        {"Eingang von", Column::InMin},
        {"Eingang\u00A0von", Column::InMin},
        {"Eingang min", Column::InMin},
        {"IN-MAX", Column::InMax},
        {"Input max", Column::InMax},
        {"Eingang bis", Column::InMax},
        {"Eingang max", Column::InMax},
        {"in_unit", Column::InUnit},
        {"Input unit", Column::InUnit},
        {"Eingang Einheit", Column::InUnit},
        {"Eingangseinheit", Column::InUnit},
        {"Out min", Column::OutMin},
        {"Output min", Column::OutMin},
        {"Ausgang von", Column::OutMin},
        {"Ausgang min", Column::OutMin},
        {"Out max", Column::OutMax},
        {"Output max", Column::OutMax},
        {"Ausgang  bis", Column::OutMax},
        {"Ausgang max", Column::OutMax},
        {"Out unit", Column::OutUnit},
        {"Output unit", Column::OutUnit},
        {"Ausgang-Einheit", Column::OutUnit},
        {"Ausgangseinheit", Column::OutUnit},
        {"Input", Column::Input},
        {"In", Column::Input},
        {"Input range", Column::Input},
        {"Input signal", Column::Input},
        {"Eingang", Column::Input},
        {"Eingangsbereich", Column::Input},
        {"Eingangssignal", Column::Input},
        {"Messbereich", Column::Input},
        {"Output", Column::Output},
        {"Out", Column::Output},
        {"Output range", Column::Output},
        {"Output signal", Column::Output},
        {"AUSGANG", Column::Output},
        {"Ausgangsbereich", Column::Output},
        {"Ausgangssignal", Column::Output},
        {"Description", Column::Description},
        {"Service", Column::Description},
        {"Beschreibung", Column::Description},
        {"Bezeichnung", Column::Description},
        {"Messaufgabe", Column::Description},
        {"Location", Column::Location},
        {"Ort", Column::Location},
        {"Einbauort", Column::Location},
        {"Standort", Column::Location},
        {"Serial number", Column::SerialNumber},
        {"Serial no.", Column::SerialNumber},
        {"Serial", Column::SerialNumber},
        {"Seriennummer", Column::SerialNumber},
        {"Seriennr.", Column::SerialNumber},
        {"Bandwidth", Column::Bandwidth},
        {"GRENZFREQUENZ", Column::Bandwidth},
        {"Note", Column::Note},
        {"Notes", Column::Note},
        {"Remark", Column::Note},
        {"Remarks", Column::Note},
        {"Comment", Column::Note},
        {"Notiz", Column::Note},
        {"Bemerkung", Column::Note},
        {"Anmerkung", Column::Note},
        {"Kommentar", Column::Note},
        {"Gewählter Eingangsbereich", std::nullopt},
        {"Cabinet", std::nullopt},
        {"Tags", std::nullopt},
        {"Messstelle 2", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ColumnFor(c.header), c.column) << c.header;
    // The key is what headers are compared by: capital umlauts are folded like ASCII letters and
    // the blank is gone. Folding ASCII alone would leave "MESSSTELLE" working but break names with
    // umlauts.
    EXPECT_EQ(HeaderKey("ÄÖÜ äöü"), "äöüäöü");
}

// ---------------------------------------------------------------- reading lists

// The fixtures as spreadsheets save them: how each is written, and what
// its header and its rows hold.
struct FixtureRow : test::NamedRow {
    // headerLine and lastLine are line numbers in the file and start at 1, while row is an index
    // into the list's rows and starts at 0. The two differ by more than the header wherever title
    // rows, blank lines or quoted line breaks come before the row.
    const char* file;
    char delimiter;
    Encoding encoding;
    std::string_view lineBreak;
    RangeForm form;
    std::int64_t headerLine;
    const char* firstColumn;  // the header's first name
    std::size_t rows;
    std::int64_t lastLine;  // where the last row starts
    std::size_t row;        // the row and the column of a cell to look at
    Column column;
    const char* cell;
};
const FixtureRow kFixtureRows[] = {
    {{"CommaTwoColumnsUtf8"},
     "comma_two_columns.csv",
     ',',
     Encoding::Utf8,
     "\n",
     RangeForm::TwoColumns,
     1,
     "Tag",
     3,
     4,
     0,
     Column::Description,
     "Flow, cooling water"},
    {{"SemicolonSixColumnsWindows1252"},
     "semicolon_six_columns_1252.csv",
     ';',
     Encoding::Windows1252,
     "\r\n",
     RangeForm::SixColumns,
     1,
     "Messstelle",
     3,
     4,
     0,
     Column::Description,
     "Kühlwasser Rücklauf"},
    {{"TabWithBomAndOtherSpellings"},
     "tab_bom.tsv",
     '\t',
     Encoding::Utf8WithBom,
     "\n",
     RangeForm::SixColumns,
     1,
     "TAG",  // the BOM is not part of the name
     2,
     3,
     0,
     Column::Bandwidth,
     "10Hz"},
    {{"UnicodeTextLittleEndian"},
     "unicode_text_utf16le.txt",
     '\t',
     Encoding::Utf16LE,
     "\r\n",
     RangeForm::SixColumns,
     1,
     "Messstelle",
     2,
     3,
     1,
     Column::Description,
     "Wägezelle Silo 😀"},
    {{"UnicodeTextBigEndian"},
     "unicode_text_utf16be.txt",
     '\t',
     Encoding::Utf16BE,
     "\r\n",
     RangeForm::SixColumns,
     1,
     "Messstelle",
     2,
     3,
     0,
     Column::Description,
     "Kühlwasser Rücklauf"},
    {{"CrOnlyLineBreaks"},
     "cr_only.csv",
     ';',
     Encoding::Utf8,
     "\r",
     RangeForm::TwoColumns,
     1,
     "Tag",
     2,
     4,
     0,
     Column::Note,
     "two\rlines"},
    {{"TitleRowsAboveTheHeader"},
     "title_rows.csv",
     ';',
     Encoding::Windows1252,
     "\r\n",
     RangeForm::TwoColumns,
     4,
     "Messstelle",
     2,
     6,
     1,
     Column::Note,
     "Sonde neu"},
};
class TagListFixture : public ::testing::TestWithParam<FixtureRow> {};
TEST_P(TagListFixture, ReadsAsSaved)
{
    const FixtureRow& f = GetParam();
    const TagList list = ReadFixture(f.file);
    EXPECT_EQ(list.format.delimiter, f.delimiter);
    EXPECT_EQ(list.format.encoding, f.encoding);
    EXPECT_EQ(list.format.lineBreak, f.lineBreak);
    EXPECT_EQ(list.columns.form, f.form);
    EXPECT_EQ(list.headerLine, f.headerLine);
    ASSERT_FALSE(list.header.empty());
    EXPECT_EQ(list.header[0], f.firstColumn);
    // Has to stop the test on a mismatch, since back() on an empty list and an index beyond the
    // rows are undefined.
    ASSERT_EQ(list.rows.size(), f.rows);
    EXPECT_EQ(list.rows.back().line, f.lastLine);
    EXPECT_EQ(list.Cell(list.rows[f.row], f.column), f.cell);
}
CX7_NAMED_ROWS(TagListFixture, kFixtureRows);

TEST(TagListReading, CellsOfTheFixtures)
{
    const TagList comma = ReadFixture("comma_two_columns.csv");
    EXPECT_EQ(comma.header, (std::vector<std::string>{"Tag", "Service", "Input", "Output", "Cabinet"}));
    EXPECT_EQ(Tags(comma), (std::vector<std::string>{"FT-101", "PT-102", "LT-103"}));
    // This list has no Note column. Cell answers with an empty text, so callers need not ask first
    // whether an optional column exists.
    EXPECT_EQ(comma.Cell(comma.rows[0], Column::Note), "");
    const TagList semicolon = ReadFixture("semicolon_six_columns_1252.csv", DEUTSCH);
    // The ninth column has a title the reader does not know, so it has no Column value and is
    // reached by its index. Such cells are kept because the result file has to give them back.
    EXPECT_EQ(semicolon.rows[2].cells[8], "Schaltschrank Nord");
    EXPECT_EQ(semicolon.Cell(semicolon.rows[2], Column::InMax), "2,5");
    // The title rows stay as they were, with the blank row below them.
    const TagList titled = ReadFixture("title_rows.csv", DEUTSCH);
    ASSERT_EQ(titled.titleRows.size(), 2u);
    EXPECT_EQ(titled.titleRows[0].cells[0], "Messstellenliste Kraftwerk Süd, Block 2");
    EXPECT_EQ(titled.titleRows[1].cells[0], "Stand: 2026-03-01");
    EXPECT_EQ(titled.blankLinesBeforeHeader, 1u);
}

TEST(TagListReading, QuotedLineBreaksStayInTheirCells)
{
    const TagList list = ReadFixture("quoted_line_breaks.csv");
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.Cell(list.rows[0], Column::Description), "Flow \"main\" line");
    EXPECT_EQ(list.Cell(list.rows[0], Column::Note), "first line\r\nsecond line");
    EXPECT_EQ(list.Cell(list.rows[1], Column::Description), "two\nlines, with comma");
    EXPECT_EQ(list.rows[1].line, 4);
    EXPECT_EQ(list.rows[2].line, 6);
}

// A list that cannot be used gets one line that names the line of the file
// where the trouble is.
TEST(TagListReading, FileProblemsGiveOneMessage)
{
    struct Case {
        const char* name;
        // A std::string built with an explicit length can hold NUL bytes. The two cases that need
        // them pass 8 and 11, the full byte counts of their literals; without the length the text
        // would end at the first NUL.
        std::string bytes;
        FileProblem problem;
        const char* inMessage;
    };
    // Nine rows of content that name no column. A header right below them is row 10, the last one
    // searched; the case that first adds "9\n" pushes it to row 11.
    const std::string nineTitles = "Plant North\n1\n2\n3\n4\n5\n6\n7\n8\n";
    const Case cases[] = {
        {"empty", "", FileProblem::Empty, "The file is empty."},
        {"only blanks", "\r\n ; ;\r\n\r\n", FileProblem::Empty, "The file is empty."},
        {"header only", "Tag;Input;Output\n;;\n", FileProblem::NoRows,
         "Line 1: the list holds no tags below this header."},
        {"no tag column", "Name,Input,Output\nA,4-20 mA,0-10 V\n", FileProblem::NoTagColumn,
         "Line 1: the header names no tag column (Tag, Tag number, Messstelle, Kennzeichen); it is looked for in the "
         "first 10 rows."},
        {"no range columns", "\nTag,Description\nA,x\n", FileProblem::NoRangeColumns,
         "Line 2: the header names no range columns"},
        {"six columns, one missing", "Tag;In min;In max;Out min;Out max;Out unit\nA;4;20;0;10;V\n",
         FileProblem::NoRangeColumns, "Missing: In unit."},
        {"input without output, below a title", "Plant North\nTag;Input\nA;4-20 mA\n", FileProblem::NoRangeColumns,
         "Line 2: the header names no range columns: Input and Output, or In min, In max, In unit, Out min, Out max "
         "and Out unit. Missing: Output."},
        {"tag twice", "Tag,Input,Output,Messstelle\nA,4-20 mA,0-10 V,B\n", FileProblem::ColumnTwice,
         "Line 1: the header names Messstelle twice (columns 1 and 4)"},
        {"unclosed quote", "Tag,Input,Output\nA,\"4-20 mA,0-10 V\nB,4-20 mA,0-10 V\n", FileProblem::UnclosedQuote,
         "Line 2: a quote is not closed"},
        {"unclosed quote below a quoted line break", "Tag,Input,Output\nA,\"4-20\nmA\",\"0-10 V\nB,4-20 mA,0-10 V\n",
         FileProblem::UnclosedQuote, "Line 3: a quote is not closed"},
        {"damaged utf-16", std::string("\xFF\xFET\0\n\0\0\xDC", 8), FileProblem::BadUtf16,
         "Line 2: the UTF-16 text is damaged"},
        {"nul bytes", std::string("Tag,Input\n\0", 11), FileProblem::NotText,
         "Line 2: the file holds a NUL byte; it is not a text file."},
        // The header is looked for in the first 10 rows: the tenth is found,
        // the eleventh is not, and the first row is told.
        {"header in row 11", nineTitles + "9\nTag;Input;Output\nA;4-20 mA;0-10 V\n", FileProblem::NoTagColumn,
         "Line 1: the header names no tag column"},
    };
    for (const Case& c : cases) {
        const TagListReading r = ReadTagList(c.bytes, ENGLISCH);
        EXPECT_EQ(r.problem, c.problem) << c.name;
        // A fragment is enough for most cases, so the wording around it may change. The check
        // after it holds for every message: it must stay a single line.
        EXPECT_NE(r.message.find(c.inMessage), std::string::npos) << c.name << ": " << r.message;
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << c.name;
    }
    EXPECT_EQ(ReadTagList("Name;Eingang;Ausgang\nA;1-2 V;1-2 V\n", DEUTSCH).message,
              "Zeile 1: die Kopfzeile nennt keine Spalte für die Messstelle (Messstelle, Kennzeichen, Tag); sie wird "
              "in den ersten 10 Zeilen gesucht.");
    const TagListReading tenth = ReadTagList(nineTitles + "Tag;Input;Output\nA;4-20 mA;0-10 V\n", ENGLISCH);
    EXPECT_EQ(tenth.problem, FileProblem::None) << tenth.message;
    EXPECT_EQ(tenth.list.headerLine, 10);
    EXPECT_EQ(tenth.list.titleRows.size(), 9u);
    // Blank lines above a header are no title rows: a header below many of
    // them is still the first row with content.
    const TagListReading blanks = ReadTagList(std::string(12, '\n') + "Tag;Input;Output\nA;4-20 mA;0-10 V\n", ENGLISCH);
    EXPECT_EQ(blanks.problem, FileProblem::None) << blanks.message;
    EXPECT_EQ(blanks.list.blankLinesBeforeHeader, 12u);
}

// The limits count the list's own columns and cells, the header row
// included: a list at a limit is read, one column or row more is refused
// at the line that goes over it.
TEST(TagListReading, TooManyColumnsOrCellsAreRefusedBeforeTheyTakeAllMemory)
{
    // Three named columns and fillers up to the limit; the loop starts at 3 because those three
    // exist already. The filler name "c" repeats hundreds of times without harm, as it is not a
    // name the reader knows.
    std::string header = "Tag;Input;Output";
    for (std::size_t i = 3; i < kMaxCsvColumns; ++i) header += ";c";
    const std::string row = "\nA;4-20 mA;0-10 V";
    EXPECT_EQ(ReadTagList(header + row, ENGLISCH).problem, FileProblem::None);
    const TagListReading wide = ReadTagList(header + ";c" + row, ENGLISCH);
    EXPECT_EQ(wide.problem, FileProblem::TooLarge);
    EXPECT_EQ(wide.message, "Line 1: the list has more than 1000 columns or 4000000 cells; that is no tag list.");
    std::string wideRowText = row;
    for (std::size_t i = 3; i <= kMaxCsvColumns; ++i) wideRowText += ";y";
    const TagListReading wideRow = ReadTagList(header + row + wideRowText, ENGLISCH);
    EXPECT_EQ(wideRow.message, "Line 3: the list has more than 1000 columns or 4000000 cells; that is no tag list.");

    // Short rows are filled up to the widest: those cells count too.
    std::string tall = header + row;
    // With 4000000 cells and 1000 columns there is room for 4000 rows. The header takes one, which
    // leaves 3999. The text already has one row, so the loop adds 3998 more, and each "x" counts
    // as 1000 cells once it is filled up.
    const std::size_t rowsAtLimit = kMaxCsvFields / kMaxCsvColumns - 1;
    for (std::size_t i = 1; i < rowsAtLimit; ++i) tall += "\nx";
    const TagListReading atLimit = ReadTagList(tall, ENGLISCH);
    EXPECT_EQ(atLimit.problem, FileProblem::None) << atLimit.message;
    EXPECT_EQ(atLimit.list.rows.size(), rowsAtLimit);
    const TagListReading overLimit = ReadTagList(tall + "\nx", ENGLISCH);
    EXPECT_EQ(overLimit.problem, FileProblem::TooLarge);
    EXPECT_NE(overLimit.message.find("Line " + std::to_string(rowsAtLimit + 2) + ":"), std::string::npos)
        << overLimit.message;
}

// The rows of cells of any source, as a workbook reader gives them.
TEST(TagListReading, RowsOfCellsFromASheet)
{
    class Sheet : public RecordSource {
    public:
        // The contract of a source: fill the record and return true, or return false at the end.
        // The line in each record is the source's own number, here with gaps at 2 and 5 as a sheet
        // with empty rows would have, and the reader takes it over without counting for itself.
        bool Next(CsvRecord& record) override
        {
            static const std::vector<CsvRecord> kRows = {
                {1, {"Instrument index", "", ""}},
                {3, {"Tag", "Input", "Output"}},
                {4, {"FT-1", "4-20 mA", "0-10 V"}},
                {6, {"FT-2", "0-10 V", "4-20 mA"}},
            };
            if (next_ == kRows.size()) return false;
            record = kRows[next_++];
            return true;
        }

    private:
        std::size_t next_ = 0;
    };
    Sheet sheet;
    // The format describes a text file's encoding, delimiter and line break. A sheet has none of
    // them, so the defaults are passed.
    const TagListReading r = ReadTagListRecords(sheet, SourceFormat{}, ENGLISCH);
    ASSERT_EQ(r.problem, FileProblem::None) << r.message;
    EXPECT_EQ(r.list.headerLine, 3);
    EXPECT_EQ(Tags(r.list), (std::vector<std::string>{"FT-1", "FT-2"}));
    EXPECT_EQ(r.list.rows[1].line, 6);
    EXPECT_EQ(EvaluateAll(r.list, English())[1].status, RowStatus::Ok);
}

TEST(TagListReading, FilesThatCannotBeRead)
{
    const TagListReading missing = ReadTagListFile("/nonexistent/list.csv", ENGLISCH);
    EXPECT_EQ(missing.problem, FileProblem::CannotRead);
    EXPECT_EQ(missing.message, "The file cannot be read: No such file or directory");
    // The path is the fixture folder itself: a directory may exist and be readable, yet it is no
    // list and has to give CannotRead.
    EXPECT_EQ(ReadTagListFile(CX7_TAGLIST_DATA, ENGLISCH).problem, FileProblem::CannotRead);
    EXPECT_EQ(ReadTagListFile(std::string(CX7_TAGLIST_DATA) + "/statuses.csv", ENGLISCH).problem, FileProblem::None);

    // Where only files are read, a pipe or a device is refused at once:
    // opening a pipe without a writer would wait for one.
    char folder[] = "/tmp/cx7-fifo-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so it needs a writable array and not a
    // literal. The new folder is unique to this run, so tests running side by side do not meet in
    // the same pipe.
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string fifo = std::string(folder) + "/list.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Both kinds of special file get the same refusal. For the pipe it must come before a blocking
    // open, or the test would hang here and never report a failure.
    for (const std::string& path : {fifo, std::string("/dev/null")}) {
        const TagListReading r = ReadTagListFile(path, ENGLISCH, fileio::ReadableFiles::RegularOnly);
        EXPECT_EQ(r.problem, FileProblem::CannotRead) << path;
        EXPECT_EQ(r.message, "The file cannot be read: Not a regular file (a pipe or a device)") << path;
    }
    EXPECT_EQ(
        ReadTagListFile(std::string(CX7_TAGLIST_DATA) + "/statuses.csv", ENGLISCH, fileio::ReadableFiles::RegularOnly)
            .problem,
        FileProblem::None);
    ::unlink(fifo.c_str());
    ::rmdir(folder);
    // Elsewhere a device reads as the file it gives.
    EXPECT_EQ(ReadTagListFile("/dev/null", ENGLISCH).problem, FileProblem::Empty);
}

TEST(TagListReading, OptionalColumnsNamedTwiceCountOnce)
{
    const TagListReading r =
        ReadTagList("Tag;Bezeichnung;Beschreibung;Input;Output\nA;Pumpe;Förderpumpe;4-20 mA;0-10 V\n", DEUTSCH);
    ASSERT_EQ(r.problem, FileProblem::None) << r.message;
    // Both German names stand for Description, and the first in the header wins. The second column
    // is not lost: its text stays in the row's cells. Tag columns are treated more strictly, since
    // two of them make the file unusable.
    EXPECT_EQ(r.list.Cell(r.list.rows[0], Column::Description), "Pumpe");
    EXPECT_EQ(r.list.rows[0].cells[2], "Förderpumpe");
}

// ---------------------------------------------------------------- row results

TEST(TagListRows, EveryStatusWithItsMessage)
{
    const TagList list = ReadFixture("statuses.csv");
    const std::vector<TagResult> results = EvaluateAll(list, English());
    // The setting flag tells whether the row has switch positions. It is separate from the status:
    // a duplicate or missing tag is a fault of the list, but the ranges are fine, so the setting
    // is still worked out and shown.
    struct Expected {
        RowStatus status;
        bool setting;
        const char* message;
    };
    const Expected expected[] = {
        {RowStatus::Ok, true, ""},
        {RowStatus::NoSetting, false,
         "Sorry, this setting is invalid: The permissible offset has been exceeded. Maximum permissible offset is "
         "±125 %."},
        {RowStatus::OutOfRange, false, "Sorry, this setting is invalid: The amplification required is out of range."},
        {RowStatus::Unreadable, false, "Input: 'four…20 mA' is not a readable range (e.g. 4…20 mA)."},
        {RowStatus::UnknownUnit, false, "Input: unknown unit 'A' (input: mA, mV or V)."},
        {RowStatus::DuplicateTag, true, "The tag appears more than once in the list (lines 7, 8)."},
        {RowStatus::DuplicateTag, true, "The tag appears more than once in the list (lines 7, 8)."},
        {RowStatus::MissingTag, true, "No tag in this row."},
        {RowStatus::Unreadable, false, "Bandwidth: '1 MHz' is not a bandwidth (10Hz or 10kHz)."},
    };
    // The two lists are walked in step below, so a different length must end the test first.
    ASSERT_EQ(results.size(), std::size(expected));
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].status, expected[i].status) << list.rows[i].tag;
        EXPECT_EQ(results[i].HasSetting(), expected[i].setting) << list.rows[i].tag;
        EXPECT_EQ(results[i].message, expected[i].message) << list.rows[i].tag;
    }
    // The row's own bandwidth decides S3-3.
    EXPECT_EQ(results[6].request.bandwidth, Bandwidth::Below10Hz);
    EXPECT_EQ(results[5].request.bandwidth, Bandwidth::Above10kHz);
}

// A bandwidth cell with signs, blanks and any letter case; an empty one
// takes the run's bandwidth.
TEST(TagListRows, BandwidthCells)
{
    struct Case {
        const char* cell;
        std::optional<Bandwidth> bandwidth;  // none: unreadable
    };
    const Case cases[] = {
        {"10Hz", Bandwidth::Below10Hz},
        {"< 10 Hz", Bandwidth::Below10Hz},
        {"10 HZ", Bandwidth::Below10Hz},
        {"<10hz", Bandwidth::Below10Hz},
        {"10kHz", Bandwidth::Above10kHz},
        {"> 10 kHz", Bandwidth::Above10kHz},
        {"10 KHZ", Bandwidth::Above10kHz},
        {"", Bandwidth::Below10Hz},
        {"100Hz", std::nullopt},
        {"10 MHz", std::nullopt},
        {"10", std::nullopt},
        {"10Hz 10kHz", std::nullopt},
    };
    std::string csv = "Tag;Input;Output;Bandwidth\n";
    // The rows share the tag T, so they count as duplicates and their status says nothing about
    // the bandwidth. The check below therefore asks whether the row was calculated.
    for (const Case& c : cases) csv += std::string("T;4-20 mA;0-10 V;") + c.cell + "\n";
    const TagListReading r = ReadTagList(csv, ENGLISCH);
    ASSERT_EQ(r.problem, FileProblem::None) << r.message;
    // The run's bandwidth is Below10Hz, so the "10kHz" cells can give their result solely by
    // overruling it, and the empty cell shows that it is taken over where the row names none.
    const std::vector<TagResult> results = EvaluateAll(r.list, {ENGLISCH, Bandwidth::Below10Hz, U'.'});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(results[i].calculated, c.bandwidth.has_value()) << c.cell;
        // An unreadable cell leaves the row uncalculated, so its request has no bandwidth worth
        // comparing.
        if (c.bandwidth) {
            EXPECT_EQ(results[i].request.bandwidth, *c.bandwidth) << c.cell;
        }
    }
}

TEST(TagListRows, ATagOnManyRowsNamesTenOfThem)
{
    std::string list = "Tag,Input,Output\n";
    for (int i = 0; i < 12; ++i) list += " x ,4-20 mA,0-10 V\n";
    list += "X,4-20 mA,0-10 V\ny,4-20 mA,0-10 V\n";
    const TagListReading r = ReadTagList(list, ENGLISCH);
    const std::vector<TagResult> results = EvaluateAll(r.list, English());
    EXPECT_EQ(results[0].message,
              "The tag appears more than once in the list (lines 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, ...).");
    // The message is cut after ten lines to stay readable, but the list itself knows all of them:
    // 12 rows with " x " and the one with "X".
    EXPECT_EQ(r.list.SameTagLines(r.list.rows[12]).size(), 13u);
    EXPECT_EQ(results[13].status, RowStatus::Ok);
}

TEST(TagListRows, RangeTextsOfTheTwoColumnForm)
{
    const TagList list = ReadFixture("range_texts.csv", DEUTSCH);
    const std::vector<TagResult> results = EvaluateAll(list, {DEUTSCH, Bandwidth::Above10kHz, U','});
    // input is the text for display. A range that was read is shown in one form with an ellipsis,
    // whatever separator the file used; one that could not be read is shown as written. inMin and
    // inMax stay empty for rows without a calculation.
    struct Expected {
        const char* tag;
        RowStatus status;
        const char* input;  // as the table shows it
        const char* inMin;  // as handed to the calculation
        const char* inMax;
    };
    const Expected expected[] = {
        {"R-01", RowStatus::Ok, "4…20 mA", "4", "20"},        {"R-02", RowStatus::Ok, "4…20 mA", "4", "20"},
        {"R-03", RowStatus::Ok, "4…20 mA", "4", "20"},        {"R-04", RowStatus::Ok, "0…10 V", "0", "10"},
        {"R-05", RowStatus::Ok, "-10…10 V", "-10", "10"},     {"R-06", RowStatus::Ok, "4…20 mA", "4", "20"},
        {"R-07", RowStatus::Ok, "20…4 mA", "20", "4"},        {"R-08", RowStatus::Unreadable, "-10-10 V", "", ""},
        {"R-09", RowStatus::Ok, "-10…10 V", "-10", "10"},     {"R-10", RowStatus::Ok, "4…20 mA", "4", "20"},
        {"R-11", RowStatus::Unreadable, "0 -10 V", "", ""},   {"R-12", RowStatus::UnknownUnit, "4…20", "", ""},
        {"R-13", RowStatus::UnknownUnit, "4…20 A", "", ""},   {"R-14", RowStatus::UnknownUnit, "4…20 mA", "", ""},
        {"R-15", RowStatus::Unreadable, "4 mA-20 V", "", ""}, {"R-16", RowStatus::UnknownUnit, "4…20", "", ""},
    };
    ASSERT_EQ(results.size(), std::size(expected));
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(list.rows[i].tag, e.tag);
        EXPECT_EQ(results[i].status, e.status) << e.tag << ": " << results[i].message;
        EXPECT_EQ(results[i].inputText, e.input) << e.tag;
        // A row that is not Ok has nothing to compare in its request; the status and the shown
        // text were checked above.
        if (e.status != RowStatus::Ok) continue;
        EXPECT_EQ(results[i].request.inMin, e.inMin) << e.tag;
        EXPECT_EQ(results[i].request.inMax, e.inMax) << e.tag;
    }
    // The reversed span goes to the calculation as written.
    EXPECT_EQ(results[6].switches,
              Calculate(test::MakeRequest("20", "4", InputUnit::mA, "0", "10", OutputUnit::V, DEUTSCH, U'.')).switches);
    // An ambiguous range becomes an Unreadable row. The likely reading is not used for a
    // calculation, because a wrong guess about the sign would give switch positions for another
    // range.
    EXPECT_EQ(results[7].message,
              "Eingang: '-10-10 V' ist mehrdeutig; den Bereich mit … oder bis schreiben (z. B. -10…10 V).");
    // The unit mV is accepted for inputs but not for outputs, which is why this row fails although
    // its input reads well. The message names the side at fault and the units that side takes.
    EXPECT_EQ(results[13].message, "Ausgang: unbekannte Einheit 'mV' (Ausgang: mA oder V).");
    EXPECT_EQ(results[15].message, "Eingang: die Einheit fehlt.");
}

TEST(TagListRows, SixColumnValuesAreNumbersWithTheirUnit)
{
    // Each row differs from a good one in one respect, apart from D, where both units are wrong. A
    // shows that a unit written with the number is accepted if it agrees with the unit column; B
    // shows that a different one is refused even though mV is a valid input unit.
    const TagListReading r = ReadTagList(
        "Tag;In min;In max;In unit;Out min;Out max;Out unit\n"
        "A;4 mA;20;mA;0;10;V\n"
        "B;4 mV;20;mA;0;10;V\n"
        "C;;20;mA;0;10;V\n"
        "D;4;20;;0;10;Volt\n"
        "E;4 bis 20;20;mA;0;10;V\n"
        "F;1e400;20;mA;0;10;V\n",
        ENGLISCH);
    ASSERT_EQ(r.problem, FileProblem::None) << r.message;
    const std::vector<TagResult> results = EvaluateAll(r.list, English());
    EXPECT_EQ(results[0].status, RowStatus::Ok);
    EXPECT_EQ(results[0].inputText, "4…20 mA");
    EXPECT_EQ(results[1].message, "In min: '4 mV' does not match the unit mA.");
    EXPECT_EQ(results[2].message, "In min is empty.");
    EXPECT_EQ(results[3].status, RowStatus::UnknownUnit);
    // Both faults of the row are told in one message, input first, so the user need not run the
    // list again to find the second.
    EXPECT_EQ(results[3].message, "In unit: the unit is missing. Out unit: unknown unit 'Volt' (output: mA or V).");
    EXPECT_EQ(results[4].message, "In min: '4 bis 20' is not a number.");
    EXPECT_EQ(results[5].status, RowStatus::Unreadable);
}

TEST(TagListRows, ARowWithMoreFieldsThanTheHeaderIsNotGuessed)
{
    // A decimal comma without quotes in a comma-separated file.
    const TagListReading r = ReadTagList(
        "Tag,In min,In max,In unit,Out min,Out max,Out unit\n"
        "A,0,2,5,V,0,10,V\n"
        "B,0,10,V,0,10,V,,\n",
        ENGLISCH);
    ASSERT_EQ(r.problem, FileProblem::None) << r.message;
    const std::vector<TagResult> results = EvaluateAll(r.list, English());
    // The unquoted "2,5" splits into two fields, so "A,0,2,5,V,0,10,V" has 8 fields under 7 names.
    // From there on the values stand one column too far to the right, so the row is not calculated
    // at all.
    EXPECT_EQ(results[0].status, RowStatus::Unreadable);
    EXPECT_FALSE(results[0].calculated);
    EXPECT_EQ(results[0].message,
              "The row has 8 fields, the header 7; a decimal comma in a comma-separated file needs quotes.");
    EXPECT_EQ(results[1].status, RowStatus::Ok);  // empty fields at the end do not count
    // The widest record, B, has 9 fields, and the header is filled up to that width. The message
    // above still speaks of 7, the names the header really had.
    EXPECT_EQ(r.list.header.size(), 9u);          // the extra fields are kept
}

TEST(TagListRows, StepsAndSwitchesAsCells)
{
    const TagListReading r =
        ReadTagList("Tag,Input,Output\nA,4-20 mA,0-10 V\nB,20…80 mV,0…10 V\nC,20…4 mA,0…10 V\n", ENGLISCH);
    ASSERT_EQ(r.problem, FileProblem::None);
    // ResultCells returns eleven texts in the order of the result columns: status, message, the
    // whole switch code, S1, S2, S3, the two chosen ranges, the ZERO and SPAN steps and the supply
    // terminals. Row A matches ranges the switches offer exactly, so its two step cells are empty.
    const std::vector<TagResult> results = EvaluateAll(r.list, English());
    EXPECT_EQ(
        ResultCells(results[0]),
        (std::vector<std::string>{"OK", "", "1111000000 10011 110", "S1 1111000000", "S2 10011", "S3 110", "4..20 mA",
                                  "0..10V", "", "", "Terminals 7 and 8: Power supply 24 V DC / 100...230 V AC"}));
    // Codes with leading zeros keep them: no code cell is a number to a spreadsheet.
    const std::vector<std::string> b = ResultCells(results[1]);
    EXPECT_EQ(b[2], "0000010010 00000 110");
    EXPECT_EQ(b[3], "S1 0000010010");
    EXPECT_EQ(b[4], "S2 00000");
    // The ZERO step is done at 0 mV, below the start of the span. With 20…80 mV on 0…10 V the
    // output there is (0 - 20) * 10 / 60 = -3.333 V, and the SPAN step at 80 mV gives the full 10
    // V.
    EXPECT_EQ(b[8], "Terminals 2 (+) and 4 (-): apply 0 mV; terminals 5 (+) and 6 (-): read -3.333 V");
    EXPECT_EQ(b[9], "Terminals 2 (+) and 4 (-): apply 80 mV; terminals 5 (+) and 6 (-): read 10 V");
    // The same list is evaluated again with German settings: the rows hold cells, not results, so
    // one reading serves several runs.
    const std::vector<TagResult> german = EvaluateAll(r.list, {DEUTSCH, Bandwidth::Above10kHz, U','});
    const std::vector<std::string> c = ResultCells(german[2]);
    EXPECT_EQ(c[0], "OK");
    // The input span is reversed, 20…4 mA, so the output falls as the current rises: at 0 mA it is
    // (0 - 20) * 10 / (4 - 20) = 12.5 V. The comma comes from the decimal character in the run's
    // settings.
    EXPECT_EQ(c[8], "Klemmen 4 (+) und 1 (-): 0 mA anlegen; Klemmen 5 (+) und 6 (-): 12,500 V messen");
}

// ---------------------------------------------------------------- results as CSV

TEST(TagListResultsCsv, KeepsEveryColumnInPlaceInTheListsFormat)
{
    const TagList list = ReadFixture("semicolon_six_columns_1252.csv", DEUTSCH);
    const std::string bytes = ResultsCsv(list, EvaluateAll(list, {DEUTSCH, Bandwidth::Above10kHz, U','}), DEUTSCH);
    // Windows-1252 and CR LF as the list came.
    EXPECT_FALSE(IsValidUtf8(bytes));
    // The literals are split after \xFC because the 'c' and the 'd' that follow are hex digits and
    // would be taken into the escape. The cells end in "OK;;": the status followed by an empty
    // message.
    EXPECT_NE(bytes.find("TT-201;K\xFChlwasser R\xFC"
                         "cklauf;4;20;mA;0;10;V;Schaltschrank S\xFC"
                         "d;OK;;"),
              std::string::npos);
    // The list's own nine columns come first with their titles unchanged, including the one the
    // reader does not know. The eleven result columns follow, in the order in which ResultCells
    // gives their values.
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")),
              "Messstelle;Beschreibung;Eingang von;Eingang bis;Eingang Einheit;Ausgang von;Ausgang bis;"
              "Ausgang Einheit;Schrank;Status;Meldung;Schalter;S1;S2;S3;Gew\xE4hlter Eingangsbereich;"
              "Gew\xE4hlter Ausgangsbereich;ZERO-Schritt;SPAN-Schritt;Klemmen Hilfsenergie");
    // The first LF in the file is the one in the first CR LF, so no lone LF comes before it.
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
}

TEST(TagListResultsCsv, ReadAgainGivesTheSameListAndTheSameFile)
{
    // Each fixture goes through a full circle: read, evaluate, write, read and write again. The
    // second reading must find the same format, cells and lines, which also means it has to drop
    // the result columns and that no message may bring in a line break.
    for (const char* name : {"comma_two_columns.csv", "semicolon_six_columns_1252.csv", "tab_bom.tsv",
                             "quoted_line_breaks.csv", "range_texts.csv", "statuses.csv", "unicode_text_utf16le.txt",
                             "unicode_text_utf16be.txt", "cr_only.csv", "title_rows.csv"}) {
        const TagList list = ReadFixture(name);
        const std::string first = ResultsCsv(list, EvaluateAll(list, English()), ENGLISCH);
        const TagListReading again = ReadTagList(first, ENGLISCH);
        ASSERT_EQ(again.problem, FileProblem::None) << name << ": " << again.message;
        EXPECT_EQ(again.list.format.encoding, list.format.encoding) << name;
        EXPECT_EQ(again.list.format.delimiter, list.format.delimiter) << name;
        EXPECT_EQ(again.list.format.lineBreak, list.format.lineBreak) << name;
        EXPECT_EQ(again.list.header, list.header) << name;
        EXPECT_EQ(again.list.headerLine, list.headerLine) << name;
        ASSERT_EQ(again.list.titleRows.size(), list.titleRows.size()) << name;
        for (std::size_t i = 0; i < list.titleRows.size(); ++i)
            EXPECT_EQ(again.list.titleRows[i].cells, list.titleRows[i].cells) << name << " title " << i;
        // Fatal because the loop below uses one index for both lists. It also ends the test for
        // the fixtures that follow, so a failure here is the first one to look at.
        ASSERT_EQ(again.list.rows.size(), list.rows.size()) << name;
        for (std::size_t i = 0; i < list.rows.size(); ++i) {
            EXPECT_EQ(again.list.rows[i].cells, list.rows[i].cells) << name << " row " << i;
            EXPECT_EQ(again.list.rows[i].line, list.rows[i].line) << name << " row " << i;
        }
        // The previous results are replaced, not added to.
        EXPECT_EQ(ResultsCsv(again.list, EvaluateAll(again.list, English()), ENGLISCH), first) << name;
    }
    // An old Mac list goes back with CR alone, a "Unicode text" one as UTF-16 with its mark.
    const TagList mac = ReadFixture("cr_only.csv");
    EXPECT_EQ(ResultsCsv(mac, EvaluateAll(mac, English()), ENGLISCH).find('\n'), std::string::npos);
    const TagList unicode = ReadFixture("unicode_text_utf16be.txt");
    // The sv suffix matters: the NUL is the high byte of the big-endian 'M', and a plain C string
    // would end before it.
    EXPECT_TRUE(ResultsCsv(unicode, EvaluateAll(unicode, English()), ENGLISCH).starts_with("\xFE\xFF\0M"sv));
}

// Whatever list the reader took, its result file is read again: the result
// columns count neither for the columns nor for the cells of the limits.
TEST(TagListResultsCsv, AListAtTheLimitsReadsAgainWithItsResults)
{
    std::string header = "Tag;Input;Output";
    for (std::size_t i = 3; i < kMaxCsvColumns; ++i) header += ";c";
    std::string csv = header + "\nA;4-20 mA;0-10 V";
    // The quotient is 4000 rows, of which the header and row A are two, so the loop starts at 2.
    // The list is now at both limits. With eleven result columns the written file has 1011 columns
    // and over 4000000 cells, and would be refused if those were counted.
    for (std::size_t i = 2; i < kMaxCsvFields / kMaxCsvColumns; ++i) csv += "\nx";
    const TagListReading r = ReadTagList(csv, ENGLISCH);
    ASSERT_EQ(r.problem, FileProblem::None) << r.message;
    const std::string written = ResultsCsv(r.list, EvaluateAll(r.list, English()), ENGLISCH);
    const TagListReading again = ReadTagList(written, ENGLISCH);
    ASSERT_EQ(again.problem, FileProblem::None) << again.message;
    // The result columns are gone again after reading, and the list's own width is unchanged.
    EXPECT_EQ(again.list.header.size(), kMaxCsvColumns);
    EXPECT_EQ(again.list.rows.size(), r.list.rows.size());
    // One own column more is still too many.
    const TagListReading wider = ReadTagList(header + ";c\nA;4-20 mA;0-10 V\n", ENGLISCH);
    EXPECT_EQ(wider.problem, FileProblem::TooLarge);
}

// What would be larger than the reader takes is not written.
TEST(TagListResultsCsv, ResultsTooLargeToBeReadAgainAreNotWritten)
{
    // Takes a size in bytes and answers with an empty text if it is acceptable. The limit itself
    // still fits; one byte more gives the reason.
    EXPECT_EQ(ResultsTooLarge(kMaxTagListBytes, ENGLISCH), "");
    EXPECT_EQ(ResultsTooLarge(kMaxTagListBytes + 1, ENGLISCH),
              "The results would be larger than 64 MiB and could not be read again.");
}

TEST(TagListResultsCsv, AnAsciiListGainsABomForUmlautsAndMessagesStayText)
{
    const TagListReading r = ReadTagList("Tag,Input,Output\nA,0-1 mV,0-10 V\n", DEUTSCH);
    const std::string german = ResultsCsv(r.list, EvaluateAll(r.list, {DEUTSCH, Bandwidth::Above10kHz, U','}), DEUTSCH);
    // The input is plain ASCII, but the German result titles contain an umlaut, as in "Gewählter".
    // The text is then no longer ASCII, and the mark makes its encoding plain. The English results
    // below add no such character, so the file stays without one.
    EXPECT_TRUE(german.starts_with("\xEF\xBB\xBFTag,"));
    const TagListReading plain = ReadTagList("Tag,Input,Output\nA,4-20 mA,0-10 V\n", ENGLISCH);
    EXPECT_TRUE(ResultsCsv(plain.list, EvaluateAll(plain.list, English()), ENGLISCH).starts_with("Tag,"));

    // A message that would start like a formula starts with an apostrophe.
    const TagListReading formula = ReadTagList("Tag,-Input,Output\nA,x,0-10 V\n", ENGLISCH);
    ASSERT_EQ(formula.problem, FileProblem::None);
    // The column title "-Input" is still recognised, since hyphens do not count in names, and the
    // message begins with the title as written. That puts a '-' at the front of the cell, which a
    // spreadsheet may take for the start of a formula.
    const std::vector<std::string> cells = ResultCells(EvaluateAll(formula.list, English())[0]);
    EXPECT_EQ(cells[1], "'-Input: 'x' is not a readable range (e.g. 4…20 mA).");
}

TEST(TagListResultsCsv, SavingFailsWithAReasonAndLeavesNoFile)
{
    const TagList list = ReadFixture("comma_two_columns.csv");
    // The folder does not exist, so the file cannot be created. The failure comes back as a text
    // for the user, and a caller has to look at it to know whether the results were saved.
    const std::string reason = SaveResultsCsv("/nonexistent/dir/out.csv", list, EvaluateAll(list, English()), ENGLISCH);
    EXPECT_FALSE(reason.empty());
}

TEST(TagListResultsCsv, BlankLinesStaySoEveryRowKeepsItsLine)
{
    // Nine lines: an empty one, one of delimiters alone, the header on 3, an empty one, the first
    // A on 5, one of blanks, the second A on 7 and 8 with a quoted line break, and an empty one at
    // the end. The blank ones are no rows, but their places must survive.
    const std::string list = "\n;;\nTag;Input;Output;\"a,b\"\n\nA;4-20 mA;0-10 V;x\n ; ;\nA;\"4-20\nmA\";0-10 V;y\n\n";
    const TagListReading r = ReadTagList(list, ENGLISCH);
    ASSERT_EQ(r.problem, FileProblem::None) << r.message;
    EXPECT_EQ(r.list.headerLine, 3);
    ASSERT_EQ(r.list.rows.size(), 2u);
    const std::vector<TagResult> results = EvaluateAll(r.list, English());
    EXPECT_EQ(results[0].message, "The tag appears more than once in the list (lines 5, 7).");
    // A cell's line break does not reach the message: it stays one line.
    EXPECT_EQ(results[1].message,
              "The tag appears more than once in the list (lines 5, 7). Input: '4-20 mA' is not a readable range "
              "(e.g. 4…20 mA).");
    // The tag is told first, in the message and in the status.
    EXPECT_EQ(results[1].status, RowStatus::DuplicateTag);
    // Unlike a pure duplicate, this row has no setting, because its input range cannot be read.
    // The status alone does not show that, so code that wants switch positions has to ask for them
    // separately.
    EXPECT_FALSE(results[1].calculated);
    const std::string written = ResultsCsv(r.list, results, ENGLISCH);
    std::vector<std::string> lines;
    std::istringstream in(written);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // As many lines as the list had. Lines of delimiters or blanks alone are written empty, which
    // keeps their place, and the results go on the lines of the rows they belong to.
    ASSERT_EQ(lines.size(), 9u) << written;
    EXPECT_EQ(lines[0], "\xEF\xBB\xBF");  // the message's '…' is no ASCII
    EXPECT_EQ(lines[1], "");
    // The header quotes the other delimiter, so the file names its own.
    EXPECT_TRUE(lines[2].starts_with("Tag;Input;Output;\"a,b\";Status;Message;")) << lines[2];
    EXPECT_EQ(lines[3], "");
    EXPECT_TRUE(lines[4].starts_with("A;4-20 mA;0-10 V;x;duplicate tag;")) << lines[4];
    EXPECT_EQ(lines[5], "");
    // The quoted line break is written back inside its quotes. The row therefore still covers two
    // lines, and the last blank line keeps its place as the ninth.
    EXPECT_EQ(lines[6], "A;\"4-20");
    EXPECT_EQ(lines[8], "");
}

TEST(TagListResultsCsv, ResultColumnsOfEarlierRunsAreReplacedInEitherLanguage)
{
    const TagListReading r = ReadTagList("Tag;Input;Output\nA;4-20 mA;0-10 V\n", ENGLISCH);
    const std::string english = ResultsCsv(r.list, EvaluateAll(r.list, English()), ENGLISCH);
    // The English result file is read with German as the language. The result columns must be
    // recognised by their titles in both languages, not by the language of the run, or the second
    // run would add its columns beside the old ones.
    const TagListReading again = ReadTagList(english, DEUTSCH);
    ASSERT_EQ(again.problem, FileProblem::None);
    const std::string german =
        ResultsCsv(again.list, EvaluateAll(again.list, {DEUTSCH, Bandwidth::Above10kHz, U','}), DEUTSCH);
    // The German titles follow directly on the list's own columns, so nothing of the English run
    // is left between them. The own titles stay as the list wrote them; the language changes the
    // result columns alone.
    EXPECT_TRUE(german.starts_with("\xEF\xBB\xBFTag;Input;Output;Status;Meldung;Schalter;")) << german;
    const TagListReading third = ReadTagList(german, ENGLISCH);
    EXPECT_EQ(third.list.header, (std::vector<std::string>{"Tag", "Input", "Output"}));
}
