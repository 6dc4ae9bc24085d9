// Reads lines from a file descriptor in constant memory. A line longer than
// the limit is reported as too long and skipped, however long it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "fileio/system_io.h"

namespace cx7::cli {

class LineReader {
public:
    static constexpr std::size_t kMaxLineLength = 64 << 10;  // bytes, without the line end

    // beforeRead runs before every read from fd, which may wait for input.
    explicit LineReader(fileio::Handle fd, std::size_t maxLineLength = kMaxLineLength,
                        std::function<void()> beforeRead = {});

    enum class Result : std::uint8_t { Line, TooLong, End, Error };

    // The next line without its LF (a CR before it is part of the line); the
    // view lives until the next call. Error leaves errno in Error().
    Result Next(std::string_view& line);
    int Error() const { return error_; }

private:
    bool Fill();  // reads more; false at the end of the input or on error
    Result SkipRestOfLine();

    fileio::Handle fd_;
    std::size_t maxLineLength_;
    std::function<void()> beforeRead_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;  // unread data is [begin_, end_)
    std::size_t end_ = 0;
    bool eof_ = false;
    int error_ = 0;
};

}  // namespace cx7::cli
