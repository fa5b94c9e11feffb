/*
 * Points the app at the test's own server before starting it, and supplies malformed or wrongly
 * shaped answers.
 */
#include "services_test.h"

namespace kettle::test {

void ServicesTest::startOnline(Options options) {
    options.server = &server;
    start(std::move(options));
}

std::vector<std::string> ServicesTest::nonsense() {
    return {"", "<html>Sorry</html>", "null", "7", R"("text")", "[]", "[[1]]", "{}", R"({"t":)"};
}

}  // namespace kettle::test
