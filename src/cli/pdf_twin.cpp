// The plain cx7: reports are written by cx7-pdf, which this program becomes
// whenever one is asked for, so a request or a batch loads no Qt.
#include <cstring>
#include <string>
#include <string_view>

#include "cli/exit_codes.h"
#include "cli/options.h"
#include "cli/pdf_report.h"
#include "fileio/system_io.h"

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
    if (!GivesOption(argv, argc, "--pdf")) return std::nullopt;
    const int error = fileio::ExecBeside(kTwin, argv);
    const std::string message = std::string("cx7: cannot write a PDF report: ") + kTwin +
                                " (installed beside cx7) cannot be started: " + std::strerror(error) + "\n";
    fileio::WriteAll(fileio::kStandardError, message);
    return kExitUnavailable;
}

}  // namespace cx7::cli
