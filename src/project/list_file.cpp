/*
 * Reads a plant's list from a path or from bytes and gives the same kind of result for CSV and
 * workbooks. ReadListFile loads the bytes within the size limit and passes them to ReadListBytes,
 * which looks at the content to choose the reader. Failures come back as a problem and a message
 * in the asked language, not as exceptions.
 */
#include "project/list_file.h"

#include "fileio/whole_file.h"
#include "project/project_texts.h"
#include "project/workbook.h"
#include "taglist/taglist_texts.h"

namespace cx7::project {

namespace {

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The source stays empty in a refusal, so callers cannot take the file's name from it.
ListFileReading Refused(taglist::FileProblem problem, std::string message)
{
    ListFileReading r;
    r.reading.problem = problem;
    r.reading.message = std::move(message);
    return r;
}

}  // namespace

ListFileReading ReadListBytes(std::string_view bytes, const std::string& name, std::string_view sheet,
                              TSprache language)
{
    ListFileReading result;
    result.source.file = name;
    if (!LooksLikeWorkbook(bytes)) {
        // A CSV file has no sheets, so a named one is refused rather than ignored.
        if (!sheet.empty())
            return Refused(taglist::FileProblem::CannotRead,
                           taglist::Fill(Tr(TxtWorkbookSheetOnlyInWorkbooks, language), {{"%F", name}}));
        result.reading = taglist::ReadTagList(bytes, language);
        return result;
    }
    result.workbook = true;
    WorkbookReading workbook = ReadWorkbook(bytes, sheet, language);
    if (!workbook.message.empty()) {
        ListFileReading refused = Refused(taglist::FileProblem::NotText, std::move(workbook.message));
        // Refused starts with workbook false; it is set again so the caller still learns which
        // kind of file failed.
        refused.workbook = true;
        return refused;
    }
    // Taken from the reading, because an empty request does not say which sheet was read.
    result.source.sheet = workbook.sheet;
    result.reading = ReadTableAsTagList(workbook.rows, language);
    return result;
}

ListFileReading ReadListFile(const std::string& path, std::string_view sheet, TSprache language)
{
    std::string bytes;
    if (const std::string reason = fileio::ReadWholeFile(path, bytes, taglist::kMaxTagListBytes); !reason.empty())
        return Refused(taglist::FileProblem::CannotRead,
                       taglist::Fill(Tr(taglist::TxtFileCannotRead, language), {{"%R", reason}}));
    // The limit is shown in units of 1024 × 1024 bytes, hence the shift by 20.
    if (bytes.size() > taglist::kMaxTagListBytes)
        return Refused(taglist::FileProblem::TooLarge,
                       taglist::Fill(Tr(taglist::TxtFileTooLarge, language),
                                     {{"%N", std::to_string(taglist::kMaxTagListBytes >> 20)}}));
    return ReadListBytes(bytes, BaseName(path), sheet, language);
}

}  // namespace cx7::project
