/*
 * Takes a print from the choice of printer to a finished or aborted job, and turns failures into
 * texts in the user's language. PrintPages reports its outcome as a PrintJob, which
 * PrintJobProblem maps to a message.
 */
#include "ui/printing.h"

#include <QPainter>
#include <QPrinter>
#include <exception>

#include "qtutil/strings.h"
#include "report/report.h"
#include "texts/messages.h"
#include "ui/print_dialog.h"

namespace cx7::ui {

bool ChoosePrinter(QPrinter& printer, QWidget* parent)
{
    // Set before the dialog runs, so the printer already has it when the user makes a choice.
    printer.setResolution(report::kPrintResolution);
    return PrintDialog::Execute(printer, parent);
}

bool PrintsToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

QString WriteFailureText(int errorNumber, TSprache language)
{
    if (errorNumber == 0) return Q(Tr(TxtPageNotDrawn, language));
    const TextPair* known = WriteFailureReason(errorNumber);
    return known ? Q(Tr(*known, language)) : Q(Tr(TxtWriteError, language)).arg(errorNumber);
}

QString ReportNotWrittenText(const QString& fileName, int errorNumber, TSprache language)
{
    const QString text = Q(Tr(TxtReportNotWritten, language)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Both values go in with one call: a file name containing %2 stays as it is, where chained
    // calls would replace it.
    return text.arg(fileName, WriteFailureText(errorNumber, language));
}

PrintJob PrintPages(QPrinter& printer, const std::function<bool(QPainter&)>& draw)
{
    QPainter painter;
    if (!painter.begin(&printer)) return PrintJob::NotStarted;
    bool complete = false;
    try {
        complete = draw(painter);
    } catch (const std::exception&) {
        // A page that ran out of memory: the job is given up like any other.
        complete = false;
    }
    // The abort has to come before end(), which would otherwise finish the job with the pages
    // drawn so far.
    if (!complete) printer.abort();
    const bool ended = painter.end();
    // A completed drawing is not enough: the printer can still fail while the job is being ended.
    return complete && ended && printer.printerState() != QPrinter::Error ? PrintJob::Printed : PrintJob::Failed;
}

const TextPair* PrintJobProblem(PrintJob job)
{
    switch (job) {
        case PrintJob::Printed:
            break;
        case PrintJob::NotStarted:
            return &TxtPrinterNotStarted;
        case PrintJob::Failed:
            return &TxtPrintFailed;
    }
    return nullptr;
}

}  // namespace cx7::ui
