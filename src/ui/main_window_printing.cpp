// The main window's printing: the note, the printer, and the report of what
// the window shows, with the check record as its second page.
#include <QPainter>
#include <QPrinter>

#include "ui/captions.h"
#include "ui/dialogs.h"
#include "ui/entry_edit.h"
#include "ui/main_window.h"
#include "ui/printing.h"

namespace cx7::ui {

// Asks for a note, then for a printer, and sends the report either to a PDF file or to paper. Both
// ways draw from CurrentReport, which gathers the entries, labels and switch states afresh from
// the window and result_, so result_ must be set before printing starts. The check record comes
// along as an optional second page. Failures on either way end in ShowError.
void TForm1::MenuItemDruckenClick()
{
    if (AlphaCodeBox == nullptr) return;
    AlphaCodeBox->setWindowTitle(Q(Tr(TxtNoteCaption, fSprache)));
    SetCaption(AlphaCodeBox->Label1, Tr(TxtNotePrompt, fSprache));
    AlphaCodeBox->Edit1->SetText(UserText);
    CentreOn(AlphaCodeBox, this);
    AlphaCodeBox->exec();
    // Cancelling here keeps the old note; cancelling the printer choice below keeps the new one
    // for the next time.
    if (!AlphaCodeBox->fOK) return;
    UserText = AlphaCodeBox->Edit1->text();

    QPrinter printer;
    if (!ChoosePrinter(printer, this)) return;
    if (PrintsToFile(printer))
        PrintToFile(printer);
    else
        PrintOnPrinter(printer);
}

// Print to file: the same whole-or-nothing PDF as the command-line tool's.
void TForm1::PrintToFile(const QPrinter& printer)
{
    int errorNumber = 0;
    const QString fileName = printer.outputFileName();
    const QString failure =
        report::WriteReportPdf(fileName, CurrentReport(), {printer.pageLayout(), printer.resolution()}, &errorNumber);
    if (!failure.isEmpty()) ShowError(ReportNotWrittenText(fileName, errorNumber, fSprache));
}

void TForm1::PrintOnPrinter(QPrinter& printer)
{
    // Returning false reports that the second page could not be started; a report without a check
    // page is complete after the first.
    const PrintJob job = PrintPages(printer, [this, &printer](QPainter& painter) {
        const report::ReportData pages = CurrentReport();
        report::DrawReportPage(painter, printer.width(), pages);
        if (!report::HasCheckPage(pages)) return true;
        if (!printer.newPage()) return false;
        report::DrawCheckRecordPage(painter, printer.width(), pages);
        return true;
    });
    if (const TextPair* problem = PrintJobProblem(job)) ShowError(Q(Tr(*problem, fSprache)));
}

report::ReportData TForm1::CurrentReport() const
{
    report::ReportData page;
    page.language = fSprache;
    page.note = UserText;
    page.inMin = EditEMin->text();
    page.inMax = EditEMax->text();
    page.outMin = EditAMin->text();
    page.outMax = EditAMax->text();
    page.inUnit = CheckedInputUnit();
    page.outUnit = CheckedOutputUnit();
    // The page prints what the labels show; a label without a control gives
    // the result's text.
    for (std::size_t n = 0; n < kResultLabelCount; ++n) {
        const LabelRow& row = kResultLabels[n];
        if (!OnMainPage(row)) continue;
        page.steps.*row.text = resultLabels_[n] ? U8(Caption(resultLabels_[n])) : result_->labels.*row.text;
    }
    // Without a chosen candidate the switches keep their default value.
    if (const TCandidate* chosen = result_->Chosen())
        page.switches = SwitchStatesFor(SelectionOf(*chosen), CheckedBandwidth());
    // One moment for both pages.
    const RecordTime now = clock_.Now();
    page.date = report::ShortDate(now.date);
    page.check = CurrentCheckPage(now);
    return page;
}

std::optional<report::CheckPage> TForm1::CurrentCheckPage(const RecordTime& now) const
{
    // The enabled print item stands for a result on screen; this test comes first because result_
    // is dereferenced next.
    if (!MenuItemDrucken->isEnabled()) return std::nullopt;
    CheckRecord record = BuildCheckRecord(CheckInputOf(checkTyped_, now), CurrentRequest(), *result_);
    // A record without typed readings adds no page, so the report then stays at one page.
    if (!record.available || !record.HasReadings()) return std::nullopt;
    return report::MakeCheckPage(std::move(record), *result_);
}

}  // namespace cx7::ui
