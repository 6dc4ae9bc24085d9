// The x87 long double against the software extended type: every input runs
// through the whole request in both builds of the core, and any difference
// in the result (bits of every value, every text) is a failure.
//
// Input: as fuzz_request reads it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" void cx7diff_x87_describe(const std::uint8_t* data, std::size_t size, std::string* out);
extern "C" void cx7diff_portable_describe(const std::uint8_t* data, std::size_t size, std::string* out);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string x87;
    std::string portable;
    cx7diff_x87_describe(data, size, &x87);
    cx7diff_portable_describe(data, size, &portable);
    if (x87 == portable) return 0;
    std::size_t at = 0;
    while (at < x87.size() && at < portable.size() && x87[at] == portable[at]) ++at;
    const std::size_t from = at < 80 ? 0 : at - 80;
    std::fprintf(stderr, "fuzz_extended_diff: the builds differ at %zu\n  x87:      %s\n  portable: %s\n", at,
                 x87.substr(from, 200).c_str(), portable.substr(from, 200).c_str());
    std::abort();
}
