#include "cli/pdf_report.h"

#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <optional>

#include "qtutil/strings.h"
#include "report/project_report.h"
#include "report/report.h"

namespace cx7::cli {

namespace {

QString Today()
{
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

report::ReportData ReportDataOf(const ReportRequest& r)
{
    report::ReportData data;
    data.language = r.request.language;
    data.note = Q(r.note);
    data.inMin = Q(r.request.inMin);
    data.inMax = Q(r.request.inMax);
    data.outMin = Q(r.request.outMin);
    data.outMax = Q(r.request.outMax);
    data.inUnit = r.request.inUnit;
    data.outUnit = r.request.outUnit;
    data.steps = r.result.labels;
    data.switches = r.result.switches;
    data.date = Today();
    return data;
}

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
    return WithGuiApplication(
        [&] { return report::WriteReportPdf(QString::fromLocal8Bit(path.c_str()), ReportDataOf(r)); });
}

std::string WriteTagsPdfReport(const std::string& path, const TagsReport& r)
{
    return WithGuiApplication([&] {
        const report::ProjectReport project =
            report::MakeProjectReport(r.list, r.results, Q(r.source), Today(), r.language);
        return report::WriteProjectReportPdf(QString::fromLocal8Bit(path.c_str()), project);
    });
}

}  // namespace cx7::cli
