// A zip archive in memory through libzip (read only), its parts read in
// chunks so that a part is never held whole and never read beyond a limit.
#pragma once

#include <zip.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cx7::project {

class ZipArchive {
public:
    enum class Problem : std::uint8_t {
        None,
        NotZip,     // no zip archive at all
        Damaged,    // a bad archive, or a part that does not unpack (CRC, ...)
        Encrypted,  // a part needs a password
        Missing,    // no such part
        TooLarge,   // a part unpacks to more than the limit
        Stopped,    // the reader asked to stop
    };

    // The bytes must outlive the archive.
    explicit ZipArchive(std::string_view bytes);
    bool IsOpen() const { return zip_ != nullptr; }
    Problem OpenProblem() const { return openProblem_; }
    std::string OpenReason() const { return openReason_; }

    std::int64_t EntryCount() const;
    bool Has(const std::string& name) const;

    // Hands the part's bytes to `take` chunk by chunk (false from it stops
    // the reading), reading at most maxBytes. reason gets libzip's words.
    Problem Read(const std::string& name, std::uint64_t maxBytes,
                 const std::function<bool(std::string_view chunk)>& take, std::string& reason) const;

    // A small part whole (e.g. "mimetype"); nothing unless it is there and
    // within maxBytes.
    std::optional<std::string> ReadSmall(const std::string& name, std::uint64_t maxBytes) const;

private:
    struct Discard {
        void operator()(zip_t* zip) const { zip_discard(zip); }
    };
    std::unique_ptr<zip_t, Discard> zip_;
    Problem openProblem_ = Problem::None;
    std::string openReason_;
};

}  // namespace cx7::project
