// The command line: options, the six entry fields, and what to do with them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "calc/entry_check.h"
#include "cli/check_options.h"
#include "cli/project_options.h"
#include "device/globals.h"
#include "texts/request.h"

namespace cx7::cli {

// What every request of one run shares.
struct Settings {
    TSprache language = ENGLISCH;
    Bandwidth bandwidth = Bandwidth::Above10kHz;
    char32_t decimalSeparator = U'.';
};

enum class Mode : std::uint8_t { Request, Batch, Decode, Help, Version, Tags, Project };

struct Options {
    Mode mode = Mode::Request;
    bool json = false;
    Settings settings;
    bool separatorGiven = false;  // --decimal-separator; else --lang decides it
    bool languageGiven = false;
    std::string batchFile;  // "-" is standard input
    int jobs = 1;           // threads that answer the batch's lines
    bool jobsGiven = false;
    std::string switchCode;
    // Mode::Request: the six fields as typed, units already checked.
    std::vector<std::string> fields;
    InputUnit inUnit = InputUnit::mA;
    OutputUnit outUnit = OutputUnit::mA;
    // Mode::Request: the one-page report as a PDF file, with its note.
    std::string pdfFile;
    std::string note;
    bool noteGiven = false;
    // Mode::Request: the check record after the result.
    CheckOptions check;
    // Mode::Tags: the tag list ("-" is standard input) and where its results
    // go as CSV ("-" is standard output; empty: not written).
    std::string tagsFile;
    std::string csvFile;
    // Mode::Project: the project file and what to do with it.
    ProjectOptions project;
};

// The note dialog of the window takes at most this many characters.
inline constexpr std::size_t kNoteLength = 48;

struct ParsedArguments {
    Options options;
    std::string error;  // one-line reason of a usage error; empty when usable
};

// args without the program name; defaults come from the locale.
ParsedArguments ParseArguments(std::span<const char* const> args, const Settings& defaults);

// The request of Mode::Request: its six fields with the run's settings.
Request RequestFrom(const Options& o);

// The text of --help.
std::string_view HelpText();

// Whether the command line (argv as main gets it) gives the option, alone
// or as "--option=value", before any "--": the twins that cx7 becomes are
// chosen by this, before the arguments are read.
bool GivesOption(char* const argv[], int argc, std::string_view option);

}  // namespace cx7::cli
