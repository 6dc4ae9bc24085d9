#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "cli/line_reader.h"
#include "cli/names.h"
#include "cli/result_json.h"
#include "texts/request.h"

namespace cx7::cli {

namespace {

constexpr std::size_t kFieldCount = 6;

using Fields = std::array<std::string_view, kFieldCount>;

// The reason a line is malformed, or nothing when it holds six fields with
// known units.
std::string SplitLine(std::string_view line, Fields& fields)
{
    const auto tabs = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
    if (tabs != kFieldCount - 1) return "expected 6 TAB-separated fields, found " + std::to_string(tabs + 1);
    for (std::size_t f = 0; f + 1 < kFieldCount; ++f) {
        const std::size_t tab = line.find('\t');
        fields[f] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    fields[kFieldCount - 1] = line;
    if (!ParseInputUnit(fields[2])) return "unknown input unit (mA, mV or V)";
    if (!ParseOutputUnit(fields[5])) return "unknown output unit (mA or V)";
    return {};
}

class BatchRun {
public:
    BatchRun(const Settings& settings, Output& out) : out_(out)
    {
        request_.language = settings.language;
        request_.bandwidth = settings.bandwidth;
        request_.decimalSeparator = settings.decimalSeparator;
        request_.scope = PairScope::MatchingQuantities;  // batch lines carry no tables
    }

    void Answer(std::int64_t lineNumber, std::string_view line)
    {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Fields fields;
        if (const std::string reason = SplitLine(line, fields); !reason.empty()) {
            Reject(lineNumber, reason);
            return;
        }
        // Assigning keeps the strings' capacity, so a long batch allocates
        // nothing here.
        request_.inMin.assign(fields[0]);
        request_.inMax.assign(fields[1]);
        request_.inUnit = *ParseInputUnit(fields[2]);
        request_.outMin.assign(fields[3]);
        request_.outMax.assign(fields[4]);
        request_.outUnit = *ParseOutputUnit(fields[5]);
        CalculateInto(request_, {}, result_);
        AppendBatchLineJson(out_.Buffer(), lineNumber, request_, result_);
        EndLine();
    }

    void Reject(std::int64_t lineNumber, std::string_view reason)
    {
        ++badLines_;
        AppendBadLineJson(out_.Buffer(), lineNumber, reason);
        EndLine();
    }

    std::int64_t BadLines() const { return badLines_; }

private:
    void EndLine()
    {
        out_.Buffer().Append('\n');
        out_.Commit();
    }

    Output& out_;
    Request request_;
    RequestResult result_;
    std::int64_t badLines_ = 0;
};

}  // namespace

BatchOutcome RunBatch(fileio::Handle fd, const Settings& settings, Output& out)
{
    BatchOutcome outcome;
    BatchRun run(settings, out);
    // Answers go out before waiting for more input, so a program that
    // writes one line and waits for its answer is not left hanging.
    LineReader reader(fd, LineReader::kMaxLineLength, [&out] { out.Flush(); });
    const std::string tooLong = "line longer than " + std::to_string(LineReader::kMaxLineLength) + " bytes";
    std::string_view line;
    while (!out.Failed()) {
        const LineReader::Result r = reader.Next(line);
        if (r == LineReader::Result::End) break;
        if (r == LineReader::Result::Error) {
            outcome.readError = reader.Error();
            break;
        }
        ++outcome.lines;
        if (r == LineReader::Result::TooLong) {
            run.Reject(outcome.lines, tooLong);
        } else {
            run.Answer(outcome.lines, line);
        }
    }
    outcome.badLines = run.BadLines();
    return outcome;
}

}  // namespace cx7::cli
