// The dossier of cx7 --project --pdf, in the program that has the report.
#include <QGuiApplication>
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
    return U8(
        report::WriteDossierPdf(QString::fromLocal8Bit(path.c_str()), dossier, report::ShortDate(dossier.made.date)));
}

}  // namespace cx7::cli
