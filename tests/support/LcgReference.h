#pragma once

#include <cstdint>

namespace zenthar::testing {

/// The program's random generator written out again from its definition, in 64-bit arithmetic, so that
/// the tests compute the expected dice and chits independently of the code under test:
/// seed := (seed * 134775813 + 1) mod 2^32, a draw below n is floor(seed * n / 2^32).
struct LcgReference
{
    static constexpr std::uint64_t kModulus = 4294967296ull;

    std::uint64_t seed;

    std::uint64_t below(std::uint64_t n)
    {
        seed = (seed * 134775813ull + 1ull) % kModulus;
        return seed * n / kModulus;
    }
    unsigned dieRoll(std::uint64_t sides) { return static_cast<unsigned>(below(sides) + 1); }

    /// A seed whose next draw below n is r (r < n): the step run backwards from the smallest advanced seed
    /// that gives r.
    static std::uint32_t seedBefore(std::uint64_t n, std::uint64_t r)
    {
        const std::uint64_t advanced = (r * kModulus + n - 1) / n;
        // The multiplier is odd, so it has an inverse modulo 2^32 (Newton's iteration doubles the correct
        // low bits each step).
        std::uint64_t inverse = 134775813ull;
        for (int i = 0; i < 5; ++i)
            inverse = inverse * ((2 + kModulus - 134775813ull * inverse % kModulus) % kModulus) % kModulus;
        return static_cast<std::uint32_t>((advanced + kModulus - 1) % kModulus * inverse % kModulus);
    }
};

} // namespace zenthar::testing
