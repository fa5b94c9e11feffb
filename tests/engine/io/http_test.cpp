/*
 * Drives the engine's HTTP client against a local test server and looks at the answers the
 * callbacks receive. SetUp starts the engine with the server's certificate and registers the
 * shared paths. The helpers get and download start a request with the callback record, which
 * appends to answers; answer then advances the engine until the reply is in and takes it out. A
 * test thus handles one recorded request at a time, and a stray callback shows up as a wrong
 * count.
 */
#include "engine/io/http.h"

#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "engine/display/group.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "support/engine_test.h"
#include "support/studio_server.h"

namespace kettle {
namespace {

using Reply = test::StudioServer::Reply;

class HttpTest : public test::EngineTest {
protected:
    void SetUp() override {
        start({.trustedCertificates = server.certificateFile()});
        server.handle("/echo", [](const auto& request) {
            return Reply{.body = request.target, .headers = {{"X-Mixed-Case", "Value"}}};
        });
        server.handle("/to", [](const auto& request) {
            return Reply{.status = 302,
                         .headers = {{"Location", request.query.at("place")}, {"X-On-The-Way", "1"}}};
        });
        // Paired with the cut-off fault, so that a test can tell a partial body from a complete
        // one.
        server.on("/cut", {.body = "a whole picture", .fault = Reply::Fault::CutOff});
    }

    [[nodiscard]] Http& http() const { return engine().http(); }

    HttpResponse get(const std::string& url) {
        http().get(stage(), url, record);
        return answer();
    }

    HttpResponse download(const std::string& path, const std::string& fileName,
                          std::function<bool(const HttpResponse&)> accept = {},
                          std::function<bool(std::string_view, const std::stop_token&)> check = {}) {
        http().download(stage(), {server.url(path), fileName, std::move(accept), std::move(check)}, record);
        return answer();
    }

