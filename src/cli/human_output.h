// A request's result as a person reads it on a terminal.
#pragma once

#include <string>

#include "device/globals.h"
#include "texts/request.h"

namespace cx7::cli {

// The 18 switches as three blocks of text: S1 stacked with S1-10 on top,
// then S2 and S3 side by side; each switch marked ON or OFF.
std::string SwitchBlocks(const SwitchStates& states);

// The chosen ranges, the switches and the numbered steps; "" unless ok.
std::string HumanResult(const RequestResult& result, TSprache language);

// The reason a request failed, in the window's words; "" when ok.
std::string HumanError(const RequestResult& result);

// Label text for a terminal: line breaks as LF.
std::string TerminalText(std::string_view labelText);

}  // namespace cx7::cli
