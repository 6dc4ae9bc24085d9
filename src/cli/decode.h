// The reverse of the calculation: which setting an installed unit's switch
// states stand for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/text_buffer.h"
#include "device/globals.h"

namespace cx7::cli {

struct DecodedSetting {
    SwitchSelection selection;
    Bandwidth bandwidth;
};

// code: 18 characters '0'/'1' in the order S1-1 ... S3-3. Every table row
// combination that gives exactly this code; none when no row does.
std::vector<DecodedSetting> DecodeSwitches(std::string_view code);

SwitchStates StatesOf(std::string_view code);

std::string DecodeHuman(std::string_view code, const std::vector<DecodedSetting>& settings, TSprache language);
void AppendDecodeJson(TextBuffer& out, std::string_view code, const std::vector<DecodedSetting>& settings);

}  // namespace cx7::cli
