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

}  // namespace cx7::cli
