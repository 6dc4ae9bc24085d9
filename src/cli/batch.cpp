#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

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
    // One pass: the lines are short, and a call per field costs more.
    std::size_t tabs = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\t') continue;
        if (tabs < kFieldCount - 1) fields[tabs] = line.substr(start, i - start);
        ++tabs;
        start = i + 1;
    }
    if (tabs != kFieldCount - 1) return "expected 6 TAB-separated fields, found " + std::to_string(tabs + 1);
    fields[kFieldCount - 1] = line.substr(start);
    if (!ParseInputUnit(fields[2])) return "unknown input unit (mA, mV or V)";
    if (!ParseOutputUnit(fields[5])) return "unknown output unit (mA or V)";
    return {};
}

// Answers lines into a buffer; one per thread, since it keeps the request
// and result of the previous line to reuse their memory.
class BatchRun {
public:
    explicit BatchRun(const Settings& settings)
    {
        request_.language = settings.language;
        request_.bandwidth = settings.bandwidth;
        request_.decimalSeparator = settings.decimalSeparator;
        request_.scope = PairScope::MatchingQuantities;  // batch lines carry no tables
    }

    void Answer(std::int64_t lineNumber, std::string_view line, TextBuffer& out)
    {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Fields fields;
        if (const std::string reason = SplitLine(line, fields); !reason.empty()) {
            Reject(lineNumber, reason, out);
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
        AppendBatchLineJson(out, lineNumber, request_, result_);
        out.Append('\n');
    }

    void Reject(std::int64_t lineNumber, std::string_view reason, TextBuffer& out)
    {
        ++badLines_;
        AppendBadLineJson(out, lineNumber, reason);
        out.Append('\n');
    }

    std::int64_t BadLines() const { return badLines_; }

private:
    Request request_;
    RequestResult result_;
    std::int64_t badLines_ = 0;
};

const std::string& TooLongReason()
{
    static const std::string reason = "line longer than " + std::to_string(LineReader::kMaxLineLength) + " bytes";
    return reason;
}

// Lines read on this thread, answered on others, written in input order.
// Each chunk of lines is answered by one worker into its own buffer; the
// reading thread writes the chunks' answers in the order they were read,
// so the output is the same bytes as from one thread.
struct Chunk {
    static constexpr std::size_t kLines = 256;
    std::int64_t firstLine = 0;
    std::string text;               // the lines one after the other
    std::vector<std::size_t> ends;  // where each line ends in text
    std::vector<bool> tooLong;      // a line over the limit, answered as such
    TextBuffer answers{0};
    std::int64_t badLines = 0;
    std::exception_ptr failure;
    bool done = false;

