// A growable byte buffer with cheap appends: the batch writes tens of
// fields per line, and std::string's general append costs more than the
// copying itself.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace cx7::cli {

class TextBuffer {
public:
    explicit TextBuffer(std::size_t capacity = 4096) : data_(new char[capacity]), capacity_(capacity) {}

    void Append(const char* text, std::size_t n)
    {
        if (n == 0) return;  // text may then be null, which memcpy must not see
        if (n > capacity_ - size_) Grow(n);
        Copy(data_.get() + size_, text, n);
        size_ += n;
    }
    void Append(std::string_view text) { Append(text.data(), text.size()); }
    // text between two double quotes, in one step.
    void AppendQuoted(std::string_view text)
    {
        if (text.size() + 2 > capacity_ - size_) Grow(text.size() + 2);
        char* p = data_.get() + size_;
        *p++ = '"';
        if (!text.empty()) Copy(p, text.data(), text.size());
        p[text.size()] = '"';
        size_ += text.size() + 2;
    }
    // Literals: the length is known when compiling.
    template <std::size_t N>
    void Append(const char (&literal)[N])
    {
        Append(literal, N - 1);
    }
    void Append(char c)
    {
        if (size_ == capacity_) Grow(1);
        data_[size_++] = c;
    }

    // Room for n more bytes, written at the pointer returned and kept by
    // CommitUpTo(end of what was written): for short runs whose pieces are
    // known when compiling, written without a call per piece.
    char* Reserve(std::size_t n)
    {
        if (n > capacity_ - size_) Grow(n);
        return data_.get() + size_;
    }
    void CommitUpTo(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

    std::string_view View() const { return {data_.get(), size_}; }
    std::size_t Size() const { return size_; }
    void Clear() { size_ = 0; }

private:
    // Most pieces are a few bytes (a key, a number, a unit); two fixed-size
    // copies that may overlap cost less than a call to memcpy.
    static void Copy(char* to, const char* from, std::size_t n)
    {
        if (n >= 8 && n <= 16) {
            CopyFixed<8>(to, from);
            CopyFixed<8>(to + n - 8, from + n - 8);
        } else if (n >= 4 && n < 8) {
            CopyFixed<4>(to, from);
            CopyFixed<4>(to + n - 4, from + n - 4);
        } else if (n < 4) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        } else {
            std::memcpy(to, from, n);
        }
    }
    template <std::size_t N>
    static void CopyFixed(char* to, const char* from)
    {
        char piece[N];
        std::memcpy(piece, from, N);
        std::memcpy(to, piece, N);
    }

    void Grow(std::size_t needed)
    {
        std::size_t capacity = capacity_ < kMinGrowth ? kMinGrowth : capacity_ * 2;  // also from no room at all
        while (capacity - size_ < needed) capacity *= 2;
        std::unique_ptr<char[]> data(new char[capacity]);
        std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

    static constexpr std::size_t kMinGrowth = 64;
    std::unique_ptr<char[]> data_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

}  // namespace cx7::cli
