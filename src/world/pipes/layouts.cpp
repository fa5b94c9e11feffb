/*
 * Holds the five puzzles as tables, read as row and then column. Each piece carries the rotation
 * it is laid out with and the one that solves it, and {} leaves a cell empty. The helpers below
 * only keep the tables short.
 */
#include "world/pipes/layouts.h"

namespace kettle {
namespace {

// Both rotations are the same, as the tap itself is not turned. At 0 the pipe goes on to its
// right, at 90 below it.
constexpr PipeCell tap(int rotation) {
    return {PipeCell::Type::Tap, rotation, rotation};
}

// A need of 0 or 90 is enough, since a half turn changes nothing: pipe(90, 0) is solved by one
// tap, at 180.
constexpr PipeCell pipe(int start, int need) {
    return {PipeCell::Type::Straight, start, need};
}

// The needs join these sides: 0 left and bottom, 90 top and left, 180 right and top, 270 bottom
// and right. A tap adds 90, so bend(180, 90) takes three: 270, 360, 90.
constexpr PipeCell bend(int start, int need) {
    return {PipeCell::Type::Bend, start, need};
}

}  // namespace

// clang-format off
const std::array<PipeLayout, 5> kPipeLayouts{{
    {{
        {{tap(0),         pipe(90, 0),    bend(90, 0),    {}}},
        {{{},             {},             pipe(0, 90),    {}}},
        {{bend(0, 270),   pipe(90, 0),    bend(0, 90),    {}}},
        {{pipe(0, 90),    {},             {},             {}}},
        {{bend(0, 180),   pipe(0, 0),     bend(90, 0),    {}}},
    }},
    {{
        {{tap(0),         pipe(90, 0),    pipe(90, 0),    bend(90, 0)}},
        {{{},             {},             {},             pipe(0, 90)}},
        {{bend(0, 270),   pipe(90, 0),    pipe(90, 0),    bend(0, 90)}},
        {{bend(0, 180),   pipe(0, 0),     bend(90, 0),    {}}},
        {{{},             {},             pipe(0, 90),    {}}},
    }},
    {{
        {{tap(0),         pipe(90, 0),    pipe(90, 0),    bend(180, 0)}},
        {{{},             {},             bend(90, 270),  bend(270, 90)}},
        {{{},             bend(90, 270),  bend(180, 90),  {}}},
        {{bend(180, 270), bend(180, 90),  {},             {}}},
        {{bend(90, 180),  pipe(90, 0),    bend(90, 0),    {}}},
    }},
    {{
        {{tap(90),        {},             {},             {}}},
        {{pipe(0, 90),    {},             {},             {}}},
        {{bend(0, 180),   pipe(90, 0),    pipe(90, 0),    bend(90, 0)}},
        {{bend(0, 270),   pipe(90, 0),    pipe(90, 0),    bend(0, 90)}},
        {{bend(0, 180),   pipe(90, 0),    bend(90, 0),    {}}},
    }},
    {{
        {{tap(0),         pipe(90, 0),    pipe(90, 0),    bend(90, 0)}},
        {{{},             bend(0, 270),   pipe(90, 0),    bend(0, 90)}},
        {{{},             bend(0, 180),   bend(90, 0),    {}}},
        {{{},             bend(0, 270),   bend(0, 90),    {}}},
        {{{},             bend(0, 180),   bend(90, 0),    {}}},
    }},
}};
// clang-format on

}  // namespace kettle
