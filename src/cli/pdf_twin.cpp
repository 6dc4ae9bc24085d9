// The plain cx7: reports are written by cx7-pdf, which this program becomes
// whenever one is asked for, so a request or a batch loads no Qt.
#include <string>

#include "cli/pdf_report.h"
#include "cli/twin.h"

namespace cx7::cli {

namespace {

constexpr const char* kTwin = "cx7-pdf";

}  // namespace

std::string WritePdfReport(const std::string&, const ReportRequest&)
{
    return std::string("reports are written by ") + kTwin;  // HandPdfToTwin sends every --pdf there
}

std::string WriteTagsPdfReport(const std::string&, const TagsReport&)
{
    return std::string("reports are written by ") + kTwin;
}

std::optional<int> HandPdfToTwin(char* const argv[], int argc)
{
    return BecomeTwinFor(argv, argc, "--pdf", kTwin, "write a PDF report");
}

}  // namespace cx7::cli
