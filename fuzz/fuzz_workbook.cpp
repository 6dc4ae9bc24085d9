// Arbitrary bytes as a workbook (.xlsx or .ods, or anything claiming to be
// one): the archive, its XML and the sheet read within small bounds, then
// the table through the tag lists' reader. Besides crashes and unbounded
// memory it checks what the import relies on: a refusal says why and keeps
// nothing; what is read stays within the bounds, its rows ascending, each
// with a value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "project/table_list.h"
#include "project/workbook.h"

namespace {

using namespace cx7;

void Require(bool condition, int line = __builtin_LINE())
{
    if (condition) return;
    std::fprintf(stderr, "fuzz_workbook.cpp:%d: check failed\n", line);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const std::uint8_t choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const TSprache lang = (choice & 1) ? ENGLISCH : DEUTSCH;
    // Bounds small enough that a run stays fast; the code paths are the same.
    project::WorkbookLimits limits;
    limits.partBytes = 4 << 20;
    limits.totalBytes = 8 << 20;
    limits.rows = 5000;
    limits.columns = 200;
    limits.cells = 20000;
    limits.textBytes = 1 << 20;
    limits.cellCharacters = 2000;
    const project::WorkbookReading reading = project::ReadWorkbook(bytes, (choice & 2) ? "Sheet1" : "", lang, limits);
    if (!reading.message.empty()) {
        Require(reading.rows.empty());
        return 0;
    }
    std::size_t cells = 0;
    std::int64_t previous = 0;
    for (const project::TableRow& row : reading.rows) {
        Require(row.number > previous && row.number <= limits.rows);
        previous = row.number;
        Require(!row.cells.empty() && row.cells.size() <= limits.columns);
        bool value = false;
        for (const std::string& cell : row.cells) value = value || !cell.empty();
        Require(value);
        cells += row.cells.size();
    }
    Require(cells <= limits.cells);
    const taglist::TagListReading list = project::ReadTableAsTagList(reading.rows, lang);
    if (list.problem != taglist::FileProblem::None) return 0;
    for (const taglist::TagRow& row : list.list.rows) Require(row.line > list.list.headerLine && row.line <= previous);
    return 0;
}
