#pragma once

namespace kettle::desktop {

// A launcher may start the program with its standard input, output or error closed. The next file that
// anything opens would then take that number, and whatever writes to standard error would write into it: the
// connection to the display, say, or a save. So each closed one is opened on the null device, before any
// library has opened a file. It may run before the program's own start, and uses only system calls.
void openClosedStandardFiles() noexcept;

}  // namespace kettle::desktop
