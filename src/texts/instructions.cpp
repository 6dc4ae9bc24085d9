/*
 * Turns the chosen candidate and the checked entries into step values and label texts.
 * ShowInstructions handles the empty list itself, then has AdjustmentStepsFor pick the terminals
 * and compute the test values, and puts both into the language's templates through FillTemplate.
 * The values stay in amperes and volts until the text helpers scale them. FillTemplate copies the
 * template once from known placeholder places, and falls back to replacing one after the other
 * where a value could disturb that.
 */
#include "texts/instructions.h"

#include <array>
#include <cmath>

#include "calc/extended.h"
#include "calc/format.h"
#include "texts/texte.h"

namespace cx7 {

namespace {

// Test values, with the entered signs restored on a reversed side.
struct WorkingValues {
    Real zeroOutput;
    Real spanInput;
    Real spanOutput;
};

// Works on the line through both range ends, so InMin and InMax must differ. For 4 to 20 mA onto 0
// to 10 V the gain is 10 / 0.016 = 625, and the output at zero input is 0 - 0.004 * 625 = -2.5 V.
WorkingValues ComputeWorkingValues(const Entries& e)
{
    const Ext gain = (X(e.OutMax) - X(e.OutMin)) / (X(e.InMax) - X(e.InMin));
    WorkingValues w{};
    w.zeroOutput = Store(X(e.OutMin) - X(e.InMin) * gain);
    // The end further from zero is the span test point; a tie such as -10 to 10 V takes the start
    // value. Input and output must come from the same end.
    const bool startIsLarger = std::abs(e.InMin) >= std::abs(e.InMax);
    w.spanInput = startIsLarger ? e.InMin : e.InMax;
    w.spanOutput = startIsLarger ? e.OutMin : e.OutMax;
    if (e.fOutVerpolt) {
        w.zeroOutput = -w.zeroOutput;
        w.spanOutput = -w.spanOutput;
    }
    // The zero step needs no flip on this side, because its input is 0 with either sign.
    if (e.fInVerpolt) w.spanInput = -w.spanInput;
    return w;
}

// Scales amperes and volts by 1000 for mA and mV, so a stored 0.02 reads "20 mA".
std::string SpanInputText(Real value, InputUnit unit, char32_t sep)
{
    switch (unit) {
        case InputUnit::mA:
            return Format("%.5g mA", X(value) * Ext(1000), sep);
        case InputUnit::mV:
            return Format("%.5g mV", X(value) * Ext(1000), sep);
        case InputUnit::V:
            break;
    }
    return Format("%.3g V", X(value), sep);
}

std::string_view ZeroInputText(InputUnit unit)
{
    switch (unit) {
        case InputUnit::mA:
            return "0 mA";
        case InputUnit::mV:
            return "0 mV";
        case InputUnit::V:
            break;
    }
    return "0 V";
}

// Fixed decimals, unlike the span's significant digits: a zero output of -2.5 V reads "-2.500 V",
// and one close to 0 never turns to exponent form.
std::string ZeroOutputText(Real value, OutputUnit unit, char32_t sep)
{
    if (unit == OutputUnit::mA) return Format("%.3f mA", X(value) * Ext(1000), sep);
    return Format("%.3f V", X(value), sep);
}

std::string SpanOutputText(Real value, OutputUnit unit, char32_t sep)
{
    if (unit == OutputUnit::mA) return Format("%.3g mA", X(value) * Ext(1000), sep);
    return Format("%.3g V", X(value), sep);
}

void ReplaceFirst(std::string& text, std::string_view placeholder, std::string_view value)
{
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

namespace {

// FillTemplate's values array follows this same order. No two placeholders can overlap, as each
// starts with '%' or '$' and ends with a letter.
constexpr std::array<std::string_view, 4> kPlaceholders{"%I", "$I", "$O", "%O"};
using Places = std::array<std::size_t, kPlaceholders.size()>;

constexpr Places PlacesIn(std::string_view templ)
{
    Places first{};
    for (std::size_t n = 0; n < kPlaceholders.size(); ++n) first[n] = templ.find(kPlaceholders[n]);
    return first;
}

// The program's own templates, with their placeholders' places found when
// compiling. A template is recognised by where it lies: nothing else can lie
// in that constant storage.
constexpr std::array<const TextPair*, 3> kTemplates{&TxtTerminalInfo, &TxtZeroInstruction, &TxtSpanInstruction};
constexpr auto kTemplatePlaces = [] {
    std::array<std::array<Places, 2>, kTemplates.size()> places{};
    for (std::size_t t = 0; t < kTemplates.size(); ++t)
        for (std::size_t language = 0; language < 2; ++language)
            places[t][language] = PlacesIn((*kTemplates[t])[language]);
    return places;
}();

// Each placeholder's first place in a template.
Places FirstPlaces(std::string_view templ)
{
    for (std::size_t t = 0; t < kTemplates.size(); ++t) {
        for (std::size_t language = 0; language < 2; ++language) {
            const std::string_view known = (*kTemplates[t])[language];
            // Same address and length mean the same characters, so the stored places fit. A copy
            // of a template misses here and is merely searched again, with the same result.
            if (known.data() == templ.data() && known.size() == templ.size()) return kTemplatePlaces[t][language];
        }
    }
    return PlacesIn(templ);
}

// Whether a value can make or hide a placeholder when it replaces one: by
// holding '%' or '$', starting with 'I' or 'O', or being empty (so that the
// template's characters around it meet).
bool CanTouchPlaceholders(std::string_view value)
{
    if (value.empty() || value.front() == 'I' || value.front() == 'O') return true;
    for (const char c : value)
        if (c == '%' || c == '$') return true;
    return false;
}

}  // namespace

std::string FillTemplate(std::string_view templ, std::string_view inputValue, std::string_view inputTerminals,
                         std::string_view outputTerminals, std::string_view outputValue)
{
    const std::array<std::string_view, kPlaceholders.size()> values{inputValue, inputTerminals, outputTerminals,
                                                                    outputValue};
    const Places first = FirstPlaces(templ);
    std::array<std::size_t, kPlaceholders.size()> order{};  // the found placeholders by place
    std::size_t found = 0;
    for (std::size_t n = 0; n < kPlaceholders.size(); ++n) {
        // Skipping comes before the value check, so an empty value for a placeholder the template
        // lacks does not force the slow path.
        if (first[n] == std::string_view::npos) continue;
        if (CanTouchPlaceholders(values[n])) {
            // The general rule, for values the device's texts never bring.
            std::string text(templ);
            for (std::size_t k = 0; k < values.size(); ++k) ReplaceFirst(text, kPlaceholders[k], values[k]);
            return text;
        }
        std::size_t at = found++;
        // Insertion sort by place. In the English zero template %O stands before $O, so $O moves
        // up one and the order becomes %I, $I, %O, $O.
        for (; at > 0 && first[order[at - 1]] > first[n]; --at) order[at] = order[at - 1];
        order[at] = n;
    }
    // Replacing each first place at once gives the same as one after the other.
    std::string text;
    // An upper bound, since the placeholders themselves drop out; the appends below need no
    // further allocation.
    text.reserve(templ.size() + inputValue.size() + inputTerminals.size() + outputTerminals.size() +
                 outputValue.size());
    std::size_t from = 0;
    for (std::size_t o = 0; o < found; ++o) {
        const std::size_t n = order[o];
        text.append(templ.substr(from, first[n] - from));
        text.append(values[n]);
        from = first[n] + kPlaceholders[n].size();
    }
    // The rest after the last placeholder, or the whole template if none was found. Later repeats
    // of a placeholder stay as they are.
    text.append(templ.substr(from));
    return text;
}

AdjustmentSteps AdjustmentStepsFor(const InstructionInput& in)
{
    const TCandidate& c = in.list.Candidates[in.index];
    const Entries& e = in.entries;
    const TSprache lang = in.language;
    const char32_t sep = in.decimalSeparator;
    const int k = InputRanges[c.InIdx].k;
    AdjustmentSteps steps;
    steps.inputTerminals = (e.fInVerpolt ? InputTerminalsReversed : InputTerminals)[lang][k];
    steps.outputTerminals = Tr(e.fOutVerpolt ? TxtOutputTerminalsReversed : TxtOutputTerminals, lang);
    // Without a potentiometer to adjust, the terminals are all a caller needs, and the gain is not
    // computed.
    if (!c.ZeroAdjust && !c.SpanAdjust) return steps;
    const WorkingValues values = ComputeWorkingValues(e);
    if (c.ZeroAdjust)
        steps.zero =
            AdjustmentStep{std::string(ZeroInputText(in.inUnit)), ZeroOutputText(values.zeroOutput, in.outUnit, sep)};
    if (c.SpanAdjust)
        steps.span = AdjustmentStep{SpanInputText(values.spanInput, in.inUnit, sep),
                                    SpanOutputText(values.spanOutput, in.outUnit, sep)};
    return steps;
}

InstructionLabels ShowInstructions(const InstructionInput& in)
{
    InstructionLabels labels;
    const TSprache lang = in.language;
    // Must come before the candidate is read: an empty list has none to index.
    if (in.list.fAWCnt == 0) {
        labels.Label2Help = Tr(TxtSettingImpossible, lang);
        labels.Label3Help = Tr(TxtOffsetExceeded, lang);
        return labels;
    }
    const TCandidate& c = in.list.Candidates[in.index];
    labels.LabelEinstellungen = Tr(TxtSettings, lang);
    // The number appears only if a second step follows; a lone switch setting is not numbered.
    labels.Label1Help = std::string(c.ZeroAdjust || c.SpanAdjust ? Tr(TxtStep1, lang) : "");
    labels.Label1Help += Tr(TxtAdjustSwitches, lang);

    const AdjustmentSteps steps = AdjustmentStepsFor(in);
    const auto fill = [&steps](const TextPair& templ, TSprache language, const AdjustmentStep& step) {
        return FillTemplate(Tr(templ, language), step.input, steps.inputTerminals, steps.outputTerminals, step.output);
    };
    if (steps.zero) {
        labels.Label2Index = Tr(TxtStep2, lang);
        labels.Label2Help = fill(TxtZeroInstruction, lang, *steps.zero);
    }
    if (steps.span) {
        std::string span = fill(TxtSpanInstruction, lang, *steps.span);
        // Numbers stay without a gap: the span step is third after a zero step, but moves up to
        // the second labels when it stands alone.
        if (steps.zero) {
            labels.Label3Index = Tr(TxtStep3, lang);
            labels.Label3Help = std::move(span);
        } else {
            labels.Label2Index = Tr(TxtStep2, lang);
            labels.Label2Help = std::move(span);
        }
    }
    if (!steps.zero && !steps.span)
        labels.Label2Help =
            FillTemplate(Tr(TxtTerminalInfo, lang), {}, steps.inputTerminals, steps.outputTerminals, {});
    labels.Label4Help = Tr(TxtPowerSupply, lang);
    return labels;
}

}  // namespace cx7
