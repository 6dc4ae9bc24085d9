// The options of --project: the project file, the one thing to do with it,
// and the project's header. The record's readings, tolerance, technician and
// reference are the options of --check (check_options.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/check_options.h"

namespace cx7::cli {

struct Options;

enum class ProjectAction : std::uint8_t {
    None,     // only the header's options
    Import,   // --import LIST
    List,     // --list
    Record,   // --record TAG
    History,  // --history TAG
    Merge,    // --merge OTHER
    Export,   // --export OUT
    Dossier,  // --pdf OUT
    Confirm,  // --set TAG
};

struct ProjectOptions {
    std::string file;  // --project P
    ProjectAction action = ProjectAction::None;
    int actions = 0;       // how many were given; one at most
    std::string argument;  // LIST, TAG, OTHER or OUT
    std::optional<std::string> sheet;
    bool adjusted = false;
    // The header, as given.
    std::optional<std::string> plant;
    std::optional<std::string> customer;
    std::optional<std::string> orderNumber;
    std::optional<std::string> note;
    std::optional<std::string> defaultTolerance;
    bool anyGiven = false;  // any option of --project, --project itself included

    bool HeaderGiven() const { return plant || customer || orderNumber || note || defaultTolerance; }
};

enum class ExportFormat : std::uint8_t { None, Csv, Xlsx };
// By the name's ending, any letter case; "-" is CSV on standard output.
ExportFormat ExportFormatOf(std::string_view path);

// The option of --project with this name, or nullptr.
const CheckOptionSpec* FindProjectOption(std::string_view name);

// After all arguments: one action, and only the options it takes. Returns
// the reason of a usage error, or "".
std::string FinishProjectOptions(Options& o);

// A line of the project's header: at most this many characters, no control
// characters.
inline constexpr std::size_t kProjectFieldLength = 100;
inline constexpr std::size_t kProjectNoteLength = 1000;

}  // namespace cx7::cli
