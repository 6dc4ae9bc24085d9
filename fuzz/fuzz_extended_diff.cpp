// The x87 long double against the software extended type: every input runs
// through the whole request in both builds of the core, and any difference
// in the result (bits of every value, every text) is a failure. The same
// bytes also give operands for the type's operations one by one (diff_ops.cpp),
// computed by the FPU and by both forms of the software type.
//
// Input: as fuzz_request reads it; as operands, records of 21 bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" void cx7diff_x87_describe(const std::uint8_t* data, std::size_t size, std::string* out);
extern "C" void cx7diff_portable_describe(const std::uint8_t* data, std::size_t size, std::string* out);
extern "C" void cx7diff_x87_operations(const std::uint8_t* data, std::size_t size, std::string* out);
extern "C" void cx7diff_portable_operations(const std::uint8_t* data, std::size_t size, std::string* out);
extern "C" void cx7diff_words_operations(const std::uint8_t* data, std::size_t size, std::string* out);

namespace {

void Compare(const char* what, const std::string& x87, const std::string& other)
{
    if (x87 == other) return;
    std::size_t at = 0;
    while (at < x87.size() && at < other.size() && x87[at] == other[at]) ++at;
    const std::size_t from = at < 80 ? 0 : at - 80;
    std::fprintf(stderr, "fuzz_extended_diff: %s differ at %zu\n  x87:      %s\n  software: %s\n", what, at,
                 x87.substr(from, 200).c_str(), other.substr(from, 200).c_str());
    std::abort();
}

std::string Hex(const std::string& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string x87;
    std::string software;
    cx7diff_x87_describe(data, size, &x87);
    cx7diff_portable_describe(data, size, &software);
    Compare("the requests", x87, software);
    cx7diff_x87_operations(data, size, &x87);
    cx7diff_portable_operations(data, size, &software);
    Compare("the operations (128-bit form)", Hex(x87), Hex(software));
    cx7diff_words_operations(data, size, &software);
    Compare("the operations (64-bit words)", Hex(x87), Hex(software));
    return 0;
}
