// Every text of the check record in German and English: the dialog, the
// printed page and cx7 read them from here. A table of its own beside the
// texts of the main window, indexed by TSprache like them.
#pragma once

#include <span>
#include <string_view>

#include "texts/texte.h"

namespace cx7 {

// Menu item (above Print) and title of the dialog and the page.
inline constexpr TextPair TxtRecordMenu{"&Prüfprotokoll…", "&Check record…"};
inline constexpr TextPair TxtRecordTitle{"Prüfprotokoll", "Check record"};

// Columns of the table.
inline constexpr TextPair TxtRecordPoint{"Punkt", "Point"};
inline constexpr TextPair TxtRecordApply{"Anlegen", "Apply"};
inline constexpr TextPair TxtRecordExpect{"Erwartet", "Expect"};
inline constexpr TextPair TxtRecordAsFound{"Vor Justierung", "As found"};
inline constexpr TextPair TxtRecordAsLeft{"Nach Justierung", "As left"};
inline constexpr TextPair TxtRecordErrorFound{"Fehler vorher", "Error found"};
inline constexpr TextPair TxtRecordErrorLeft{"Fehler nachher", "Error left"};

// One point's outcome, and a reading that is not a number.
inline constexpr TextPair TxtRecordPass{"i. O.", "pass"};
inline constexpr TextPair TxtRecordFail{"n. i. O.", "fail"};
inline constexpr TextPair TxtRecordUnreadable{"unlesbar", "unreadable"};

// Settings of the check.
inline constexpr TextPair TxtRecordTolerance{"Toleranz", "Tolerance"};
inline constexpr TextPair TxtRecordPercentOfSpan{"% der Spanne", "% of span"};
inline constexpr TextPair TxtRecordFalling{"Fallende Punkte (Hysterese)", "Falling points (hysteresis)"};
inline constexpr TextPair TxtRecordHysteresis{"Hysterese", "Hysteresis"};

// Traceability.
inline constexpr TextPair TxtRecordTag{"Messstelle", "Tag"};
inline constexpr TextPair TxtRecordTechnician{"Prüfer", "Technician"};
inline constexpr TextPair TxtRecordReference{"Referenzgerät", "Reference instrument"};
inline constexpr TextPair TxtRecordReferenceModel{"Typ", "Model"};
inline constexpr TextPair TxtRecordReferenceSerial{"Seriennummer", "Serial number"};
inline constexpr TextPair TxtRecordReferenceDue{"Kalibrierung fällig am", "Calibration due"};
inline constexpr TextPair TxtRecordDate{"Datum", "Date"};
inline constexpr TextPair TxtRecordTime{"Uhrzeit", "Time"};
inline constexpr TextPair TxtRecordSignature{"Unterschrift", "Signature"};

// The printed page: the chosen ranges and the switch code (1 = ON).
inline constexpr TextPair TxtRecordRanges{"Gewählte Bereiche", "Chosen ranges"};
inline constexpr TextPair TxtRecordSwitchCode{"Schalter (1 = ON)", "Switches (1 = ON)"};

// Verdicts. A column's: %E is the worst error, %P its point; %N points of
// %T were read.
inline constexpr TextPair TxtRecordVerdict{"Ergebnis", "Verdict"};
inline constexpr TextPair TxtRecordColumnPassed{"bestanden", "passed"};
inline constexpr TextPair TxtRecordColumnFailed{"nicht bestanden, größter Fehler %E % bei %P",
                                                "failed, worst error %E % at %P"};
inline constexpr TextPair TxtRecordColumnIncomplete{"unvollständig, %N von %T Punkten abgelesen",
                                                    "incomplete, %N of %T points read"};
inline constexpr TextPair TxtRecordUndecided{"keine Bewertung ohne gültige Toleranz",
                                             "no verdict without a valid tolerance"};
inline constexpr TextPair TxtRecordPassed{"Prüfung bestanden", "Check passed"};
inline constexpr TextPair TxtRecordFailed{"Prüfung nicht bestanden", "Check failed"};
inline constexpr TextPair TxtRecordIncomplete{"Prüfung unvollständig", "Check incomplete"};
inline constexpr TextPair TxtRecordNoAdjustment{"Vor Justierung in Toleranz: keine Justierung erforderlich",
                                                "As found within tolerance: no adjustment needed"};

// Warnings and messages. %D is the due date.
inline constexpr TextPair TxtRecordWarning{"Warnung", "Warning"};
inline constexpr TextPair TxtRecordDueDatePassed{"Die Kalibrierung des Referenzgeräts war am %D fällig.",
                                                 "The reference instrument's calibration was due on %D."};
inline constexpr TextPair TxtRecordToleranceRefused{"Die Toleranz muss eine Zahl von 0,001 bis 10 (% der Spanne) sein.",
                                                    "The tolerance must be a number from 0.001 to 10 (% of span)."};
inline constexpr TextPair TxtRecordDateInvalid{"Kein gültiges Datum (JJJJ-MM-TT).", "Not a valid date (YYYY-MM-DD)."};
inline constexpr TextPair TxtRecordReadingUnreadable{"Diese Ablesung ist keine Zahl.", "This reading is not a number."};

struct NamedText {
    std::string_view key;  // the constant's name, e.g. "TxtRecordPassed"
    const TextPair* text;
};

// The whole table in its declared order.
std::span<const NamedText> AllRecordTexts();

}  // namespace cx7
