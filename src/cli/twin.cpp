/*
 * Looks for an option on the command line and, when it is there, replaces this process with the
 * twin program that supports it.
 */
#include "cli/twin.h"

#include <cstring>
#include <string>

#include "cli/exit_codes.h"
#include "cli/options.h"
#include "fileio/system_io.h"

namespace cx7::cli {

std::optional<int> BecomeTwinFor(char* const argv[], int argc, std::string_view option, const char* twin,
                                 std::string_view doing)
{
    if (!GivesOption(argv, argc, option)) return std::nullopt;
    // A successful exec does not return, so everything from here on handles the failure, with
    // error as the errno value.
    const int error = fileio::ExecBeside(twin, argv);
    const std::string message = "cx7: cannot " + std::string(doing) + ": " + twin +
                                " (installed beside cx7) cannot be started: " + std::strerror(error) + "\n";
    fileio::WriteAll(fileio::kStandardError, message);
    return kExitUnavailable;
}

}  // namespace cx7::cli
