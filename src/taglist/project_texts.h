// The texts of the project report and the tag-list window, German and
// English, beside the tag list's own texts. Placeholders as there: %T a tag,
// %N and %M numbers, %F a file, %R a reason.
#pragma once

#include "texts/texte.h"

namespace cx7::taglist {

// The project report: its index pages and the foot of every page.
inline constexpr TextPair TxtProjectTitle{"Projektbericht: Messstellenliste", "Project report: tag list"};
inline constexpr TextPair TxtProjectSource{"Quelle: %F", "Source: %F"};
// %N takes the number of rows and %M how many of them can be set, so 21 rows with 20 settings read
// "21 tags, 20 of them can be set". Both languages carry the same placeholders, and a change to
// one side must keep them.
inline constexpr TextPair TxtProjectCounts{
    "%N Messstellen, %M davon einstellbar; je einstellbare Messstelle folgt "
    "eine Seite.",
    "%N tags, %M of them can be set; a page follows for each tag that can "
    "be set."};
// The singular form has its "1" written in, so only %M is left to fill, and it can be just 0 or 1.
inline constexpr TextPair TxtProjectCountsOne{
    "1 Messstelle, %M davon einstellbar; je einstellbare Messstelle "
    "folgt eine Seite.",
    "1 tag, %M of them can be set; a page follows for each tag that "
    "can be set."};
inline constexpr TextPair TxtProjectProblemMark{"!", "!"};
// The legend spells out the mark itself, so changing TxtProjectProblemMark means changing both
// languages here as well.
inline constexpr TextPair TxtProjectProblemLegend{"! = Zeile mit Problem (siehe Status)",
                                                  "! = row with a problem (see Status)"};
inline constexpr TextPair TxtProjectIndexFoot{"Seite %N von %M", "Page %N of %M"};
// %N and %M are a page number and a page total here, not row counts as in TxtProjectCounts.
inline constexpr TextPair TxtProjectTagFoot{"Messstelle %T — Seite %N von %M", "Tag %T — page %N of %M"};
inline constexpr TextPair TxtColDescription{"Beschreibung", "Description"};
inline constexpr TextPair TxtStandardInput{"Standardeingabe", "standard input"};

// The tag-list window.
inline constexpr TextPair TxtMenuOpenTagList{"&Messstellenliste öffnen…", "Open &tag list…"};
// The ampersand marks the keyboard mnemonic of the letter after it; that letter differs between
// the languages because the words do.
inline constexpr TextPair TxtMenuReopenTagList{"&Zuletzt geöffnete Liste: %F", "&Reopen last list: %F"};
// Without a file to name there is no %F, and this form carries no mnemonic either.
inline constexpr TextPair TxtMenuReopenNone{"Zuletzt geöffnete Liste", "Reopen last list"};
inline constexpr TextPair TxtOpenTagListCaption{"Messstellenliste öffnen", "Open tag list"};
// Two semicolons part the filters and the parentheses hold the patterns, as Qt file dialogs
// expect. Only the words are translated; the patterns stay the same in both languages.
inline constexpr TextPair TxtTagListFilter{"CSV-Dateien (*.csv *.txt *.tsv);;Alle Dateien (*)",
                                           "CSV files (*.csv *.txt *.tsv);;All files (*)"};
inline constexpr TextPair TxtCsvFilter{"CSV-Dateien (*.csv);;Alle Dateien (*)", "CSV files (*.csv);;All files (*)"};
inline constexpr TextPair TxtTagListWindowTitle{"Messstellenliste – %F", "Tag list – %F"};
inline constexpr TextPair TxtTagListFilterLabel{"&Suchen:", "&Find:"};
inline constexpr TextPair TxtTagListFilterHint{"Messstelle, Beschreibung, Bereich …", "Tag, description, range …"};
inline constexpr TextPair TxtTagListProblemsOnly{"&Nur Zeilen mit Problem", "&Only rows with a problem"};
inline constexpr TextPair TxtTagListShown{
    "%N von %M Zeilen angezeigt. Doppelklick oder Eingabetaste übernimmt eine "
    "Zeile ins Hauptfenster.",
    "%N of %M rows shown. Double-click or Enter takes a row into the main "
    "window."};
// This form goes by the total, not by the number shown: 1 of 5 rows still takes TxtTagListShown,
// while 0 of 1 belongs here.
inline constexpr TextPair TxtTagListShownOfOne{
    "%N von 1 Zeile angezeigt. Doppelklick oder Eingabetaste übernimmt eine "
    "Zeile ins Hauptfenster.",
    "%N of 1 row shown. Double-click or Enter takes a row into the main "
    "window."};
inline constexpr TextPair TxtPrintAll{"Alle &drucken…", "&Print all…"};
inline constexpr TextPair TxtSaveCsv{"Als CSV &speichern…", "&Save as CSV…"};
inline constexpr TextPair TxtClose{"S&chließen", "&Close"};
inline constexpr TextPair TxtSaveCsvCaption{"Ergebnisse als CSV speichern", "Save the results as CSV"};
// The line breaks give the path and the reason a line of their own, so a long path does not run
// into the sentence.
inline constexpr TextPair TxtTagListNotOpened{"Die Messstellenliste wurde nicht geöffnet:\n%F\n%R",
                                              "The tag list was not opened:\n%F\n%R"};
inline constexpr TextPair TxtCsvNotWritten{"Die Ergebnisse wurden nicht gespeichert:\n%F\n%R",
                                           "The results were not saved:\n%F\n%R"};
inline constexpr TextPair TxtReadingTagList{"Messstellenliste wird gelesen …", "Reading the tag list …"};
inline constexpr TextPair TxtPrintingReport{"Projektbericht wird erstellt …", "Making the project report …"};
// The leading hyphen belongs to the suffix: "plant" with it becomes "plant-results".
inline constexpr TextPair TxtResultsFileSuffix{"-Ergebnisse", "-results"};
inline constexpr TextPair TxtRowNotCalculated{"Die Zeile %N wurde nicht berechnet:\n%R",
                                              "Row %N was not calculated:\n%R"};
inline constexpr TextPair TxtCancel{"Abbrechen", "Cancel"};

}  // namespace cx7::taglist
