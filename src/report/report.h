// The printed report: one page with header, note, values, steps and the
// switch picture. It prints what it is given; nothing is recalculated.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

#include "calc/entry_check.h"
#include "device/globals.h"
#include "record/check_record.h"
#include "texts/request.h"
#include "texts/result_labels.h"

class QPainter;
class QPaintDevice;

namespace cx7::report {

// The page is laid out in printer pixels at this resolution, so that its
// fixed pixel spacings (the step indent, the rule) look alike on every printer.
inline constexpr int kPrintResolution = 300;

// The check record's page: the record and the ranges of the chosen pair.
struct CheckPage {
    CheckRecord record;
    QString inRange;  // "20 mA"; "" without a setting
    QString outRange;
    std::optional<SwitchStates> switches;
};

// The page of a record made for this result.
CheckPage MakeCheckPage(CheckRecord record, const RequestResult& result);

// A date as the report writes it, in the header and on the record's page:
// the user's regional short date.
QString ShortDate(const CalendarDate& date);

struct ReportData {
    TSprache language = DEUTSCH;
    QString note;
    // Entry texts exactly as typed.
    QString inMin;
    QString inMax;
    QString outMin;
    QString outMax;
    InputUnit inUnit = InputUnit::mA;
    OutputUnit outUnit = OutputUnit::mA;
    // The result labels as the window shows them (line breaks as CR LF);
    // those of the service page are not printed.
    ResultLabels steps;
    // The switch positions; none when there is no usable setting.
    std::optional<SwitchStates> switches;
    // The document's date in the user's short format (ShortDate); the check
    // record's moment is the same.
    QString date;
    // The check record; it is printed as a second page when it holds at
    // least one reading.
    std::optional<CheckPage> check;
};

// True when the report has the check record's page after the first.
bool HasCheckPage(const ReportData& data);
// The page of a calculated request: its entries and units as typed, the
// result's labels and switches, in the request's language.
ReportData ReportDataOf(const Request& request, const RequestResult& result, const QString& note, const QString& date);

// Draws the page on a painter that is active on a printer-like device whose
// printable area starts at the painter's origin and is pageWidth wide.
// Returns where the switch picture went, in device pixels.
QRect DrawReportPage(QPainter& painter, int pageWidth, const ReportData& data);

// Draws the check record's page in the same way: header like the first
// page, tag and note, entries, chosen ranges and switches, the table of
// check points, verdicts, traceability, warnings, and lines for date and
// signature. A line too long for the text width wraps (at a blank where it
// can), so a text is never cut.
void DrawCheckRecordPage(QPainter& painter, int pageWidth, const ReportData& data);

// Sets Arial bold (or the named font where the device has it) at a size in
// points and returns the line height in device pixels.
int SetPrinterFont(QPainter& painter, const QString& name, bool bold, int points);

// Draws the whole picture stretched into the rectangle.
void PrintBitmap(QPainter& painter, int x, int y, int width, int height, const QImage& bitmap);

// The lines of a step text: CR ends a line, an LF right after it is skipped;
// a leading CR LF gives an empty first line. A lone LF ends a line as well.
QStringList SplitLines(const QString& text);

// The paper of a PDF report: A4 at the print resolution, unless a printer's
// setup (the print dialog's) is given.
struct PdfPaper {
    std::optional<QPageLayout> layout;
    int resolution = kPrintResolution;
};

// The whole report (one page, or two with the check record) as the bytes of
// a PDF document; empty when it could not be drawn completely.
QByteArray ReportPdf(const ReportData& data, const PdfPaper& paper = {});

// Writes the page as a PDF file, whole or not at all: the document is built
// in memory and then replaces the file in one step, so a failure leaves the
// previous file (or none). A device or pipe is written in place. Returns ""
// or the reason; errorNumber receives the errno of a failed write, 0 when
// the page itself could not be drawn or nothing failed.
QString WriteReportPdf(const QString& path, const ReportData& data, const PdfPaper& paper = {},
                       int* errorNumber = nullptr);

}  // namespace cx7::report
