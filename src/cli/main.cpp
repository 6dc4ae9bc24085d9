// cx7: the window's calculation on the command line, for one request, a
// batch of them, or the reverse check of an installed unit's switches.
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "cli/batch.h"
#include "cli/check_output.h"
#include "cli/decode.h"
#include "cli/exit_codes.h"
#include "cli/human_output.h"
#include "cli/locale_defaults.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/pdf_report.h"
#include "cli/project_command.h"
#include "cli/result_json.h"
#include "cli/tags.h"
#include "cli/terminal_text.h"
#include "fileio/system_io.h"
#include "record/clock.h"
#include "texts/request.h"
#include "texts/version.h"

namespace cx7::cli {

namespace {

// The return after the switch serves only a value that is none of the four enumerators.
int ExitCodeFor(RequestStatus status)
{
    switch (status) {
        case RequestStatus::Ok:
            return kExitOk;
        case RequestStatus::Unreadable:
            return kExitUnreadable;
        case RequestStatus::OutOfRange:
            return kExitOutOfRange;
        case RequestStatus::NoSetting:
            return kExitNoSetting;
    }
    return kExitOutOfRange;
}

// The report exists only for a result the window would let you print.
int WriteReport(const Options& o, const Request& request, const RequestResult& result, const CheckRecord* check,
                const RecordTime& now, Output& err)
{
    // NoSetting gets its report too, but keeps its own exit code: a written report does not turn
    // the request into a success.
    if (result.status != RequestStatus::Ok && result.status != RequestStatus::NoSetting) {
        err.Write("cx7: no report written: the request has no result\n");
        return ExitCodeFor(result.status);
    }
    const std::string failure = WritePdfReport(o.pdfFile, {request, result, o.note, check, now});
    if (failure.empty()) return ExitCodeFor(result.status);
    err.Write("cx7: cannot write the report to " + TerminalLine(o.pdfFile) + ": " + failure + "\n");
    return kExitIoError;
}

// --check: the record of a result that has a setting, made now.
std::optional<CheckRecord> CheckRecordFor(const Options& o, const Request& request, const RequestResult& result,
                                          const RecordTime& now)
{
    // The input is copied because the options are const and the time has to be filled in before
    // the record is built.
    if (!o.check.enabled || result.status != RequestStatus::Ok) return std::nullopt;
    CheckInput input = o.check.input;
    input.time = now;
    return BuildCheckRecord(input, request, result);
}

// Calculates once, then writes the result, flushes it and makes the report last. The exit code is
// put together from three sources: the request's status, the check record's verdict and the
// report's outcome.
int RunRequest(const Options& o, Output& out, Output& err)
{
    const Request request = RequestFrom(o);
    const RequestResult result = Calculate(request);
    // One moment for the record and both pages of its report.
    const RecordTime now = SystemClock().Now();
    const std::optional<CheckRecord> check = CheckRecordFor(o, request, result, now);
    if (o.json) {
        // Three cases travel in this pointer: null when --check was not given, a pointer to an
        // empty optional when it was given but there is no setting, and a pointer to a filled one
        // otherwise. Passing null for the second would lose the "check": null that the help text
        // promises.
        AppendRequestJson(out.Buffer(), request, result, o.check.enabled ? &check : nullptr);
        out.Write("\n");
    } else {
        out.Write(HumanResult(result, request.language));
        if (check) out.Write(HumanCheck(*check));
        err.Write(HumanError(result));
    }
    // A record exists only for status Ok, so its verdict replaces a plain success and never hides
    // a failed request.
    const int code = check ? CheckExitCode(*check) : ExitCodeFor(result.status);
    if (o.pdfFile.empty()) return code;
    // What is written stays written, whatever happens while the report is made.
    out.Flush();
    const int reportCode = WriteReport(o, request, result, check ? &*check : nullptr, now, err);
    // A report code equal to the status code means that the report added no trouble, so the
    // check's verdict stands. With a failed record (5) and a written report, WriteReport gives 0,
    // equal to Ok, and 5 is returned; if the file cannot be written, 74 wins over 5.
    return reportCode == ExitCodeFor(result.status) ? code : reportCode;
}

int RunDecode(const Options& o, Output& out)
{
    const std::vector<DecodedSetting> settings = DecodeSwitches(o.switchCode);
    if (o.json) {
        AppendDecodeJson(out.Buffer(), o.switchCode, settings);
        out.Write("\n");
    } else {
        out.Write(DecodeHuman(o.switchCode, settings, o.settings.language));
    }
    // Switches that match no setting are still printed; only the exit code differs.
    return settings.empty() ? kExitNoSetting : kExitOk;
}

int RunBatchFile(const Options& o, Output& out, Output& err)
{
    const fileio::InputFile input(o.batchFile);
    if (input.Get() == fileio::kNoHandle) {
        err.Write("cx7: cannot open " + TerminalLine(o.batchFile) + ": " + std::strerror(input.Error()) + "\n");
        return kExitNoInput;
    }
    const BatchOutcome outcome = RunBatch(input.Get(), o.settings, out, o.jobs);
    // A read error outranks malformed lines. The answers made so far are flushed first, so they
    // come out ahead of the message.
    if (outcome.readError != 0) {
        out.Flush();
        err.Write("cx7: cannot read " + TerminalLine(o.batchFile) + ": " + std::strerror(outcome.readError) + "\n");
        return kExitIoError;
    }
    return outcome.badLines > 0 ? kExitBadLines : kExitOk;
}

// Parses the arguments, runs the one chosen mode and flushes at the end. Usage errors leave before
// any mode runs, with the help text on standard error, so standard output stays empty.
int Run(std::span<const char* const> args)
{
    Output out(fileio::kStandardOutput);
    Output err(fileio::kStandardError, 0);  // unbuffered: a message must not wait
    const ParsedArguments parsed = ParseArguments(args, LocaleDefaults());
    if (!parsed.error.empty()) {
        err.Write("cx7: " + parsed.error + "\n\n" + std::string(HelpText()));
        return kExitUsage;
    }
    const Options& o = parsed.options;
    int code = kExitOk;
    switch (o.mode) {
        case Mode::Help:
            out.Write(HelpText());
            break;
        case Mode::Version:
            out.Write("cx7 (Calvix CX 7) " CX7_VERSION_TEXT "\n");
            break;
        case Mode::Request:
            code = RunRequest(o, out, err);
            break;
        case Mode::Decode:
            code = RunDecode(o, out);
            break;
        case Mode::Batch:
            code = RunBatchFile(o, out, err);
            break;
        case Mode::Tags:
            code = RunTags(o, out, err, &WriteTagsPdfReport);
            break;
        case Mode::Project:
            code = RunProject(o, out, err, &WriteDossierPdf);
            break;
    }
    // Output may still sit in the buffer here, so a full disk or closed pipe can show up only now;
    // it then replaces whatever code the mode returned.
    if (!out.Flush()) {
        err.Write(std::string("cx7: cannot write the output: ") + std::strerror(out.Error()) + "\n");
        return kExitIoError;
    }
    return code;
}

}  // namespace

}  // namespace cx7::cli

int main(int argc, char** argv)
{
    cx7::fileio::ReportFileSizeLimitAsError();
    // A value returned by either call is the exit code and ends the program; without one the work
    // goes on in this process.
    if (const auto failed = cx7::cli::HandPdfToTwin(argv, argc)) return *failed;
    if (const auto failed = cx7::cli::HandProjectToTwin(argv, argc)) return *failed;
    // The program's name is left out. With argc 0 the size is 0; a plain argc - 1 would turn -1
    // into a huge size.
    return cx7::cli::Run(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)));
}
