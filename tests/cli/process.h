// Runs the built cx7 with given arguments, standard input and locale, and
// collects what it writes and its exit code.
#pragma once

#include <string>
#include <vector>

namespace cx7::test {

struct RunResult {
    int exitCode = -1;  // -1 when the program did not exit normally (a crash)
    std::string out;
    std::string err;
};

struct RunOptions {
    std::string input;                    // standard input
    std::vector<std::string> locale;      // e.g. {"LANG=de_DE.UTF-8"}; locale variables not named are unset
    std::string stdoutPath;               // write standard output here instead of collecting it
    std::vector<std::string> env = {};    // more variables, e.g. {"QT_QPA_PLATFORM=xcb"}
    std::vector<std::string> unset = {};  // variables taken out, e.g. {"DISPLAY"}
    int fileSizeLimitKiB = 0;             // ulimit -f for the run (SIGXFSZ as by default); 0: none
};

RunResult RunCx7(const std::vector<std::string>& args, const RunOptions& options = {});

// Starts cx7 with a pipe as standard input, writes text without closing the
// pipe and returns the first line cx7 answers, or "" when none comes within
// a few seconds. Then closes the input and waits for cx7 to end.
std::string FirstAnswerWhileInputOpen(const std::vector<std::string>& args, const std::string& text);

// A file that exists for the test's lifetime.
class TempFile {
public:
    explicit TempFile(const std::string& content);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace cx7::test
