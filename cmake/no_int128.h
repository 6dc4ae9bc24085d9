// Included first in every source of a build with CX7_EXTENDED_WORDS_ONLY,
// which is also compiled with __SIZEOF_INT128__ undefined (CMakeLists.txt):
// the compiler then announces no 128-bit integers, as MSVC does, and the
// standard library, GoogleTest and Boost take their paths without them.
// Any use that is left, ours above all, fails to compile.
#pragma once

#pragma GCC poison __int128 __int128_t __uint128_t
