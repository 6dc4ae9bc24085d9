// Every text the program shows in German and English. A pair is indexed by
// TSprache. Several texts carry leading or trailing blanks and line breaks
// that the layout relies on.
#pragma once

#include <array>
#include <string_view>

#include "device/globals.h"
#include "texts/version.h"

namespace cx7 {

using TextPair = std::array<std::string_view, 2>;
using TerminalTable = std::array<std::array<std::string_view, 3>, 2>;  // [language][k]

// The language is used as the index unchecked, so it must be 0 for German or 1 for English. The
// result refers into the pair, which must outlive it; the view keeps the address of the constant
// text, by which FillTemplate recognises its own templates.
inline const std::string_view& Tr(const TextPair& pair, TSprache language)
{
    return pair[language];
}

// Language page: both are shown together.
inline constexpr std::string_view IntroDe =
    "Die Software zur\r\neinfachen Parametrierung des\r\nUniversal-Trennerverstärkers\r\nTrenova TN 45";
// Two single views instead of a pair, since no language is chosen yet; AllTexts lists them
// separately for that reason.
inline constexpr std::string_view IntroEn =
    "The software for easy\r\nconfiguration of the\r\nUniversal Isolation Amplifier\r\nTrenova TN 45";

// Menu and main page.
inline constexpr TextPair TxtFile{"&Datei", "&File"};
// In a menu caption '&' is not shown but marks the next letter as the access key, here D in German
// and P in English.
inline constexpr TextPair TxtPrint{"&Drucken...", "&Print..."};
inline constexpr TextPair TxtExit{"&Beenden", "&Exit"};
inline constexpr TextPair TxtLanguage{"&Sprache", "&Language"};
inline constexpr TextPair TxtHelp{"&Hilfe", "&Help"};
inline constexpr TextPair TxtContents{"&Inhalt...", "&Contents..."};
inline constexpr TextPair TxtForDevice{"für Trenova TN 45", "for Trenova TN 45"};
inline constexpr TextPair TxtInput{"Eingang", "Input"};
inline constexpr TextPair TxtOutput{"Ausgang", "Output"};
inline constexpr TextPair TxtStartValue{"Anfangswert", "Start value"};
inline constexpr TextPair TxtEndValue{"Endwert", "End value"};
// Adjustment steps.
inline constexpr TextPair TxtSettings{"Einstellungen", "Settings"};
// Stands directly behind TxtStep1, as in "1. Adjust switches", or alone when no potentiometer
// needs adjusting.
inline constexpr TextPair TxtAdjustSwitches{"Schalter einstellen", "Adjust switches"};
// The trailing blank is needed because the switch text is appended to it in the same label. Steps
// 2 and 3 have none, as their numbers go into labels of their own.
inline constexpr TextPair TxtStep1{"1. ", "1. "};
inline constexpr TextPair TxtStep2{"2.", "2."};
inline constexpr TextPair TxtStep3{"3.", "3."};
inline constexpr TextPair TxtBandwidth{"Grenzfrequenz", "Bandwidth"};

// The column comes from the candidate's input range, so both languages must keep the same column
// order. Terminal 4 is the minus pole in every cell.
inline constexpr TerminalTable InputTerminals{{
    {"1 (+) und 4 (-)", "2 (+) und 4 (-)", "3 (+) und 4 (-)"},
    {"1 (+) and 4 (-)", "2 (+) and 4 (-)", "3 (+) and 4 (-)"},
}};
// The same cells with the poles swapped: "1 (+) and 4 (-)" becomes "4 (+) and 1 (-)".
// AdjustmentStepsFor reads either table with the same indices, so a change to one needs its
// counterpart in the other.
inline constexpr TerminalTable InputTerminalsReversed{{
    {"4 (+) und 1 (-)", "4 (+) und 2 (-)", "4 (+) und 3 (-)"},
    {"4 (+) and 1 (-)", "4 (+) and 2 (-)", "4 (+) and 3 (-)"},
}};

// One terminal pair serves every output range, so this needs no column, only the reversed form
// below.
inline constexpr TextPair TxtOutputTerminals{"5 (+) und 6 (-)", "5 (+) and 6 (-)"};
inline constexpr TextPair TxtOutputTerminalsReversed{"6 (+) und 5 (-)", "6 (+) and 5 (-)"};
inline constexpr TextPair TxtTerminalInfo{"Klemme $I : Eingang\r\nKlemme $O : Ausgang",
                                          "Terminal $I : Input\r\nTerminal $O : Output"};
// The languages order the placeholders differently: German has $O before %O, English %O before $O.
// FillTemplate copes with either, so the wording can be rearranged freely, but each placeholder
// may stand only once, as a repeat would be shown unreplaced.
inline constexpr TextPair TxtZeroInstruction{
    "Legen Sie %I an die Klemmen\r\n$I und drehen Sie das\r\nZERO-Poti, bis an den Klemmen\r\n$O %O gemessen werden.",
    "Apply %I to the terminals\r\n$I. Adjust ZERO pot until\r\n%O are measured across\r\nthe terminals $O."};
// Takes the same placeholders as the zero text. For 4 to 20 mA onto 0 to 10 V it asks for 20 mA at
// the input and 10 V at the output. It appears as step 2 or 3, so the text must not name its own
// number.
inline constexpr TextPair TxtSpanInstruction{
    "Legen Sie %I an die Klemmen\r\n$I und drehen Sie das\r\nSPAN-Poti, bis an den Klemmen\r\n$O %O gemessen werden.",
    "Apply %I to the terminals\r\n$I. Adjust SPAN pot until\r\n%O are measured across\r\nthe terminals $O."};
// TxtPowerSupplyLine repeats these terminals and voltages on one line; change both together.
inline constexpr TextPair TxtPowerSupply{"Klemmen 7 und 8:\r\nHilfsenergie\r\n24 V DC\r\n100...230 V AC",
                                         "Terminals 7 and 8:\r\nPower supply\r\n24 V DC\r\n100...230 V AC"};
// Given as the reason when the entries pass their check but no candidate remains.
inline constexpr TextPair TxtOffsetExceeded{
    "Die zulässige Nullpunktverschiebung\r\nwurde überschritten. Die maximal mögliche\r\nNullpunktverschiebung "
    "beträgt ±125 %.",
    "The permissible offset has been exceeded.\r\nMaximum permissible offset is ±125 %."};

// Entry check.
inline constexpr TextPair TxtErrorCaption{"Fehler", "Error"};
// Goes with TxtErrorCaption into the error of an unreadable entry; the help labels stay empty in
// that case.
inline constexpr TextPair TxtEntryInvalid{"Eingabe unvollständig bzw. unzulässig", "Incomplete or illegal input"};
// Ends in a colon because the reason follows in the next label: this text fills Label2Help, the
// reason Label3Help.
inline constexpr TextPair TxtSettingImpossible{"\r\nDiese Geräteeinstellung ist leider nicht möglich:",
                                               "\r\nSorry, this setting is invalid:"};
inline constexpr TextPair TxtGainOutOfRange{
    "Die erforderliche Verstärkung liegt\r\naußerhalb des zulässigen Bereiches.",
    "The amplification required is out of range."};
// The limits are plain words, not taken from the check, so they must be changed by hand along with
// it. The decimal mark follows the language, "0,1" or "0.1", and not the separator of the request.
inline constexpr TextPair TxtInputSpanTooShort{
    "Die zulässige Eingangsspanne wurde\r\nunterschritten. Der Eingangsbereich ist\r\n(±)20 mV bis (±)200 V bzw.\r\n"
    "(±)0,1 mA bis (±)100 mA.",
    "Input span too short.\r\nInput range is (±)20 mV to (±)200 V or\r\n(±)0.1 mA to (±)100 mA, resp."};
// Repeats the upper limits of 200 V and 100 mA from the text above; the two must agree.
inline constexpr TextPair TxtInputRangeTooLarge{
    "Der zulässige Eingangsbereich wurde\r\nüberschritten. Der maximale Eingangswert ist\r\n(±)200 V bzw. (±)100 mA.",
    "Input range too large.\r\nMax. input value is (±)200 V or\r\n(±)100 mA, resp."};
inline constexpr TextPair TxtOutputSpanTooShort{"Die zulässige Ausgangsspanne wurde unterschritten.",
                                                "Output span too short."};
inline constexpr TextPair TxtOutputRangeTooLarge{
    "Der zulässige Ausgangsbereich wurde\r\nüberschritten. Der maximale Ausgangswert ist\r\n(±)10 V bzw. (±)20 mA.",
    "Output range too large.\r\nMaximum output value is (±)10 V or (±)20 mA."};

// Dialogs.
inline constexpr TextPair TxtInfoCaption{"Info", "Info"};
// Equal in both languages, yet a pair, so that Tr and AllTexts can treat it like any other text.
inline constexpr TextPair TxtProductName{"Calvix CX 7", "Calvix CX 7"};
// CX7_VERSION_TEXT must expand to a string literal, since it is joined to "Version " at compile
// time.
inline constexpr TextPair TxtVersion{"Version " CX7_VERSION_TEXT, "Version " CX7_VERSION_TEXT};
inline constexpr TextPair TxtRights{"Copyright © 2026 Orbeck GmbH", "Copyright © 2026 Orbeck GmbH"};
// A label caption: the doubled ampersand shows as one.
inline constexpr TextPair TxtMakerAddress{
    "Orbeck Mess- && Regeltechnik GmbH\r\nIndustriestraße 12\r\n12345 Musterstadt\r\n\r\n\r\n"
    "Telefon:\t\t+49 555 0123-0\r\nTelefax:\t\t+49 555 0123-99\r\nE-Mail:\t\tinfo@orbeck.example\r\n"
    "Internet:\t\twww.orbeck.example\r\n\r\n",
    "Orbeck Mess- && Regeltechnik GmbH\r\nIndustriestraße 12\r\n12345 Musterstadt\r\nGermany\r\n\r\n"
    "Phone:\t\t+49 555 0123-0\r\nFax:\t\t+49 555 0123-99\r\nEmail:\t\tinfo@orbeck.example\r\n"
    "Internet:\t\twww.orbeck.example\r\n\r\n "};
inline constexpr TextPair TxtContentsCaption{"Inhalt", "Contents"};
// Adjacent literals join into one string without adding anything, so each line must bring its own
// line break and a blank line is a lone "\r\n". The maximum of three steps matches
// ShowInstructions, which numbers the switches, zero and span at most.
inline constexpr TextPair TxtContentsText{
    "Calvix CX 7 erleichtert das Parametrieren des Universal-Trennverstärkers\r\n"
    "Trenova TN 45\r\n"
    "\r\n"
    "a)  Anfangs- und Endwerte für Eingangs- und Ausgangsbereich eingeben\r\n"
    "\r\n"
    "b)  Einheiten der Messbereiche für Eingang und Ausgang festlegen\r\n"
    "\r\n"
    "c)  Gewünschte Eingaben durch Betätigen der Schaltfläche \"OK\" abschließen\r\n"
    "\r\n"
    "d)  Gerät gemäß den beschriebenen Einstellungen (max. 3 Schritte) parametrieren\r\n"
    "\r\n"
    "Schritt 1:\r\n"
    "Einstellen der DIP-Schalter gemäß Abbildung\r\n"
    "\r\n"
    "Schritt 2 und 3 (nicht immer erforderlich):\r\n"
    "Einstellen von Nullpunkt (ZERO) und Verstärkung (SPAN)\r\n"
    "\r\n"
    "Haben Sie noch Fragen? - Unsere Mitarbeiter beantworten sie Ihnen gerne:\r\n"
    "+49 555 0123-0 oder info@orbeck.example",
    "Calvix CX 7 simplifies the configuration of the Universal Isolation Amplifier\r\n"
    "Trenova TN 45.\r\n"
    "\r\n"
    "a)  Enter start and end values for both input and output.\r\n"
    "\r\n"
    "b)  Select units for both input and output.\r\n"
    "\r\n"
    "c)  Conclude entries by clicking the \"OK\" button.\r\n"
    "\r\n"
    "d)  Configure device (max. 3 steps) following the procedure described.\r\n"
    "\r\n"
    "Step 1:\r\n"
    "Set DIP switches as shown in the picture.\r\n"
    "\r\n"
    "Steps 2 and 3: (not always required)\r\n"
    "Adjust zero point (ZERO) and gain (SPAN).\r\n"
    "\r\n"
    "Please contact your distributor if you need further assistance."};
inline constexpr TextPair TxtNoteCaption{"Notiz", "Note"};
// The 48 is only wording; changing it here alters no length limit.
inline constexpr TextPair TxtNotePrompt{
    "Hier können Sie eine beliebige Notiz (48 Stellen, alphanumerisch)\r\neingeben, z.B. die Artikel- oder "
    "Seriennummer des Gerätes",
    "Here you can enter any text you like (48 characters, alphanumeric),\r\ne.g. serial number of device"};

// Printed report.
inline constexpr TextPair TxtPowerSupplyLine{"Klemmen 7 und 8: Hilfsenergie 24 V DC / 100...230 V AC",
                                             "Terminals 7 and 8: Power supply 24 V DC / 100...230 V AC"};
inline constexpr TextPair TxtMakerShort{"Orbeck", "Orbeck"};
inline constexpr TextPair TxtProductNamePrint{"Calvix CX 7", "Calvix CX 7"};
// Keep the trailing blank, or whatever is set behind it touches the colon.
inline constexpr TextPair TxtDate{"Datum: ", "Date: "};

// Two intro texts, 45 pairs and two terminal tables of 6 cells: 2 + 90 + 12 = 104. A new pair
// raises this by 2 and also needs its entry in AllTexts.
inline constexpr std::size_t kTextCount = 104;

// All strings of the table in their declared order.
std::array<std::string_view, kTextCount> AllTexts();

}  // namespace cx7
