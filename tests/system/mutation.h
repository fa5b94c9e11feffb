#pragma once

#include <string>

namespace kettle {
class Random;
}

namespace kettle::test {

// A damaged copy of a file or an answer. Most copies of JSON are still JSON, with values missing or absurd.
std::string mutate(const std::string& good, Random& random);

}  // namespace kettle::test
