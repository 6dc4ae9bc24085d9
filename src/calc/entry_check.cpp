/*
 * Turns four entry texts into voltages or currents and decides whether the device can map one
 * range onto the other. ReadEntries parses, scales, normalises and checks in that order; the
 * limits are in volts and amperes, so they can be compared only after scaling.
 */
#include "calc/entry_check.h"

#include <string>

#include "calc/extended.h"
#include "calc/tools.h"
#include "calc/utf8.h"

namespace cx7 {

namespace {

struct GainBounds {
    Ext lowest;
    Ext highest;
};

struct Limits {
    // The limits lie just above round figures and Above compares strictly, so 200 V passes and
    // 200.01 V does not.
    Ext inputVolt = CX7_EXT(200.001);
    Ext inputAmpere = CX7_EXT(0.1001);
    Ext outputVolt = CX7_EXT(10.001);
    Ext outputAmpere = CX7_EXT(0.020001);
    // [fInValue][fOutValue]
    GainBounds gain[2][2] = {
        {{CX7_EXT(0.013333), Ext(500)}, {CX7_EXT(0.000053333), Ext(1)}},
        {{CX7_EXT(26.667), Ext(100000)}, {CX7_EXT(0.106667), Ext(200)}},
    };
};

const Limits& DeviceLimits()
{
    static const Limits limits;
    return limits;
}

bool ParseEntry(std::string_view text, Real& field, char32_t decimalSeparator)
{
    if (CharacterCount(text) > kMaxEntryTextLength) return false;
    const std::string copy(text);  // zero-terminated; an embedded zero ends the text
    const char* cursor = copy.c_str();
    return TextToReal(cursor, field, decimalSeparator);
}

void DivideBy1000(Real& v)
{
    // Dividing by an exact 1000 avoids the error a factor of 0.001 would bring in.
    v = Store(X(v) / Ext(1000));
}

void ScaleToSiUnits(InputUnit inUnit, OutputUnit outUnit, Entries& f)
{
    if (inUnit == InputUnit::mA || inUnit == InputUnit::mV) {
        DivideBy1000(f.InMin);
        DivideBy1000(f.InMax);
    }
    f.fInValue = inUnit == InputUnit::mA ? AMPERE : VOLT;
    if (outUnit == OutputUnit::mA) {
        DivideBy1000(f.OutMin);
        DivideBy1000(f.OutMax);
    }
    f.fOutValue = outUnit == OutputUnit::mA ? AMPERE : VOLT;
}

void Negate(Real& v)
{
    // Subtracting from zero keeps a zero entry at +0; a unary minus would give -0.
    v = Store(Ext(0) - X(v));
}

// A falling mapping on both sides is an ordinary rising one; a single
// reversed side is mirrored and remembered.
void Normalise(Entries& f)
{
    f.fInVerpolt = f.InMin > f.InMax;
    f.fOutVerpolt = f.OutMin > f.OutMax;
    if (f.fInVerpolt && f.fOutVerpolt) {
        f.fInVerpolt = false;
        f.fOutVerpolt = false;
        // Swapping both pairs keeps the same line: 10..0 to 5..1 becomes 0..10 to 1..5.
        std::swap(f.InMin, f.InMax);
        std::swap(f.OutMin, f.OutMax);
        return;
    }
    // Changing both signs makes a falling range rise: 10..0 becomes -10..0.
    if (f.fInVerpolt) {
        Negate(f.InMin);
        Negate(f.InMax);
    }
    if (f.fOutVerpolt) {
        Negate(f.OutMin);
        Negate(f.OutMax);
    }
}

bool Above(Real a, Real b, const Ext& limit)
{
    return Abs(X(a)) > limit || Abs(X(b)) > limit;
}

EntryStatus CheckLimits(const Entries& f)
{
    const Limits& limits = DeviceLimits();
    // Equal ends are refused first, since the input span is the divisor of the gain below.
    if (f.InMax == f.InMin) return EntryStatus::InputSpanTooShort;
    if (f.OutMax == f.OutMin) return EntryStatus::OutputSpanTooShort;
    if (Above(f.InMin, f.InMax, f.fInValue == VOLT ? limits.inputVolt : limits.inputAmpere))
        return EntryStatus::InputRangeTooLarge;
    if (Above(f.OutMin, f.OutMax, f.fOutValue == VOLT ? limits.outputVolt : limits.outputAmpere))
        return EntryStatus::OutputRangeTooLarge;
    // An input of 0..10 V and an output of 0.004..0.02 A give 0.016 / 10 = 0.0016; a gain equal to
    // either bound is accepted.
    const Real gain = Store(Abs(X(f.OutMax) - X(f.OutMin)) / Abs(X(f.InMax) - X(f.InMin)));
    const GainBounds& bounds = limits.gain[f.fInValue][f.fOutValue];
    if (X(gain) < bounds.lowest || X(gain) > bounds.highest) return EntryStatus::GainOutOfRange;
    return EntryStatus::Accepted;
}

}  // namespace

EntryStatus ReadEntries(const EntryTexts& texts, InputUnit inUnit, OutputUnit outUnit, char32_t decimalSeparator,
                        Entries& fields)
{
    bool readable = ParseEntry(texts.inMin, fields.InMin, decimalSeparator);
    // ParseEntry stands left of && so that each text is parsed even after an earlier one failed.
    readable = ParseEntry(texts.inMax, fields.InMax, decimalSeparator) && readable;
    readable = ParseEntry(texts.outMin, fields.OutMin, decimalSeparator) && readable;
    readable = ParseEntry(texts.outMax, fields.OutMax, decimalSeparator) && readable;
    if (!readable) return EntryStatus::Unreadable;

    ScaleToSiUnits(inUnit, outUnit, fields);
    Normalise(fields);
    return CheckLimits(fields);
}

}  // namespace cx7
