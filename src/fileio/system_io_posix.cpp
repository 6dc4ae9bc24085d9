/*
 * Wraps the POSIX descriptor calls so that failures come back as errno values. Reads, polls and
 * writes interrupted by a signal are repeated here, so their EINTR does not reach a caller.
 */
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>

#include "fileio/system_io.h"

namespace cx7::fileio {

Handle OpenForReading(const std::string& path, int& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) error = errno;
    return fd < 0 ? kNoHandle : fd;
}

void Close(Handle handle)
{
    ::close(handle);
}

std::ptrdiff_t Read(Handle handle, char* buffer, std::size_t size, int& error)
{
    while (true) {
        const ssize_t n = ::read(handle, buffer, size);
        if (n >= 0) return n;
        if (errno != EINTR) {
            error = errno;
            return -1;
        }
    }
}

bool ReadWouldNotWait(Handle handle)
{
    pollfd request{handle, POLLIN, 0};
    while (true) {
        // The timeout of 0 makes poll answer at once; it reports a hang-up or an error too, though
        // only POLLIN is requested.
        const int n = ::poll(&request, 1, 0);
        if (n >= 0) return n > 0;
        if (errno != EINTR) return true;  // the read reports it
    }
}

int WriteAll(Handle handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(handle, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;  // no progress would loop for ever
        // A write may take only part: after 4096 of 10000 bytes the next turn offers the other
        // 5904.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

void ReportFileSizeLimitAsError()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

int ExecBeside(const std::string& name, char* const argv[])
{
    char self[PATH_MAX];
    // readlink adds no terminating zero, so the path is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n < 0) return errno;
    std::string path(self, static_cast<std::size_t>(n));
    // Keeps the folder with its slash: "/opt/bin/a" becomes "/opt/bin/".
    path.resize(path.rfind('/') + 1);
    path += name;
    ::execv(path.c_str(), argv);
    return errno;
}

}  // namespace cx7::fileio
