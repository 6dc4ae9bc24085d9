/*
 * Converts between a calculated row of the plant's list and the texts a project stores. TagDataOf
 * flattens a row and its result into a TagData, and the two RequestOf build a Request from stored
 * texts again, sharing BuildRequest. SettingKey condenses entries, units and switches into one
 * text by which settings can be compared, with numbers brought to one form by CanonicalNumber
 * first.
 */
#include "project/setting.h"

#include <charconv>
#include <cmath>

#include "calc/tools.h"
#ifdef __EMSCRIPTEN__
#include "cli/shortest_double.h"
#endif
#include "project/stored_names.h"
#include "taglist/range_text.h"
#include "taglist/results_csv.h"

namespace cx7::project {

namespace {

// The entry as the lenient entry parser reads it, in its shortest form;
// the text itself when it is no number.
std::string CanonicalNumber(const std::string& text, char32_t separator)
{
    Real value = 0.0;
    const char* cursor = text.c_str();
    if (!TextToReal(cursor, value, separator)) return text;
#ifdef __EMSCRIPTEN__
    // Its standard library writes no doubles; this gives std::to_chars' form.
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Both branches must give the same characters, or one setting would get different keys in
    // different builds.
    std::array<char, cli::kShortestDoubleSize> digits{};
    return std::string(digits.data(), cli::WriteShortestDouble(value, digits.data()));
#else
    // The shortest form of a double takes at most 24 characters, so 32 are enough. "4,0" read with
    // a decimal comma and "4.0" read with a point both become "4".
    std::array<char, 32> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc()) return text;
    return std::string(digits.data(), end);
#endif
}

Request BuildRequest(const std::string& inMin, const std::string& inMax, const std::string& inUnit,
                     const std::string& outMin, const std::string& outMax, const std::string& outUnit,
                     const std::string& bandwidth, const ProjectHeader& header)
{
    Request r;
    r.inMin = inMin;
    r.inMax = inMax;
    r.outMin = outMin;
    r.outMax = outMax;
    // An unknown or empty unit falls back to mA; a row that was not calculated is stored without
    // units and comes through here so.
    r.inUnit = InputUnitFromText(inUnit).value_or(InputUnit::mA);
    r.outUnit = OutputUnitFromText(outUnit).value_or(OutputUnit::mA);
    // A tag without a bandwidth of its own takes the project's.
    r.bandwidth = BandwidthFromText(bandwidth).value_or(header.bandwidth);
    r.language = header.language;
    r.decimalSeparator = header.decimalSeparator;
    r.scope = PairScope::MatchingQuantities;
    return r;
}

}  // namespace

std::string SwitchCodeText(const SwitchStates& switches)
{
    std::string code;
    for (const bool on : switches) code += on ? '1' : '0';
    return code;
}

std::optional<SwitchStates> SwitchesOf(std::string_view code)
{
    SwitchStates switches{};
    // Checked before the loop, which indexes both the text and the array by the same i.
    if (code.size() != switches.size()) return std::nullopt;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] != '0' && code[i] != '1') return std::nullopt;
        switches[i] = code[i] == '1';
    }
    return switches;
}

// Bandwidth and language are left out, so changing only these keeps the key as long as the
// switches stay the same. The order of the fields is part of the key: altering it would make every
// stored key differ from a new one.
std::string SettingKey(const Request& r, const SwitchStates& switches)
{
    const char32_t sep = r.decimalSeparator;
    return CanonicalNumber(r.inMin, sep) + ';' + CanonicalNumber(r.inMax, sep) + ';' + std::string(UnitText(r.inUnit)) +
           ';' + CanonicalNumber(r.outMin, sep) + ';' + CanonicalNumber(r.outMax, sep) + ';' +
           std::string(UnitText(r.outUnit)) + ';' + SwitchCodeText(switches);
}

TagData TagDataOf(const taglist::TagList& list, const taglist::TagRow& row, const taglist::TagResult& result,
                  std::size_t columns)
{
    using taglist::Column;
    TagData t;
    t.tag = row.tag;
    t.description = std::string(taglist::TrimBlanks(list.Cell(row, Column::Description)));
    t.cells.reserve(list.header.size());
    // `columns` cuts off result columns of an earlier export, and the other bounds cover rows
    // shorter than the header: with 15 headings, 4 columns and a row of 3 cells, 3 are kept.
    for (std::size_t i = 0; i < columns && i < list.header.size() && i < row.cells.size(); ++i)
        t.cells.push_back({list.header[i], row.cells[i]});
    // The entries come from the request, not from the cells, so without a calculation they stay
    // empty; the texts, status and message below are taken either way.
    if (result.calculated) {
        const Request& r = result.request;
        t.inMin = r.inMin;
        t.inMax = r.inMax;
        t.inUnit = UnitText(r.inUnit);
        t.outMin = r.outMin;
        t.outMax = r.outMax;
        t.outUnit = UnitText(r.outUnit);
        t.bandwidth = BandwidthText(r.bandwidth);
    }
    t.inputText = result.inputText;
    t.outputText = result.outputText;
    t.rowStatus = taglist::RowStatusName(result.status);
    t.message = result.message;
    // Guards the dereferences below. Without a setting, switchCode and settingKey stay empty,
    // which is how a tag that cannot be set is stored.
    if (result.HasSetting() && result.chosen) {
        const TSprache lang = result.request.language;
        t.switchCode = SwitchCodeText(*result.switches);
        t.inRange = result.chosen->InIdx;
        t.outRange = result.chosen->OutIdx;
        if (result.zero) t.zeroStep = taglist::StepCellText(*result.zero, lang);
        if (result.span) t.spanStep = taglist::StepCellText(*result.span, lang);
        t.adjustments = taglist::AdjustmentsText(result, lang);
        // Made from the same request and switches as the fields above, so key and data agree.
        t.settingKey = SettingKey(result.request, *result.switches);
    }
    return t;
}

Request RequestOf(const TagData& t, const ProjectHeader& header)
{
    return BuildRequest(t.inMin, t.inMax, t.inUnit, t.outMin, t.outMax, t.outUnit, t.bandwidth, header);
}

Request RequestOf(const StoredRecord& s, const ProjectHeader& header)
{
    // The record's entries are read with its own separator, not the project's: "4,5" typed with a
    // decimal comma must still mean 4.5 after the project changed to a point. The header is copied
    // so that the project's stays untouched, and its bandwidth still serves as the fallback.
    ProjectHeader own = header;
    own.language = s.record.language;
    own.decimalSeparator = s.record.decimalSeparator;
    return BuildRequest(s.inMin, s.inMax, s.inUnit, s.outMin, s.outMax, s.outUnit, s.bandwidth, own);
}

}  // namespace cx7::project
