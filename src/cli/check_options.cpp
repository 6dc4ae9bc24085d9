/*
 * Stores the options of --check as the arguments are parsed, then tests the values that depend on
 * other options once all are known. FindCheckOption gives a table entry whose function puts the
 * value into o.check; tag and technician are judged at that moment. Readings, tolerance and
 * reference stay raw text until ReadCheckValues moves them into o.check.input, because --falling
 * changes how many readings are due and the decimal separator changes how they are read. It must
 * therefore run after the last argument. Errors travel as the returned sentence; an empty string
 * means the value was accepted.
 */
#include "cli/check_options.h"

#include <array>
#include <vector>

#include "calc/utf8.h"
#include "cli/names.h"
#include "cli/options.h"
#include "record/exact_decimal.h"

namespace cx7::cli {

namespace {

std::string SetCheck(Options& o, std::string_view)
{
    o.check.enabled = true;
    return {};
}

std::string SetFalling(Options& o, std::string_view)
{
    o.check.input.falling = true;
    // Lets FinishCheckOptions refuse the option when --check itself is absent; a setter added to
    // the table has to set it too.
    o.check.anyGiven = true;
    return {};
}

std::string SetTolerance(Options& o, std::string_view value)
{
    o.check.tolerance = value;
    o.check.toleranceGiven = true;
    o.check.anyGiven = true;
    return {};
}

std::string SetAsFound(Options& o, std::string_view value)
{
    o.check.asFound = value;
    o.check.anyGiven = true;
    return {};
}

std::string SetAsLeft(Options& o, std::string_view value)
{
    o.check.asLeft = value;
    o.check.anyGiven = true;
    return {};
}

// A record's text stands on one line of the page (CheckRecordField).
std::string CheckRecordText(std::string_view what, std::string_view text)
{
    switch (CheckRecordField(text)) {
        case FieldProblem::None:
            break;
        case FieldProblem::Control:
            return std::string(what) + " takes one line of text without control characters";
        case FieldProblem::NotUtf8:
            return std::string(what) + " takes text in UTF-8";
        case FieldProblem::TooLong:
            return std::string(what) + " takes at most " + std::to_string(kRecordFieldLength) + " characters";
    }
    return {};
}

std::string SetTag(Options& o, std::string_view value)
{
    o.check.input.trace.tag = value;
    o.check.anyGiven = true;
    // The value is already stored when it is refused, so the caller has to go by the returned
    // reason and not by what o holds.
    return CheckRecordText("--tag", value);
}

std::string SetTechnician(Options& o, std::string_view value)
{
    o.check.input.trace.technician = value;
    o.check.anyGiven = true;
    return CheckRecordText("--technician", value);
}

std::string SetReference(Options& o, std::string_view value)
{
    o.check.reference = value;
    o.check.anyGiven = true;
    return {};
}

// The flag says whether an argument follows the name; the two setters without one ignore their
// view. A new option needs a larger array size here and a mention in the message of
// FinishCheckOptions, which lists the names by hand.
constexpr std::array<CheckOptionSpec, 8> kCheckOptions{{
    {"--check", false, SetCheck},
    {"--falling", false, SetFalling},
    {"--tolerance", true, SetTolerance},
    {"--as-found", true, SetAsFound},
    {"--as-left", true, SetAsLeft},
    {"--tag", true, SetTag},
    {"--technician", true, SetTechnician},
    {"--reference", true, SetReference},
}};

// Places separated by ';' (',' may be the decimal separator).
std::vector<std::string_view> Places(std::string_view text)
{
    // Empty places are kept, so positions stay meaningful: "1;;3" gives three places, "1;2;" also
    // three, and an empty text one. The views point into the caller's text, which must outlive
    // them.
    std::vector<std::string_view> places;
    for (;;) {
        const auto end = text.find(';');
        places.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return places;
        text.remove_prefix(end + 1);
    }
}

std::string PercentList(int count)
{
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (i > 0) list += ';';
        list += std::to_string(kPointPercents[static_cast<std::size_t>(i)]);
    }
    return list + " %";
}

// "50 %", "25 % falling": the point as the readings' places count them.
std::string PointLabel(int i)
{
    // The percents hold the rising points first, so index kRisingPoints is the first falling one.
    return std::to_string(kPointPercents[static_cast<std::size_t>(i)]) + " %" + (i >= kRisingPoints ? " falling" : "");
}

std::string RefusalText(ReadingRefusal refusal)
{
    // Built from the constants of the reader, so the message follows when a limit changes.
    const std::string magnitude = std::to_string(exact::kStrictMagnitude);
    switch (refusal) {
        case ReadingRefusal::None:
            break;
        case ReadingRefusal::NotANumber:
            return "is not a number (sign, digits with one '.' or ',', exponent)";
        case ReadingRefusal::TooLong:
            return "is longer than " + std::to_string(exact::kStrictLength) + " characters";
        case ReadingRefusal::OutOfRange:
            return "is neither 0 nor from 1E-" + magnitude + " to below 1E" + magnitude + " in magnitude";
    }
    return {};
}

std::string ReadPlaces(std::string_view option, std::string_view text, Column column, Options& o)
{
    const int count = PointCount(o.check.input.falling);
    const std::vector<std::string_view> places = Places(text);
    // Comes before the loop because it also guarantees that every index below exists in places.
    if (places.size() != static_cast<std::size_t>(count))
        return std::string(option) + " takes " + std::to_string(count) + " readings separated by ';' (" +
               PercentList(count) + "), got " + std::to_string(places.size());
    for (int i = 0; i < count; ++i) {
        const std::string_view place = places[static_cast<std::size_t>(i)];
        // Indexes count from 0 but the message from 1: the place at index 2 is called reading 3.
        if (const std::string why = RefusalText(WhyUnreadable(place, o.settings.decimalSeparator)); !why.empty())
            return std::string(option) + ": reading " + std::to_string(i + 1) + " (" + PointLabel(i) + ") '" +
                   std::string(place) + "' " + std::string(why);
        // Kept as text, not as a number. Places before a refused one have been stored by then, so
        // input is only usable after an empty return.
        o.check.input.Reading(column, i) = place;
    }
    return {};
}

std::string ReadReference(std::string_view text, Traceability& trace)
{
    const std::vector<std::string_view> places = Places(text);
    if (places.size() != 3)
        return "--reference takes MODEL;SERIAL;YYYY-MM-DD (any of them may be empty), got " +
               std::to_string(places.size()) + " places";
    if (std::string reason = CheckRecordText("--reference's model", places[0]); !reason.empty()) return reason;
    if (std::string reason = CheckRecordText("--reference's serial number", places[1]); !reason.empty()) return reason;
    trace.referenceModel = places[0];
    trace.referenceSerial = places[1];
    // An empty date is allowed and leaves referenceDue as it was; "M;S;" passes, whereas "M;S" has
    // two places and was refused above.
    if (places[2].empty()) return {};
    trace.referenceDue = ParseIsoDate(places[2]);
    if (!trace.referenceDue) return "--reference: '" + std::string(places[2]) + "' is not a date YYYY-MM-DD";
    return {};
}

}  // namespace

