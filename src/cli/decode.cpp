/*
 * Finds the settings behind a switch code by running the calculation forwards for every
 * combination and keeping those that give the same switches. DecodeSwitches does the search; its
 * list then goes, with the same code, to DecodeHuman or AppendDecodeJson. Both print what they are
 * handed without checking that list and code belong together. An empty list is a regular answer
 * and has its own text and status.
 */
#include "cli/decode.h"

#include <array>
#include <string>

#include "calc/setting_matrix.h"
#include "cli/human_output.h"
#include "cli/json_writer.h"
#include "cli/names.h"
#include "texts/texte.h"

namespace cx7::cli {

namespace {

// Texts of the decode report; the window has no such page.
struct DecodeTexts {
    std::string_view zeroOffset;
    std::string_view step;
    std::string_view zeroPot;
    std::string_view spanPot;
    std::string_view enabled;
    std::string_view disabled;
    std::string_view noValidSetting;
};

// Indexed directly by the TSprache value, German first and English second, so the rows must keep
// the order of that enumeration. The texts within a row are matched to the members by position.
constexpr std::array<DecodeTexts, 2> kDecodeTexts{{
    {"Nullpunktverschiebung", "Stufe", "ZERO-Poti", "SPAN-Poti", "Abgleich freigegeben", "Abgleich gesperrt",
     "Keine gültige Einstellung: kein Tabelleneintrag ergibt diese Schalterstellung."},
    {"Zero offset", "step", "ZERO pot", "SPAN pot", "adjustment enabled", "adjustment disabled",
     "No valid setting: no table row gives this switch code."},
}};

// The window's captions of the two bandwidth buttons.
std::string_view BandwidthCaption(Bandwidth b)
{
    return b == Bandwidth::Below10Hz ? "< 10 Hz" : "> 10 kHz";
}

std::string SignedPercent(int offset)
{
    // Only the plus has to be added, as to_string brings the minus: 50 gives "+50 %", -25 gives
    // "-25 %", and 0 stays "0 %".
    return (offset > 0 ? "+" : "") + std::to_string(offset) + " %";
}

// An enabled pot has its switch OFF. The word is derived from inUse, not read from the code, so it
// has to agree with what SwitchStatesFor sets.
std::string PotLine(std::string_view pot, bool inUse, int p, const DecodeTexts& t)
{
    return std::string(pot) + ": " + std::string(inUse ? t.enabled : t.disabled) + " (" + std::string(SwitchName(p)) +
           " " + (inUse ? "OFF" : "ON") + ")\n";
}

}  // namespace

SwitchStates StatesOf(std::string_view code)
{
    SwitchStates states{};
    // '1' is ON and any other character OFF. A short code leaves the remaining switches OFF, and
    // characters beyond kSwitchCount are ignored.
    for (int p = 0; p < kSwitchCount && p < static_cast<int>(code.size()); ++p) states[p] = code[p] == '1';
    return states;
}

std::vector<DecodedSetting> DecodeSwitches(std::string_view code)
{
    const SwitchStates wanted = StatesOf(code);
    std::vector<DecodedSetting> found;
    // Each pair of ranges and zero step is tried in 2 * 2 * 2 = 8 variants of pots and bandwidth.
    // The loop order is also the order of the results.
    for (int in = 0; in < kInputRangeCount; ++in)
        for (int out = 0; out < kOutputRangeCount; ++out)
            for (int step = 0; step < kZeroStepCount; ++step)
                for (const bool zeroAdjust : {false, true})
                    for (const bool spanAdjust : {false, true})
                        for (const Bandwidth b : {Bandwidth::Below10Hz, Bandwidth::Above10kHz}) {
                            const SwitchSelection sel{in, out, step, zeroAdjust, spanAdjust};
                            if (SwitchStatesFor(sel, b) == wanted) found.push_back({sel, b});
                        }
    return found;
}

std::string DecodeHuman(std::string_view code, const std::vector<DecodedSetting>& settings, TSprache language)
{
    const DecodeTexts& t = kDecodeTexts[language];
    std::string out = SwitchBlocks(StatesOf(code));
    if (settings.empty()) return out + '\n' + std::string(t.noValidSetting) + '\n';
    for (const DecodedSetting& d : settings) {
        const SwitchSelection& s = d.selection;
        out += '\n';
        out += std::string(Tr(TxtInput, language)) + ": " + std::string(InputRanges[s.inIdx].s) + '\n';
        out += std::string(Tr(TxtOutput, language)) + ": " + std::string(OutputRanges[s.outIdx].s) + '\n';
        out += std::string(t.zeroOffset) + ": " + SignedPercent(NominalOffset(s.zeroStep)) + " (" +
               std::string(t.step) + " " + std::to_string(s.zeroStep) + ")\n";
        // Offsets count from 0 and switch names from 1, so + 4 is S2-5 and + 3 below is S2-4.
        out += PotLine(t.zeroPot, s.zeroAdjust, kS2First + 4, t);
        out += PotLine(t.spanPot, s.spanAdjust, kS2First + 3, t);
        out += std::string(Tr(TxtBandwidth, language)) + ": " + std::string(BandwidthCaption(d.bandwidth)) + '\n';
    }
    return out;
}

void AppendDecodeJson(TextBuffer& out, std::string_view code, const std::vector<DecodedSetting>& settings)
{
    JsonWriter w(out);
    w.BeginObject();
    w.Field("switches", code);
    // Without a setting the array below is still written, but empty.
    w.Field("status", settings.empty() ? "no_setting" : "ok");
    w.Key("settings");
    w.BeginArray();
    for (const DecodedSetting& d : settings) {
        const SwitchSelection& s = d.selection;
        w.BeginObject();
        w.Field("in", s.inIdx);
        w.Field("inName", InputRanges[s.inIdx].s);
        w.Field("out", s.outIdx);
        w.Field("outName", OutputRanges[s.outIdx].s);
        w.Field("zeroStep", s.zeroStep);
        w.Field("nominalOffset", NominalOffset(s.zeroStep));
        w.Field("zeroAdjust", s.zeroAdjust);
        w.Field("spanAdjust", s.spanAdjust);
        w.Field("bandwidth", BandwidthName(d.bandwidth));
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

}  // namespace cx7::cli
