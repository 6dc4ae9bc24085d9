#include "fileio/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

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

std::string Reason(int error)
{
    return std::strerror(error);
}

// 0 or the errno of the first failing write.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path a chain of symbolic links leads to; the last link's target need
// not exist. Relative link targets are taken from the link's directory.
bool ResolveLinks(std::string& path, int& error)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0) {
            error = errno;
            return false;
        }
        const std::string link(target, static_cast<std::size_t>(n));
        path = link.starts_with('/') ? link : DirectoryOf(path) + "/" + link;
    }
    error = ELOOP;
    return false;
}

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

std::string WriteInPlace(const std::string& path, std::string_view bytes)
{
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) return Reason(errno);
    if (const int error = WriteAll(fd.Get(), bytes)) return Reason(error);
    if (const int error = fd.Close()) return Reason(error);
    return {};
}

std::string ReplaceAtomically(const std::string& path, std::string_view bytes, const struct stat* existing)
{
    std::string temp = DirectoryOf(path) + "/.cx7-XXXXXX";
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0) return Reason(errno);
    auto fail = [&temp](int error) {
        ::unlink(temp.c_str());
        return Reason(error);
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
    return {};
}

}  // namespace

std::string WriteWholeFile(const std::string& path, std::string_view bytes)
{
    if (path.empty()) return Reason(ENOENT);
    std::string target = path;
    int error = 0;
    if (!ResolveLinks(target, error)) return Reason(error);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) return Reason(errno);
        return ReplaceAtomically(target, bytes, nullptr);
    }
    if (S_ISDIR(st.st_mode)) return Reason(EISDIR);
    if (!S_ISREG(st.st_mode)) return WriteInPlace(target, bytes);
    return ReplaceAtomically(target, bytes, &st);
}

}  // namespace cx7::fileio