// Exact, case-sensitive match. The pointer leads into a constant table and stays valid for the
// whole run.
const CheckOptionSpec* FindCheckOption(std::string_view name)
{
    for (const CheckOptionSpec& known : kCheckOptions)
        if (known.name == name) return &known;
    return nullptr;
}

std::string FinishCheckOptions(Options& o)
{
    CheckOptions& c = o.check;
    if (!c.enabled)
        return c.anyGiven ? "--falling, --tolerance, --as-found, --as-left, --tag, --technician and "
                            "--reference belong to --check"
                          : std::string();
    if (o.mode != Mode::Request) return "--check works with one request, not with --batch or --decode";
    return ReadCheckValues(o);
}

std::string ReadCheckValues(Options& o)
{
    CheckOptions& c = o.check;
    // The default tolerance takes this same path when --tolerance was not given. The first
    // unusable value ends the reading, in the order tolerance, as found, as left, reference.
    if (!ReadTolerance(c.tolerance, o.settings.decimalSeparator))
        return "--tolerance takes a number from 0.001 to 10 (% of span), got '" + c.tolerance + "'";
    c.input.tolerance = c.tolerance;
    // The optional tells an option not given from one given with an empty text, which still counts
    // as one place.
    if (c.asFound)
        if (std::string reason = ReadPlaces("--as-found", *c.asFound, Column::AsFound, o); !reason.empty())
            return reason;
    if (c.asLeft)
        if (std::string reason = ReadPlaces("--as-left", *c.asLeft, Column::AsLeft, o); !reason.empty()) return reason;
    if (c.reference) return ReadReference(*c.reference, c.input.trace);
    return {};
}

}  // namespace cx7::cli
