// The plant's list from .xlsx and .ods workbooks: what spreadsheets write is
// read as the tag lists read CSV; what a hostile file could make large is
// refused at its bound, with a message, never a crash.
#include <gtest/gtest.h>

#include <functional>

#include "project/list_file.h"
#include "project/workbook.h"
#include "support/named_rows.h"
#include "taglist/evaluate.h"
#include "workbook_fixture.h"

namespace cx7::test {
namespace {

using project::Project;
using project::ReadListBytes;
using project::ReadWorkbook;
using project::WorkbookLimits;

// Checks the path from workbook bytes to tag list: ReadWorkbook yields the raw rows of one sheet,
// and ReadListBytes turns them into a list with a header, rows and their source. The first tests
// compare cells, line numbers and messages for workbooks that should be read or whose sheet is not
// found. The table of refusals then pairs inputs at a bound with inputs just beyond it, lowering
// WorkbookLimits where a real bound would need a huge file. Each test builds its workbook in its
// own TempDir through the fixture's functions.
const std::vector<XlsxCell> kHeader{std::string("Tag"),     std::string("Description"), std::string("In min"),
                                    std::string("In max"),  std::string("In unit"),     std::string("Out min"),
                                    std::string("Out max"), std::string("Out unit"),    std::string("Calibrated"),
                                    std::string("Spare")};

// One way for libxlsxwriter to store text. The expected cells are the same for both rows, so the
// reader must not let the storage show.
struct XlsxStyleRow : NamedRow {
    bool constantMemory;
};
// The inner braces fill the NamedRow base, the value after them the flag.
const XlsxStyleRow kXlsxStyles[] = {{{"SharedStrings"}, false}, {{"InlineStrings"}, true}};

class WorkbookXlsx : public ::testing::TestWithParam<XlsxStyleRow> {};

TEST_P(WorkbookXlsx, ReadsAsASpreadsheetWroteIt)
{
    TempDir dir;
    // The vector index plus one is the spreadsheet row: title 1, blank 2, header 3, tags 4 and 6.
    XlsxSheet sheet{"Loops", {}, 0};  // a title and an empty row above the header
    sheet.rows.push_back({std::string("Instrument index, cooling plant 2")});
    sheet.rows.push_back({});
    sheet.rows.push_back(kHeader);
    // The quotes, the comma and the line break would need quoting in CSV; here they must come
    // through as plain cell text.
    sheet.rows.push_back({std::string("FT-101"), std::string("Flow, \"main\"\nline 2"), 4.0, 20.0, std::string("mA"),
                          0.0, 10.0, std::string("V"), Date{2026, 3, 15}, true});
    sheet.rows.push_back({});  // a blank row between
    // The tag is a number on purpose: it must read as 1002 without a decimal part, since that text
    // is later the key in the project.
    sheet.rows.push_back({1002.0, std::string("Tank ä"), 0.1, 12.5, std::string("V"), 4.0, 20.0, std::string("mA"),
                          Date{2026, 3, 15, 8, 30}, false});
    const std::string bytes = XlsxWriterBytes(dir, {sheet}, GetParam().constantMemory);

    // The empty sheet name asks for the first sheet. The message is asserted before anything else
    // because the checks below mean nothing after a refusal.
    const project::ListFileReading read = ReadListBytes(bytes, "loops.xlsx", "", ENGLISCH);
    ASSERT_EQ(read.reading.message, "");
    EXPECT_TRUE(read.workbook);
    EXPECT_EQ(read.source.file, "loops.xlsx");
    EXPECT_EQ(read.source.sheet, "Loops");
    const taglist::TagList& list = read.reading.list;
    // Lines are counted as the spreadsheet shows them, with blank rows included, so a user can
    // find the row again.
    EXPECT_EQ(list.headerLine, 3);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].line, 4);
    EXPECT_EQ(list.rows[1].line, 6);
    // Numbers read as their shortest text, dates in ISO order and booleans as TRUE or FALSE,
    // whatever the cell's display format.
    EXPECT_EQ(list.rows[0].cells, (std::vector<std::string>{"FT-101", "Flow, \"main\"\nline 2", "4", "20", "mA", "0",
                                                            "10", "V", "2026-03-15", "TRUE"}));
    // The display format of this date is dd.mm.yyyy hh:mm, yet the text is in ISO order, with the
    // time appended because it is not midnight.
    EXPECT_EQ(list.rows[1].cells, (std::vector<std::string>{"1002", "Tank ä", "0.1", "12.5", "V", "4", "20", "mA",
                                                            "2026-03-15 08:30", "FALSE"}));

