// Arbitrary bytes as a batch file through the line reader, the requests and
// the JSON writer. Every line of input is answered by exactly one line of
// output, numbered in order, and each answer is strict JSON; answered on
// three threads (--jobs 3), the output is the same bytes.
//
// Input: one byte of choices (English 0x01, narrow bandwidth 0x02, decimal
// separator by 0x0C: point, comma, the Arabic U+066B or the middle dot,
// also on three threads 0x10), then the batch file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/batch.h"
#include "strict_json.h"

namespace {

void Require(bool condition, std::string_view what)
{
    if (condition) return;
    std::fprintf(stderr, "fuzz_batch: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// A file in memory holding the bytes, read from its start.
int MemoryFile(const char* name, std::string_view bytes)
{
    const int fd = ::memfd_create(name, MFD_CLOEXEC);
    Require(fd >= 0, "memfd_create");
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        Require(n > 0, "write");
        done += static_cast<std::size_t>(n);
    }
    ::lseek(fd, 0, SEEK_SET);
    return fd;
}

std::string ReadAll(int fd)
{
    ::lseek(fd, 0, SEEK_SET);
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Lines as the reader counts them: each LF ends one; a last line needs none.
std::size_t InputLines(std::string_view bytes)
{
    std::size_t lines = 0;
    for (const char c : bytes) lines += c == '\n';
    return lines + (!bytes.empty() && bytes.back() != '\n');
}

void SelfTest()
{
    using cx7::fuzz::StrictJson;
    for (const char* good : {R"({"a":[1,-0.5e+3,true,null],"b":"\u00e4\ud83d\ude00 \u00fc"})", "[]", "0", "\"\""})
        Require(StrictJson::Valid(good), good);
    for (const char* bad : {"{\"a\":1,}", "[1,]", "01", "1.", "\"\\x41\"", "\"\\ud83d\"", "nan", "[1] x", "\"\t\"",
                            "\"\xc3\x28\"", "\"\xed\xa0\x80\""})
        Require(!StrictJson::Valid(bad), bad);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SelfTest();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace cx7;
    if (size < 1) return 0;
    const std::uint8_t choice = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    cli::Settings settings;
    settings.language = (choice & 0x01) ? ENGLISCH : DEUTSCH;
    settings.bandwidth = (choice & 0x02) ? Bandwidth::Below10Hz : Bandwidth::Above10kHz;
    constexpr char32_t kSeparators[] = {U'.', U',', U'\u066B', U'\u00B7'};
    settings.decimalSeparator = kSeparators[(choice >> 2) & 3];

    // The batch answered on `jobs` threads: what it tells and what it wrote.
    const auto answer = [&](int jobs) {
        const int in = MemoryFile("batch-in", input);
        const int outFd = ::memfd_create("batch-out", MFD_CLOEXEC);
        Require(outFd >= 0, "memfd_create");
        cli::BatchOutcome result;
        {
            cli::Output out(outFd, 4096);
            result = cli::RunBatch(in, settings, out, jobs);
            Require(out.Flush(), "output");
        }
        std::string written = ReadAll(outFd);
        ::close(in);
        ::close(outFd);
        return std::pair{result, std::move(written)};
    };
    const auto [outcome, answers] = answer(1);
    if (choice & 0x10) {
        const auto [threaded, threadedAnswers] = answer(3);
        Require(threadedAnswers == answers, "three threads write what one writes");
        Require(threaded.lines == outcome.lines && threaded.badLines == outcome.badLines, "same counts");
    }

    Require(outcome.readError == 0, "read error");
    Require(static_cast<std::size_t>(outcome.lines) == InputLines(input), "one answer per line");
    std::size_t line = 0;
    for (std::size_t at = 0; at < answers.size(); ++line) {
        const std::size_t end = answers.find('\n', at);
        Require(end != std::string::npos, "every answer ends its line");
        const std::string_view answer(answers.data() + at, end - at);
        Require(fuzz::StrictJson::Valid(answer), answer);
        const std::string number = "{\"line\":" + std::to_string(line + 1) + ",";
        Require(answer.substr(0, number.size()) == number, answer);
        at = end + 1;
    }
    Require(line == InputLines(input), "as many answers as lines");
    return 0;
}
