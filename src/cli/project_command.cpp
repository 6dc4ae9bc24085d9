/*
 * Runs one action on a project file and turns its outcome into an exit status. RunProject calls
 * Dispatch, which picks the function for the action; that function opens the project, does its
 * work through Project or its store, and writes a report to out. Problems a function can name
 * itself go to err and come back as an exit code, while store and project errors travel as
 * exceptions to RunProject, which maps them with the ExitFor overloads. Text or JSON is chosen
 * inside the list, record and history actions.
 */
#include "cli/project_command.h"

#include "cli/check_output.h"
#include "cli/exit_codes.h"
#include "cli/project_output.h"
#include "fileio/whole_file.h"
#include "project/dossier.h"
#include "project/export.h"
#include "project/list_file.h"
#include "project/moment.h"
#include "project/project_texts.h"
#include "project/setting.h"
#include "project/sqlite_store.h"
#include "taglist/results_csv.h"
#include "taglist/taglist_texts.h"
#include "texts/version.h"

namespace cx7::cli {

namespace {

using project::OpenMode;
using project::Project;
using project::ProjectError;
using project::ProjectProblem;
using project::StoreError;
using project::StoreProblem;
using taglist::Fill;

// Groups store problems by what the caller can tell from the status: no file to open, a file that
// is not usable as a project, or a failed access. The cases that break share the final return, and
// leaving out a default lets compilers warn when a new problem is not handled.
int ExitFor(StoreProblem problem)
{
    switch (problem) {
        case StoreProblem::Missing:
        case StoreProblem::CannotOpen:
            return kExitNoInput;
        case StoreProblem::NotAProject:
        case StoreProblem::Newer:
            return kExitBadProject;
        case StoreProblem::WriteFailed:
        case StoreProblem::Busy:
        case StoreProblem::Refused:
            break;
    }
    return kExitIoError;
}

// OtherPlant breaks to the last return and so shares kExitBadProject with an unusable file; the
// other two have their own codes, so a script can tell an unknown tag from a missing setting.
int ExitFor(ProjectProblem problem)
{
    switch (problem) {
        case ProjectProblem::UnknownTag:
            return kExitUnknownTag;
        case ProjectProblem::NoSetting:
            return kExitNoSetting;
        case ProjectProblem::OtherPlant:
            break;
    }
    return kExitBadProject;
}

// For actions that pass no NewProjectInfo; only RunImport asks for OpenMode::Create. SystemMoment
// is handed over as a function, not called here, so the project can ask for the time when it needs
// it.
Project OpenExisting(const std::string& path, OpenMode mode)
{
    return Project(project::OpenProjectFile(path, mode).store, project::SystemMoment);
}

// Only options that were given change the header. One given as an empty text still counts as given
// and replaces the stored value, while an absent one leaves it alone. Language, separator and
// bandwidth are not touched here.
void ApplyHeaderOptions(const ProjectOptions& p, project::ProjectHeader& h)
{
    if (p.plant) h.plant = *p.plant;
    if (p.customer) h.customer = *p.customer;
    if (p.orderNumber) h.orderNumber = *p.orderNumber;
    if (p.note) h.note = *p.note;
    if (p.defaultTolerance) h.defaultTolerance = *p.defaultTolerance;
}

// A new project takes its language, separator and bandwidth from the run.
project::NewProjectInfo NewProject(const Options& o)
{
    project::NewProjectInfo info;
    info.header.language = o.settings.language;
    info.header.decimalSeparator = o.settings.decimalSeparator;
    info.header.bandwidth = o.settings.bandwidth;
    ApplyHeaderOptions(o.project, info.header);
    info.created = project::SystemMoment();
    info.createdBy = "Calvix CX 7 " CX7_VERSION_TEXT;
    return info;
}

int RunImport(const Options& o, Output& out, Output& err)
{
    // The list is read before the project is opened, because opening may create the file: a list
    // that cannot be used must not leave a new, empty project behind.
    const TSprache lang = o.settings.language;
    const project::ListFileReading read = project::ReadListFile(o.project.argument, o.project.sheet.value_or(""), lang);
    if (read.reading.problem != taglist::FileProblem::None) {
        err.Write("cx7: " + o.project.argument + ": " + ForTerminal(read.reading.message) + "\n");
        // An unreadable file is told apart from one that was read but is no usable tag list.
        return read.reading.problem == taglist::FileProblem::CannotRead ? kExitNoInput : kExitBadTagList;
    }
    // NewProject already carries the header options, so a project created here needs no second
    // header write. For one that existed, opened.created is false and the options are merged into
    // its stored header below, and only when some were given.
    project::OpenedStore opened = project::OpenProjectFile(o.project.file, OpenMode::Create, NewProject(o));
    Project p(std::move(opened.store), project::SystemMoment);
    if (opened.created) {
        out.Write(Fill(Tr(project::TxtProjectCreated, lang), {{"%F", o.project.file}}) + "\n");
    } else if (o.project.HeaderGiven()) {
        project::ProjectHeader header = p.Header();
        ApplyHeaderOptions(o.project, header);
        p.SetHeader(header);
    }
    const project::ImportResult result = p.Import(read.reading.list, read.source);
    out.Write(ImportReport(o.project.file, result, read.source, read.workbook, lang));
    // Skipped or unsettable tags do not undo the import: the report is written first and the
    // status then tells of them. With one skipped tag and nothing unsettable the result is
    // kExitNoSetting, with both lists empty kExitOk.
    return result.skipped.empty() && result.unsettable.empty() ? kExitOk : kExitNoSetting;
}

int RunHeader(const Options& o, Output& out)
{
    Project p = OpenExisting(o.project.file, OpenMode::ReadWrite);
    // The stored header is read, changed and written back whole, so fields without an option keep
    // their values.
    project::ProjectHeader header = p.Header();
    ApplyHeaderOptions(o.project, header);
    p.SetHeader(header);
    out.Write(Fill(Tr(project::TxtHeaderSaved, o.settings.language), {{"%F", o.project.file}}) + "\n");
    return kExitOk;
}

int RunList(const Options& o, Output& out)
{
    Project p = OpenExisting(o.project.file, OpenMode::ReadOnly);
    // Read-only access and summary detail are enough for a listing, both for the table and for
    // JSON.
    const std::vector<project::StoredTag> tags = p.Store().Tags(project::TagDetail::Summary);
    if (!o.json) {
        out.Write(TagsTable(tags, o.settings.language));
        return kExitOk;
    }
    for (const project::StoredTag& tag : tags) {
        AppendTagJson(out.Buffer(), tag, o.settings.language);
        // Commit after each tag lets the buffer be written out once it reaches its capacity,
        // 1,048,576 bytes by default, instead of growing with the whole list.
        out.Commit();
    }
    return kExitOk;
}

int RunRecord(const Options& o, Output& out, Output& err)
{
    Project p = OpenExisting(o.project.file, OpenMode::ReadWrite);
    const project::ProjectHeader header = p.Header();
    // The readings are read as the record will read them: with the project's separator.
    Options values = o;
    // Works on a copy, since o is const and the run's own separator must not decide here. With a
    // project separator of ',' a reading typed as 4,02 is read with the comma even if the run
    // defaults to '.'. The project's default tolerance applies only when none was given on the
    // command line.
    values.settings.decimalSeparator = header.decimalSeparator;
    if (!values.check.toleranceGiven) values.check.tolerance = header.defaultTolerance;
    // ReadCheckValues must run before AddRecord, which takes values.check.input; a reading that is
    // refused ends the action with a usage error and nothing is added.
    if (const std::string reason = ReadCheckValues(values); !reason.empty()) {
        err.Write("cx7: " + reason + "\n");
        return kExitUsage;
    }
    const project::StoredRecord record = p.AddRecord(o.project.argument, values.check.input, o.project.adjusted);
    if (o.json) {
        AppendRecordJson(out.Buffer(), record);
    } else {
        out.Write(Fill(Tr(project::TxtRecordSaved, record.record.language),
                       {{"%I", record.id}, {"%T", ForTerminal(record.tag)}, {"%F", o.project.file}}) +
                  "\n");
        out.Write(HumanCheck(record.record));
    }
    // The status reflects the check itself, not just that the record was saved.
    return CheckExitCode(record.record);
}

int RunHistory(const Options& o, Output& out)
{
    Project p = OpenExisting(o.project.file, OpenMode::ReadOnly);
    const std::optional<project::StoredTag> tag = p.Store().Tag(o.project.argument);
    // Looking up the tag first separates an unknown tag, which is an error, from a known tag
    // without records, which ends with kExitOk. In JSON the latter writes nothing at all.
    if (!tag) throw ProjectError(ProjectProblem::UnknownTag, "the project has no tag " + o.project.argument);
    const std::vector<project::StoredRecord> records = p.Store().Records(tag->data.tag);
    if (o.json) {
        for (const project::StoredRecord& record : records) {
            AppendRecordJson(out.Buffer(), record);
            out.Commit();
        }
        return kExitOk;
    }
    if (records.empty())
        out.Write(Fill(Tr(project::TxtNoRecords, o.settings.language), {{"%T", ForTerminal(tag->data.tag)}}) + "\n");
    const int count = static_cast<int>(records.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0) out.Write("\n");
        // Records are shown as number and total, counted from 1: of three records the first gets 1
        // and 3, the last 3 and 3. A blank line goes before each but the first.
        out.Write(HumanHistoryRecord(records[static_cast<std::size_t>(i)], i + 1, count));
    }
    return kExitOk;
}

int RunMerge(const Options& o, Output& out)
{
    // The other project is only read from and is opened first, so if that fails the target is
    // never opened for writing. It stays open until Merge is done, because Merge works on its
    // store.
    project::OpenedStore other = project::OpenProjectFile(o.project.argument, OpenMode::ReadOnly);
    Project p = OpenExisting(o.project.file, OpenMode::ReadWrite);
    const project::MergeResult result = p.Merge(*other.store, o.project.argument);
    out.Write(MergeReport(o.project.file, o.project.argument, result, o.settings.language));
    // Conflicts are reported after the merge has returned, and show in the status as
    // kExitConflicts.
    return result.conflicts.empty() ? kExitOk : kExitConflicts;
}

int RunConfirm(const Options& o, Output& out)
{
    Project p = OpenExisting(o.project.file, OpenMode::ReadWrite);
    const project::SettingEvent event = p.ConfirmSetting(o.project.argument, o.check.input.trace.technician);
    const std::optional<SwitchStates> switches = project::SwitchesOf(event.switchCode);
    // A switch code that yields no states leaves %S empty; the confirmation is still reported.
    out.Write(Fill(Tr(project::TxtSettingConfirmed, o.settings.language),
                   {{"%T", ForTerminal(event.tag)}, {"%S", switches ? taglist::SwitchGroupsText(*switches) : ""}}) +
              "\n");
    return kExitOk;
}

int RunExport(const Options& o, Output& out, Output& err)
{
    Project p = OpenExisting(o.project.file, OpenMode::ReadOnly);
    const project::ResultsTable table = project::MakeResultsTable(p.Store(), o.settings.language);
    // With "-" the table itself goes to the output, so no closing message is written that would
    // mix with the CSV.
    if (o.project.argument == "-") {
        out.Write(project::ResultsCsv(table));
        return kExitOk;
    }
    // Any format other than Xlsx is saved as CSV. Both savers return an empty text on success,
    // otherwise the reason.
    const std::string failure = ExportFormatOf(o.project.argument) == ExportFormat::Xlsx
                                    ? project::SaveResultsXlsx(o.project.argument, table)
                                    : project::SaveResultsCsv(o.project.argument, table);
    if (!failure.empty()) {
        err.Write("cx7: cannot write the results to " + o.project.argument + ": " + failure + "\n");
        return kExitIoError;
    }
    out.Write(Fill(Tr(project::TxtExported, o.settings.language),
                   {{"%F", o.project.argument}, {"%N", std::to_string(table.rows.size())}}) +
              "\n");
    return kExitOk;
}

int RunDossier(const Options& o, Output& out, Output& err, DossierPdfWriter writePdf)
{
    Project p = OpenExisting(o.project.file, OpenMode::ReadOnly);
    const project::Dossier dossier =
        project::MakeDossier(p.Store(), o.settings.language, project::SystemMoment().local);
    // A null writePdf means this program cannot write PDFs, and takes the same error path as a
    // failed write. The project is opened and the dossier built before that, so a project that
    // cannot be opened is reported first.
    const std::string failure =
        writePdf != nullptr ? writePdf(o.project.argument, dossier) : "this cx7 was built without PDF support";
    if (!failure.empty()) {
        err.Write("cx7: cannot write the dossier to " + o.project.argument + ": " + failure + "\n");
        return kExitIoError;
    }
    out.Write(Fill(Tr(project::TxtDossierWritten, o.settings.language),
                   {{"%F", o.project.argument}, {"%N", std::to_string(dossier.tags.size())}}) +
              "\n");
    return kExitOk;
}

int Dispatch(const Options& o, Output& out, Output& err, DossierPdfWriter writePdf)
{
    switch (o.project.action) {
        case ProjectAction::Import:
            return RunImport(o, out, err);
        case ProjectAction::List:
            return RunList(o, out);
        case ProjectAction::Record:
            return RunRecord(o, out, err);
        case ProjectAction::History:
            return RunHistory(o, out);
        case ProjectAction::Merge:
            return RunMerge(o, out);
        case ProjectAction::Confirm:
            return RunConfirm(o, out);
        case ProjectAction::None:
            return RunHeader(o, out);
        case ProjectAction::Export:
            return RunExport(o, out, err);
        case ProjectAction::Dossier:
            return RunDossier(o, out, err, writePdf);
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return kExitUsage;
}

}  // namespace

int RunProject(const Options& o, Output& out, Output& err, DossierPdfWriter writePdf)
{
    try {
        return Dispatch(o, out, err, writePdf);
    } catch (const StoreError& e) {
        // Output already buffered is written before the message, so results finished before the
        // error are not held back behind it. The handler below does the same and also names the
        // project file.
        out.Flush();
        err.Write(std::string("cx7: ") + e.what() + "\n");
        return ExitFor(e.Problem());
    } catch (const ProjectError& e) {
        out.Flush();
        err.Write(std::string("cx7: ") + o.project.file + ": " + e.what() + "\n");
        return ExitFor(e.Problem());
    }
}

std::optional<int> HandProjectToTwin(char* const[], int)
{
    return std::nullopt;  // this is the twin
}

}  // namespace cx7::cli
