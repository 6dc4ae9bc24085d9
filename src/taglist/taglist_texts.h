// The texts of tag lists, German and English, indexed by TSprache like the
// program's other texts. Placeholders: %C a column's name as the file's
// header writes it, %V a cell's text, %U a unit, %L line numbers, %N and %M
// numbers, %R a reason; each occurs at most once in a text.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "texts/texte.h"

namespace cx7::taglist {

// Problems of a row; the row gets its status and the message, the run goes on.
inline constexpr TextPair TxtTagMissing{"Keine Messstelle in dieser Zeile.", "No tag in this row."};
inline constexpr TextPair TxtTagTwice{"Die Messstelle steht mehrfach in der Liste (Zeilen %L).",
                                      "The tag appears more than once in the list (lines %L)."};
inline constexpr TextPair TxtValueEmpty{"%C ist leer.", "%C is empty."};
inline constexpr TextPair TxtValueNotNumber{"%C: '%V' ist keine Zahl.", "%C: '%V' is not a number."};
inline constexpr TextPair TxtValueUnitDiffers{"%C: '%V' passt nicht zur Einheit %U.",
                                              "%C: '%V' does not match the unit %U."};
inline constexpr TextPair TxtRangeUnreadable{"%C: '%V' ist kein lesbarer Bereich (z. B. 4…20 mA).",
                                             "%C: '%V' is not a readable range (e.g. 4…20 mA)."};
inline constexpr TextPair TxtRangeAmbiguous{
    "%C: '%V' ist mehrdeutig; den Bereich mit … oder bis schreiben (z. B. -10…10 V).",
    "%C: '%V' can be read more than one way; write the range with … or to (e.g. -10…10 V)."};
inline constexpr TextPair TxtUnitMissing{"%C: die Einheit fehlt.", "%C: the unit is missing."};
inline constexpr TextPair TxtInputUnitUnknown{"%C: unbekannte Einheit '%V' (Eingang: mA, mV oder V).",
                                              "%C: unknown unit '%V' (input: mA, mV or V)."};
inline constexpr TextPair TxtOutputUnitUnknown{"%C: unbekannte Einheit '%V' (Ausgang: mA oder V).",
                                               "%C: unknown unit '%V' (output: mA or V)."};
inline constexpr TextPair TxtBandwidthUnreadable{"%C: '%V' ist keine Grenzfrequenz (10Hz oder 10kHz).",
                                                 "%C: '%V' is not a bandwidth (10Hz or 10kHz)."};
inline constexpr TextPair TxtExtraFields{
    "Die Zeile hat %N Felder, die Kopfzeile %M; ein Dezimalkomma braucht in einer durch Kommas getrennten "
    "Datei Anführungszeichen.",
    "The row has %N fields, the header %M; a decimal comma in a comma-separated file needs quotes."};

// A row's status as a word.
inline constexpr TextPair TxtStatusOk{"OK", "OK"};
inline constexpr TextPair TxtStatusNoSetting{"keine Einstellung", "no setting"};
inline constexpr TextPair TxtStatusOutOfRange{"außerhalb der Grenzen", "out of range"};
inline constexpr TextPair TxtStatusUnreadable{"unlesbar", "unreadable"};
inline constexpr TextPair TxtStatusUnknownUnit{"Einheit unbekannt", "unknown unit"};
inline constexpr TextPair TxtStatusDuplicateTag{"Messstelle doppelt", "duplicate tag"};
inline constexpr TextPair TxtStatusMissingTag{"Messstelle fehlt", "tag missing"};

// Problems of the whole file: one message, nothing is calculated.
inline constexpr TextPair TxtFileCannotRead{"Die Datei kann nicht gelesen werden: %R", "The file cannot be read: %R"};
inline constexpr TextPair TxtFileTooLarge{"Die Datei ist größer als %N MiB; das ist keine Messstellenliste.",
                                          "The file is larger than %N MiB; that is no tag list."};
inline constexpr TextPair TxtFileTooManyFields{
    "Zeile %L: die Liste hat mehr als %N Spalten oder %M Zellen; das ist keine Messstellenliste.",
    "Line %L: the list has more than %N columns or %M cells; that is no tag list."};
inline constexpr TextPair TxtFileNotText{"Zeile %L: die Datei enthält ein Null-Byte; sie ist keine Textdatei.",
                                         "Line %L: the file holds a NUL byte; it is not a text file."};
inline constexpr TextPair TxtFileBadUtf16{
    "Zeile %L: der UTF-16-Text ist beschädigt (ein einzelnes Ersatzzeichen oder ein halbes Zeichen am Ende).",
    "Line %L: the UTF-16 text is damaged (a lone surrogate or half a character at the end)."};
inline constexpr TextPair TxtFileEmpty{"Die Datei ist leer.", "The file is empty."};
inline constexpr TextPair TxtFileNoRows{"Zeile %L: unter dieser Kopfzeile stehen keine Messstellen.",
                                        "Line %L: the list holds no tags below this header."};
inline constexpr TextPair TxtFileUnclosedQuote{
    "Zeile %L: ein Anführungszeichen wird bis zum Ende der Datei nicht geschlossen.",
    "Line %L: a quote is not closed before the end of the file."};
inline constexpr TextPair TxtFileNoTagColumn{
    "Zeile %L: die Kopfzeile nennt keine Spalte für die Messstelle (Messstelle, Kennzeichen, Tag); sie wird in "
    "den ersten %N Zeilen gesucht.",
    "Line %L: the header names no tag column (Tag, Tag number, Messstelle, Kennzeichen); it is looked for in the "
    "first %N rows."};
inline constexpr TextPair TxtFileNoRangeColumns{
    "Zeile %L: die Kopfzeile nennt keine Bereichsspalten: Eingang und Ausgang, oder Eingang von, Eingang bis, "
    "Eingang Einheit, Ausgang von, Ausgang bis und Ausgang Einheit.",
    "Line %L: the header names no range columns: Input and Output, or In min, In max, In unit, Out min, Out max "
    "and Out unit."};
inline constexpr TextPair TxtFileRangeColumnsMissing{" Es fehlt: %C.", " Missing: %C."};
inline constexpr TextPair TxtResultsTooLarge{
    "Die Ergebnisse wären größer als %N MiB und könnten nicht wieder gelesen werden.",
    "The results would be larger than %N MiB and could not be read again."};
inline constexpr TextPair TxtFileColumnTwice{"Zeile %L: die Kopfzeile nennt %C zweimal (Spalten %N und %M).",
                                             "Line %L: the header names %C twice (columns %N and %M)."};

// Columns of the results, after the list's own columns.
inline constexpr TextPair TxtColStatus{"Status", "Status"};
inline constexpr TextPair TxtColMessage{"Meldung", "Message"};
inline constexpr TextPair TxtColSwitches{"Schalter", "Switches"};
inline constexpr TextPair TxtColS1{"S1", "S1"};
inline constexpr TextPair TxtColS2{"S2", "S2"};
inline constexpr TextPair TxtColS3{"S3", "S3"};
inline constexpr TextPair TxtColChosenInput{"Gewählter Eingangsbereich", "Chosen input range"};
inline constexpr TextPair TxtColChosenOutput{"Gewählter Ausgangsbereich", "Chosen output range"};
inline constexpr TextPair TxtColZeroStep{"ZERO-Schritt", "Zero step"};
inline constexpr TextPair TxtColSpanStep{"SPAN-Schritt", "Span step"};
inline constexpr TextPair TxtColPowerSupply{"Klemmen Hilfsenergie", "Power supply terminals"};
inline constexpr std::array<const TextPair*, 11> kResultColumns{
    &TxtColStatus,      &TxtColMessage,      &TxtColSwitches, &TxtColS1,       &TxtColS2,          &TxtColS3,
    &TxtColChosenInput, &TxtColChosenOutput, &TxtColZeroStep, &TxtColSpanStep, &TxtColPowerSupply,
};

// One adjustment step in one cell: where to apply what, where to read what.
// Placeholders as in the step texts: %I, $I, $O, %O.
inline constexpr TextPair TxtStepCell{"Klemmen $I: %I anlegen; Klemmen $O: %O messen",
                                      "Terminals $I: apply %I; terminals $O: read %O"};

// The overview table of cx7 --tags.
inline constexpr TextPair TxtColLine{"Zeile", "Line"};
inline constexpr TextPair TxtColTag{"Messstelle", "Tag"};
inline constexpr TextPair TxtColInput{"Eingang", "Input"};
inline constexpr TextPair TxtColOutput{"Ausgang", "Output"};
inline constexpr TextPair TxtColSteps{"Abgleich", "Adjust"};
inline constexpr TextPair TxtStepsNone{"-", "-"};
inline constexpr TextPair TxtSummary{"%N Messstellen, %M davon OK.", "%N tags, %M of them OK."};
inline constexpr TextPair TxtSummaryOne{"1 Messstelle, %M davon OK.", "1 tag, %M of them OK."};

// The text of the two that fits a count: one for 1, many for the others.
constexpr const TextPair& ForCount(std::size_t count, const TextPair& one, const TextPair& many)
{
    return count == 1 ? one : many;
}

// The text with its placeholders ("%C", "$I", ...) replaced by their values.
std::string Fill(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values);

}  // namespace cx7::taglist
