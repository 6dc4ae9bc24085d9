// Buffered output to a file descriptor; a failed write is remembered so the
// tool never reports success after losing output.
#pragma once

#include <cstddef>
#include <string_view>

#include "cli/text_buffer.h"
#include "fileio/system_io.h"

namespace cx7::cli {

class Output {
public:
    explicit Output(fileio::Handle fd, std::size_t capacity = kDefaultCapacity);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Callers may append to the buffer directly and call Commit afterwards.
    TextBuffer& Buffer() { return buffer_; }
    void Commit()
    {
        if (buffer_.Size() >= capacity_) Flush();
    }
    void Write(std::string_view text)
    {
        buffer_.Append(text);
        Commit();
    }
    // Writes everything buffered; false once any write has failed.
    bool Flush();
    bool Failed() const { return error_ != 0; }
    int Error() const { return error_; }  // errno of the first failure

    static constexpr std::size_t kDefaultCapacity = 1 << 20;

private:
    fileio::Handle fd_;
    std::size_t capacity_;
    TextBuffer buffer_;
    int error_ = 0;
};

}  // namespace cx7::cli
