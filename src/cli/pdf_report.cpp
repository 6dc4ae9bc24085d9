#include "cli/pdf_report.h"

#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <optional>

#include "qtutil/strings.h"
#include "report/report.h"

namespace cx7::cli {

namespace {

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
    data.date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    if (r.check != nullptr) data.check = report::MakeCheckPage(*r.check, r.result);
    return data;
}

}  // namespace

std::string WritePdfReport(const std::string& path, const ReportRequest& r)
{
    // Fonts and the page need a Gui application, but never a screen: writing
    // a file must not depend on the caller's display.
    std::optional<QGuiApplication> application;
    int argc = 1;
    char name[] = "cx7";
    char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application.emplace(argc, argv);
    }
    const QString reason = report::WriteReportPdf(QString::fromLocal8Bit(path.c_str()), ReportDataOf(r));
    return U8(reason);
}

std::optional<int> HandPdfToTwin(char* const[], int)
{
    return std::nullopt;  // this is the twin
}

}  // namespace cx7::cli
