/*
 * Turns the bytes left in the scratch buffer into typed requests, settings and check inputs, and
 * gives results back through one answer buffer. SplitFields must run first: it cuts the scratch
 * text into views, which ReadRequest and CheckInputOf then pick out by enum index. These views
 * point into Scratch(), so changing that string before they are used up leaves them dangling.
 */
#include "wasm_io.h"

#include <algorithm>

#include "calc/utf8.h"
#include "cli/names.h"
#include "record/record_date.h"

namespace cx7::web {

// Finish and Refuse both reset this to 0, so a caller that wants a later start has to set it after
// them.
std::size_t answerStart = 0;

cli::TextBuffer& Answer()
{
    static cli::TextBuffer answer(64 * 1024);
    return answer;
}

std::string& Scratch()
{
    static std::string scratch;
    return scratch;
}

const char* Refuse(std::string_view reason)
{
    // Drops whatever was already written, so the reason stands alone.
    Answer().Clear();
    Answer().Append(reason);
    answerStart = 0;
    return nullptr;
}

const char* Finish()
{
    answerStart = 0;
    return Answer().View().data();
}

void SplitFields(const std::uint32_t* sizes, std::span<std::string_view> fields)
{
    std::string_view rest = Scratch();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Clamping keeps a size from reaching past the text: "4mA" with sizes 1, 5, 2 gives "4",
        // "mA" and an empty field.
        const std::size_t n = std::min<std::size_t>(sizes[i], rest.size());
        fields[i] = rest.substr(0, n);
        rest.remove_prefix(n);
    }
}

std::string ReadSettings(std::string_view lang, std::string_view bandwidth, std::string_view separator,
                         TSprache& language, Bandwidth& band, char32_t& decimalSeparator)
{
    // All three texts are parsed before an output is written, so a refusal leaves the caller's
    // values untouched.
    const auto parsedLanguage = cli::ParseLanguage(lang);
    if (!parsedLanguage) return "lang takes de or en";
    const auto parsedBandwidth = cli::ParseBandwidth(bandwidth);
    if (!parsedBandwidth) return "bandwidth takes 10Hz or 10kHz";
    const auto parsedSeparator = SingleCodePoint(separator);
    if (!parsedSeparator) return "decimalSeparator takes exactly one character";
    language = *parsedLanguage;
    band = *parsedBandwidth;
    decimalSeparator = *parsedSeparator;
    return {};
}

std::string ReadRequest(std::span<const std::string_view> f, Request& request)
{
    const auto inUnit = cli::ParseInputUnit(f[kInUnit]);
    if (!inUnit) return "unknown input unit '" + std::string(f[kInUnit]) + "' (mA, mV or V)";
    const auto outUnit = cli::ParseOutputUnit(f[kOutUnit]);
    if (!outUnit) return "unknown output unit '" + std::string(f[kOutUnit]) + "' (mA or V)";
    // The last check that can fail, and the first to write to the request; a refused request
    // therefore keeps its old contents.
    if (std::string reason = ReadSettings(f[kLang], f[kBandwidth], f[kSeparator], request.language, request.bandwidth,
                                          request.decimalSeparator);
        !reason.empty())
        return reason;
    // Assigning reuses the strings' memory from call to call.
    request.inMin.assign(f[kInMin]);
    request.inMax.assign(f[kInMax]);
    request.inUnit = *inUnit;
    request.outMin.assign(f[kOutMin]);
    request.outMax.assign(f[kOutMax]);
    request.outUnit = *outUnit;
    return {};
}

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // The last position is inclusive, hence the + 1: " ab " has first 1 and last 2, so length 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

CheckInput CheckInputOf(std::span<const std::string_view> f, bool falling, const RecordTime& time, bool& dueRefused)
{
    CheckInput input;
    input.tolerance = f[kTolerance];
    input.falling = falling;
    for (int p = 0; p < kAllPoints; ++p) {
        // With nine points, found readings are fields 1 to 9 and left readings 10 to 18.
        input.Reading(Column::AsFound, p) = f[static_cast<std::size_t>(kFirstFound + p)];
        input.Reading(Column::AsLeft, p) = f[static_cast<std::size_t>(kFirstLeft + p)];
    }
    input.trace.tag = f[kTag];
    input.trace.technician = f[kTechnician];
    input.trace.referenceModel = f[kReferenceModel];
    input.trace.referenceSerial = f[kReferenceSerial];
    const std::string_view due = Trimmed(f[kReferenceDue]);
    if (!due.empty()) input.trace.referenceDue = ParseIsoDate(due);
    // Blank text counts as no due date, not as a refusal; the input is returned either way, so the
    // caller must look at this flag.
    dueRefused = !due.empty() && !input.trace.referenceDue;
    input.time = time;
    return input;
}

}  // namespace cx7::web
