/*
 * Turns the arguments of --project into the project part of Options and judges the whole once all
 * have been taken in. FindProjectOption looks a name up in a table whose rows pair it with a
 * setter; the setter stores the value and returns "" or the reason of a usage error. Setters see
 * one argument at a time, so they judge what that argument shows by itself. FinishProjectOptions
 * has to run after the last of them, because it weighs the options against each other and turns
 * --pdf into an action.
 */
#include "cli/project_options.h"

#include <array>

#include "calc/utf8.h"
#include "cli/options.h"

namespace cx7::cli {

namespace {

// An empty name is refused before the mode changes, so the mode becomes Project together with a
// file name or not at all.
std::string SetProject(Options& o, std::string_view value)
{
    if (value.empty()) return "--project needs a file name";
    o.mode = Mode::Project;
    o.project.file = value;
    o.project.anyGiven = true;
    return {};
}

// Shared by the seven options that name an action. A second action is not refused here: it
// overwrites the first and raises the count, and FinishProjectOptions reports it. With --list
// --merge B the action ends as Merge with actions at 2; --list given twice also counts 2.
std::string Act(Options& o, ProjectAction action, std::string_view option, std::string_view value)
{
    o.project.anyGiven = true;
    // --list works on the whole project and has no argument, so an empty value is an error for the
    // other actions alone.
    if (value.empty() && action != ProjectAction::List) return std::string(option) + " needs a value";
    ++o.project.actions;
    o.project.action = action;
    o.project.argument = value;
    return {};
}

std::string SetImport(Options& o, std::string_view value)
{
    return Act(o, ProjectAction::Import, "--import", value);
}

std::string SetList(Options& o, std::string_view value)
{
    return Act(o, ProjectAction::List, "--list", value);
}

std::string SetRecord(Options& o, std::string_view value)
{
    return Act(o, ProjectAction::Record, "--record", value);
}

std::string SetHistory(Options& o, std::string_view value)
{
    return Act(o, ProjectAction::History, "--history", value);
}

std::string SetMerge(Options& o, std::string_view value)
{
    return Act(o, ProjectAction::Merge, "--merge", value);
}

std::string SetExport(Options& o, std::string_view value)
{
    return Act(o, ProjectAction::Export, "--export", value);
}

std::string SetConfirm(Options& o, std::string_view value)
{
    return Act(o, ProjectAction::Confirm, "--set", value);
}

std::string SetSheet(Options& o, std::string_view value)
{
    o.project.anyGiven = true;
    if (value.empty()) return "--sheet needs the name of a sheet";
    o.project.sheet = value;
    return {};
}

// Takes no value, so the second parameter is ignored. Whether --record is there too is asked at
// the end, which lets the two come in either order.
std::string SetAdjusted(Options& o, std::string_view)
{
    o.project.anyGiven = true;
    o.project.adjusted = true;
    return {};
}

// One line of the header: no control characters, at most `length` characters.
std::string HeaderText(std::string_view option, std::string_view value, std::size_t length,
                       std::optional<std::string>& field, Options& o)
{
    o.project.anyGiven = true;
    // As the record's own fields: only CheckRecordField's length differs.
    switch (CheckRecordField(value)) {
        case FieldProblem::Control:
            return std::string(option) + " takes one line of text without control characters";
        case FieldProblem::NotUtf8:
            return std::string(option) + " takes UTF-8 text";
        case FieldProblem::None:
        case FieldProblem::TooLong:
            break;
    }
    // The limit itself still passes: --plant takes 100 characters and refuses 101, --project-note
    // takes 1000.
    if (CharacterCount(value) > length)
        return std::string(option) + " takes at most " + std::to_string(length) + " characters";
    // From here the field counts as given. HeaderGiven asks whether the optional is set, not
    // whether its text has content.
    field = value;
    return {};
}

std::string SetPlant(Options& o, std::string_view value)
{
    return HeaderText("--plant", value, kProjectFieldLength, o.project.plant, o);
}

std::string SetCustomer(Options& o, std::string_view value)
{
    return HeaderText("--customer", value, kProjectFieldLength, o.project.customer, o);
}

std::string SetOrder(Options& o, std::string_view value)
{
    return HeaderText("--order", value, kProjectFieldLength, o.project.orderNumber, o);
}

std::string SetProjectNote(Options& o, std::string_view value)
{
    return HeaderText("--project-note", value, kProjectNoteLength, o.project.note, o);
}

// Kept as typed. The number is read in FinishProjectOptions with the decimal separator of the
// settings, which another argument may still change at this point.
std::string SetDefaultTolerance(Options& o, std::string_view value)
{
    o.project.anyGiven = true;
    o.project.defaultTolerance = value;
    return {};
}

// The array's size has to grow with each new row: a row too many does not compile, and a size too
// large leaves an empty entry at the end. The two options without a value, --list and --adjusted,
// carry false.
constexpr std::array<CheckOptionSpec, 15> kProjectOptions{{
    {"--project", true, SetProject},
    {"--import", true, SetImport},
    {"--sheet", true, SetSheet},
    {"--list", false, SetList},
    {"--record", true, SetRecord},
    {"--adjusted", false, SetAdjusted},
    {"--history", true, SetHistory},
    {"--merge", true, SetMerge},
    {"--export", true, SetExport},
    {"--set", true, SetConfirm},
    {"--plant", true, SetPlant},
    {"--customer", true, SetCustomer},
    {"--order", true, SetOrder},
    {"--project-note", true, SetProjectNote},
    {"--default-tolerance", true, SetDefaultTolerance},
}};

constexpr std::string_view kActions = "--import, --list, --record, --history, --merge, --export, --pdf, --set";

// What the options of other commands say when given here.
std::string OthersRefused(const Options& o)
{
    // The first reason found is the one reported. The function assumes --project was given, which
    // its caller checks beforehand.
    const ProjectOptions& p = o.project;
    if (!o.fields.empty()) return "entry fields cannot be combined with --project";
    if (o.noteGiven) return "--note belongs to --pdf of one request; a project's note is --project-note";
    if (!o.csvFile.empty()) return "--csv belongs to --tags";
    if (o.jobsGiven) return "--jobs works with --batch";
    if (o.check.enabled) return "--check belongs to one request; --record makes a project's check record";
    if (!o.check.input.trace.tag.empty()) return "--record names the tag; --tag belongs to --check";
    // --json is also refused when there are only header options, as the action is then None.
    if (o.json && p.action != ProjectAction::List && p.action != ProjectAction::History &&
        p.action != ProjectAction::Record)
        return "--json works with --list, --history and --record";
    return {};
}

}  // namespace

ExportFormat ExportFormatOf(std::string_view path)
{
    if (path == "-") return ExportFormat::Csv;
    const auto endsWith = [path](std::string_view suffix) {
        // Something must stand before the ending, so a file named just ".csv" has no format.
        if (path.size() <= suffix.size()) return false;
        const std::string_view end = path.substr(path.size() - suffix.size());
        // Setting bit 0x20 turns an ASCII capital into its small letter ('C' 0x43 becomes 'c'
        // 0x63) and leaves the dot, 0x2E, as it is. The suffixes passed in must therefore be in
        // small letters.
        for (std::size_t i = 0; i < suffix.size(); ++i)
            if ((end[i] | 0x20) != suffix[i]) return false;
        return true;
    };
    if (endsWith(".csv")) return ExportFormat::Csv;
    if (endsWith(".xlsx")) return ExportFormat::Xlsx;
    return ExportFormat::None;
}

// The pointer leads into the constant table, so it stays valid for the whole run. Names must match
// exactly, letter case included.
const CheckOptionSpec* FindProjectOption(std::string_view name)
{
    for (const CheckOptionSpec& known : kProjectOptions)
        if (known.name == name) return &known;
    return nullptr;
}

std::string FinishProjectOptions(Options& o)
{
    // Without --project, --pdf is left alone and counts for nothing here. With it, --pdf counts
    // like the other actions, so --list --pdf OUT ends at 2 and is refused below.
    if (!o.pdfFile.empty() && o.mode == Mode::Project) {
        // --pdf OUT with a project is its dossier.
        ++o.project.actions;
        o.project.action = ProjectAction::Dossier;
        o.project.argument = o.pdfFile;
    }
    const ProjectOptions& p = o.project;
    // A call without --project always ends here with an error, so the caller must first know that
    // some option of --project was given.
    if (o.mode != Mode::Project)
        return std::string(kActions) + ", --sheet, --adjusted and the header's options belong to --project";
    if (std::string reason = OthersRefused(o); !reason.empty()) return reason;
    if (p.actions > 1) return std::string(kActions) + " cannot be combined; give one of them";
    // Header options are enough by themselves: --project P --plant X passes with the action None.
    if (p.actions == 0 && !p.HeaderGiven()) return "--project needs one of " + std::string(kActions);
    if (p.sheet && p.action != ProjectAction::Import) return "--sheet belongs to --import";
    if (p.action == ProjectAction::Export && ExportFormatOf(p.argument) == ExportFormat::None)
        return "--export writes OUT.csv or OUT.xlsx (- is CSV on standard output), got '" + p.argument + "'";
    if (p.adjusted && p.action != ProjectAction::Record) return "--adjusted belongs to --record";
    if (p.HeaderGiven() && p.action != ProjectAction::Import && p.action != ProjectAction::None)
        return "--plant, --customer, --order, --project-note and --default-tolerance go alone or with --import";
    if (p.defaultTolerance && !ReadTolerance(*p.defaultTolerance, o.settings.decimalSeparator))
        return "--default-tolerance takes a number from 0.001 to 10 (% of span), got '" + *p.defaultTolerance + "'";
    const CheckOptions& c = o.check;
    if (p.action == ProjectAction::Record) {
        if (!c.asFound) return "--record needs the readings as found (--as-found)";
        // Read here for the usage error; the record reads them again with
        // the project's decimal separator.
        Options values = o;
        // The reading works on the copy, so whatever it writes is dropped and o keeps the values
        // as typed.
        return ReadCheckValues(values);
    }
    // --set shares --technician with --record. The check's anyGiven cannot tell which option
    // raised it, so the others are ruled out one by one before --set is let through.
    const bool onlyTechnician = !c.asFound && !c.asLeft && !c.reference && !c.toleranceGiven && !c.input.falling;
    if (p.action == ProjectAction::Confirm && onlyTechnician) return {};
    if (c.anyGiven)
        return "--as-found, --as-left, --falling, --tolerance, --technician and --reference belong to --record "
               "(--technician also to --set)";
    return {};
}

}  // namespace cx7::cli
