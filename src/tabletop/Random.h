#pragma once

#include <cstdint>

namespace zenthar::tabletop {

/// The program's one random generator: a 32-bit linear congruential generator. Every window that rolls
/// dice draws from the instance in the application state, so a given seed fixes every result.
class Random
{
public:
    /// The seed from the time of day: low 16 bits hours * 256 + minutes, high 16 bits
    /// seconds * 256 + hundredths.
    static std::uint32_t seedFromTime(unsigned hours, unsigned minutes, unsigned seconds, unsigned hundredths);

    void setSeed(std::uint32_t seed) { m_seed = seed; }
    std::uint32_t seed() const { return m_seed; }

    /// Advances the seed (seed * 134775813 + 1, mod 2^32) and returns floor(seed * n / 2^32): 0..n-1, or
    /// 0 when n is 0.
    std::uint16_t below(std::uint16_t n);
    /// A die of `sides` sides: below(sides) + 1, so 1..sides (1 for a die of 0 sides).
    std::uint16_t dieRoll(std::uint16_t sides) { return static_cast<std::uint16_t>(below(sides) + 1); }

private:
    std::uint32_t m_seed = 0;
};

} // namespace zenthar::tabletop