    std::size_t Count() const { return ends.size(); }
    void Add(std::string_view line, bool isTooLong)
    {
        text.append(line);
        ends.push_back(text.size());
        tooLong.push_back(isTooLong);
    }
    void Reset(std::int64_t first)
    {
        firstLine = first;
        text.clear();
        ends.clear();
        tooLong.clear();
        answers.Clear();
        badLines = 0;
        failure = nullptr;
        done = false;
    }
    void AnswerAll(BatchRun& run)
    {
        const std::int64_t badBefore = run.BadLines();
        std::size_t begin = 0;
        for (std::size_t n = 0; n < Count(); ++n) {
            const std::int64_t lineNumber = firstLine + static_cast<std::int64_t>(n);
            if (tooLong[n]) {
                run.Reject(lineNumber, TooLongReason(), answers);
            } else {
                run.Answer(lineNumber, std::string_view(text).substr(begin, ends[n] - begin), answers);
            }
            begin = ends[n];
        }
        badLines = run.BadLines() - badBefore;
    }
};

class Workers {
public:
    // As many threads as the system gives, up to count; Count() tells.
    Workers(int count, const Settings& settings)
    {
        for (int n = 0; n < count; ++n) {
            try {
                threads_.emplace_back([this, settings] { Work(settings); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    ~Workers()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    int Count() const { return static_cast<int>(threads_.size()); }

    void Submit(Chunk* chunk)
    {
        {
            const std::lock_guard lock(mutex_);
            todo_.push_back(chunk);
        }
        wake_.notify_one();
    }
    void WaitFor(const Chunk& chunk)
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&chunk] { return chunk.done; });
    }

private:
    void Work(const Settings& settings)
    {
        BatchRun run(settings);
        while (true) {
            Chunk* chunk = nullptr;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
                if (todo_.empty()) return;  // stopping, with nothing left
                chunk = todo_.front();
                todo_.pop_front();
            }
            try {
                chunk->AnswerAll(run);
            } catch (...) {
                chunk->failure = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex_);
                chunk->done = true;
            }
            finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Chunk*> todo_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

class ParallelBatch {
public:
    ParallelBatch(int jobs, const Settings& settings, Output& out)
        : out_(out), maxInFlight_(2 * static_cast<std::size_t>(jobs)), workers_(jobs, settings)
    {
    }
    ~ParallelBatch()
    {
        // Whatever is still in flight must be finished before the chunks go.
        for (const auto& chunk : inFlight_) workers_.WaitFor(*chunk);
    }
    ParallelBatch(const ParallelBatch&) = delete;
    ParallelBatch& operator=(const ParallelBatch&) = delete;

    void Add(std::int64_t lineNumber, std::string_view line, bool tooLong)
    {
        if (!current_) current_ = NewChunk(lineNumber);
        current_->Add(line, tooLong);
        if (current_->Count() == Chunk::kLines) SubmitCurrent();
    }
    // Everything read so far answered and written, for a reader that waits.
    void WriteAll()
    {
        SubmitCurrent();
        while (!inFlight_.empty()) WriteOldest();
        out_.Flush();
    }
    std::int64_t BadLines() const { return badLines_; }
    bool HasWorkers() const { return workers_.Count() > 0; }

private:
    std::unique_ptr<Chunk> NewChunk(std::int64_t firstLine)
    {
        std::unique_ptr<Chunk> chunk;
        if (spare_.empty()) {
            chunk = std::make_unique<Chunk>();
        } else {
            chunk = std::move(spare_.back());
            spare_.pop_back();
        }
        chunk->Reset(firstLine);
        return chunk;
    }
    void SubmitCurrent()
    {
        if (!current_) return;
        while (inFlight_.size() >= maxInFlight_) WriteOldest();
        workers_.Submit(current_.get());
        inFlight_.push_back(std::move(current_));
    }
    void WriteOldest()
    {
        std::unique_ptr<Chunk> chunk = std::move(inFlight_.front());
        inFlight_.pop_front();
        workers_.WaitFor(*chunk);
        if (chunk->failure) std::rethrow_exception(chunk->failure);
        badLines_ += chunk->badLines;
        if (!out_.Failed()) out_.Write(chunk->answers.View());
        spare_.push_back(std::move(chunk));
    }

    Output& out_;
    std::size_t maxInFlight_;
    std::unique_ptr<Chunk> current_;
    std::deque<std::unique_ptr<Chunk>> inFlight_;
    std::vector<std::unique_ptr<Chunk>> spare_;
    std::int64_t badLines_ = 0;
    Workers workers_;  // last: stopped first, while the chunks still exist
};

// Reads every line until the input ends or the output fails, and hands
// each to answer with its number; a line over the limit comes without text.
template <typename Answer>
void ForEachLine(LineReader& reader, const Output& out, BatchOutcome& outcome, Answer answer)
{
    std::string_view line;
    while (!out.Failed()) {
        const LineReader::Result r = reader.Next(line);
        if (r == LineReader::Result::End) return;
        if (r == LineReader::Result::Error) {
            outcome.readError = reader.Error();
            return;
        }
        ++outcome.lines;
        const bool tooLong = r == LineReader::Result::TooLong;
        answer(outcome.lines, tooLong ? std::string_view() : line, tooLong);
    }
}

BatchOutcome RunOnThisThread(fileio::Handle fd, const Settings& settings, Output& out)
{
    BatchOutcome outcome;
    BatchRun run(settings);
    // Answers go out before waiting for more input, so a program that
    // writes one line and waits for its answer is not left hanging.
    LineReader reader(fd, LineReader::kMaxLineLength, [&out] { out.Flush(); });
    ForEachLine(reader, out, outcome, [&](std::int64_t number, std::string_view line, bool tooLong) {
        if (tooLong) {
            run.Reject(number, TooLongReason(), out.Buffer());
        } else {
            run.Answer(number, line, out.Buffer());
        }
        out.Commit();
    });
    outcome.badLines = run.BadLines();
    return outcome;
}

BatchOutcome RunOnWorkers(fileio::Handle fd, int jobs, const Settings& settings, Output& out)
{
    BatchOutcome outcome;
    ParallelBatch batch(jobs, settings, out);
    if (!batch.HasWorkers()) return RunOnThisThread(fd, settings, out);  // the system gave no thread
    // As on one thread: before a read that would wait, every answer so far
    // goes out.
    LineReader reader(fd, LineReader::kMaxLineLength, [&batch, fd] {
        if (!fileio::ReadWouldNotWait(fd)) batch.WriteAll();
    });
    ForEachLine(reader, out, outcome, [&batch](std::int64_t number, std::string_view line, bool tooLong) {
        batch.Add(number, line, tooLong);
    });
    batch.WriteAll();
    outcome.badLines = batch.BadLines();
    return outcome;
}

}  // namespace

BatchOutcome RunBatch(fileio::Handle fd, const Settings& settings, Output& out, int jobs)
{
    return jobs > 1 ? RunOnWorkers(fd, jobs, settings, out) : RunOnThisThread(fd, settings, out);
}

}  // namespace cx7::cli
