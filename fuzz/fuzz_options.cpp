// Arbitrary command lines through the option parser: a usage error is one
// line; anything accepted is complete for its mode, and a request runs.
//
// Input: the arguments, separated by zero bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/decode.h"
#include "cli/options.h"
#include "texts/request.h"

namespace {

// Splits the fuzz bytes into arguments, parses them and checks the outcome. A usage error ends the
// run after one check. Otherwise the checks on note and traceability texts come first, then those
// of the mode, where Request and Decode also run the work behind them. A broken rule prints its
// text and aborts, which the fuzzer records as a crash.
void Require(bool condition, std::string_view what)
{
    if (condition) return;
    std::fprintf(stderr, "fuzz_options: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// Counts code points by skipping continuation bytes, whose top two bits are 10. For C3 A9 (é), C3
// masks to C0 and counts, A9 masks to 80 and doesn't, so the result is 1.
std::size_t Characters(std::string_view utf8)
{
    std::size_t n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace cx7;
    std::vector<std::string> words;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // Stops at 64 arguments and ignores the bytes after them. Two zero bytes in a row give an
    // empty argument ("a", "", "b"), but one at the very end adds none.
    while (!rest.empty() && words.size() < 64) {
        const std::size_t end = rest.find('\0');
        words.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    // These pointers lead into the strings of words, so they are taken only once words is
    // complete: growing the vector could move the strings and leave the pointers dangling.
    std::vector<const char*> args;
    for (const std::string& w : words) args.push_back(w.c_str());

    const cli::ParsedArguments parsed = cli::ParseArguments(args, cli::Settings{});
    if (!parsed.error.empty()) {
        Require(parsed.error.find('\n') == std::string::npos, "a usage error is one line");
        return 0;
    }
    const cli::Options& o = parsed.options;
    Require(Characters(o.note) <= cli::kNoteLength, "a note of at most 48 characters");
    // --help and --version answer whatever else the line holds.
    if (o.mode != cli::Mode::Help && o.mode != cli::Mode::Version)
        Require(!o.noteGiven || !o.pdfFile.empty(), "a note only with a report");
    const Traceability& trace = o.check.input.trace;
    for (const std::string* text : {&trace.tag, &trace.technician, &trace.referenceModel, &trace.referenceSerial})
        Require(CheckRecordField(*text) == FieldProblem::None, "a traceability text fit for its line");
    switch (o.mode) {
        case cli::Mode::Request: {
            Require(o.fields.size() == 6, "six entry fields");
            const RequestResult result = Calculate(cli::RequestFrom(o));
            // Comparing the two conditions for equality checks both directions: no failure without
            // an error, and no error beside Ok.
            Require(result.error.has_value() == (result.status != RequestStatus::Ok), "an error with every failure");
            break;
        }
        case cli::Mode::Batch:
            Require(!o.batchFile.empty() && o.fields.empty() && o.pdfFile.empty(), "a batch names its file alone");
            break;
        case cli::Mode::Decode:
            Require(o.switchCode.size() == kSwitchCount && o.switchCode.find_first_not_of("01") == std::string::npos &&
                        o.fields.empty(),
                    "eighteen switches");
            (void)cli::DecodeSwitches(o.switchCode);
            break;
        case cli::Mode::Tags:
            // Its project report (--pdf) takes each tag as its note.
            Require(!o.tagsFile.empty() && o.fields.empty() && !o.noteGiven, "a tag list names its file alone");
            break;
        case cli::Mode::Help:
        case cli::Mode::Version:
            break;
    }
    return 0;
}
