#include "fileio/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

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

int ReplaceAtomically(const std::string& path, std::string_view bytes, const struct stat* existing)
{
    std::string temp = DirectoryOf(path) + "/.cx7-XXXXXX";
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0) return errno;
    auto fail = [&temp](int error) {
        ::unlink(temp.c_str());
        return error;
    };
    const mode_t mode = existing ? existing->st_mode & 07777 : 0666 & ~CurrentUmask();
    if (::fchmod(fd.Get(), mode) != 0) return fail(errno);
    if (const int error = WriteAll(fd.Get(), bytes)) return fail(error);
    if (::fsync(fd.Get()) != 0) return fail(errno);
    if (const int error = fd.Close()) return fail(error);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
    // Make the rename itself durable; a failure here no longer loses data.
    Descriptor dir(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) ::fsync(dir.Get());
    return 0;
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
