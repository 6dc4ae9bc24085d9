/*
 * Answers both report writers with a fixed reason instead of a file, and has no twin to hand over
 * to.
 */
#include "cli/pdf_report.h"

namespace cx7::cli {

std::string WritePdfReport(const std::string&, const ReportRequest&)
{
    return "this cx7 was built without PDF support";
}

std::optional<int> HandPdfToTwin(char* const[], int)
{
    return std::nullopt;
}

std::string WriteTagsPdfReport(const std::string&, const TagsReport&)
{
    return "this cx7 was built without PDF support";
}

}  // namespace cx7::cli
