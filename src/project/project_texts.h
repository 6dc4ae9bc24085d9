// The texts of commissioning projects, German and English, indexed by
// TSprache like the program's other texts; filled with taglist::Fill.
// Placeholders: %F a file or part, %S a sheet, %N and %M numbers, %R a reason.
#pragma once

#include "project/model.h"
#include "texts/texte.h"

namespace cx7::project {

// Reading a workbook.
inline constexpr TextPair TxtWorkbookNotZip{"Die Datei ist keine Arbeitsmappe (.xlsx oder .ods) und keine CSV-Datei.",
                                            "The file is neither a workbook (.xlsx or .ods) nor a CSV file."};
// One text for two causes: a password-protected .xlsx and an old .xls are both OLE compound files
// instead of zip archives, so the container alone does not tell them apart.
inline constexpr TextPair TxtWorkbookOldOrEncrypted{
    "Die Arbeitsmappe ist mit einem Kennwort geschützt oder im alten .xls-Format; bitte ohne Kennwort als .xlsx, .ods "
    "oder CSV speichern.",
    "The workbook is protected by a password or in the old .xls format; please save it without a password as .xlsx, "
    ".ods or CSV."};
// Has no place for a part or line; where those are known, TxtWorkbookXml names them.
inline constexpr TextPair TxtWorkbookDamaged{"Die Arbeitsmappe ist beschädigt: %R", "The workbook is damaged: %R"};
inline constexpr TextPair TxtWorkbookPartMissing{"Die Arbeitsmappe ist unvollständig: %F fehlt.",
                                                 "The workbook is incomplete: %F is missing."};
// %N counts lines of the XML part %F, not rows of a sheet.
inline constexpr TextPair TxtWorkbookXml{"Die Arbeitsmappe ist beschädigt: %F, Zeile %N: %R",
                                         "The workbook is damaged: %F, line %N: %R"};
// Such a declaration can define entities that expand to far more text than the part holds.
inline constexpr TextPair TxtWorkbookDoctype{
    "Die Arbeitsmappe enthält eine Dokumenttyp-Deklaration (in %F); Arbeitsmappen haben keine, sie wird abgelehnt.",
    "The workbook holds a document type declaration (in %F); workbooks have none, so it is refused."};
inline constexpr TextPair TxtWorkbookTooDeep{"Die Arbeitsmappe ist zu tief verschachtelt (in %F).",
                                             "The workbook is nested too deeply (in %F)."};
// %N is the limit, not the part's size. It concerns the unpacked size because a small zip entry
// can unpack to a very large one.
inline constexpr TextPair TxtWorkbookPartTooLarge{"Die Arbeitsmappe wird abgelehnt: %F ist entpackt größer als %N MiB.",
                                                  "The workbook is refused: %F is larger than %N MiB when unpacked."};
// %N is again the limit, not the number of parts found.
inline constexpr TextPair TxtWorkbookTooManyParts{"Die Arbeitsmappe wird abgelehnt: sie hat mehr als %N Teile.",
                                                  "The workbook is refused: it has more than %N parts."};
// One text for two limits, so both %N (cells) and %M (MiB) have to be filled whichever of them was
// passed.
inline constexpr TextPair TxtWorkbookTooManyCells{
    "Die Tabelle %S ist zu groß für eine Messstellenliste (mehr als %N Zellen oder %M MiB Text).",
    "The sheet %S is too large for a tag list (more than %N cells or %M MiB of text)."};
// Here %N is the column found and %M the limit, unlike the cell count text above, where both are
// limits.
inline constexpr TextPair TxtWorkbookTooManyColumns{
    "Die Tabelle %S hat Werte in Spalte %N; eine Messstellenliste hat höchstens %M Spalten.",
    "The sheet %S has values in column %N; a tag list has at most %M columns."};
// %N is the row found, %M the limit.
inline constexpr TextPair TxtWorkbookTooManyRows{"Die Tabelle %S hat Werte in Zeile %N; höchstens %M Zeilen.",
                                                 "The sheet %S has values in row %N; at most %M rows."};
// %N tells where the cell is, %M the limit; the length found is not told.
inline constexpr TextPair TxtWorkbookCellTooLong{"Die Tabelle %S hat in Zeile %N eine Zelle mit mehr als %M Zeichen.",
                                                 "The sheet %S has a cell in row %N with more than %M characters."};
inline constexpr TextPair TxtWorkbookNoSheets{"Die Arbeitsmappe hat keine Tabelle.", "The workbook has no sheet."};
// %R is not a reason here but the names of the sheets the workbook does have.
inline constexpr TextPair TxtWorkbookNoSuchSheet{"Die Arbeitsmappe hat keine Tabelle %S; sie hat: %R.",
                                                 "The workbook has no sheet %S; it has: %R."};
inline constexpr TextPair TxtWorkbookSheetOnlyInWorkbooks{"Nur eine Arbeitsmappe hat Tabellen; %F ist eine CSV-Datei.",
                                                          "Only a workbook has sheets; %F is a CSV file."};

// A tag's status, as tables and the dossier show it.
inline constexpr TextPair TxtStatusNotSettable{"nicht einstellbar", "not settable"};
// This and the other status texts are reached through the table in StatusText, by address, so
// their order here does not matter.
inline constexpr TextPair TxtStatusToDo{"offen", "to do"};
inline constexpr TextPair TxtStatusSet{"eingestellt", "set"};
// Says "checked" as well, because a status stands beside others such as "set"; VerdictWord's
// "passed" speaks of a record alone.
inline constexpr TextPair TxtStatusPassed{"geprüft – bestanden", "checked – passed"};
inline constexpr TextPair TxtStatusFailed{"geprüft – nicht bestanden", "checked – failed"};
inline constexpr TextPair TxtStatusIncomplete{"unvollständig", "incomplete"};
// Not one of the statuses: a tag that left the list keeps its status, and the results show the two
// in separate columns.
inline constexpr TextPair TxtNotInList{"nicht mehr in der Liste", "no longer in the list"};

// A new TagStatus needs a text above, an entry in this function's table and a matching
// kTagStatusCount.
std::string_view StatusText(TagStatus status, TSprache language);

// A verdict of a record (VerdictName) as a word; "" for none.
std::string_view VerdictWord(std::string_view verdictName, TSprache language);

// Table headings.
inline constexpr TextPair TxtColLastVerdict{"Letztes Ergebnis", "Last verdict"};
// The headings of the result columns also serve to recognise an exported list:
// ListColumnsWithoutResults compares them word for word. After a change of wording here, a list
// exported with the old words would have its result columns counted as the plant's own.
inline constexpr TextPair TxtColRecords{"Protokolle", "Records"};
inline constexpr TextPair TxtColDate{"Datum", "Date"};
inline constexpr TextPair TxtColTechnician{"Prüfer", "Technician"};
// The unit stands in the heading, so the cells hold the bare figure.
inline constexpr TextPair TxtColWorstError{"Größter Fehler (%)", "Worst error (%)"};
inline constexpr TextPair TxtColVerdict{"Ergebnis", "Verdict"};

// Heads a column filled with TxtYes or TxtNo from the tag's inList mark.
inline constexpr TextPair TxtColInList{"In der Liste", "In the list"};
inline constexpr TextPair TxtYes{"ja", "yes"};
inline constexpr TextPair TxtNo{"nein", "no"};
inline constexpr TextPair TxtResultsSheet{"Ergebnisse", "Results"};

// The dossier: its cover and index. %N, %M numbers; %A, %B dates.
inline constexpr TextPair TxtDossierTitle{"Inbetriebnahme-Dossier", "Commissioning dossier"};
inline constexpr TextPair TxtDossierPlant{"Anlage", "Plant"};
inline constexpr TextPair TxtDossierCustomer{"Kunde", "Customer"};
inline constexpr TextPair TxtDossierOrder{"Auftrag", "Order"};
inline constexpr TextPair TxtDossierNote{"Bemerkung", "Note"};
inline constexpr TextPair TxtDossierPeriod{"Zeitraum", "Period"};
// %A is the earlier date and %B the later one.
inline constexpr TextPair TxtDossierPeriodRange{"%A bis %B", "%A to %B"};
inline constexpr TextPair TxtDossierNoRecords{"noch kein Prüfprotokoll", "no check record yet"};
inline constexpr TextPair TxtDossierTechnicians{"Prüfer", "Technicians"};
inline constexpr TextPair TxtDossierReferences{"Referenzgeräte", "Reference instruments"};
// The placeholders differ from the general ones: %M is the instrument instead of a number, %S its
// serial number instead of a sheet, and %D a date.
inline constexpr TextPair TxtDossierReferenceLine{"%M, Seriennummer %S, Kalibrierung fällig am %D",
                                                  "%M, serial number %S, calibration due %D"};
inline constexpr TextPair TxtDossierTolerance{"Standardtoleranz", "Default tolerance"};
inline constexpr TextPair TxtDossierStatusCounts{"Messstellen nach Status", "Tags by status"};
inline constexpr TextPair TxtDossierTotal{"gesamt", "in all"};
inline constexpr TextPair TxtDossierSources{"Quellen", "Sources"};
// %A is a date here, but a count in TxtImportSummary.
inline constexpr TextPair TxtDossierImported{"%F importiert am %A", "%F imported on %A"};
inline constexpr TextPair TxtDossierMerged{"%F zusammengeführt am %A", "%F merged on %A"};
inline constexpr TextPair TxtDossierIndexTitle{"Messstellen", "Tags"};
// Promises an order and a choice, the index first and then only the latest record of each tag, so
// it has to change together with the dossier's layout.
inline constexpr TextPair TxtDossierContents{
    "Es folgen die Messstellen mit Status und letztem Ergebnis, dann je Messstelle ihre Einstellung und ihr letztes "
    "Prüfprotokoll.",
    "There follow the tags with status and latest verdict, then for each tag its setting and its latest check "
    "record."};
// %M is the total, so the number of pages must be known before the first foot can be filled.
inline constexpr TextPair TxtDossierFoot{"Seite %N von %M", "Page %N of %M"};
inline constexpr TextPair TxtDossierTagFoot{"Messstelle %T – Seite %N von %M", "Tag %T – page %N of %M"};

// What cx7 --project tells. %F a file, %S the list's source, %T a tag.
inline constexpr TextPair TxtProjectCreated{"%F angelegt.", "%F created."};
// %A, %U, %K and %R are counts here, %R being the tags that left the list and no reason. %N counts
// all rows, skipped ones too, so the others need not add up to it: of 10 rows with 2 skipped, new,
// changed and unchanged make 8.
inline constexpr TextPair TxtImportSummary{
    "%F: aus %S, Zeilen: %N, neu: %A, geändert: %U, unverändert: %K, nicht mehr in der Liste: %R.",
    "%F: from %S, rows: %N, new: %A, changed: %U, unchanged: %K, no longer in the list: %R."};
// German has one word for a line of a text file and a row of a sheet, so this pair and the next
// differ only in English.
inline constexpr TextPair TxtAtLine{"Zeile %N", "Line %N"};
inline constexpr TextPair TxtAtRow{"Zeile %N", "Row %N"};
inline constexpr TextPair TxtSkippedNoTag{"keine Messstelle, nicht übernommen", "no tag, not taken"};
// Goes with SkippedRow's TagTwice: with several rows for one tag, none of them can be preferred.
inline constexpr TextPair TxtSkippedTwice{"%T steht mehrfach in der Liste, nicht übernommen",
                                          "%T is on more than one row of the list, not taken"};
inline constexpr TextPair TxtHeaderSaved{"%F: Kopfdaten gespeichert.", "%F: header saved."};
// The counts are those of MergeResult; conflicts are not among them and have TxtMergeConflict. %S
// is the other file.
inline constexpr TextPair TxtMergeSummary{
    "Aus %S übernommen: Messstellen: %N, Prüfprotokolle: %M, Einstellbestätigungen: %K.",
    "Added from %S: tags: %N, check records: %M, setting confirmations: %K."};
// %C is the columns whose values differ, and %F the project merged into, whose data stays as it
// is.
inline constexpr TextPair TxtMergeConflict{"Konflikt: %T: %C unterscheiden sich; %F behält seine Angaben.",
                                           "Conflict: %T: %C differ; %F keeps its own."};
inline constexpr TextPair TxtRecordSaved{"Prüfprotokoll %I für %T in %F gespeichert.",
                                         "Check record %I for %T saved in %F."};
inline constexpr TextPair TxtSettingConfirmed{"Einstellung von %T als eingestellt bestätigt: %S.",
                                              "Setting of %T confirmed as set: %S."};
inline constexpr TextPair TxtNoRecords{"Für %T gibt es kein Prüfprotokoll.", "There is no check record for %T."};
inline constexpr TextPair TxtHistoryHeading{"Prüfprotokoll %N von %M (%I)", "Check record %N of %M (%I)"};
inline constexpr TextPair TxtAdjustedYes{"Gerät justiert", "Unit adjusted"};
inline constexpr TextPair TxtAdjustedNo{"Gerät nicht justiert", "Unit not adjusted"};
// %N counts tags, not pages.
inline constexpr TextPair TxtDossierWritten{"%F: Dossier geschrieben, Messstellen: %N.",
                                            "%F: dossier written, tags: %N."};
inline constexpr TextPair TxtExported{"%F: exportiert, Messstellen: %N.", "%F: exported, tags: %N."};
inline constexpr TextPair TxtTagCount{"Messstellen: %N (%S).", "Tags: %N (%S)."};

}  // namespace cx7::project
