// The results for a spreadsheet, read back: the list's own columns first,
// codes that stay text, numbers and dates a spreadsheet can sort, and a
// list exported once imports as it was.
#include <gtest/gtest.h>

#include "project/export.h"
#include "project/list_file.h"
#include "project/workbook.h"
#include "project/zip_archive.h"
#include "workbook_fixture.h"

namespace cx7::test {
namespace {

using project::Project;

// Each row has its trap: a comma inside a cell, the zeros of 007 and 4.50 that a number would
// lose, a 12 that survives as a number, and an output range that has no setting and leaves result
// columns empty.
constexpr const char* kList =
    "Tag,Description,Input,Output,Loop no.\n"
    "FT-101,\"Flow, cooling\",4-20 mA,0-10 V,007\n"
    "PT-102,Steam pressure,0-10 V,4-20 mA,12\n"
    "XX-104,Too wide,4-20 mA,0-500 V,4.50\n";

// A project with a failed and then passed check of FT-101 by a technician
// whose name a spreadsheet would take for a formula.
Project Checked(const TempDir& dir, const project::ProjectHeader& header = EnglishHeader())
{
    Project p = OpenProject(dir / "plant.cx7proj", header);
    p.Import(ListOf(kList), {"loops.csv", ""});
    // As found, 5.1 V is 1 % of span off and fails; as left, 5.01 V is 0.1 % off and passes. Both
    // sets belong to one record, so the tables show a record count of 1 and a worst error of 0.1.
    CheckInput input = Readings("0;2.5;5.1;7.5;10", "0;2.5;5.01;7.5;10");
    input.trace.technician = "=Weber";
    p.AddRecord("FT-101", input, true);
    return p;
}

std::string SheetXml(const std::string& xlsx)
{
    const project::ZipArchive zip(xlsx);
    // An .xlsx is a ZIP archive with one XML part for each sheet. If the part cannot be had the
    // text is empty, and the searches for cells then find nothing.
    return zip.ReadSmall("xl/worksheets/sheet1.xml", 1 << 20).value_or("");
}

// The XML of one cell, <c r="...">…</c>.
std::string CellXml(const std::string& sheet, const std::string& reference)
{
    // The closing quote belongs to the search, so "A1" does not match "A10".
    const std::size_t start = sheet.find("<c r=\"" + reference + "\"");
    if (start == std::string::npos) return {};
    const std::size_t end = sheet.find("</c>", start);
    // The 4 takes in the closing tag itself. This suits cells with content, which end in that tag;
    // without one the rest of the sheet is returned, so a failed expectation still has something
    // to print.
    return sheet.substr(start, end == std::string::npos ? std::string::npos : end + 4 - start);
}

TEST(ProjectExport, CsvKeepsTheListsColumnsAndCodesAsText)
{
    TempDir dir;
    Project p = Checked(dir);
    const project::ResultsTable table = project::MakeResultsTable(p.Store(), ENGLISCH);
    const std::string csv = project::ResultsCsv(table);
    // The three bytes are the UTF-8 byte order mark, by which a spreadsheet knows the encoding.
    // The list's five columns come first, in their own order, and the results follow.
    EXPECT_TRUE(
        csv.starts_with("\xEF\xBB\xBF"
                        "Tag,Description,Input,Output,Loop no.,Switches,Adjust,Zero step,"
                        "Span step,Status,In the list,Verdict,Worst error (%),Technician,Date,Records\r\n"))
        << csv;
    // The search takes in both line ends, so the row must match whole. The apostrophe before
    // =Weber keeps a spreadsheet from running the name as a formula, and 007 stays as it was
    // typed.
    EXPECT_NE(csv.find("\r\nFT-101,\"Flow, cooling\",4-20 mA,0-10 V,007,1111000000 10011 110,-,,,checked – passed,"
                       "yes,passed,0.100,'=Weber,2026-05-04 09:06,1\r\n"),
              std::string::npos)
        << csv;
    // Without a setting the four columns from Switches to Span step are empty, and without a
    // record so are the four from Verdict to Date. The record count is 0, not empty.
    EXPECT_NE(csv.find("\r\nXX-104,Too wide,4-20 mA,0-500 V,4.50,,,,,not settable,yes,,,,,0\r\n"), std::string::npos)
        << csv;

    // German projects write ';', as a German spreadsheet expects with decimal commas.
    TempDir german;
    project::ProjectHeader header = EnglishHeader();
    header.language = DEUTSCH;
    // With a decimal comma the worst error reads 0,100, which a comma between columns would split
    // in two.
    header.decimalSeparator = U',';
    Project de = Checked(german, header);
    const std::string semicolons = project::ResultsCsv(project::MakeResultsTable(de.Store(), DEUTSCH));
    EXPECT_NE(semicolons.find(";Schalter;Abgleich;"), std::string::npos) << semicolons;
    EXPECT_NE(semicolons.find(";geprüft – bestanden;ja;bestanden;0,100;'=Weber;"), std::string::npos) << semicolons;
}

TEST(ProjectExport, AnExportedListImportsAsItWas)
{
    TempDir dir;
    Project p = Checked(dir);
    const std::string path = dir / "results.csv";
    // The save functions return the reason for a failure, and an empty text means success.
    ASSERT_EQ(project::SaveResultsCsv(path, project::MakeResultsTable(p.Store(), ENGLISCH)), "");
    const project::ListFileReading read = project::ReadListFile(path, "", ENGLISCH);
    ASSERT_EQ(read.reading.message, "");
    const project::ImportResult result = p.Import(read.reading.list, read.source);
    // The export goes back into the project it came from, so the three tags must compare equal
    // cell by cell. The check of the columns below shows that Switches, Status and the other
    // results are not taken over as columns of the list.
    EXPECT_EQ(result.unchanged, 3);
    EXPECT_EQ(result.updated, 0);
    EXPECT_EQ(p.Store().ListColumns(), (std::vector<std::string>{"Tag", "Description", "Input", "Output", "Loop no."}));
}

TEST(ProjectExport, XlsxHasTextCodesNumbersAndDates)
{
    TempDir dir;
    Project p = Checked(dir);
    const std::string path = dir / "results.xlsx";
    ASSERT_EQ(project::SaveResultsXlsx(path, project::MakeResultsTable(p.Store(), ENGLISCH)), "");
    const std::string bytes = ReadFile(path);

    // Read back as any workbook: the same texts as the CSV.
    const project::WorkbookReading read = project::ReadWorkbook(bytes, "", ENGLISCH);
    ASSERT_EQ(read.message, "");
    EXPECT_EQ(read.sheet, "Results");
    // The heading is row 0, so FT-101 is row 1 and PT-102 row 2. Cells count from 0 too: 5 is
    // Switches, 12 the worst error and 14 the date.
    ASSERT_EQ(read.rows.size(), 4u);
    const std::vector<std::string> ft = read.rows[1].cells;
    EXPECT_EQ(ft[0], "FT-101");
    EXPECT_EQ(ft[4], "007");
    EXPECT_EQ(ft[5], "1111000000 10011 110");
    EXPECT_EQ(ft[11], "passed");
    // The CSV writes 0.100, but here the cell is a number, and a number has no trailing zeros.
    EXPECT_EQ(ft[12], "0.1");
    EXPECT_EQ(ft[14], "2026-05-04 09:06");
    EXPECT_EQ(ft[15], "1");
    EXPECT_EQ(read.rows[2].cells[5], "1110101000 01011 000");

    // And as the cells a spreadsheet sees.
    const std::string sheet = SheetXml(bytes);
    // Column F holds the switches and row 3 is PT-102. An inlineStr cell carries its text in
    // itself, so a spreadsheet does not turn the digits into a number.
    EXPECT_NE(CellXml(sheet, "F3").find("t=\"inlineStr\""), std::string::npos) << CellXml(sheet, "F3");
    EXPECT_NE(CellXml(sheet, "E2").find("t=\"inlineStr\""), std::string::npos) << "007 stays text";
    EXPECT_NE(CellXml(sheet, "E4").find("t=\"inlineStr\""), std::string::npos) << "4.50 stays text";
    // A cell without a t attribute is a number. 12 may become one because it reads back the same,
    // unlike 007 or 4.50.
    EXPECT_EQ(CellXml(sheet, "E3").find("t="), std::string::npos) << "12 is a number: " << CellXml(sheet, "E3");
    EXPECT_NE(CellXml(sheet, "M2").find("<v>0.1</v>"), std::string::npos) << CellXml(sheet, "M2");
    // A spreadsheet date is a serial number with a date format, so it has no t attribute either
    // and can be sorted.
    EXPECT_EQ(CellXml(sheet, "O2").find("t="), std::string::npos) << "a date: " << CellXml(sheet, "O2");
    // The filter covers 16 columns, A to P, and 4 rows: the heading and three tags.
    EXPECT_NE(sheet.find("<autoFilter ref=\"A1:P4\"/>"), std::string::npos);
}

TEST(ProjectExport, AFailedWriteKeepsThePreviousFile)
{
    TempDir dir;
    Project p = Checked(dir);
    const project::ResultsTable table = project::MakeResultsTable(p.Store(), ENGLISCH);
    EXPECT_EQ(project::SaveResultsCsv("/dev/full", table), "No space left on device");
    EXPECT_EQ(project::SaveResultsXlsx("/dev/full", table), "No space left on device");
    // A folder cannot be replaced by a file; the save must report that and leave the folder in
    // place.
    EXPECT_NE(project::SaveResultsXlsx(dir.Path(), table), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path()));
}

}  // namespace
}  // namespace cx7::test
