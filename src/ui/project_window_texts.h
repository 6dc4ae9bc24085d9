// The texts of commissioning projects in the window, German and English:
// the File menu's project items, the project window, and the check record's
// history. Indexed by TSprache like the text table; the placeholders are
// filled with taglist::Fill (%F a file, %T a tag, %N and %M numbers, %R a
// reason, %D a date).
#pragma once

#include "texts/texte.h"

namespace cx7::ui {

// The File menu's project group. The Alt keys are none of the menu's own
// (German M, Z, P, D, B; English t, R, C, P, E).
inline constexpr TextPair TxtMenuNewProject{"&Neues Projekt…", "&New project…"};
// The & stands before the letter that works with Alt, and that letter differs between the
// languages: f in öffnen, O in Open. A changed letter must also differ from the rest of this
// group: N, f, i, x, u, o, l in German and N, O, I, x, M, d, j in English.
inline constexpr TextPair TxtMenuOpenProject{"Projekt ö&ffnen…", "&Open project…"};
inline constexpr TextPair TxtMenuImportList{"Messstellenliste &importieren…", "&Import tag list…"};
inline constexpr TextPair TxtMenuExportResults{"Ergebnisse e&xportieren…", "E&xport results…"};
inline constexpr TextPair TxtMenuMergeProject{"Projekt z&usammenführen…", "&Merge project…"};
inline constexpr TextPair TxtMenuPrintDossier{"D&ossier drucken…", "Print &dossier…"};
inline constexpr TextPair TxtMenuRecentProjects{"Zu&letzt geöffnete Projekte", "Recent pro&jects"};
inline constexpr TextPair TxtMenuNoRecentProjects{"(keine)", "(none)"};
inline constexpr TextPair TxtRecentMissing{"%F (nicht gefunden)", "%F (not found)"};

// File dialogs.
inline constexpr TextPair TxtNewProjectCaption{"Neues Projekt anlegen", "Create a new project"};
inline constexpr TextPair TxtOpenProjectCaption{"Projekt öffnen", "Open project"};
inline constexpr TextPair TxtMergeProjectCaption{"Projekt eines Kollegen zusammenführen",
                                                 "Merge a colleague's project"};
inline constexpr TextPair TxtImportListCaption{"Messstellenliste importieren", "Import tag list"};
inline constexpr TextPair TxtExportCaption{"Ergebnisse exportieren", "Export results"};
inline constexpr TextPair TxtDossierCaption{"Dossier als PDF speichern", "Save the dossier as PDF"};
// In Qt's filter syntax two semicolons part the choices, and the patterns stand in parentheses,
// split by blanks. The patterns must stay the same in both languages; only the words before them
// are translated.
inline constexpr TextPair TxtProjectFilter{"Projekte (*.cx7proj);;Alle Dateien (*)",
                                           "Projects (*.cx7proj);;All files (*)"};
inline constexpr TextPair TxtListFilter{"Messstellenlisten (*.csv *.txt *.tsv *.xlsx *.ods);;Alle Dateien (*)",
                                        "Tag lists (*.csv *.txt *.tsv *.xlsx *.ods);;All files (*)"};
// There is no choice for all files here: the two entries name the two formats. Excel stands first
// in both languages, and Qt's dialog preselects the first filter unless told otherwise.
inline constexpr TextPair TxtExportFilter{"Excel-Arbeitsmappe (*.xlsx);;CSV-Datei (*.csv)",
                                          "Excel workbook (*.xlsx);;CSV file (*.csv)"};
inline constexpr TextPair TxtPdfFilter{"PDF-Dateien (*.pdf)", "PDF files (*.pdf)"};

// Messages.
inline constexpr TextPair TxtProjectNotOpened{"Das Projekt wurde nicht geöffnet:\n%R",
                                              "The project was not opened:\n%R"};
// The reason gets a line of its own, since its length and wording are not known here.
inline constexpr TextPair TxtProjectNotSaved{"Die Änderung wurde nicht im Projekt gespeichert:\n%R",
                                             "The change was not saved in the project:\n%R"};
// The text tells the removal as done, so it fits only where the entry has really been taken off
// the list.
inline constexpr TextPair TxtRecentGone{
    "Das Projekt %F gibt es nicht mehr; es wurde aus der Liste der zuletzt geöffneten Projekte entfernt.",
    "The project %F no longer exists; it was removed from the recent projects."};
inline constexpr TextPair TxtListNotImported{"Die Messstellenliste wurde nicht importiert:\n%F\n%R",
                                             "The tag list was not imported:\n%F\n%R"};
// The message line while a long step runs.
inline constexpr TextPair TxtImporting{"%F wird importiert …", "Importing %F …"};
inline constexpr TextPair TxtWriting{"%F wird geschrieben …", "Writing %F …"};
inline constexpr TextPair TxtMerging{"%F wird übernommen …", "Merging %F …"};
// Four counts, so %K joins %N and %M, and %R is a number here instead of a reason. With 3 new, 2
// changed, 40 unchanged and 1 missing tag the line ends: new 3, changed 2, unchanged 40, no longer
// in the list 1.
inline constexpr TextPair TxtImported{"%F importiert: neu %N, geändert %M, unverändert %K, nicht mehr in der Liste %R.",
                                      "%F imported: new %N, changed %M, unchanged %K, no longer in the list %R."};
inline constexpr TextPair TxtImportNotSettable{"Zeilen ohne Einstellung: %N (siehe Status).",
                                               "Rows that cannot be set: %N (see the status)."};
// Counts rows left out altogether, unlike the text above, whose rows can be looked up by their
// status.
inline constexpr TextPair TxtImportSkipped{"Nicht übernommene Zeilen (keine oder doppelte Messstelle): %N.",
                                           "Rows not taken (no tag, or a tag twice): %N."};
inline constexpr TextPair TxtMerged{"Aus %F übernommen: Messstellen %N, Prüfprotokolle %M, Einstellbestätigungen %K.",
                                    "Added from %F: tags %N, check records %M, setting confirmations %K."};
// A heading for the conflicts that follow it. It promises that this project's own values stay, so
// it is bound to a merge that keeps them.
inline constexpr TextPair TxtMergeConflicts{"Konflikte (dieses Projekt behält seine Angaben):",
                                            "Conflicts (this project keeps its own):"};
inline constexpr TextPair TxtNotWritten{"Die Datei wurde nicht geschrieben:\n%F\n%R",
                                        "The file was not written:\n%F\n%R"};
inline constexpr TextPair TxtMakingDossier{"Dossier wird erstellt …", "Making the dossier …"};
inline constexpr TextPair TxtTagNotSettable{"Für %T gibt es keine Einstellung, also kein Prüfprotokoll:\n%R",
                                            "%T has no setting, so it cannot be checked:\n%R"};
// %R is the text as typed, not a reason. The limits are written out in both languages, 0,001 with
// the German comma and 0.001 with the English point, so a change of the accepted range must be
// made here twice as well.
inline constexpr TextPair TxtToleranceInvalid{
    "Die Standardtoleranz „%R“ ist keine Zahl zwischen 0,001 und 100; sie wurde nicht gespeichert.",
    "The default tolerance \"%R\" is no number from 0.001 to 100; it was not saved."};

// Closing with readings the project could not store; %T the tags.
inline constexpr TextPair TxtReadingsNotStored{"Ablesungen für %T konnten nicht im Projekt gespeichert werden.",
                                               "Readings for %T could not be saved in the project."};

// The project window.
inline constexpr TextPair TxtProjectWindowTitle{"Projekt – %F", "Project – %F"};
inline constexpr TextPair TxtPlant{"&Anlage:", "&Plant:"};
inline constexpr TextPair TxtCustomer{"&Kunde:", "C&ustomer:"};
inline constexpr TextPair TxtOrder{"Auf&trag:", "&Order:"};
inline constexpr TextPair TxtNote{"&Bemerkung:", "&Note:"};
inline constexpr TextPair TxtDefaultTolerance{"Standard&toleranz (% der Spanne):", "Default &tolerance (% of span):"};
inline constexpr TextPair TxtFind{"&Suchen:", "&Find:"};
inline constexpr TextPair TxtFindHint{"Messstelle, Beschreibung, Bereich, Prüfer …",
                                      "Tag, description, range, technician …"};
inline constexpr TextPair TxtStatusFilter{"St&atus:", "St&atus:"};
inline constexpr TextPair TxtAllStatuses{"alle", "all"};
inline constexpr TextPair TxtNotDone{"noch nicht bestanden", "not yet passed"};
inline constexpr TextPair TxtCheckRecordButton{"&Prüfprotokoll…", "&Check record…"};
inline constexpr TextPair TxtTakeRow{"In das &Hauptfenster", "Into the &main window"};
inline constexpr TextPair TxtCloseProject{"S&chließen", "C&lose"};
// %N counts the whole project and %M what the search text and the status filter leave: with 8 of
// 120 tags matching it reads 120 tags, 8 shown.
inline constexpr TextPair TxtCountsLine{"%N Messstellen, %M angezeigt.", "%N tags, %M shown."};
inline constexpr TextPair TxtColRecordsShort{"Protokolle", "Records"};

// The check record's history, in the dialog.
inline constexpr TextPair TxtHistoryTitle{"Frühere Prüfprotokolle dieser Messstelle",
                                          "Earlier check records of this tag"};
inline constexpr TextPair TxtHistoryNone{"Noch kein Prüfprotokoll.", "No check record yet."};
inline constexpr TextPair TxtHistoryLine{"%D  %T  %R  (größter Fehler %N %)  %M", "%D  %T  %R  (worst error %N %)  %M"};
inline constexpr TextPair TxtPreviousFound{"Wie vorgefunden bei der letzten Prüfung (%D):",
                                           "As found at the last check (%D):"};
inline constexpr TextPair TxtAdjusted{"Gerät &justiert", "Unit ad&justed"};
// Holds as long as the project window's SaveTyped stores every change and CloseRecord ends the
// record with OK; were storing moved to OK alone, the hint would promise too much.
inline constexpr TextPair TxtRecordStoredHint{
    "Ablesungen werden beim Tippen im Projekt gespeichert; OK schließt das Prüfprotokoll ab.",
    "Readings are saved in the project as they are typed; OK closes the check record."};

}  // namespace cx7::ui