    // A download's check takes a step of its own.
    HttpResponse answer() {
        EXPECT_TRUE(answers.empty());
        for (int i = 0; i < 3; ++i) {
            http().settle(20'000);
            step();
        }
        EXPECT_EQ(answers.size(), 1U);
        return std::exchange(answers, {}).at(0);
    }

    test::StudioServer server;
    std::vector<HttpResponse> answers;
    Http::Done record = [this](const HttpResponse& response) { answers.push_back(response); };
};

TEST_F(HttpTest, AnswersWithWhatTheLastServerSaid) {
    // The server echoes the request target, so this shows that plus, slash and equals signs arrive
    // unescaped and unchanged.
    EXPECT_EQ(get(server.url("/echo?token=a+b/c==")).body, "/echo?token=a+b/c==");

    const HttpResponse moved = get(server.url("/to?place=/echo"));
    EXPECT_TRUE(moved.succeeded());
    // Header names are looked up in lower case, while the value keeps its capitals. The redirect's
    // own headers must not be mixed into the final answer.
    EXPECT_EQ(moved.headers.at("x-mixed-case"), "Value");
    EXPECT_FALSE(moved.headers.contains("x-on-the-way"));

    const HttpResponse missing = get(server.url("/missing"));
    // A 404 is a complete answer from the server, so neither flag is set: isError is kept for
    // failures such as a broken connection.
    EXPECT_FALSE(missing.isError || missing.succeeded());
    EXPECT_EQ(missing.status, 404);
}

TEST_F(HttpTest, ReachesLoopbackWhateverProxyIsSet) {
    setenv("https_proxy", "http://127.0.0.1:1", 1);
    // Naming another host here keeps the environment from exempting loopback, so the client itself
    // has to bypass the proxy.
    setenv("no_proxy", "elsewhere", 1);
    EXPECT_TRUE(get(server.url("/echo")).succeeded());
    // The environment belongs to the whole process, and later tests would inherit these settings.
    unsetenv("https_proxy");
    unsetenv("no_proxy");
}

TEST_F(HttpTest, TrustsNoSelfSignedCertificateByDefault) {
    // Starts the engine again without the server's certificate. The empty request list shows that
    // the connection ended before a request was sent.
    start({});
    EXPECT_TRUE(get(server.url("/echo")).isError);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpTest, ABadAddressOrAnswerIsANetworkError) {
    server.on("/loop", {.status = 302, .headers = {{"Location", "/loop"}}});
    server.on("/huge", {.body = std::string(17 << 20, 'x')});
    const test::StudioServer untrusted;
    // The file really exists, so a file address that was followed, directly or through the
    // redirect, would return "text" rather than fail for want of a file.
    writeFile("secret", "text");
    const std::string file = "file://localhost" + dataFolder() + "/secret";
    for (const std::string& url : std::vector<std::string>{
             "", "https://", "https:///" + server.host() + "/echo", "https:/" + server.host() + "/echo",
             server.host() + "/echo", server.url("/echo\r\nX: 1"), file, "https://127.0.0.1:1/",
             server.url("/to?place=" + file), server.url("/loop"), server.url("/cut"), server.url("/huge"),
             untrusted.url("/")}) {
        const HttpResponse response = get(url);
        // The body has to be empty as well: for the cut answer, the part that did arrive must not
        // reach the caller.
        EXPECT_TRUE(response.isError && response.body.empty()) << url;
    }
}

TEST_F(HttpTest, ADownloadAppearsOnlyCompleteAndAccepted) {
    const Files& files = engine().files();
    files.write("icon", "old");
    // Passed as the accept callback where the transfer itself fails, since accept must not be
    // consulted about a cut-off or 404 answer.
    const auto unasked = [](const HttpResponse&) {
        ADD_FAILURE();
        return true;
    };
    EXPECT_TRUE(download("/cut", "icon", unasked).isError);
    EXPECT_TRUE(download("/missing", "icon", unasked).isError);
    EXPECT_TRUE(download("/echo", "icon", [](const HttpResponse&) { return false; }).isError);
    // The expected message is announced before the download that causes it. Neither target can be
    // written: one climbs out of the folder, the other names a folder that was not created.
    expectError("cannot save ../icon");
    EXPECT_TRUE(download("/echo", "../icon").isError);
    expectError("cannot save no folder/icon");
    EXPECT_TRUE(download("/echo", "no folder/icon").isError);

    const auto gameThread = std::this_thread::get_id();
    const auto checkAway = [&](std::string_view body, const std::stop_token& /*stop*/) {
        EXPECT_NE(std::this_thread::get_id(), gameThread);
        // The body is the echoed target, so the query decides the verdict: "/echo?bad" is refused,
        // "/echo?good" passes. A refusal by this check sets refused and still reports the server's
        // status 200.
        return body == "/echo?good";
    };
    const HttpResponse refused = download("/echo?bad", "icon", {}, checkAway);
    EXPECT_TRUE(refused.isError && refused.refused);
    EXPECT_EQ(refused.status, 200);
    EXPECT_FALSE(download("/missing", "icon", {}, checkAway).succeeded());
    EXPECT_EQ(files.read("icon"), "old");

    // Reads the file from inside accept, proving that the old content stays in place until accept
    // has returned true.
    const auto whileStillOld = [&](const HttpResponse&) { return files.read("icon") == "old"; };
    EXPECT_TRUE(download("/echo?good", "icon", whileStillOld, checkAway).succeeded());
    EXPECT_EQ(files.read("icon"), "/echo?good");
}

TEST_F(HttpTest, AStuckRequestHoldsNothingUpAndAnEndedOneIsNeverHeardOf) {
    server.on("/stuck", {.fault = Reply::Fault::Silent});
    auto& node = stage().add<Group>();
    const Request stuck = http().get(stage(), server.url("/stuck"), record);
    // The silent path never answers, so from here on the other requests have to complete beside a
    // pending one.
    http().settle(1);
    http().download(stage(), {server.url("/echo"), "cancelled"}, record).cancel();
    http().get(node, server.url("/echo"), [&](const HttpResponse&) { node.remove(); });
    // Its owner is removed by the callback of the request above. Like the cancelled download it
    // uses record, so a late callback from either would break the count of one that answer
    // expects.
    http().download(node, {server.url("/echo"), "orphan"}, record);
    EXPECT_TRUE(get(server.url("/echo")).succeeded());
    EXPECT_FALSE(engine().files().exists("cancelled") || engine().files().exists("orphan"));
    // The silent request is still pending, so its handle must still test true.
    EXPECT_TRUE(stuck);
}

}  // namespace
}  // namespace kettle
