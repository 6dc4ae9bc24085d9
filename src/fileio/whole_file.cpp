#include "fileio/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

#include "fileio/system_io.h"

namespace cx7::fileio {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now, so that a failing close is seen; 0 or an errno.
    int Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

constexpr const char* kNotRegular = "Not a regular file (a pipe or a device)";

std::string Reason(int error)
{
    return std::strerror(error);
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path a chain of symbolic links leads to; the last link's target need
// not exist. Relative link targets are taken from the link's directory.
// 0 or an errno.
int ResolveLinks(std::string& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0) return errno;
        const std::string link(target, static_cast<std::size_t>(n));
        path = link.starts_with('/') ? link : DirectoryOf(path) + "/" + link;
    }
    return ELOOP;
}

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

int WriteInPlace(const std::string& path, std::string_view bytes)
{
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) return errno;
    if (const int error = WriteAll(fd.Get(), bytes)) return error;
    return fd.Close();
}

// Makes what was written durable and puts it in place of path in one step.
// 0 or an errno; the temporary file is gone either way.
int RenameIntoPlace(const std::string& temp, const std::string& path)
{
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return error;
    }
    // Make the rename itself durable; a failure here no longer loses data.
    Descriptor dir(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) ::fsync(dir.Get());
    return 0;
}

// Writes bytes to fd with the mode, checked and synced; 0 or an errno.
int WriteContent(int fd, std::string_view bytes, mode_t mode)
{
    if (::fchmod(fd, mode) != 0) return errno;
    if (const int error = WriteAll(fd, bytes)) return error;
    return ::fsync(fd) != 0 ? errno : 0;
}

// A name beside path that is not taken yet, for the moment between link
// and rename.
std::string TemporaryName(const std::string& path, unsigned attempt)
{
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long long bits = static_cast<unsigned long long>(now.tv_nsec) * 2654435761u +
                              static_cast<unsigned long long>(::getpid()) * 40503u + attempt * 977u;
    std::string name = DirectoryOf(path) + "/.cx7-";
    for (int i = 0; i < 6; ++i, bits /= 36) name += kDigits[bits % 36];
    return name;
}

constexpr int kNoUnnamedFile = -1;

#ifdef O_TMPFILE
// Writes into a file without a name in path's folder, and names it only
// once it is whole: a process killed while writing (also by SIGXFSZ) leaves
// nothing behind. kNoUnnamedFile when the system or the file system offers
// no such file or cannot name it (no /proc): then nothing was left either.
int ReplaceThroughUnnamedFile(const std::string& path, std::string_view bytes, mode_t mode)
{
    Descriptor fd(::open(DirectoryOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (fd.Get() < 0) return kNoUnnamedFile;
    if (const int error = WriteContent(fd.Get(), bytes, mode)) return error;
    const std::string self = "/proc/self/fd/" + std::to_string(fd.Get());
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = TemporaryName(path, attempt);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            if (const int error = fd.Close()) {
                ::unlink(temp.c_str());
                return error;
            }
            return RenameIntoPlace(temp, path);
        }
        if (errno != EEXIST) return kNoUnnamedFile;
    }
    return kNoUnnamedFile;
}
#else
int ReplaceThroughUnnamedFile(const std::string&, std::string_view, mode_t)
{
    return kNoUnnamedFile;
}
#endif

// A named temporary file beside path, removed on every failure.
int ReplaceThroughTemporaryFile(const std::string& path, std::string_view bytes, mode_t mode)
{
    std::string temp = DirectoryOf(path) + "/.cx7-XXXXXX";
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0) return errno;
    auto fail = [&temp](int error) {
        ::unlink(temp.c_str());
        return error;
    };
    if (const int error = WriteContent(fd.Get(), bytes, mode)) return fail(error);
    if (const int error = fd.Close()) return fail(error);
    return RenameIntoPlace(temp, path);
}

int ReplaceAtomically(const std::string& path, std::string_view bytes, const struct stat* existing)
{
    const mode_t mode = existing ? existing->st_mode & 07777 : 0666 & ~CurrentUmask();
    const int unnamed = ReplaceThroughUnnamedFile(path, bytes, mode);
    if (unnamed != kNoUnnamedFile) return unnamed;
    return ReplaceThroughTemporaryFile(path, bytes, mode);
}

// The errno of the failure, or 0.
int Write(const std::string& path, std::string_view bytes)
{
    if (path.empty()) return ENOENT;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return EISDIR;
        // Opened through the path as given: links such as /dev/stdout lead
        // to a pipe that has no name of its own.
        if (!S_ISREG(st.st_mode)) return WriteInPlace(path, bytes);
    } else if (errno != ENOENT) {
        return errno;
    }
    const bool exists = S_ISREG(st.st_mode);
    std::string target = path;
    if (const int error = ResolveLinks(target)) return error;
    return ReplaceAtomically(target, bytes, exists ? &st : nullptr);
}

}  // namespace

std::string WriteWholeFile(const std::string& path, std::string_view bytes, int* errorNumber)
{
    const int error = Write(path, bytes);
    if (errorNumber != nullptr) *errorNumber = error;
    return error == 0 ? std::string() : Reason(error);
}

std::string ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes, ReadableFiles files)
{
    const bool regularOnly = files == ReadableFiles::RegularOnly;
    // Opening a pipe waits for its writer, and opening a device may act on
    // it: neither is opened when only regular files are read.
    struct stat info {};
    if (regularOnly) {
        if (::stat(path.c_str(), &info) != 0) return Reason(errno);
        if (S_ISDIR(info.st_mode)) return Reason(EISDIR);
        if (!S_ISREG(info.st_mode)) return kNotRegular;
    }
    // Non-blocking, in case the path turned into a pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK | O_NOCTTY : 0));
    if (fd < 0) return Reason(errno);
    Descriptor file(fd);
    if (::fstat(fd, &info) != 0) return Reason(errno);
    if (S_ISDIR(info.st_mode)) return Reason(EISDIR);
    if (regularOnly && !S_ISREG(info.st_mode)) return kNotRegular;
    char buffer[1 << 16];
    int error = 0;
    while (bytes.size() <= maxBytes) {
        const std::ptrdiff_t n = Read(fd, buffer, sizeof buffer, error);
        if (n < 0) return Reason(error);
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return {};
}

}  // namespace cx7::fileio
