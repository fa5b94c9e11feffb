/*
 * Runs shell commands for tests, with input and both outputs passed through files in a temporary
 * folder that lasts until the outcome has been read.
 */
#include "support/program.h"

#include <cstdlib>
#include <fstream>

#include <sys/wait.h>

#include "desktop/folders.h"

namespace kettle::test {
namespace {

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

}  // namespace

// The single quotes keep a folder with spaces one word for the shell.
std::string programPath(const std::string& name) {
    const char* folder = std::getenv("KETTLE_PROGRAMS");
    return "'" + (folder != nullptr ? folder : desktop::programFolder()) + "/" + name + "'";
}

Outcome runCommand(const std::string& command, const std::string& input) {
    const desktop::TemporaryFolder folder;
    // The unnamed stream closes at the end of this statement, so the input is complete before the
    // command starts.
    std::ofstream(folder.path() + "/in") << input;
    // The parentheses make the redirections cover the whole command, even one like "a; b".
    const int status =
        std::system(("cd '" + folder.path() + "' && (" + command + ") <in >out 2>err").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, linesOf(folder.path() + "/out"),
            linesOf(folder.path() + "/err")};
}

}  // namespace kettle::test
