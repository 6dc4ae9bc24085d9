#include "cli/pdf_report.h"

#include <QGuiApplication>
#include <optional>

#include "qtutil/strings.h"
#include "report/project_report.h"
#include "report/report.h"

namespace cx7::cli {

namespace {

// Fonts and the page need a Gui application, but never a screen: writing a
// file must not depend on the caller's display.
template <typename Write>
std::string WithGuiApplication(Write&& write)
{
    std::optional<QGuiApplication> application;
    int argc = 1;
    char name[] = "cx7";
    char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application.emplace(argc, argv);
    }
    return U8(write());
}

}  // namespace

std::string WritePdfReport(const std::string& path, const ReportRequest& r)
{
    return WithGuiApplication([&] {
        report::ReportData data = report::ReportDataOf(r.request, r.result, Q(r.note), report::ShortDate(r.now.date));
        if (r.check != nullptr) data.check = report::MakeCheckPage(*r.check, r.result);
        return report::WriteReportPdf(QString::fromLocal8Bit(path.c_str()), data);
    });
}

std::string WriteTagsPdfReport(const std::string& path, const TagsReport& r)
{
    return WithGuiApplication([&] {
        const report::ProjectReport project =
            report::MakeProjectReport(r.list, r.results, Q(r.source), report::ShortDate(r.now.date), r.language);
        return report::WriteProjectReportPdf(QString::fromLocal8Bit(path.c_str()), project);
    });
}

std::optional<int> HandPdfToTwin(char* const[], int)
{
    return std::nullopt;  // this is the twin
}

}  // namespace cx7::cli
