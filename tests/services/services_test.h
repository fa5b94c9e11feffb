#pragma once

#include "frame/frame.h"
#include "support/play_test.h"
#include "support/studio_server.h"

namespace kettle::test {

// The app with the studio's servers on loopback.
class ServicesTest : public PlayTest {
protected:
    static constexpr const char* kConfigPath = "/c/nilopa_rc.php";

    void startOnline(Options options);
    void startOnline() { startOnline({}); }
    void leavePlayroom() { press(kHome); }

    [[nodiscard]] std::size_t requestsTo(std::string_view path) const { return server.requests(path).size(); }
    // Answers that no service may trip over.
    static std::vector<std::string> nonsense();

    StudioServer server;
};

}  // namespace kettle::test
