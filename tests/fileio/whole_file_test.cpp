// Whole-file writes: the previous file survives every failure, and nothing
// that is not a regular file is ever replaced.
#include "fileio/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using cx7::fileio::WriteWholeFile;

namespace {

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "cx7-whole-file-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

// Whether this folder's file system gives files without a name (O_TMPFILE).
bool OffersUnnamedFiles(const fs::path& dir)
{
#ifdef O_TMPFILE
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
#else
    (void)dir;
    return false;
#endif
}

// Forks, writes 100,000 bytes to path under a file-size limit of 4096 with
// the signal's disposition as given, and returns the child's wait status.
int WriteUnderFileSizeLimit(const std::string& path, void (*sigxfsz)(int))
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, sigxfsz);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string reason = WriteWholeFile(path, std::string(100000, 'y'));
        std::_Exit(reason == "File too large" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST_F(WholeFileTest, CreatesAndReplacesRegularFilesKeepingTheirMode)
{
    const std::string path = PathOf("report.pdf");
    EXPECT_EQ(WriteWholeFile(path, "first"), "");
    EXPECT_EQ(Read(path), "first");

    ::chmod(path.c_str(), 0640);
    EXPECT_EQ(WriteWholeFile(path, std::string(100000, 'x')), "");
    EXPECT_EQ(Read(path), std::string(100000, 'x'));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"report.pdf"}) << "no temporary file is left";
}

TEST_F(WholeFileTest, FollowsALinkAndKeepsIt)
{
    const std::string target = PathOf("real.csv");
    const std::string link = PathOf("link.csv");
    Put(target, "old");
    ASSERT_EQ(::symlink("real.csv", link.c_str()), 0);

    EXPECT_EQ(WriteWholeFile(link, "new"), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(target), "new");
}

TEST_F(WholeFileTest, WritesIntoAPipeInPlace)
{
    const std::string fifo = PathOf("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = PathOf("to-pipe");
    ASSERT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);
    std::string received;
    std::thread reader([&] { received = Read(fifo); });

    EXPECT_EQ(WriteWholeFile(link, "through the pipe"), "");
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo)) << "a pipe is never replaced by a regular file";
    EXPECT_TRUE(fs::is_symlink(link));
}

// /dev/stdout on a pipe: the link leads to "pipe:[N]", which is no path.
TEST_F(WholeFileTest, WritesIntoADescriptorLinkThatLeadsToAPipe)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string received;
    std::thread reader([&] {
        char buffer[256];
        for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(n));
    });
    const std::string path = "/proc/self/fd/" + std::to_string(ends[1]);
    EXPECT_EQ(WriteWholeFile(path, "report bytes"), "");
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_EQ(received, "report bytes");
}

TEST_F(WholeFileTest, AFullDeviceIsReportedWithItsErrorNumber)
{
    int error = -1;
    EXPECT_EQ(WriteWholeFile("/dev/full", "x", &error), "No space left on device");
    EXPECT_EQ(error, ENOSPC);
    EXPECT_EQ(WriteWholeFile(PathOf("fine"), "x", &error), "");
    EXPECT_EQ(error, 0);
}

TEST_F(WholeFileTest, RefusesDirectoriesAndMissingFolders)
{
    EXPECT_EQ(WriteWholeFile(dir_.string(), "x"), "Is a directory");
    EXPECT_EQ(WriteWholeFile(PathOf("missing/report.pdf"), "x"), "No such file or directory");
    EXPECT_NE(WriteWholeFile("", "x"), "");
    EXPECT_TRUE(Entries().empty());
}

// A file system that fills up while writing: the write fails, the old file is
// untouched and no partial file is left beside it.
TEST_F(WholeFileTest, AFullDiskLeavesThePreviousFileWhole)
{
    const std::string path = PathOf("settings.conf");
    Put(path, "previous content");
    const int status = WriteUnderFileSizeLimit(path, SIG_IGN);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure is reported with its reason";
    EXPECT_EQ(Read(path), "previous content");
    EXPECT_EQ(Entries(), std::vector<std::string>{"settings.conf"});
}

// Killed while writing (here by the file-size signal, as a program that
// does not ignore it is): the file being written has no name yet, so
// nothing is left beside the previous one.
TEST_F(WholeFileTest, AKillWhileWritingLeavesNothingBehind)
{
    if (!OffersUnnamedFiles(dir_)) GTEST_SKIP() << "no O_TMPFILE on " << dir_;
    const std::string path = PathOf("report.pdf");
    Put(path, "previous content");
    const int status = WriteUnderFileSizeLimit(path, SIG_DFL);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(Read(path), "previous content");
    EXPECT_EQ(Entries(), std::vector<std::string>{"report.pdf"});
}

}  // namespace

TEST_F(WholeFileTest, ReadsWholeFilesAndStopsPastTheLimit)
{
    const std::string path = PathOf("list.csv");
    const std::string text(200000, 'x');  // several reads
    Put(path, text);
    std::string bytes;
    EXPECT_EQ(cx7::fileio::ReadWholeFile(path, bytes, text.size()), "");
    EXPECT_EQ(bytes, text);

    bytes.clear();
    EXPECT_EQ(cx7::fileio::ReadWholeFile(path, bytes, 1000), "");
    EXPECT_GT(bytes.size(), 1000u);  // enough to tell it is too large
    EXPECT_LT(bytes.size(), text.size());

    bytes.clear();
    EXPECT_EQ(cx7::fileio::ReadWholeFile(dir_.string(), bytes, 1000), std::strerror(EISDIR));
    EXPECT_EQ(cx7::fileio::ReadWholeFile(PathOf("missing.csv"), bytes, 1000), std::strerror(ENOENT));
    EXPECT_EQ(bytes, "");
}
