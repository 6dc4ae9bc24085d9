// Files as streams: open for reading, read, write, close; cx7 reads its batch
// and writes its output through here. With whole_file.h this folder holds
// every call into the operating system (POSIX here, system_io_posix.cpp and
// whole_file.cpp); a port to another system implements these two headers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cx7::fileio {

// An open file; errors are errno values, as the C library names them.
using Handle = int;
inline constexpr Handle kNoHandle = -1;
inline constexpr Handle kStandardInput = 0;
inline constexpr Handle kStandardOutput = 1;
inline constexpr Handle kStandardError = 2;

// kNoHandle with error set when the file cannot be opened.
Handle OpenForReading(const std::string& path, int& error);
void Close(Handle handle);

// Bytes read into buffer, 0 at the end of the input, or -1 with error set;
// an interrupted read is tried again.
std::ptrdiff_t Read(Handle handle, char* buffer, std::size_t size, int& error);

// Whether a read would return at once (input waiting, its end, or an
// error); false when it would wait for the writer of a pipe or terminal.
bool ReadWouldNotWait(Handle handle);

// Writes all of bytes; 0, or the error of the first write that failed.
int WriteAll(Handle handle, std::string_view bytes);

// From now on a write beyond the file-size limit (ulimit -f) fails with
// EFBIG ("File too large") and is reported like any failed write, instead
// of ending the program by SIGXFSZ without a word and with a temporary file
// left behind. Every program of the tool calls it first. (A system without
// such a signal implements it as nothing.)
void ReportFileSizeLimitAsError();

// Replaces this process with the program called name that lies in the same
// folder as this program's executable, passing argv (argv[0] included) and
// the environment unchanged. Returns only when that fails, with the error.
// (Linux finds its own executable through /proc/self/exe; another system
// asks its own loader, e.g. GetModuleFileName, and starts the twin with its
// exit status passed on.)
int ExecBeside(const std::string& name, char* const argv[]);

// A file named on the command line, or standard input for "-"; closed with
// the object.
class InputFile {
public:
    explicit InputFile(const std::string& name)
        : handle_(name == "-" ? kStandardInput : OpenForReading(name, error_)), owned_(name != "-")
    {
    }
    ~InputFile()
    {
        if (owned_ && handle_ != kNoHandle) Close(handle_);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    Handle Get() const { return handle_; }
    int Error() const { return error_; }  // why it could not be opened

private:
    int error_ = 0;
    Handle handle_;
    bool owned_;
};

}  // namespace cx7::fileio
