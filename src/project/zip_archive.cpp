/*
 * Opens a zip archive that lies in the caller's memory and unpacks its parts through libzip. The
 * constructor ends either with an owned zip_t or with a recorded problem, and the other methods
 * test that pointer first, so they can be called after a failed open. Read does the unpacking, for
 * callers and for ReadSmall, which gathers its chunks in a string.
 */
#include "project/zip_archive.h"

#include <array>

namespace cx7::project {

namespace {

struct ErrorText {
    zip_error_t error;
    ErrorText() { zip_error_init(&error); }
    ~ErrorText() { zip_error_fini(&error); }
    ErrorText(const ErrorText&) = delete;
    ErrorText& operator=(const ErrorText&) = delete;
    std::string Text() { return zip_error_strerror(&error); }
};

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

bool IsPasswordProblem(int code)
{
    return code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP;
}

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes)
{
    ErrorText error;
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error.error);
    if (source == nullptr) {
        openProblem_ = Problem::Damaged;
        openReason_ = error.Text();
        return;
    }
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error.error);
    if (zip == nullptr) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it and must be the one to free it.
        zip_source_free(source);
        const int code = zip_error_code_zip(&error.error);
        openProblem_ = code == ZIP_ER_NOZIP ? Problem::NotZip : Problem::Damaged;
        openReason_ = error.Text();
        return;
    }
    zip_.reset(zip);
}

std::int64_t ZipArchive::EntryCount() const
{
    return zip_ ? zip_get_num_entries(zip_.get(), 0) : 0;
}

bool ZipArchive::Has(const std::string& name) const
{
    return zip_ && zip_name_locate(zip_.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
}

ZipArchive::Problem ZipArchive::Read(const std::string& name, std::uint64_t maxBytes,
                                     const std::function<bool(std::string_view)>& take, std::string& reason) const
{
    // reason stays untouched here; the words for a failed open are in OpenReason().
    if (!zip_) return openProblem_;
    const zip_int64_t index = zip_name_locate(zip_.get(), name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return Problem::Missing;
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(zip_.get(), static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        zip_error_t* error = zip_get_error(zip_.get());
        reason = zip_error_strerror(error);
        return IsPasswordProblem(zip_error_code_zip(error)) ? Problem::Encrypted : Problem::Damaged;
    }
    std::array<char, 1 << 16> buffer{};
    std::uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
        if (n < 0) {
            reason = zip_error_strerror(zip_file_get_error(file.get()));
            return Problem::Damaged;
        }
        // libzip compares the checksum at the end of the part and reports a mismatch as n < 0, so
        // 0 means a complete part.
        if (n == 0) return Problem::None;
        total += static_cast<std::uint64_t>(n);
        // Tested before take: with a limit of 100, a part of 150 bytes arriving in one chunk gives
        // TooLarge and take sees nothing.
        if (total > maxBytes) return Problem::TooLarge;
        if (!take(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return Problem::Stopped;
    }
}

std::optional<std::string> ZipArchive::ReadSmall(const std::string& name, std::uint64_t maxBytes) const
{
    std::string content;
    std::string reason;
    const Problem problem = Read(
        name, maxBytes,
        [&content](std::string_view chunk) {
            content += chunk;
            return true;
        },
        reason);
    // A part that broke off is dropped, never returned in pieces.
    if (problem != Problem::None) return std::nullopt;
    return content;
}

}  // namespace cx7::project
