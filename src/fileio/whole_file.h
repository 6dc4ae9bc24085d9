// Writing a whole file so that a failure never leaves a damaged file behind:
// reports, exported lists and other files the user asked for go through here.
#pragma once

#include <string>
#include <string_view>

namespace cx7::fileio {

// Writes `bytes` as the whole content of `path`. Returns "" on success, else
// the reason in plain words (e.g. "No space left on device").
//
// - A new or regular file is written to a temporary file beside it, every
//   write checked and synced, and only then renamed over the target, so the
//   previous content survives any failure and no partial file is left.
//   Where the system offers it (Linux: O_TMPFILE, linked through /proc), the
//   temporary file has no name until it is whole, so even a process killed
//   while writing leaves nothing behind; elsewhere it is a hidden ".cx7-…"
//   file, removed on every failure that the process lives to see.
// - Symbolic links are followed; the file they lead to is the target, and the
//   link itself stays.
// - A target that exists but is not a regular file (a terminal, /dev/null, a
//   pipe, also through /dev/stdout) is written in place: it is never replaced
//   by a regular file.
// - A directory is refused.
// errorNumber, when given, receives the errno of the failure (0 on success),
// for callers that word the reason themselves.
std::string WriteWholeFile(const std::string& path, std::string_view bytes, int* errorNumber = nullptr);

// Which files ReadWholeFile reads.
enum class ReadableFiles : unsigned char {
    AllButDirectories,  // pipes and devices too: cx7 reads standard input as /dev/stdin
    RegularOnly,        // a pipe, device or socket is refused without waiting on it
};

// Reads the whole file at path into bytes, stopping once more than maxBytes
// were read (so a caller sees that it is too large without holding all of
// it). Returns "" or the reason it cannot be read; a directory is refused.
std::string ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes,
                          ReadableFiles files = ReadableFiles::AllButDirectories);

}  // namespace cx7::fileio
