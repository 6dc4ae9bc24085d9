// Printing as every window prints: the printer chosen in the print dialog
// at the report's resolution; "print to file" written whole or not at all,
// as cx7 --pdf writes it; a printer job started, drawn and ended, or given
// up so that nothing half-printed stays in the spooler.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "texts/texte.h"

class QPainter;
class QPrinter;
class QWidget;

namespace cx7::ui {

// Lets the user choose and set up a printer; false when cancelled.
bool ChoosePrinter(QPrinter& printer, QWidget* parent);

// True when the user chose a PDF file: the caller writes the file itself
// instead of painting on the printer.
bool PrintsToFile(const QPrinter& printer);

// Why a file could not be written: the system's reason for its error
// number, or without one, that the page could not be drawn.
QString WriteFailureText(int errorNumber, TSprache language);
// "The report was not saved:" with the file's name and the reason, one per line.
QString ReportNotWrittenText(const QString& fileName, int errorNumber, TSprache language);

enum class PrintJob : std::uint8_t { Printed, NotStarted, Failed };

// Starts the printer and lets draw paint the pages, then ends the job. A
// drawing that gives up (returns false: a page it could not start, the
// user cancelled) or throws has the job aborted.
PrintJob PrintPages(QPrinter& printer, const std::function<bool(QPainter&)>& draw);

// The message for a job that was not printed; nullptr for one that was.
const TextPair* PrintJobProblem(PrintJob job);

}  // namespace cx7::ui