    // Import takes the list and its source, so the sheet name and the line reach the stored tag as
    // well as the cells.
    Project p = OpenProject(dir / "plant.cx7proj");
    const project::ImportResult result = p.Import(list, read.source);
    EXPECT_EQ(result.added, 2);
    EXPECT_TRUE(result.unsettable.empty());
    const std::optional<project::StoredTag> tag = p.Store().Tag("1002");
    ASSERT_TRUE(tag.has_value());
    EXPECT_EQ(tag->data.sourceSheet, "Loops");
    EXPECT_EQ(tag->data.sourceLine, 6);
    // The 17 characters compared stop after the m of mA. They show that the input and output
    // ranges reach the key with the cells' own number texts; the rest of the key is not pinned
    // here.
    EXPECT_EQ(tag->data.settingKey.substr(0, 17), "0.1;12.5;V;4;20;m");
}

CX7_NAMED_ROWS(WorkbookXlsx, kXlsxStyles);

TEST(WorkbookSheets, FirstOrNamedAndAClearRefusalOtherwise)
{
    TempDir dir;
    // Placed first and without a tag header, so it shows that ReadWorkbook picks a sheet by
    // position or name, not by whether it looks like a tag list.
    const XlsxSheet notes{"Notes", {{std::string("Commissioning of cooling plant 2")}}};
    const XlsxSheet loops{"Loops",
                          {{std::string("Tag"), std::string("Input"), std::string("Output")},
                           {std::string("FT-1"), std::string("4-20 mA"), std::string("0-10 V")}}};
    const std::string bytes = XlsxWriterBytes(dir, {notes, loops});
    EXPECT_EQ(ReadWorkbook(bytes, "", ENGLISCH).sheet, "Notes");
    // Two rows, since ReadWorkbook keeps the header among them, unlike the list from
    // ReadListBytes.
    EXPECT_EQ(ReadWorkbook(bytes, "Loops", ENGLISCH).rows.size(), 2u);
    // The name matches regardless of case, and the result carries the workbook's own spelling.
    EXPECT_EQ(ReadWorkbook(bytes, "LOOPS", ENGLISCH).sheet, "Loops");
    // The refusal names the sheets in workbook order, so the user can choose one from the message.
    EXPECT_EQ(ReadWorkbook(bytes, "Tags", ENGLISCH).message, "The workbook has no sheet Tags; it has: Notes, Loops.");
    EXPECT_EQ(ReadWorkbook(bytes, "Tags", DEUTSCH).message,
              "Die Arbeitsmappe hat keine Tabelle Tags; sie hat: Notes, Loops.");
    // A sheet name given for a CSV file is refused rather than ignored, even though the text
    // itself has a valid-looking header.
    EXPECT_EQ(ReadListBytes("Tag,Input,Output\n", "l.csv", "Loops", ENGLISCH).reading.message,
              "Only a workbook has sheets; l.csv is a CSV file.");
}

