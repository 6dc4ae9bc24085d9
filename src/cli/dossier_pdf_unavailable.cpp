// cx7 without the report: a dossier is made by cx7-pdf, which cx7 becomes
// whenever --pdf is given (pdf_twin.cpp), or not at all in a build without
// reports.
#include "cli/project_command.h"

namespace cx7::cli {

std::string WriteDossierPdf(const std::string&, const project::Dossier&)
{
    return "this cx7 writes no PDF files; cx7-pdf does";
}

}  // namespace cx7::cli
