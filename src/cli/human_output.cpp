/*
 * Lays out the answer to a request as plain text for a terminal. HumanResult covers the status Ok
 * and HumanError the others; each returns an empty string for a status that belongs to the other.
 * The texts are the window's labels, so TerminalText first adapts their line breaks and AppendStep
 * indents them. SwitchBlocks draws the switches from the states alone, which lets the decode
 * report use it too.
 */
#include "cli/human_output.h"

#include <vector>

#include "texts/texte.h"

namespace cx7::cli {

namespace {

using Lines = std::vector<std::string>;

std::string_view OnOff(bool on)
{
    return on ? "ON" : "OFF";
}

// S1's ON side is on the left, so the lever sits left when ON.
Lines S1Block(const SwitchStates& s)
{
    Lines lines{"S1"};
    // Counts down, so the highest switch is drawn on top and S1-1 at the bottom.
    for (int n = kS1Count; n >= 1; --n) {
        const bool on = s[kS1First + n - 1];
        std::string name = "S1-" + std::to_string(n);
        name.resize(7, ' ');
        lines.push_back(name + (on ? "[# ]  " : "[ #]  ") + std::string(OnOff(on)));
    }
    return lines;
}

// S2 and S3 have their ON side at the top: the lever shows in the upper row
// when ON.
Lines HorizontalBlock(std::string_view title, const SwitchStates& s, int first, int count)
{
    // Title, numbers, upper row, lower row and the words. Every switch adds exactly 5 characters
    // to each row after the title, such as "[#]  " or "OFF" with two blanks; this keeps the rows
    // aligned and fixes the block's width at 5 * count.
    Lines lines(5);
    lines[0] = title;
    for (int n = 1; n <= count; ++n) {
        const bool on = s[first + n - 1];
        std::string number = std::to_string(n);
        lines[1] += " " + number + std::string(4 - number.size(), ' ');
        lines[2] += on ? "[#]  " : "[ ]  ";
        lines[3] += on ? "[ ]  " : "[#]  ";
        std::string word(OnOff(on));
        lines[4] += word + std::string(5 - word.size(), ' ');
    }
    return lines;
}

void AppendSideBySide(std::string& out, const Lines& left, const Lines& right, std::size_t leftWidth)
{
    for (std::size_t i = 0; i < left.size() || i < right.size(); ++i) {
        std::string line = i < left.size() ? left[i] : std::string();
        if (i < right.size()) {
            // Pads a shorter line, but would cut a longer one, so leftWidth must be at least the
            // width of the left block.
            line.resize(leftWidth, ' ');
            line += right[i];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
    }
}

// A step: its number, then the text with continuation lines indented to it.
void AppendStep(std::string& out, std::string_view index, std::string_view help)
{
    // Returns before the number is written, so a step without text leaves no lone number behind.
    if (help.empty()) return;
    const std::string text = TerminalText(help);
    // The extra 1 is the blank after the number: "3." indents the following lines by 3.
    const std::string indent = index.empty() ? std::string() : std::string(index.size() + 1, ' ');
    if (!index.empty()) {
        out += index;
        out += ' ';
    }
    for (const char c : text) {
        out += c;
        if (c == '\n') out += indent;
    }
    out += '\n';
}

// Leading line breaks only place a label in the window.
std::string_view WithoutLeadingBreaks(std::string_view text)
{
    while (!text.empty() && (text.front() == '\r' || text.front() == '\n')) text.remove_prefix(1);
    // Still a view into the caller's text, which has to live as long as the result is used.
    return text;
}

}  // namespace

std::string TerminalText(std::string_view labelText)
{
    std::string out;
    out.reserve(labelText.size());
    for (std::size_t i = 0; i < labelText.size(); ++i) {
        // Drops '\r' only in front of '\n': "a\r\nb" becomes "a\nb", while a lone '\r' is kept.
        if (labelText[i] == '\r' && i + 1 < labelText.size() && labelText[i + 1] == '\n') continue;
        out += labelText[i];
    }
    return out;
}

std::string SwitchBlocks(const SwitchStates& states)
{
    std::string out;
    for (const std::string& line : S1Block(states)) out += line + '\n';
    out += '\n';
    // S3 starts 4 columns after the full width of S2; with 8 switches in S2 that would be 5 * 8 +
    // 4 = 44.
    AppendSideBySide(out, HorizontalBlock("S2", states, kS2First, kS2Count),
                     HorizontalBlock("S3", states, kS3First, kS3Count), 5 * kS2Count + 4);
    return out;
}

std::string HumanResult(const RequestResult& result, TSprache language)
{
    const TCandidate* chosen = result.Chosen();
    if (result.status != RequestStatus::Ok || chosen == nullptr || !result.switches) return {};
    const ResultLabels& l = result.labels;
    std::string out;
    out += std::string(Tr(TxtInput, language)) + ": " + std::string(InputRanges[chosen->InIdx].s) + '\n';
    out += std::string(Tr(TxtOutput, language)) + ": " + std::string(OutputRanges[chosen->OutIdx].s) + "\n\n";
    out += SwitchBlocks(*result.switches);
    for (const LabelRow& row : kResultLabels) {
        const std::string& text = l.*row.text;
        // Rows that hold a step's number are skipped because the number is printed with its step,
        // through row.number.
        if (!OnMainPage(row) || row.role == LabelRole::StepNumber || text.empty()) continue;
        out += '\n';
        AppendStep(out, row.number ? std::string_view(l.*row.number) : std::string_view(), text);
    }
    return out;
}

std::string HumanError(const RequestResult& result)
{
    std::string out;
    switch (result.status) {
        case RequestStatus::Ok:
            break;
        case RequestStatus::Unreadable:
            // Without error details the result stays empty even for this status.
            if (result.error) {
                out += TerminalText(result.error->caption) + ": " + TerminalText(result.error->text) + '\n';
            }
            break;
        // Both statuses share the loop below; step labels that are empty add nothing, as
        // AppendStep returns early.
        case RequestStatus::OutOfRange:
        case RequestStatus::NoSetting:
            // The steps hold the reason, without their numbers.
            for (const LabelRow& row : kResultLabels)
                if (row.role == LabelRole::Step) AppendStep(out, {}, WithoutLeadingBreaks(result.labels.*row.text));
            break;
    }
    return out;
}

}  // namespace cx7::cli
