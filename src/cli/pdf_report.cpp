#include "cli/pdf_report.h"

#include <QDate>
#include <QGuiApplication>
#include <QLocale>

#include "qtutil/strings.h"
#include "report/report.h"

namespace cx7::cli {

namespace {

// Fonts and the page need a Gui application, but no screen.
void EnsureGuiApplication()
{
    if (QGuiApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "cx7";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

}  // namespace

std::string WritePdfReport(const std::string& path, const ReportRequest& r)
{
    EnsureGuiApplication();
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
    QString error;
    if (report::WriteReportPdf(QString::fromLocal8Bit(path.c_str()), data, &error)) return {};
    return error.isEmpty() ? std::string("unknown error") : error.toStdString();
}

}  // namespace cx7::cli
