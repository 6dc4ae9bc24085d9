// Requests as a technician types them, and the results' parts in the forms
// tests compare: shared by the core, command-line and window tests, the
// benchmarks and the screenshot tool. Header-only, so that it serves the
// tests of either extended type.
#pragma once

#include <string>
#include <utility>

#include "device/globals.h"
#include "texts/request.h"

namespace cx7::test {

// The four entry texts and the two units as typed; German and the decimal
// comma unless said otherwise, as on the window of a German user.
inline Request MakeRequest(std::string inMin, std::string inMax, InputUnit inUnit, std::string outMin,
                           std::string outMax, OutputUnit outUnit, TSprache language = DEUTSCH,
                           char32_t decimalSeparator = U',')
{
    Request r;
    r.inMin = std::move(inMin);
    r.inMax = std::move(inMax);
    r.outMin = std::move(outMin);
    r.outMax = std::move(outMax);
    r.inUnit = inUnit;
    r.outUnit = outUnit;
    r.language = language;
    r.decimalSeparator = decimalSeparator;
    return r;
}

// The same as one value, for tables of cases.
struct Typed {
    const char* inMin;
    const char* inMax;
    InputUnit inUnit;
    const char* outMin;
    const char* outMax;
    OutputUnit outUnit;
};

inline Request MakeRequest(const Typed& t, TSprache language = DEUTSCH, char32_t decimalSeparator = U',')
{
    return MakeRequest(t.inMin, t.inMax, t.inUnit, t.outMin, t.outMax, t.outUnit, language, decimalSeparator);
}

// The 18 switches as '1' (ON) and '0', S1-1 … S1-10, S2-1 … S2-5, S3-1 … S3-3:
// the form of cx7's output and of its --decode.
inline std::string SwitchCode(const SwitchStates& states)
{
    std::string code;
    for (const bool on : states) code += on ? '1' : '0';
    return code;
}

// Every result label holding its own name in angle brackets ("<Label2Help>"),
// so that a test sees where each label went and in which order.
inline ResultLabels NamedLabels()
{
    ResultLabels labels;
    for (const LabelRow& row : kResultLabels) labels.*row.text = "<" + std::string(row.name) + ">";
    return labels;
}

}  // namespace cx7::test
