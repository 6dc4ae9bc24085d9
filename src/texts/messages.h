// Messages of the window beyond the text table: failures of printing and of
// writing files, in German and English like every other text.
#pragma once

#include "texts/texte.h"

namespace cx7 {

inline constexpr TextPair TxtPrinterNotStarted{"Der Drucker konnte nicht gestartet werden.",
                                               "The printer could not be started."};
inline constexpr TextPair TxtPrintFailed{"Der Druck ist fehlgeschlagen.", "Printing failed."};
// %1 is the file, %2 the reason.
inline constexpr TextPair TxtReportNotWritten{"Der Bericht wurde nicht gespeichert:\r\n%1\r\n%2",
                                              "The report was not saved:\r\n%1\r\n%2"};
inline constexpr TextPair TxtPageNotDrawn{"Die Seite konnte nicht erstellt werden.", "The page could not be drawn."};
// %1 is the system's error number.
inline constexpr TextPair TxtWriteError{"Schreibfehler (Nr. %1)", "Write error (no. %1)"};

// Why a file could not be written, for the usual error numbers; nullptr for
// any other, which TxtWriteError then names by its number.
const TextPair* WriteFailureReason(int errorNumber);

}  // namespace cx7
