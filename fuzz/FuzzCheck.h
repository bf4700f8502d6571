#pragma once

#include <cstdio>
#include <cstdlib>

namespace zenthar::fuzz {

/// Stops the run with a report when a property of the code under test does not hold: the fuzzer keeps the
/// input, and the replay in the test suite fails on it.
inline void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

} // namespace zenthar::fuzz
