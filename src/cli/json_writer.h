// A small JSON writer that appends to a buffer; commas are placed by the
// writer, so callers only say what comes next.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/text_buffer.h"

namespace cx7::cli {

class JsonWriter {
public:
    explicit JsonWriter(TextBuffer& out) : out_(out) {}

    // Nesting deeper than kMaxDepth, or closing more than was opened, is a
    // fault of the caller and throws std::logic_error.
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Keys are the program's own ASCII names; they are not escaped. A
    // literal key goes out with its comma, quotes and colon as one run.
    template <std::size_t N>
    void Key(const char (&key)[N])
    {
        char* p = out_.Reserve(N + 3);
        if (NeedsComma()) *p++ = ',';
        *p++ = '"';
        std::memcpy(p, key, N - 1);
        p += N - 1;
        *p++ = '"';
        *p++ = ':';
        out_.CommitUpTo(p);
        afterKey_ = true;
    }
    // A name from one of the program's tables.
    void Key(std::string_view key)
    {
        char* p = out_.Reserve(key.size() + 4);
        if (NeedsComma()) *p++ = ',';
        *p++ = '"';
        std::memcpy(p, key.data(), key.size());
        p += key.size();
        *p++ = '"';
        *p++ = ':';
        out_.CommitUpTo(p);
        afterKey_ = true;
    }

    void String(std::string_view text);
    // A string whose inside was escaped before, by AppendEscaped; also one
    // of the program's own ASCII names (units, statuses, keys of texts),
    // which need no escaping.
    void EscapedString(std::string_view escaped);
    template <std::size_t N>
    void NameField(const char (&key)[N], std::string_view name)
    {
        Key(key);
        EscapedString(name);
    }
    // Shortest text that reads back as the identical double; null when the
    // value is not finite, since JSON has no such numbers.
    void Number(double value);
    void Integer(std::int64_t value);
    void Bool(bool value);
    void Null();

    // Key and value in one call.
    template <std::size_t N, typename T>
    void Field(const char (&key)[N], const T& value)
    {
        Key(key);
        Value(value);
    }
    template <typename T>
    void Field(std::string_view key, const T& value)
    {
        Key(key);
        Value(value);
    }
    template <std::size_t N>
    void NullField(const char (&key)[N])
    {
        Key(key);
        Null();
    }

private:
    void Value(std::string_view v) { String(v); }
    void Value(const std::string& v) { String(v); }
    void Value(const char* v) { String(v); }
    void Value(double v) { Number(v); }
    void Value(bool v) { Bool(v); }
    void Value(int v) { Integer(v); }
    void Value(std::int64_t v) { Integer(v); }

    void BeforeValue()
    {
        if (NeedsComma()) out_.Append(',');
    }
    // Whether the next key or value follows another at its level; it is
    // then no longer the first there.
    bool NeedsComma()
    {
        if (afterKey_) {
            afterKey_ = false;
            return false;
        }
        if (depth_ == 0) return false;
        const bool comma = !first_[depth_];
        first_[depth_] = false;
        return comma;
    }
    void Open(char bracket);
    void Close(char bracket);

public:
    static constexpr int kMaxDepth = 15;  // far deeper than anything the tool writes

private:
    TextBuffer& out_;
    std::array<bool, kMaxDepth + 1> first_{};  // no element yet at this depth
    int depth_ = 0;
    bool afterKey_ = false;
};

// Appends text as the inside of a JSON string: quotes, backslashes and
// control characters escaped, valid UTF-8 passed through, every byte of an
// invalid sequence replaced by U+FFFD so the output stays valid JSON.
void AppendEscaped(TextBuffer& out, std::string_view text);

// The writer's shortcut for values with a few decimals, for its test: the
// text to_chars gives, or 0 when the shortcut does not apply. out holds 32.
std::size_t WriteShortDecimalForTest(double value, char* out);

}  // namespace cx7::cli
