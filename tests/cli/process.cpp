/*
 * Starts cx7 as a child process with a controlled environment and hands its answers back to the
 * tests. RunCx7 connects the three standard streams to files, waits for the end and then reads
 * them, so no amount of output can block the child. FirstAnswerWhileInputOpen uses pipes instead,
 * because it must see a line before the input ends. Both build the argument and environment
 * strings first and take pointers to them only afterwards.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace cx7::test {

namespace {

// A TMPDIR that is set but empty counts as not set.
std::string TempDir()
{
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsLocaleVariable(const std::string& entry)
{
    return entry.rfind("LC_", 0) == 0 || entry.rfind("LANG=", 0) == 0 || entry.rfind("LANGUAGE=", 0) == 0;
}

// The equals sign makes the whole name match: DISPLAY takes out DISPLAY=:0 but not DISPLAYS=1.
bool IsNamed(const std::string& entry, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        if (entry.rfind(name + "=", 0) == 0) return true;
    return false;
}

// The test's own environment (sanitizer options included) with only the
// locale the test asks for, and the variables it adds or takes out.
std::vector<std::string> Environment(const std::vector<std::string>& locale, const RunOptions& options = {})
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (!IsLocaleVariable(*e) && !IsNamed(*e, options.unset) && !IsNamed(*e, options.env)) env.emplace_back(*e);
    env.insert(env.end(), locale.begin(), locale.end());
    env.insert(env.end(), options.env.begin(), options.env.end());
    return env;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the process
// is started. The null at the end is how posix_spawn finds the end of either list.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> p;
    for (std::string& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

// The command line that starts cx7: through the emulator in a cross build.
#ifdef CX7_EMULATOR
constexpr const char* kProgram = CX7_EMULATOR;
#else
constexpr const char* kProgram = CX7_BINARY;
#endif

std::vector<std::string> CommandLine(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{kProgram};
#ifdef CX7_EMULATOR
    // The emulator is the program then, and cx7 becomes its first argument, ahead of the test's
    // own.
    argv.emplace_back(CX7_BINARY);
#endif
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

}  // namespace

TempFile::TempFile(const std::string& content)
{
    std::string pattern = TempDir() + "/cx7-test-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file");
    ::close(fd);
    path_ = pattern;
    // The temporary stream is closed at the end of this statement, so the content is in the file
    // before a child opens it.
    std::ofstream(path_, std::ios::binary) << content;
}

TempFile::~TempFile()
{
    ::unlink(path_.c_str());
}

RunResult RunCx7(const std::vector<std::string>& args, const RunOptions& options)
{
    const TempFile in(options.input);
    const TempFile out("");
    const TempFile err("");
    const std::string& outPath = options.stdoutPath.empty() ? out.Path() : options.stdoutPath;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.Path().c_str(), O_RDONLY, 0);
    // There is no O_CREAT, so a stdoutPath given by a test must exist already, as the temporary
    // files do.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.Path().c_str(), O_WRONLY | O_TRUNC, 0);

    // A file size limit needs a shell that sets it before cx7 starts. The
    // signal keeps its default disposition: cx7 must turn it into an error
    // of its own.
    std::vector<std::string> argv;
    if (options.fileSizeLimitKiB > 0)
        argv = {"/bin/sh", "-c", "ulimit -f " + std::to_string(options.fileSizeLimitKiB) + "; exec \"$0\" \"$@\""};
    const std::vector<std::string> command = CommandLine(args);
    argv.insert(argv.end(), command.begin(), command.end());
    std::vector<std::string> env = Environment(options.locale, options);
    std::vector<char*> argp = Pointers(argv);
    std::vector<char*> envp = Pointers(env);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error(std::string("cannot start ") + argp[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }

    RunResult run;
    // An end by a signal gives -1, which no normal exit can return.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (options.stdoutPath.empty()) run.out = ReadFile(out.Path());
    run.err = ReadFile(err.Path());
    return run;
}

std::string FirstAnswerWhileInputOpen(const std::vector<std::string>& args, const std::string& text)
{
    int in[2];
    int out[2];
    // Close-on-exec leaves the child only the copies on its standard streams. If it also inherited
    // the writing end of its own input, it would never see that input end.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<std::string> argv = CommandLine(args);
    std::vector<std::string> env = Environment({"LC_ALL=C"});
    std::vector<char*> argp = Pointers(argv);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, kProgram, &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (spawned != 0) throw std::runtime_error(std::string("cannot start ") + kProgram);

    std::string answer;
    if (::write(in[1], text.data(), text.size()) == static_cast<ssize_t>(text.size())) {
        pollfd readable{out[0], POLLIN, 0};
        char chunk[4096];
        // Output may arrive in pieces, so reading goes on until a newline, the end of the output,
        // or ten seconds without anything new.
        while (answer.find('\n') == std::string::npos && ::poll(&readable, 1, 10000) == 1) {
            const ssize_t n = ::read(out[0], chunk, sizeof chunk);
            if (n <= 0) break;
            answer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(in[1]);
    char drain[4096];
    // The input is closed by now, so the child can finish. Emptying its output first keeps it from
    // blocking on a full pipe while it is being waited for.
    while (::read(out[0], drain, sizeof drain) > 0) {
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Without a newline find gives npos, and whatever was received is returned whole.
    return answer.substr(0, answer.find('\n'));
}

}  // namespace cx7::test
