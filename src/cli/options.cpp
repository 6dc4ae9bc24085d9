/*
 * Turns the command line into Options, or into one line saying why it is unusable. ParseWords goes
 * through the words once: options are found by name and applied by small setter functions,
 * everything else is collected as entry fields. Setters judge only their own value; combinations
 * are judged by CheckFields after the last word, so the order of options does not matter.
 * RequestFrom then builds the calculation's input from options that passed.
 */
#include "cli/options.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "calc/utf8.h"
#include "cli/names.h"
#include "cli/terminal_text.h"

namespace cx7::cli {

namespace {

// The fields are taken by position: 0 and 1 the input span, 2 its unit, 3 and 4 the output span, 5
// its unit. CheckFields and RequestFrom both index them that way.
constexpr std::size_t kFieldCount = 6;
constexpr std::size_t kSwitchCodeLength = kSwitchCount;

using Apply = std::string (*)(Options&, std::string_view value);

// One row of the option table. All setters share one signature so that the parser can call them
// alike; those with takesValue false get an empty value and ignore it.
struct OptionSpec {
    std::string_view name;
    bool takesValue;
    Apply apply;  // returns the reason when the value is unusable
};

// Ends the parsing: ParseWords returns as soon as the mode is Help or Version.
std::string SetHelp(Options& o, std::string_view)
{
    o.mode = Mode::Help;
    return {};
}

std::string SetJson(Options& o, std::string_view)
{
    o.json = true;
    return {};
}

std::string SetLanguage(Options& o, std::string_view value)
{
    const auto language = ParseLanguage(value);
    if (!language) return "--lang takes de or en";
    o.settings.language = *language;
    // The separator is not set here, because --decimal-separator may stand before or after --lang.
    // ParseWords settles it once all words are read, and needs this flag to tell a chosen language
    // from the locale's.
    o.languageGiven = true;
    return {};
}

std::string SetBandwidth(Options& o, std::string_view value)
{
    const auto bandwidth = ParseBandwidth(value);
    if (!bandwidth) return "--bandwidth takes 10Hz or 10kHz";
    o.settings.bandwidth = *bandwidth;
    return {};
}

std::string SetDecimalSeparator(Options& o, std::string_view value)
{
    const auto separator = SingleCodePoint(value);
    if (!separator) return "--decimal-separator takes exactly one character";
    o.settings.decimalSeparator = *separator;
    // Keeps the typed character against the one --lang would bring: --lang de --decimal-separator
    // . gives German texts with a point.
    o.separatorGiven = true;
    return {};
}

std::string SetBatch(Options& o, std::string_view value)
{
    if (value.empty()) return "--batch needs a file name or -";
    o.mode = Mode::Batch;
    o.batchFile = value;
    return {};
}

// The messages in SetJobs and the help text spell out 64 themselves, so a new limit must be
// changed there as well.
constexpr int kMaxJobs = 64;

std::string SetJobs(Options& o, std::string_view value)
{
    int jobs = 0;
    for (const char c : value) {
        // Testing the value so far before the next digit keeps the int from overflowing: 64 may
        // grow to 649 at most, and any digit after that is refused. Signs and spaces fail as
        // non-digits, while leading zeros pass, so 008 is 8.
        if (c < '0' || c > '9' || jobs > kMaxJobs) return "--jobs takes a number of threads from 1 to 64";
        jobs = jobs * 10 + (c - '0');
    }
    // An empty value never enters the loop and ends here as 0, as does a typed 0; 65 to 649 are
    // caught here too.
    if (jobs < 1 || jobs > kMaxJobs) return "--jobs takes a number of threads from 1 to 64";
    o.jobs = jobs;
    o.jobsGiven = true;
    return {};
}

std::string SetDecode(Options& o, std::string_view value)
{
    // Both tests are needed: the length alone would let other characters through, the characters
    // alone a code of the wrong length. Later code can count on exactly one 0 or 1 per switch.
    if (value.size() != kSwitchCodeLength || value.find_first_not_of("01") != std::string_view::npos)
        return "--decode takes 18 characters 0 or 1 (S1-1 ... S1-10, S2-1 ... S2-5, S3-1 ... S3-3)";
    o.mode = Mode::Decode;
    o.switchCode = value;
    return {};
}

std::string SetVersion(Options& o, std::string_view)
{
    o.mode = Mode::Version;
    return {};
}

std::string SetPdf(Options& o, std::string_view value)
{
    // An empty pdfFile means that no report is wanted, so an empty name must not be stored as if
    // it were one. The mode stays as it is, since a report goes with a request or with --tags.
    if (value.empty()) return "--pdf needs a file name";
    o.pdfFile = value;
    return {};
}

std::string SetNote(Options& o, std::string_view value)
{
    if (CharacterCount(value) > kNoteLength) return "--note takes at most 48 characters";
    o.note = value;
    // An empty note is allowed, so the text cannot tell whether --note was typed; this flag can.
    o.noteGiven = true;
    return {};
}

std::string SetTags(Options& o, std::string_view value)
{
    if (value.empty()) return "--tags needs a file name or -";
    o.mode = Mode::Tags;
    o.tagsFile = value;
    return {};
}

std::string SetCsv(Options& o, std::string_view value)
{
    // Leaves the mode alone: CheckTagsOptions later refuses --csv without --tags, and recognises
    // it by a name that is not empty.
    if (value.empty()) return "--csv needs a file name or -";
    o.csvFile = value;
    return {};
}

// New options go here; each says whether it takes a value.
constexpr std::array<OptionSpec, 13> kOptions{{
    {"--help", false, SetHelp},
    {"--version", false, SetVersion},
    {"--pdf", true, SetPdf},
    {"--note", true, SetNote},
    {"--json", false, SetJson},
    {"--lang", true, SetLanguage},
    {"--bandwidth", true, SetBandwidth},
    {"--decimal-separator", true, SetDecimalSeparator},
    {"--batch", true, SetBatch},
    {"--jobs", true, SetJobs},
    {"--decode", true, SetDecode},
    {"--tags", true, SetTags},
    {"--csv", true, SetCsv},
}};

// Searches this file's table first, then the check options, then the project options, so the first
// table that knows a name decides. The other tables' rows are copied into an OptionSpec, which is
// why the result is a value and not a pointer.
std::optional<OptionSpec> FindOption(std::string_view name)
{
    // Gives the short form the long name before the search, so the table needs no second row for
    // it.
    if (name == "-h") name = "--help";
    for (const OptionSpec& known : kOptions)
        if (known.name == name) return known;
    if (const CheckOptionSpec* check = FindCheckOption(name))
        return OptionSpec{check->name, check->takesValue, check->apply};
    if (const CheckOptionSpec* project = FindProjectOption(name))
        return OptionSpec{project->name, project->takesValue, project->apply};
    return std::nullopt;
}

// "-10", "-.5" and "-,5" are entries, not options.
bool LooksLikeOption(std::string_view arg)
{
    // A lone - stays a field here; as a file name it is taken as the value of the option before it
    // and never gets this far.
    if (arg.size() < 2 || arg[0] != '-') return false;
    const char c = arg[1];
    // Only the character after the dash counts: -10 and -.5 become fields, while -x goes on to be
    // reported as an unknown option.
    return !((c >= '0' && c <= '9') || c == '.' || c == ',');
}

// What --tags may be combined with.
std::string CheckTagsOptions(const Options& o)
{
    // Without --tags the one thing to refuse is a stray --csv; the tests below are for Tags mode
    // alone.
    if (o.mode != Mode::Tags) return o.csvFile.empty() ? std::string() : "--csv belongs to --tags";
    if (o.noteGiven) return "--note belongs to --pdf of one request; a project report takes each tag as its note";
    if (!o.fields.empty()) return "entry fields cannot be combined with --tags";
    // Two formats mixed in one stream could not be read by anyone.
    if (o.csvFile == "-" && o.json) return "--csv - and --json would both write to standard output";
    return {};
}

// The first rule broken gives the message, so the order of the tests decides which reason is shown
// when several apply. Besides checking, it stores the parsed units, which is why the options are
// not const.
std::string CheckFields(Options& o)
{
    // Project options have their own rules and leave here, before the tests below. This also holds
    // when such an option was typed without --project.
    if (o.mode == Mode::Project || o.project.anyGiven) return FinishProjectOptions(o);
    if (std::string reason = CheckTagsOptions(o); !reason.empty()) return reason;
    if (o.noteGiven && o.pdfFile.empty()) return "--note belongs to --pdf";
    if (std::string reason = FinishCheckOptions(o); !reason.empty()) return reason;
    // The flag is needed because --jobs 1 is the same number as the default.
    if (o.jobsGiven && o.mode != Mode::Batch) return "--jobs works with --batch";
    if (!o.pdfFile.empty() && o.mode != Mode::Request && o.mode != Mode::Tags)
        return "--pdf works with one request, not with --batch or --decode";
    if (o.mode != Mode::Request) {
        // Only Batch and Decode can bring fields this far: Project has left above,
        // CheckTagsOptions has refused them for Tags, and Help and Version never reach this
        // function. So the message names just those two.
        if (!o.fields.empty()) return "entry fields cannot be combined with --batch or --decode";
        return {};
    }
    // Must come before the units are read: fields[2] and fields[5] exist only once the count is
    // known to be six.
    if (o.fields.size() != kFieldCount)
        return "expected 6 arguments IN_MIN IN_MAX IN_UNIT OUT_MIN OUT_MAX OUT_UNIT, got " +
               std::to_string(o.fields.size());
    const auto inUnit = ParseInputUnit(o.fields[2]);
    if (!inUnit) return "unknown input unit '" + o.fields[2] + "' (mA, mV or V)";
    const auto outUnit = ParseOutputUnit(o.fields[5]);
    if (!outUnit) return "unknown output unit '" + o.fields[5] + "' (mA or V)";
    // Kept as enum values, so that RequestFrom needs no parsing of units and has no way to fail.
    o.inUnit = *inUnit;
    o.outUnit = *outUnit;
    return {};
}

// The arguments as they come; the reason of a usage error as it is worded.
ParsedArguments ParseWords(std::span<const char* const> args, const Settings& defaults)
{
    ParsedArguments result;
    Options& o = result.options;
    o.settings = defaults;
    // Each use returns at once with the options as far as they were read, so a caller must look at
    // the error before using them.
    const auto fail = [&result](std::string reason) {
        result.error = std::move(reason);
        return result;
    };
    bool optionsEnded = false;
    bool batchOrDecodeSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // After -- every word is a field, even --json. Before it, options and fields may be mixed
        // freely: 4 20 mA --json 0 10 V gives six fields.
        if (optionsEnded || !LooksLikeOption(arg)) {
            o.fields.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Only the first = separates, so --note=a=b is the name --note with the value a=b. Without
        // one, find gives npos and substr returns the whole word as the name.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const std::optional<OptionSpec> known = FindOption(name);
        if (!known) return fail("unknown option " + std::string(name));
        std::string_view value;
        if (known->takesValue) {
            if (equals != std::string_view::npos) {
                // The value may be empty here: --note= is accepted as an empty note, while --pdf=
                // is refused by its setter.
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // The next word is taken whatever it looks like, so --batch - reads standard input
                // and a value may begin with a dash. The increment keeps it from being read again
                // as a word of its own.
                value = args[++i];
            } else {
                return fail(std::string(name) + " needs a value");
            }
        } else if (equals != std::string_view::npos) {
            // Refused even when nothing follows the sign, as in --json=, instead of being dropped
            // silently.
            return fail(std::string(name) + " takes no value");
        }
        // These four each choose what the program does and store their own argument; a second one
        // would overwrite the mode and leave the first one's file or code behind. The table's name
        // is compared, not the typed word, so --batch=FILE is caught too.
        if (known->name == "--batch" || known->name == "--decode" || known->name == "--tags" ||
            known->name == "--project") {
            if (batchOrDecodeSeen)
                return fail("--batch, --decode, --tags and --project cannot be combined or repeated");
            batchOrDecodeSeen = true;
        }
        if (std::string reason = known->apply(o, value); !reason.empty()) return fail(std::move(reason));
        // Returning here also skips CheckFields, so missing fields do not matter. A faulty word
        // ahead of --help has already ended the parsing with its error.
        if (o.mode == Mode::Help || o.mode == Mode::Version) return result;  // whatever else the line holds
    }
    // German texts with the German decimal comma: a language chosen here
    // brings its separator, the locale's belongs to the locale's language.
    if (o.languageGiven && !o.separatorGiven)
        o.settings.decimalSeparator = o.settings.language == DEUTSCH ? U',' : U'.';
    // Runs last because it needs the complete options: --jobs 4 --batch F is as good as the other
    // way round.
    result.error = CheckFields(o);
    return result;
}

}  // namespace

// The one way in from outside. An empty error means that the options can be used; the cleaning is
// done here once, so the places that build a reason need not care about control characters in the
// words they quote.
ParsedArguments ParseArguments(std::span<const char* const> args, const Settings& defaults)
{
    ParsedArguments result = ParseWords(args, defaults);
    // A reason quotes what was typed; it stays one line and sends the
    // terminal nothing.
    result.error = Printable(result.error);
    return result;
}

// Needs options of Request mode that came back without an error, since the six fields are indexed
// unchecked. The four span entries are handed on as typed; whether they are readable numbers
// within the limits is decided by the calculation, not by the parser.
Request RequestFrom(const Options& o)
{
    Request r;
    r.inMin = o.fields[0];
    r.inMax = o.fields[1];
    r.inUnit = o.inUnit;
    r.outMin = o.fields[3];
    r.outMax = o.fields[4];
    r.outUnit = o.outUnit;
    r.language = o.settings.language;
    r.bandwidth = o.settings.bandwidth;
    r.decimalSeparator = o.settings.decimalSeparator;
    // Only the JSON answer shows every pair; the others need the matching ones.
    r.scope = o.json ? PairScope::AllPairs : PairScope::MatchingQuantities;
    return r;
}

// One raw string literal with static storage, so the view stays valid for the whole run. The text
// starts right after the opening parenthesis and ends with a line break, so callers print it as it
// is. Limits such as 48 characters, 64 threads and 65536 bytes are written out here, as are the
// exit codes and JSON keys, and must be kept in step with the code.
std::string_view HelpText()
{
    return R"(Usage: cx7 [options] IN_MIN IN_MAX IN_UNIT OUT_MIN OUT_MAX OUT_UNIT
       cx7 [options] --batch FILE
       cx7 [options] --decode SWITCHES
       cx7 [options] --check [check options] IN_MIN IN_MAX IN_UNIT OUT_MIN ...
       cx7 [options] --tags FILE [--csv OUT] [--pdf OUT]
       cx7 [options] --project P --import LIST | --list | --record TAG ... |
           --history TAG | --set TAG | --merge OTHER | --export OUT

Calculates the switch setting and the adjustment steps of a Trenova TN 45
isolation amplifier that maps the input span onto the output span, e.g.
  cx7 4 20 mA 0 10 V
IN_UNIT is mA, mV or V; OUT_UNIT is mA or V (any letter case). The values are
read as the window reads them ('12,5', '.5', '12 V'); negative values work as
typed (cx7 -10 10 V 0 10 V), and -- ends the options.

The result goes to standard output; when a request fails, the reason goes to
standard error in the window's words (with --json it is part of the object).

Options:
  --lang de|en               language of the texts, and with it the decimal
                             separator: ',' for de, '.' for en (default:
                             both from the locale)
  --bandwidth 10Hz|10kHz     bandwidth, decides S3-3 (default: 10kHz)
  --decimal-separator C      one character (default: from --lang, else from
                             the locale)
  --json                     one JSON object instead of text (--batch always
                             writes JSON)
  --batch FILE               one request per line of FILE (- is standard input)
  --jobs N                   with --batch: answer the lines on N threads (1 to
                             64; default 1); the output is the same
  --decode SWITCHES          which setting 18 switch states (0/1, order as in
                             "switches") stand for
  --tags FILE                every row of a tag list (CSV; - is standard
                             input): a table, or the results with --csv/--json
  --csv OUT                  with --tags: the list with the results beside its
                             own columns, in its delimiter and encoding
                             (- is standard output)
  --pdf FILE                 also write the report as a PDF file (with --check
                             and a reading, the check record as page 2);
                             with --tags the project report: an index of
                             every tag, then a page per tag that can be set
  --note TEXT                the note on the report (at most 48 characters)
  --version                  the version
  -h, --help                 this text

Check record (--check), after the result:
  --check                    the check points 0, 25, 50, 75 and 100 % of the
                             input span as typed, with the input to apply,
                             the output to expect, the readings' errors in %
                             of the output span and the verdicts
  --falling                  also the falling points 75, 50, 25, 0 % and the
                             hysteresis
  --tolerance T              in % of span, 0.001 to 10 (default: 0.2); a
                             point passes when its error as shown is at most
                             T: worked out exactly from the decimals typed,
                             rounded once to 3 decimals, halves away from 0
  --as-found "v;v;v;v;v"     readings before adjustment in the output unit,
                             one place per point separated by ';' (9 with
                             --falling); an empty place is a point not read.
                             A reading (and T) is a number and nothing else:
                             sign, digits with one '.' or ',', exponent
                             ('-0,125', '2.5E-3'), at most 40 characters
  --as-left "v;v;v;v;v"      readings after adjustment, likewise; they decide
                             the record once given
  --tag T, --technician N    the measuring point's tag and who checked
  --reference "MODEL;SERIAL;YYYY-MM-DD"
                             the reference instrument and its calibration due
                             date (a date already past is a warning)

Commissioning projects (--project P, a .cx7proj file):
  --import LIST              create P if missing and import the plant's list
                             (CSV, .xlsx or .ods; --sheet NAME, else the
                             first sheet); again: tags updated by name,
                             records kept, tags no longer listed marked
  --list                     every tag: ranges, switches, status, last
                             verdict, number of records (--json: one object
                             per line)
  --record TAG               append a check record: --as-found (needed),
                             --as-left, --falling, --tolerance (default: the
                             project's), --technician, --reference, and
                             --adjusted when the unit was adjusted
  --history TAG              the tag's records, oldest first (--json)
  --set TAG                  confirm that the tag's switches are set
                             (--technician)
  --merge OTHER              add what another project of the same plant has
                             and P lacks; conflicting tags are reported
  --export OUT.csv|OUT.xlsx  the list's columns with each tag's setting,
                             status and latest check (- is CSV on standard
                             output)
  --plant, --customer, --order, --project-note, --default-tolerance
                             the project's header, alone or with --import
  A new project keeps --lang, --decimal-separator and --bandwidth (or the
  locale's) as its own.

JSON (--json): {"input", "status", "error", "entries", "gain", "overload",
  "matrix" (96 pairs, index in*6+out), "candidates", "index", "switches"
  (18 characters 0/1: S1-1..S1-10, S2-1..S2-5, S3-1..S3-3), "labels"}.
  status is ok, no_setting, out_of_range or unreadable. With --check also
  "check": null without a setting, else {"tolerance", "falling", "points"
  [{"percent", "falling", "label", "apply", "expect", "found", "left",
  "errorFound", "errorLeft", "passFound", "passLeft", ...}], "found" and
  "left" {"verdict", "text", "worst", "hysteresis", ...}, "deciding",
  "verdict" (passed, failed, incomplete), "verdictText",
  "noAdjustmentNeeded", "warnings", "tag", "technician", "reference",
  "date", "time"}. Its numbers are the doubles nearest to the exact
  values; an error and the hysteresis as shown (3 decimals), each with its
  text ("errorFoundText"), which is exact.

Batch: each line holds six TAB-separated fields IN_MIN IN_MAX IN_UNIT OUT_MIN
  OUT_MAX OUT_UNIT (CR LF tolerated, at most 65536 bytes). Each line gives one
  line of JSON, in input order:
    {"line", "input", "status", "error", "entries", "gain", "overload",
     "index", "chosen": null | {"in", "out", "zeroAdjust", "spanAdjust",
     "zero", "span", "zeroStep"}, "switches", "labels"}
  A malformed line gives {"line": N, "status": "bad_line", "reason": "..."}
  and the batch goes on.

Decode (--decode): {"switches", "status": "ok" | "no_setting", "settings":
  [{"in", "inName", "out", "outName", "zeroStep", "nominalOffset",
  "zeroAdjust", "spanAdjust", "bandwidth"}]}.

Tags (--tags): a CSV instrument index (delimiter ',' ';' or TAB, UTF-8 or
  Windows-1252) whose header row names a tag column (Tag, Tag number,
  Messstelle, Kennzeichen) and the spans, either as Input and Output
  ("4-20 mA", "4…20 mA", "-10…10 V", "20 … 4 mA" reversed; a hyphen next to
  a sign is refused as ambiguous) or as In min, In max, In unit, Out min,
  Out max, Out unit (Eingang von/bis/Einheit, Ausgang von/bis/Einheit).
  Optional: Description, Location, Serial number, Bandwidth (10Hz/10kHz,
  else --bandwidth), Note; every other column is kept. --json writes one
  line per row: {"line", "tag", "status", "message", "columns": [{"name",
  "value"}], "input", "error", "entries", "gain", "overload", "index",
  "switches", "labels", "chosen"} (the batch fields are null when the row
  was not calculated). status is ok, no_setting, out_of_range, unreadable,
  unknown_unit, duplicate_tag or missing_tag.

Exit codes:
  0   ok (batch: every line well-formed; --check: the record passes)
  1   an entry is unreadable
  2   an entry is outside the device's limits
  3   no range pair fits (decode: no valid setting)
  5   --check: the record fails (as left, or as found when no as-left
      reading was given)
  6   --check: the record is incomplete (a point not read)
  64  usage error
  65  batch: at least one malformed line
  66  batch: the file cannot be opened
  74  read or write error
  --tags: 0 every row has a setting, 3 a row has none or a problem, 65 the
  list has no tag or range columns, no rows, or is no text, 66 it cannot be
  read, 74 the CSV or the PDF cannot be written.
  --project: 0 done; 3 an import left rows unset or not taken, or the tag
  has no setting; 4 a merge found conflicts; 5/6 as --check; 65 the list or
  the file is unusable (no project, a newer one, another plant's); 66 it
  cannot be read; 67 no such tag; 74 P cannot be written (it keeps its last
  committed state).
)";
}

// Answers from the raw arguments, without parsing them or reporting errors, whether an option is
// present. Like ParseWords it stops at --, because later words are fields, and it skips the
// program's name.
bool GivesOption(char* const argv[], int argc, std::string_view option)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") return false;
        // The start alone is not enough: for --pdf, both --pdf and --pdf=x count, but --pdfx does
        // not. When the sizes differ the word is longer, so the character looked at exists.
        if (arg.starts_with(option) && (arg.size() == option.size() || arg[option.size()] == '=')) return true;
    }
    return false;
}

}  // namespace cx7::cli
