#pragma once

#include <string>
#include <vector>

namespace kettle::test {

// The quoted path of one of the programs: in the folder KETTLE_PROGRAMS, or else beside this one.
std::string programPath(const std::string& name);

struct Outcome {
    int status;                    // the exit code, or -1 after a signal
    std::vector<std::string> out;  // lines
    std::vector<std::string> err;
};

// Runs a shell command to its end, in a temporary folder.
Outcome runCommand(const std::string& command, const std::string& input = "");

}  // namespace kettle::test
