// cx7 becomes one of its twins (the same main.cpp linked with more) when the
// command line asks for what only the twin has, so cx7 itself loads neither
// Qt nor the libraries of projects.
#pragma once

#include <optional>
#include <string_view>

namespace cx7::cli {

// Becomes `twin`, installed beside this program, with the same arguments
// when argv gives `option` (see GivesOption). Returns only when it did not:
// nothing when the option is not given, else 69 after saying on standard
// error that it cannot `doing` ("write a PDF report").
std::optional<int> BecomeTwinFor(char* const argv[], int argc, std::string_view option, const char* twin,
                                 std::string_view doing);

}  // namespace cx7::cli
