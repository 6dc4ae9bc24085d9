// The plain cx7: commissioning projects are worked by cx7-project, which
// this program becomes whenever --project is given, so a request or a batch
// loads none of the project's libraries (SQLite, libzip and libxlsxwriter,
// the last two with OpenSSL's libcrypto: several milliseconds at every
// start).
#include <cstring>
#include <string>

#include "cli/exit_codes.h"
#include "cli/project_command.h"
#include "fileio/system_io.h"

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
    if (!GivesOption(argv, argc, "--project")) return std::nullopt;
    const int error = fileio::ExecBeside(kTwin, argv);
    const std::string message = std::string("cx7: cannot work on a project: ") + kTwin +
                                " (installed beside cx7) cannot be started: " + std::strerror(error) + "\n";
    fileio::WriteAll(fileio::kStandardError, message);
    return kExitUnavailable;
}

}  // namespace cx7::cli
