#include "services_test.h"

namespace kettle::test {

void ServicesTest::startOnline(Options options) {
    options.server = &server;
    start(std::move(options));
}

void ServicesTest::passGate() {
    const std::string question = get(" = ").name;
    const int sum = std::stoi(question) + std::stoi(question.substr(question.find('+') + 1));
    for (const char digit : std::to_string(sum)) tap(std::string("parental_gate/") + digit);
    tap("parental_gate/continue");
    wait(1500ms);
}

std::vector<std::string> ServicesTest::nonsense() {
    return {"", "<html>Sorry</html>", "null", "7", R"("text")", "[]", "[[1]]", "{}", R"({"t":)"};
}

}  // namespace kettle::test
