// Included first in every source of ours in a build with
// CX7_EXTENDED_WORDS_ONLY (cmake/Cx7Helpers.cmake): nothing of ours may use
// a 128-bit integer type there, as a compiler without one (MSVC) builds it,
// and any mention of one after this header fails to compile. The standard
// library, and GoogleTest for a test, use them in their own headers; those
// come first, so that their uses are seen before the names are forbidden.
#pragma once

#define CX7_NO_INT128 1

#include <charconv>
#include <compare>
#include <limits>
#include <random>
#include <ranges>
#if __has_include(<ext/numeric_traits.h>)
#include <ext/numeric_traits.h>
#endif
#if CX7_TEST_WITH_GTEST
#include <gtest/gtest.h>
#endif

#pragma GCC poison __int128 __int128_t __uint128_t
