#include "desktop/window/error_output.h"

#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kettle::desktop {
namespace {

constexpr int kError = STDERR_FILENO;

void passOver(int /*signal*/) {}

// A write to a pipe or a socket whose reader has gone then fails with EPIPE. The signal is caught rather
// than ignored, so that the programs that the game starts, such as the one that opens a web page, begin with
// it as usual: an ignored signal would stay ignored in them.
void surviveAGoneReader() {
    struct sigaction before {};
    sigaction(SIGPIPE, nullptr, &before);
    if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_IGN) return;
    struct sigaction catching {};
    catching.sa_handler = passOver;
    sigemptyset(&catching.sa_mask);
    catching.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &catching, nullptr);
}

// A pipe's way of waiting is a flag of its open description, which the program shares with whoever started
// it: with the shell, and with the others in a pipeline. So the pipe is opened again, through the process's
// own list of its files, as a description of this process alone that never waits, and that takes the place
// of standard error for every writer in the process. A pipe that has no reader left cannot be opened, and
// a write to it fails at once anyway.
void neverWaitOnAPipe() {
    const int own = open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (own < 0) return;
    dup2(own, kError);
    close(own);
}

}  // namespace

ErrorOutput::ErrorOutput() {
    surviveAGoneReader();
    struct stat target {};
    if (fstat(kError, &target) != 0) return;
    // A socket has no second description to open. It is written without waiting, one line at a time;
    // the libraries' messages, which are few, go to it as they are.
    socket_ = S_ISSOCK(target.st_mode);
    if (S_ISFIFO(target.st_mode)) neverWaitOnAPipe();
}

void ErrorOutput::write(std::string_view line) {
    const std::lock_guard lock(mutex_);
    // A line that was cut is ended first, so that the next begins on its own.
    std::string text = cut_ ? "\n" : "";
    if (dropped_ > 0) text += "log lines dropped, as they did not fit: " + std::to_string(dropped_) + "\n";
    text.append(line).push_back('\n');
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto written = socket_ ? send(kError, rest.data(), rest.size(), MSG_DONTWAIT | MSG_NOSIGNAL)
                                     : ::write(kError, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    if (rest.size() == text.size()) {
        ++dropped_;
        return;
    }
    // Whatever was cut of the note and the line, the note has begun.
    cut_ = !rest.empty();
    dropped_ = 0;
}

}  // namespace kettle::desktop
