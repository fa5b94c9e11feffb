#include <csignal>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    // The stand-in server writes to connections that the game has given up.
    std::signal(SIGPIPE, SIG_IGN);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
