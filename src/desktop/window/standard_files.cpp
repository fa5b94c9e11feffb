#include "desktop/window/standard_files.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace kettle::desktop {

void openClosedStandardFiles() noexcept {
    // In order, since the system gives the lowest free number: each opening takes the one looked at.
    constexpr std::array kModes{O_RDONLY, O_WRONLY, O_WRONLY};
    for (int number = 0; number < static_cast<int>(kModes.size()); ++number) {
        if (fcntl(number, F_GETFD) != -1 || errno != EBADF) continue;
        // Without the null device nothing is left to open, and the numbers stay free.
        if (open("/dev/null", kModes.at(number)) != number) return;
    }
}

}  // namespace kettle::desktop
