// The command line: options, the six entry fields, and what to do with them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "calc/entry_check.h"
#include "device/globals.h"

namespace cx7::cli {

// What every request of one run shares.
struct Settings {
    TSprache language = ENGLISCH;
    Bandwidth bandwidth = Bandwidth::Above10kHz;
    char32_t decimalSeparator = U'.';
};

enum class Mode : std::uint8_t { Request, Batch, Decode, Help };

struct Options {
    Mode mode = Mode::Request;
    bool json = false;
    Settings settings;
    std::string batchFile;  // "-" is standard input
    std::string switchCode;
    // Mode::Request: the six fields as typed, units already checked.
    std::vector<std::string> fields;
    InputUnit inUnit = InputUnit::mA;
    OutputUnit outUnit = OutputUnit::mA;
};

struct ParsedArguments {
    Options options;
    std::string error;  // one-line reason of a usage error; empty when usable
};

// args without the program name; defaults come from the locale.
ParsedArguments ParseArguments(std::span<const char* const> args, const Settings& defaults);

// The text of --help.
std::string_view HelpText();

}  // namespace cx7::cli
