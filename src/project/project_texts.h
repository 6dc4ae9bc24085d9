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
inline constexpr TextPair TxtWorkbookOldOrEncrypted{
    "Die Arbeitsmappe ist mit einem Kennwort geschützt oder im alten .xls-Format; bitte ohne Kennwort als .xlsx, .ods "
    "oder CSV speichern.",
    "The workbook is protected by a password or in the old .xls format; please save it without a password as .xlsx, "
    ".ods or CSV."};
inline constexpr TextPair TxtWorkbookDamaged{"Die Arbeitsmappe ist beschädigt: %R", "The workbook is damaged: %R"};
inline constexpr TextPair TxtWorkbookPartMissing{"Die Arbeitsmappe ist unvollständig: %F fehlt.",
                                                 "The workbook is incomplete: %F is missing."};
inline constexpr TextPair TxtWorkbookXml{"Die Arbeitsmappe ist beschädigt: %F, Zeile %N: %R",
                                         "The workbook is damaged: %F, line %N: %R"};
inline constexpr TextPair TxtWorkbookDoctype{
    "Die Arbeitsmappe enthält eine Dokumenttyp-Deklaration (in %F); Arbeitsmappen haben keine, sie wird abgelehnt.",
    "The workbook holds a document type declaration (in %F); workbooks have none, so it is refused."};
inline constexpr TextPair TxtWorkbookTooDeep{"Die Arbeitsmappe ist zu tief verschachtelt (in %F).",
                                             "The workbook is nested too deeply (in %F)."};
inline constexpr TextPair TxtWorkbookPartTooLarge{"Die Arbeitsmappe wird abgelehnt: %F ist entpackt größer als %N MiB.",
                                                  "The workbook is refused: %F is larger than %N MiB when unpacked."};
inline constexpr TextPair TxtWorkbookTooManyParts{"Die Arbeitsmappe wird abgelehnt: sie hat mehr als %N Teile.",
                                                  "The workbook is refused: it has more than %N parts."};
inline constexpr TextPair TxtWorkbookTooManyCells{
    "Die Tabelle %S ist zu groß für eine Messstellenliste (mehr als %N Zellen oder %M MiB Text).",
    "The sheet %S is too large for a tag list (more than %N cells or %M MiB of text)."};
inline constexpr TextPair TxtWorkbookTooManyColumns{
    "Die Tabelle %S hat Werte in Spalte %N; eine Messstellenliste hat höchstens %M Spalten.",
    "The sheet %S has values in column %N; a tag list has at most %M columns."};
inline constexpr TextPair TxtWorkbookTooManyRows{"Die Tabelle %S hat Werte in Zeile %N; höchstens %M Zeilen.",
                                                 "The sheet %S has values in row %N; at most %M rows."};
inline constexpr TextPair TxtWorkbookCellTooLong{"Die Tabelle %S hat in Zeile %N eine Zelle mit mehr als %M Zeichen.",
                                                 "The sheet %S has a cell in row %N with more than %M characters."};
inline constexpr TextPair TxtWorkbookNoSheets{"Die Arbeitsmappe hat keine Tabelle.", "The workbook has no sheet."};
inline constexpr TextPair TxtWorkbookNoSuchSheet{"Die Arbeitsmappe hat keine Tabelle %S; sie hat: %R.",
                                                 "The workbook has no sheet %S; it has: %R."};
inline constexpr TextPair TxtWorkbookSheetOnlyInWorkbooks{"Nur eine Arbeitsmappe hat Tabellen; %F ist eine CSV-Datei.",
                                                          "Only a workbook has sheets; %F is a CSV file."};

}  // namespace cx7::project
