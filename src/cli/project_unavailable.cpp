// cx7 without commissioning projects (the WebAssembly page, cross builds):
// --project says so.
#include "cli/exit_codes.h"
#include "cli/project_command.h"

namespace cx7::cli {

int RunProject(const Options&, Output&, Output& err, DossierPdfWriter)
{
    err.Write("cx7: this cx7 was built without commissioning projects (--project)\n");
    return kExitUnavailable;
}

std::optional<int> HandProjectToTwin(char* const[], int)
{
    return std::nullopt;  // this cx7 says that it has none
}

}  // namespace cx7::cli
