/*
 * Cuts a byte stream into lines inside one fixed buffer, so memory does not grow with the input.
 * Next searches the unread part for an LF and calls Fill when there is none; Fill slides that part
 * to the front and reads more behind it. A line over the limit goes to SkipRestOfLine, which drops
 * bytes up to the next LF. After the end or an error, Fill refuses further reads.
 */
#include "cli/line_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace cx7::cli {

namespace {

// Large reads keep the number of system calls low; the buffer is never
// smaller than two maximal lines.
constexpr std::size_t kMinCapacity = 1 << 20;

}  // namespace

// With the default limit the second term is 2 * 65537 = 131074, so kMinCapacity (1048576) decides.
// capacity_ must stay declared before buffer_, whose allocation uses it.
LineReader::LineReader(fileio::Handle fd, std::size_t maxLineLength, std::function<void()> beforeRead)
    : fd_(fd),
      maxLineLength_(maxLineLength),
      beforeRead_(std::move(beforeRead)),
      capacity_(std::max(kMinCapacity, 2 * (maxLineLength + 1))),
      buffer_(new char[capacity_])
{
}

bool LineReader::Fill()
{
    if (eof_ || error_ != 0) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (beforeRead_) beforeRead_();
    // Next comes here with at most maxLineLength_ unread bytes, so there is always room; a read of
    // 0 bytes would pass for the end.
    const std::ptrdiff_t n = fileio::Read(fd_, buffer_.get() + end_, capacity_ - end_, error_);
    if (n > 0) {
        end_ += static_cast<std::size_t>(n);
        return true;
    }
    eof_ = n == 0;
    return false;
}

LineReader::Result LineReader::SkipRestOfLine()
{
    while (true) {
        const char* data = buffer_.get();
        if (const void* lf = std::memchr(data + begin_, '\n', end_ - begin_)) {
            begin_ = static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
            return Result::TooLong;
        }
        begin_ = end_ = 0;
        // Input that ends inside a long line still reports TooLong once; the next call gives End.
        if (!Fill()) return error_ != 0 ? Result::Error : Result::TooLong;
    }
}

LineReader::Result LineReader::Next(std::string_view& line)
{
    std::size_t scanned = begin_;  // no LF before this position
    while (true) {
        const char* data = buffer_.get();
        if (const void* lf = std::memchr(data + scanned, '\n', end_ - scanned)) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
            if (at - begin_ > maxLineLength_) return SkipRestOfLine();
            line = std::string_view(data + begin_, at - begin_);
            begin_ = at + 1;
            return Result::Line;
        }
        if (end_ - begin_ > maxLineLength_) return SkipRestOfLine();
        const std::size_t scannedLength = end_ - begin_;
        if (!Fill()) {
            if (error_ != 0) return Result::Error;
            if (begin_ == end_) return Result::End;
            line = std::string_view(buffer_.get() + begin_, end_ - begin_);  // last line without LF
            begin_ = end_;
            return Result::Line;
        }
        scanned = begin_ + scannedLength;  // Fill may have moved the unread data to the front
    }
}

}  // namespace cx7::cli
