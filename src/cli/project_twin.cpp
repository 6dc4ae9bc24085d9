// The plain cx7: commissioning projects are worked by cx7-project, which
// this program becomes whenever --project is given, so a request or a batch
// loads none of the project's libraries (SQLite, libzip and libxlsxwriter,
// the last two with OpenSSL's libcrypto: several milliseconds at every
// start).
#include <string>

#include "cli/exit_codes.h"
#include "cli/project_command.h"
#include "cli/twin.h"

namespace cx7::cli {

namespace {

constexpr const char* kTwin = "cx7-project";

}  // namespace

int RunProject(const Options&, Output&, Output& err, DossierPdfWriter)
{
    err.Write(std::string("cx7: commissioning projects are worked by ") + kTwin + "\n");  // never reached
    return kExitUnavailable;
}

std::optional<int> HandProjectToTwin(char* const argv[], int argc)
{
    return BecomeTwinFor(argv, argc, "--project", kTwin, "work on a project");
}

}  // namespace cx7::cli
