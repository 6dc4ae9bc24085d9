// Arbitrary bytes as a tag list: read, every row evaluated, the results
// written as CSV and read again. Besides crashes it checks that the written
// list reads back as the same list with the same outcomes, and that writing
// it once more gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "taglist/evaluate.h"
#include "taglist/results_csv.h"
#include "taglist/tag_list.h"

namespace {

using namespace cx7;
using namespace cx7::taglist;

// Names the check that failed, so a crash file tells what went wrong.
void Require(bool condition, int line = __builtin_LINE())
{
    if (condition) return;
    std::fprintf(stderr, "fuzz_taglist.cpp:%d: check failed\n", line);
    std::abort();
}

void CheckResults(const TagList& list, const std::vector<TagResult>& results)
{
    Require(results.size() == list.rows.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        const TagResult& r = results[i];
        Require(list.rows[i].cells.size() == list.header.size());
        Require((r.status == RowStatus::Ok) == r.message.empty());
        Require(!r.HasSetting() || (r.calculated && r.chosen && r.requestStatus == RequestStatus::Ok));
        Require(r.status != RowStatus::Ok || r.HasSetting());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const std::uint8_t choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const TSprache lang = (choice & 1) ? ENGLISCH : DEUTSCH;
    const RunSettings settings{lang, (choice & 4) ? Bandwidth::Below10Hz : Bandwidth::Above10kHz,
                               (choice & 2) ? U',' : U'.'};

    const TagListReading first = ReadTagList(bytes, lang);
    if (first.problem != FileProblem::None) {
        Require(!first.message.empty());
        return 0;
    }
    Require(!first.list.rows.empty());
    const std::vector<TagResult> results = EvaluateAll(first.list, settings);
    CheckResults(first.list, results);
    const std::string written = ResultsCsv(first.list, results, lang);

    const TagListReading again = ReadTagList(written, lang);
    Require(again.problem == FileProblem::None);
    // Windows-1252 text that happens to be valid UTF-8 once the bytes that
    // made it invalid are gone (in old result columns, in blank lines) reads
    // as UTF-8: nothing in the file can tell otherwise.
    if (first.list.format.encoding == Encoding::Windows1252 && again.list.format.encoding != Encoding::Windows1252)
        return 0;
    const TagList& a = first.list;
    const TagList& b = again.list;
    Require(b.format.delimiter == a.format.delimiter && b.format.lineBreak == a.format.lineBreak);
    Require(b.header == a.header && b.headerLine == a.headerLine && b.rows.size() == a.rows.size());
    Require(b.titleRows.size() == a.titleRows.size() && b.blankLinesBeforeHeader == a.blankLinesBeforeHeader);
    for (std::size_t i = 0; i < a.titleRows.size(); ++i)
        Require(b.titleRows[i].cells == a.titleRows[i].cells &&
                b.titleRows[i].blankLinesBefore == a.titleRows[i].blankLinesBefore);
    for (std::size_t i = 0; i < a.rows.size(); ++i)
        Require(b.rows[i].cells == a.rows[i].cells && b.rows[i].line == a.rows[i].line);
    const std::vector<TagResult> resultsAgain = EvaluateAll(b, settings);
    for (std::size_t i = 0; i < results.size(); ++i)
        Require(resultsAgain[i].status == results[i].status && resultsAgain[i].message == results[i].message &&
                resultsAgain[i].switches == results[i].switches);
    Require(ResultsCsv(b, resultsAgain, lang) == written);
    return 0;
}
