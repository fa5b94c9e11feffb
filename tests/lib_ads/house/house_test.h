#pragma once

#include <mutex>

#include "frame/frame.h"
#include "lib_ads/adapter.h"
#include "lib_ads/lib_ads_utils.h"
#include "support/play_test.h"
#include "support/samples.h"
#include "support/studio_server.h"

namespace kettle::test {

// The app with a house-ad server on loopback that has a whole sample ad to serve.
class HouseTest : public PlayTest {
protected:
    static constexpr const char* kPath = "/nilopa_xp.php";
    static constexpr const char* kAdId = "123e4567-e89b-42d3-a456-426614174000";
    // How long a step waits for the work that it started: an ad's pictures are unpacked beside the game,
    // which a busy machine may make slow.
    static constexpr int kPatienceMs = 30'000;

    // The kinds of request that share the server's one path.
    enum class Ask { Creative, Template, Referrer, Ping };

    HouseTest();
    void TearDown() override;

    // The server's answers, which are the sample's until a test changes them.
    void reply(Ask ask, StudioServer::Reply reply);
    void answer(Ask ask, const Json& body) { reply(ask, {.body = json::encode(body)}); }
    void serveSample();
    [[nodiscard]] std::vector<StudioServer::Request> asked(Ask ask) const;
    // The status and the request id of each, as in "loaded 71".
    [[nodiscard]] std::vector<std::string> pings() const;

    // Starts the app without ads of its own, so that the test alone works the adapter.
    void startAdapter(Options options, std::optional<std::string> adId = kAdId);
    void init() const { adapter->init({.pid = "42"}); }
    // Answers the "preload" event.
    Json load(const ads::Hook& hook = {.pid = "42"});
    // Whether the ad events have gone beyond that many, within a generous while of real time.
    [[nodiscard]] bool answered(std::size_t before) const;
    void show();
    // Of the ad events so far.
    [[nodiscard]] std::vector<std::string> actions() const;
    [[nodiscard]] std::vector<std::string> cached() const;

    std::unique_ptr<ads::Adapter> adapter;

private:
    static Ask kindOf(const StudioServer::Request& request);

    std::optional<ads::AdUtils> adUtils_;
    std::mutex mutex_;
    std::map<Ask, StudioServer::Reply> replies_;

protected:
    // Last, so that it has stopped before its answers go.
    StudioServer server;
};

}  // namespace kettle::test
