#include "cli/output.h"

#include <unistd.h>

#include <cerrno>

namespace cx7::cli {

// Room for one more line beyond the flush mark, so appending rarely grows it.
Output::Output(int fd, std::size_t capacity) : fd_(fd), capacity_(capacity), buffer_(capacity + (64 << 10)) {}

Output::~Output()
{
    Flush();
}

bool Output::Flush()
{
    std::size_t done = 0;
    const std::string_view pending = buffer_.View();
    while (error_ == 0 && done < pending.size()) {
        const ssize_t n = ::write(fd_, pending.data() + done, pending.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    buffer_.Clear();
    return error_ == 0;
}

}  // namespace cx7::cli
