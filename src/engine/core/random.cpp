/*
 * Draws numbers from one 64-bit state that each draw advances.
 */
#include "engine/core/random.h"

#include <algorithm>

namespace kettle {

int Random::integer(int low, int high) {
    // 64 bits keep the difference of far-apart bounds from overflowing; bounds 5 and 2 give 2 to
    // 5.
    const std::int64_t first = std::min(low, high);
    const auto count = static_cast<std::size_t>(std::max(low, high) - first + 1);
    return static_cast<int>(first + static_cast<std::int64_t>(index(count)));
}

std::size_t Random::index(std::size_t size) {
    return size == 0 ? 0 : next() % size;
}

float Random::fraction() {
    // A float holds 24 bits exactly, so the largest result stays below 1.
    constexpr int kFloatBits = 24;
    return static_cast<float>(next() >> (64 - kFloatBits)) / (1 << kFloatBits);
}

// SplitMix64: neighbouring seeds give unrelated runs.
std::uint64_t Random::next() {
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

}  // namespace kettle
