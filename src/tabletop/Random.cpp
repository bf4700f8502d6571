#include "tabletop/Random.h"

namespace zenthar::tabletop {

std::uint32_t Random::seedFromTime(unsigned hours, unsigned minutes, unsigned seconds, unsigned hundredths)
{
    const auto low = static_cast<std::uint16_t>(hours * 256 + minutes);
    const auto high = static_cast<std::uint16_t>(seconds * 256 + hundredths);
    return static_cast<std::uint32_t>(high) << 16 | low;
}

std::uint16_t Random::below(std::uint16_t n)
{
    // Unsigned 32-bit arithmetic wraps modulo 2^32, which is the generator's step.
    m_seed = m_seed * 134775813u + 1u;
    return static_cast<std::uint16_t>((std::uint64_t {m_seed} * n) >> 32);
}

} // namespace zenthar::tabletop
