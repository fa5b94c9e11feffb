#pragma once

#include <cstddef>
#include <cstdint>

namespace kettle {

// The app's one source of chance. A seed gives the same draws on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // A whole number between the two bounds, both included.
    int integer(int low, int high);
    // The same, as a coordinate or a factor.
    float whole(int low, int high) { return static_cast<float>(integer(low, high)); }
    // A place in a list of `size` entries, from 0.
    std::size_t index(std::size_t size);
    // In [0, 1).
    float fraction();
    bool coin() { return integer(0, 1) == 1; }

private:
    std::uint64_t next();

    std::uint64_t state_;
};

}  // namespace kettle
