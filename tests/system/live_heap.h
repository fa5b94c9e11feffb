#pragma once

#include <cstddef>

namespace kettle::test {

// The bytes of the blocks that this program has been given and has not handed back yet: what it holds,
// without the room that the allocator keeps for itself, such as the freed blocks that each thread keeps at
// hand for its next request. Those come and go with the threads' history rather than with the game.
std::size_t liveHeapBytes();

}  // namespace kettle::test
