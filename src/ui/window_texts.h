// Texts only the window's own controls give, in German and English: the
// question before typed readings are dropped, why a field takes no more
// characters, and what a screen reader says where the screen shows a
// picture or a bare unit. Indexed by TSprache like the text table.
#pragma once

#include "texts/texte.h"

namespace cx7::ui {

// A field is full; %1 is its length.
inline constexpr TextPair TxtFieldFull{"Dieses Feld nimmt höchstens %1 Zeichen auf.",
                                       "This field takes at most %1 characters."};

// Before readings of the check record would be dropped; %1 the ranges they
// were taken for.
inline constexpr TextPair TxtDiscardReadings{"Ablesungen verwerfen?", "Discard the readings?"};
inline constexpr TextPair TxtReadingsTakenFor{"Das Prüfprotokoll enthält Ablesungen für %1.",
                                              "The check record holds readings taken for %1."};
inline constexpr TextPair TxtDiscard{"&Verwerfen", "&Discard"};
inline constexpr TextPair TxtKeepReadings{"Abbrechen", "Cancel"};

// Accessible names.
inline constexpr TextPair TxtInputUnit{"Eingangseinheit", "Input unit"};
inline constexpr TextPair TxtOutputUnit{"Ausgangseinheit", "Output unit"};
inline constexpr TextPair TxtSwitchPositions{"Schalterstellungen", "Switch positions"};
inline constexpr TextPair TxtFallingPoint{"fallend", "falling"};

}  // namespace cx7::ui
