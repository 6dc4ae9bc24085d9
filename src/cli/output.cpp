#include "cli/output.h"

namespace cx7::cli {

// Room for one more line beyond the flush mark, so appending rarely grows it.
Output::Output(fileio::Handle fd, std::size_t capacity) : fd_(fd), capacity_(capacity), buffer_(capacity + (64 << 10))
{
}

Output::~Output()
{
    Flush();
}

bool Output::Flush()
{
    if (error_ == 0) error_ = fileio::WriteAll(fd_, buffer_.View());
    buffer_.Clear();
    return error_ == 0;
}

}  // namespace cx7::cli