TEST(WorkbookOds, ReadsRepeatsParagraphsAndValuesAsLibreOfficeWritesThem)
{
    TempDir dir;
    // Repeats stand for real rows and columns: two blank rows put the header in row 3, FT-1 in row
    // 4, and three more blanks put 1003 in row 8. The blank cells reach column 1024, past the
    // bound of 1000 columns, and the last repeat covers over a million rows; both must be read
    // without a refusal because they hold no values.
    const std::string table =
        R"(<table:table table:name="Messstellen">)"
        R"(<table:table-column table:number-columns-repeated="1024"/>)"
        R"(<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)" +
        OdsRow({"Messstelle", "Beschreibung", "Eingang", "Ausgang", "Datum"}) +
        R"(<table:table-row><table:table-cell office:value-type="string"><text:p>FT-1</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="string"><text:p>Vor<text:s text:c="2"/>lauf</text:p><text:p>Zeile 2</text:p>)"
        R"(<office:annotation><text:p>not part of the cell</text:p></office:annotation></table:table-cell>)"
        R"(<table:table-cell office:value-type="string"><text:p>4-20 mA</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="string"><text:p>0-10 V</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="date" office:date-value="2026-03-15T00:00:00"><text:p>15.03.26</text:p></table:table-cell>)"
        R"(<table:table-cell/><table:table-cell office:value-type="string"><text:p>Notiz</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="1017"/></table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="3"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
        R"(<table:table-row><table:table-cell office:value-type="float" office:value="1003"><text:p>1.003</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="1"/>)"
        R"(<table:table-cell office:value-type="string" table:number-columns-repeated="2"><text:p>4-20 mA</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="float" office:value="0.30000000000000004"><text:p>0,3</text:p></table:table-cell></table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="1048560"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
        R"(</table:table><table:table table:name="Other">)" +
        OdsRow({"x"}) + "</table:table>";
    const project::ListFileReading read = ReadListBytes(OdsBytes(dir, table), "liste.ods", "", DEUTSCH);
    ASSERT_EQ(read.reading.message, "");
    EXPECT_EQ(read.source.sheet, "Messstellen");
    const taglist::TagList& list = read.reading.list;
    EXPECT_EQ(list.headerLine, 3);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].line, 4);
    // The text:s with a count of 2 gives two blanks, a second paragraph starts a new line, and the
    // annotation is left out. The date comes from its value attribute, not from the shown
    // 15.03.26, and its midnight time is dropped.
    EXPECT_EQ(list.rows[0].cells,
              (std::vector<std::string>{"FT-1", "Vor  lauf\nZeile 2", "4-20 mA", "0-10 V", "2026-03-15", "", "Notiz"}));
    // A note beside the list is a column known by its letter, not a row too wide.
    EXPECT_EQ(list.header,
              (std::vector<std::string>{"Messstelle", "Beschreibung", "Eingang", "Ausgang", "Datum", "", "G"}));
    // The note in column G must not keep the row from being evaluated as Ok.
    EXPECT_EQ(taglist::EvaluateAll(list, {DEUTSCH, Bandwidth::Above10kHz, U'.'})[0].status, taglist::RowStatus::Ok);
    EXPECT_EQ(list.rows[1].line, 8);
    // Numbers come from office:value: 1003 although the cell shows 1.003, and all digits of
    // 0.30000000000000004 although it shows 0,3. The repeated cell fills two columns, and empty
    // cells pad the row to the header's seven.
    EXPECT_EQ(list.rows[1].cells,
              (std::vector<std::string>{"1003", "", "4-20 mA", "4-20 mA", "0.30000000000000004", "", ""}));
    // Only the named sheet is returned, so the rows of Messstellen do not add to this count.
    EXPECT_EQ(ReadWorkbook(OdsBytes(dir, table), "Other", ENGLISCH).rows.size(), 1u);
}

// A workbook made to be refused, or one just inside a bound.
struct RefusalRow : NamedRow {
    // Runs inside the test, not when the table is set up, so the archive is built in that test's
    // own directory.
    std::function<std::string(const TempDir&)> make;
    // Lowers a bound for this row; left empty, the default limits hold.
    std::function<void(WorkbookLimits&)> limit;
    // A part of the expected message, so a row need not repeat the whole wording.
    const char* says;  // "" when it is read
};

// The text is not escaped, so it must already be valid inside an XML element.
std::string InlineCell(const std::string& reference, const std::string& text)
{
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// The row element says 1 whatever the reference, so A10 and A11 reach the row bound through the
// cell's reference alone. Column letters count in base 26: ALL is 1*676 + 12*26 + 12 = 1000, and
// ALM is 1001.
std::string OneCell(const TempDir& dir, const std::string& reference, const std::string& text)
{
    return XlsxBytes(dir, "<row r=\"1\">" + InlineCell(reference, text) + "</row>");
}

// The cell's text `depth` elements deep (worksheet, sheetData, row, c, the
// nesting, is, t), the root counting one.
std::string Nested(const TempDir& dir, int depth)
{
    std::string open;
    std::string close;
    // Six elements are there without nesting, so the loop adds depth - 6: for 100 it opens 94 and
    // the t element is the 100th; for 101 it is one deeper. A depth below 6 still gives six.
    for (int i = 6; i < depth; ++i) {
        open += "<x>";
        close += "</x>";
    }
    return XlsxBytes(dir,
                     "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\">" + open + "<is><t>v</t></is>" + close + "</c></row>");
}

// A workbook whose sheet part is exactly `bytes` bytes: blanks after its root.
std::string SheetOfSize(const TempDir& dir, std::size_t bytes)
{
    const std::string main = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    const std::string rel = R"(http://schemas.openxmlformats.org/officeDocument/2006/relationships)";
    std::string sheet =
        "<worksheet " + main + "><sheetData><row r=\"1\">" + InlineCell("A1", "v") + "</row></sheetData></worksheet>";
    // Blanks after the root are valid XML and add no cells, so only the size changes. The size
    // asked for must be no less than the markup before them, as the subtraction is unsigned and
    // would wrap.
    sheet.append(bytes - sheet.size(), ' ');
    // Written out here because XlsxBytes cannot put anything after the sheet's root. The other
    // parts are far smaller than the 4096 bytes used as a bound, so the sheet is the part that
    // meets it.
    return ZipBytes(dir, {{"[Content_Types].xml", "<Types/>"},
                          {"xl/workbook.xml", "<workbook " + main + " xmlns:r=\"" + rel +
                                                  "\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
                          {"xl/_rels/workbook.xml.rels", R"(<Relationships><Relationship Id="rId1" Type=")" + rel +
                                                             R"(/worksheet" Target="sheet.xml"/></Relationships>)"},
                          {"xl/sheet.xml", sheet}});
}

// Each level holds ten of the one below: b is 20 characters, c 200 and d 2000. The expected
// message names the document type declaration, so the refusal must not depend on how large the
// expansion would grow.
const std::string kLaughs =
    R"(<?xml version="1.0"?><!DOCTYPE worksheet [<!ENTITY a "ha"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">)"
    R"(<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]>)";

