// The dossier of cx7 --project --pdf, in the program that has the report.
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <optional>

#include "cli/project_command.h"
#include "qtutil/strings.h"
#include "report/dossier_report.h"

namespace cx7::cli {

std::string WriteDossierPdf(const std::string& path, const project::Dossier& dossier)
{
    // Fonts and the page need a Gui application, but never a screen.
    std::optional<QGuiApplication> application;
    int argc = 1;
    char name[] = "cx7";
    char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application.emplace(argc, argv);
    }
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    return U8(report::WriteDossierPdf(QString::fromLocal8Bit(path.c_str()), dossier, today));
}

}  // namespace cx7::cli
