// Workbooks made in the test: .xlsx by libxlsxwriter (as a spreadsheet
// writes them), .ods and hand-made .xlsx as a few lines of XML zipped by
// libzip, so a test can also hold what no spreadsheet would write.
#pragma once

#include <xlsxwriter.h>
#include <zip.h>

#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "project_fixture.h"

namespace cx7::test {

// Builds workbook bytes for the tests by writing an archive into the caller's TempDir and reading
// it back whole. OdsBytes and XlsxBytes wrap XML fragments in the parts around them and hand these
// to ZipBytes, while XlsxWriterBytes has libxlsxwriter lay out typed cells. Both routes end in
// ReadFile, after the library has closed its file, because the archive is complete on disk only
// then. Fragments go in unescaped, so a caller can pass broken XML on purpose but must escape
// ordinary text itself.
struct ZipEntry {
    std::string name;
    std::string content;
    bool encrypted = false;
};

// Binary mode keeps Windows from translating line ends, which would corrupt an archive. A file
// that cannot be opened gives an empty string, not an error.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The bytes of a zip archive of the entries (deflated; the first stored, as
// an OpenDocument's mimetype must be).
inline std::string ZipBytes(const TempDir& dir, const std::vector<ZipEntry>& entries)
{
    // The name is fixed, so a second call with the same directory replaces the file; bytes
    // returned earlier are a separate copy and stay as they were.
    const std::string path = dir / "archive.zip";
    std::remove(path.c_str());
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(zip, nullptr);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The last argument 0 leaves the buffer with the caller: libzip keeps the pointer and
        // reads through it at zip_close, so the entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, entries[i].content.data(), entries[i].content.size(), 0);
        const zip_int64_t index = zip_file_add(zip, entries[i].name.c_str(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << entries[i].name;
        // Only index 0 is stored, so the order of the entries matters to a caller that needs an
        // uncompressed first part.
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), i == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
        if (entries[i].encrypted) {
            // Encryption is set for each entry, so one archive can mix readable parts with a part
            // that needs a password.
            EXPECT_EQ(zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, "secret"), 0);
        }
    }
    // libzip compresses, encrypts and writes here, not in the calls above; reading the path any
    // earlier would miss the entries.
    EXPECT_EQ(zip_close(zip), 0);
    return ReadFile(path);
}

// An OpenDocument spreadsheet whose office:spreadsheet holds `tables`.
inline std::string OdsBytes(const TempDir& dir, const std::string& tables)
{
    // The tables are pasted in as they are and may be several, or none for a workbook without a
    // sheet.
    const std::string content =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3">
<office:body><office:spreadsheet>)" +
        tables + "</office:spreadsheet></office:body></office:document-content>";
    const std::string manifest =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>)";
    // The mimetype comes first because ZipBytes stores only the first entry uncompressed.
    return ZipBytes(dir, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                          {"content.xml", content},
                          {"META-INF/manifest.xml", manifest}});
}

// A row of text cells for an .ods table.
inline std::string OdsRow(const std::vector<std::string>& cells)
{
    std::string row = "<table:table-row>";
    // An empty string becomes a cell without a value type, which still takes its column, so the
    // cells after it keep their places.
    for (const std::string& cell : cells)
        row += cell.empty()
                   ? "<table:table-cell/>"
                   : "<table:table-cell office:value-type=\"string\"><text:p>" + cell + "</text:p></table:table-cell>";
    return row + "</table:table-row>";
}

// A hand-made .xlsx with one sheet of this sheetData (and shared strings).
inline std::string XlsxBytes(const TempDir& dir, const std::string& sheetData, const std::string& sharedStrings = "",
                             const std::string& prolog = "")
{
    const std::string main = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    const std::string rel = R"(http://schemas.openxmlformats.org/officeDocument/2006/relationships)";
    // These are six parts, and the shared strings are written even when empty; the tests that
    // bound the number of parts rely on this count. The prolog goes before the root of the sheet
    // part alone, which has no XML declaration unless the prolog brings one.
    std::vector<ZipEntry> entries{
        {"[Content_Types].xml",
         R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="xml" ContentType="application/xml"/></Types>)"},
        {"_rels/.rels",
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type=")" +
             rel + R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml", "<?xml version=\"1.0\"?><workbook " + main + " xmlns:r=\"" + rel +
                                "\"><sheets><sheet name=\"Loops\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type=")" +
             rel +
             R"(/worksheet" Target="worksheets/sheet1.xml"/>)"
             R"(<Relationship Id="rId2" Type=")" +
             rel + R"(/sharedStrings" Target="sharedStrings.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         prolog + "<worksheet " + main + "><sheetData>" + sheetData + "</sheetData></worksheet>"},
        {"xl/sharedStrings.xml", "<?xml version=\"1.0\"?><sst " + main + ">" + sharedStrings + "</sst>"},
    };
    return ZipBytes(dir, entries);
}

// A cell as a spreadsheet holds it: text, a number, a date, or true/false.
struct Date {
    // Hour and minute both 0 mean a plain date, so midnight as a time of day cannot be expressed.
    int year, month, day, hour = 0, minute = 0;
};
using XlsxCell = std::variant<std::monostate, std::string, double, Date, bool>;

struct XlsxSheet {
    std::string name;
    // An empty inner vector leaves a blank row, and a monostate leaves one cell unwritten while
    // its column still counts.
    std::vector<std::vector<XlsxCell>> rows;  // from row 1
    // A zero-based offset: with 2, rows[0] lands in the spreadsheet's row 3.
    int firstRow = 0;                         // rows above the first stay empty
};

// The workbook written by libxlsxwriter; constantMemory writes inline strings
// row by row instead of a shared-string table.
inline std::string XlsxWriterBytes(const TempDir& dir, const std::vector<XlsxSheet>& sheets,
                                   bool constantMemory = false)
{
    const std::string path = dir / "written.xlsx";
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    // A workbook stores a date as a plain number, and only the number format marks it as a date.
    // The two formats differ in field order and separators, so a reader that copied the display
    // format would give differing texts.
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format* moment = workbook_add_format(workbook);
    format_set_num_format(moment, "dd.mm.yyyy hh:mm");
    for (const XlsxSheet& sheet : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(workbook, sheet.name.c_str());
        // Rows go out in ascending order, which constant-memory mode requires: libxlsxwriter
        // flushes a row once a later one is begun and cannot return to it.
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            const auto row = static_cast<lxw_row_t>(sheet.firstRow + static_cast<int>(r));
            for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const auto col = static_cast<lxw_col_t>(c);
                const XlsxCell& cell = sheet.rows[r][c];
                if (const auto* text = std::get_if<std::string>(&cell)) {
                    worksheet_write_string(ws, row, col, text->c_str(), nullptr);
                } else if (const auto* number = std::get_if<double>(&cell)) {
                    worksheet_write_number(ws, row, col, *number, nullptr);
                } else if (const auto* d = std::get_if<Date>(&cell)) {
                    lxw_datetime when{d->year, d->month, d->day, d->hour, d->minute, 0};
                    // The condition groups as (hour or minute) ? moment : date, so 08:30 and 08:00
                    // get the format with a time, and 00:00 the date alone.
                    worksheet_write_datetime(ws, row, col, &when, d->hour || d->minute ? moment : date);
                } else if (const auto* flag = std::get_if<bool>(&cell)) {
                    worksheet_write_boolean(ws, row, col, *flag ? 1 : 0, nullptr);
                }
            }
        }
    }
    // Closing writes the file and frees the workbook with its sheets and formats, so none of those
    // pointers may be used afterwards.
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return ReadFile(path);
}

}  // namespace cx7::test