// Rows named AtBound and BeyondBound differ by one unit, so a comparison off by one fails one of
// them. The cell bound counts the blanks to the left too: a lone value in F1 makes 6 cells and is
// read, while one in G1 makes 7 and is refused. The part bound of 4096 bytes appears as 0 MiB
// because the message gives whole MiB.
const RefusalRow kRefusals[] = {
    {{"NotAWorkbook"},
     [](const TempDir& d) {
         return ZipBytes(d, {{"readme.txt", "hello"}});
     },
     {},
     "neither a workbook"},
    {{"ZipMagicThenGarbage"}, [](const TempDir&) { return std::string("PK\x03\x04 garbage", 12); }, {}, "workbook"},
    {{"TruncatedArchive"},
     [](const TempDir& d) {
         const std::string whole = XlsxBytes(d, "<row r=\"1\">" + InlineCell("A1", "v") + "</row>");
         // A zip without a comment ends in a 22-byte end record, which readers look for first.
         // Cutting 30 bytes removes it and the tail of the central directory.
         return whole.substr(0, whole.size() - 30);
     },
     {},
     "damaged"},
    {{"OldOrEncrypted"},
     [](const TempDir&) { return std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest", 13); },
     {},
     "protected by a password or in the old .xls format"},
    {{"EncryptedPart"},
     [](const TempDir& d) {
         // Only the workbook part is encrypted; the content types stay readable, so the archive
         // opens and the password shows at the part.
         return ZipBytes(d, {{"[Content_Types].xml", "<Types/>"}, {"xl/workbook.xml", "<workbook/>", true}});
     },
     {},
     "protected by a password"},
    {{"EntityExpansion"},
     [](const TempDir& d) {
         // The empty argument stands for the shared strings and is there to reach the prolog,
         // which declares the entity used in the cell.
         return XlsxBytes(d, "<row r=\"1\"><c t=\"inlineStr\"><is><t>&d;</t></is></c></row>", "", kLaughs);
     },
     {},
     "document type declaration"},
    {{"BadXml"},
     [](const TempDir& d) { return XlsxBytes(d, "<row r=\"1\"><c r=\"A1\"><v>1</v></row>"); },
     {},
     "sheet1.xml, line 1: mismatched tag"},
    {{"SheetPartMissing"},
     [](const TempDir& d) {
         const std::string rel = R"(http://schemas.openxmlformats.org/officeDocument/2006/relationships)";
         // The target is relative to the workbook's folder, so the message must name the part by
         // its full path, xl/gone.xml.
         return ZipBytes(
             d, {{"[Content_Types].xml", "<Types/>"},
                 {"xl/workbook.xml",
                  "<workbook xmlns:r=\"" + rel + "\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
                 {"xl/_rels/workbook.xml.rels",
                  "<Relationships><Relationship Id=\"rId1\" Target=\"gone.xml\"/></Relationships>"}});
     },
     {},
     "incomplete: xl/gone.xml is missing"},
    {{"DepthAtBound"}, [](const TempDir& d) { return Nested(d, 100); }, {}, ""},
    {{"DepthBeyondBound"}, [](const TempDir& d) { return Nested(d, 101); }, {}, "nested too deeply"},
    {{"ColumnAtBound"}, [](const TempDir& d) { return OneCell(d, "ALL1", "v"); }, {}, ""},
    {{"ColumnBeyondBound"},
     [](const TempDir& d) { return OneCell(d, "ALM1", "v"); },
     {},
     "values in column 1001; a tag list has at most 1000 columns"},
    {{"RowAtBound"},
     [](const TempDir& d) { return OneCell(d, "A10", "v"); },
     [](WorkbookLimits& l) { l.rows = 10; },
     ""},
    {{"RowBeyondBound"},
     [](const TempDir& d) { return OneCell(d, "A11", "v"); },
     [](WorkbookLimits& l) { l.rows = 10; },
     "values in row 11"},
    {{"CellAtBound"}, [](const TempDir& d) { return OneCell(d, "A1", std::string(32767, 'x')); }, {}, ""},
    {{"CellBeyondBound"},
     [](const TempDir& d) { return OneCell(d, "A1", std::string(32768, 'x')); },
     {},
     "more than 32767 characters"},
    {{"CellsAtBound"},
     [](const TempDir& d) { return OneCell(d, "F1", "v"); },
     [](WorkbookLimits& l) { l.cells = 6; },
     ""},
    {{"CellsBeyondBound"},
     [](const TempDir& d) { return OneCell(d, "G1", "v"); },
     [](WorkbookLimits& l) { l.cells = 6; },
     "too large for a tag list"},
    {{"TextAtBound"},
     [](const TempDir& d) { return OneCell(d, "A1", "0123456789"); },
     [](WorkbookLimits& l) { l.textBytes = 10; },
     ""},
    {{"TextBeyondBound"},
     [](const TempDir& d) { return OneCell(d, "A1", "0123456789a"); },
     [](WorkbookLimits& l) { l.textBytes = 10; },
     "too large for a tag list"},
    {{"PartAtBound"},
     [](const TempDir& d) { return SheetOfSize(d, 4096); },
     [](WorkbookLimits& l) { l.partBytes = 4096; },
     ""},
    {{"PartBeyondBound"},
     [](const TempDir& d) { return SheetOfSize(d, 4097); },
     [](WorkbookLimits& l) { l.partBytes = 4096; },
     "xl/sheet.xml is larger than 0 MiB when unpacked"},
    {{"PartsAtBound"},
     [](const TempDir& d) { return OneCell(d, "A1", "v"); },
     [](WorkbookLimits& l) { l.parts = 6; },
     ""},
    {{"PartsBeyondBound"},
     [](const TempDir& d) { return OneCell(d, "A1", "v"); },
     [](WorkbookLimits& l) { l.parts = 5; },
     "more than 5 parts"},
    {{"RepeatedValueBeyondColumns"},
     [](const TempDir& d) {
         // A repeated cell with a value counts in every column it covers, so the message names the
         // last one, 16384, unlike the blank repeats of the test above.
         return OdsBytes(
             d,
             "<table:table table:name=\"T\"><table:table-row><table:table-cell office:value-type=\"string\" "
             "table:number-columns-repeated=\"16384\"><text:p>x</text:p></table:table-cell>"
             "</table:table-row></table:table>");
     },
     {},
     "values in column 16384"},
    {{"RepeatedRowsBeyondCells"},
     [](const TempDir& d) {
         // A single element claims 1048576 rows of one value each. The lowered bound of 1000 cells
         // must stop it, though the file itself is tiny.
         return OdsBytes(d, "<table:table table:name=\"T\"><table:table-row table:number-rows-repeated=\"1048576\">" +
                                std::string("<table:table-cell office:value-type=\"string\"><text:p>x</text:p>"
                                            "</table:table-cell></table:table-row></table:table>"));
     },
     [](WorkbookLimits& l) { l.cells = 1000; },
     "more than 1000 cells"},
    {{"NoSheets"}, [](const TempDir& d) { return OdsBytes(d, ""); }, {}, "The workbook has no sheet."},
};

// Adds no state; the limits and the directory belong to the test body, so a row cannot pass a
// lowered bound on to the next.
class WorkbookRefusal : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(WorkbookRefusal, AtItsBound)
{
    const RefusalRow& row = GetParam();
    TempDir dir;
    WorkbookLimits limits;
    // Calling an empty std::function would throw, and the rows that keep the defaults leave it
    // empty.
    if (row.limit) row.limit(limits);
    const std::string bytes = row.make(dir);
    const project::WorkbookReading reading = ReadWorkbook(bytes, "", ENGLISCH, limits);
    // The string is built to compare contents; comparing the pointer with a literal would not.
    if (std::string(row.says).empty()) {
        EXPECT_EQ(reading.message, "");
        // An input at its bound must yield rows too, so a reader that silently returned nothing
        // would fail here.
        EXPECT_FALSE(reading.rows.empty());
    } else {
        EXPECT_NE(reading.message.find(row.says), std::string::npos) << reading.message;
        // A refusal leaves no partial rows behind, so a caller cannot take half a sheet for a
        // whole list.
        EXPECT_TRUE(reading.rows.empty());
    }
}

CX7_NAMED_ROWS(WorkbookRefusal, kRefusals);

}  // namespace
}  // namespace cx7::test
