// cx7 --project P: a commissioning project from the command line: import
// the plant's list, list the tags, record a check, show a tag's history,
// confirm a setting, merge a colleague's file.
#pragma once

#include <optional>
#include <string>

#include "cli/options.h"
#include "cli/output.h"

namespace cx7::project {
struct Dossier;
}

namespace cx7::cli {

// The dossier needs Qt, so the program that has it hands its writer in:
// writes the PDF whole or not at all, "" or the reason.
using DossierPdfWriter = std::string (*)(const std::string& path, const project::Dossier& dossier);
std::string WriteDossierPdf(const std::string& path, const project::Dossier& dossier);

// Exit status: 0 done; 3 an import left rows without a setting or not taken,
// or a record's tag has no setting; 4 a merge found conflicts; 5 and 6 a
// record failed or is incomplete (as --check); 64 a usage error; 65 a list
// or file that is no project (or a newer one, or another plant's); 66 a
// file that cannot be read; 67 no such tag; 74 the project cannot be
// written (it keeps its last committed state); 69 when this cx7 has no
// projects.
int RunProject(const Options& o, Output& out, Output& err, DossierPdfWriter writePdf);

// The plain cx7 becomes cx7-project when --project is given (argv as main
// gets it): only the status when that failed; nothing in the programs that
// work projects themselves (or say that they have none).
std::optional<int> HandProjectToTwin(char* const argv[], int argc);

}  // namespace cx7::cli
