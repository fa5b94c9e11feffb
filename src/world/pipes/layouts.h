#pragma once

#include <array>
#include <cstddef>

namespace kettle {

// A cell of the pipes puzzle. At rotation 0 a straight pipe joins left and right, and a bend left and bottom.
struct PipeCell {
    enum class Type { Empty, Tap, Straight, Bend };

    Type type = Type::Empty;
    int start_rot = 0;
    int need_rot = 0;

    // A straight pipe is right either way round.
    [[nodiscard]] bool accepts(int rotation) const {
        return (rotation - need_rot) % (type == Type::Straight ? 180 : 360) == 0;
    }
};

inline constexpr std::size_t kPipeRows = 5;
inline constexpr std::size_t kPipeColumns = 4;
using PipeLayout = std::array<std::array<PipeCell, kPipeColumns>, kPipeRows>;

// Each leads from the tap at the top left to the bottom of the third column.
extern const std::array<PipeLayout, 5> kPipeLayouts;

}  // namespace kettle
