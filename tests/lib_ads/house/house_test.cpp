/*
 * Gives ad tests a loopback server whose one path answers four kinds of request, told apart by
 * their query, and an adapter that the test works by hand. The constructor installs the handler
 * and the sample replies; reply() and answer() replace them one kind at a time. startAdapter()
 * then brings up the app and the adapter, load() and show() drive it, and actions(), asked() and
 * pings() read back what the app and the server saw.
 */
#include "house_test.h"

namespace kettle::test {

HouseTest::HouseTest() {
    server.handle(kPath, [this](const StudioServer::Request& request) {
        // The same lock as in reply(), so a test can change an answer while requests come in. A
        // kind without a reply, as Ping is at first, gets a default one from operator[].
        const std::scoped_lock lock(mutex_);
        return replies_[kindOf(request)];
    });
    serveSample();
}

void HouseTest::TearDown() {
    // The adapter was built on the app's frame, so it goes before the base class tears down.
    adapter.reset();
    PlayTest::TearDown();
}

void HouseTest::reply(Ask ask, StudioServer::Reply reply) {
    const std::scoped_lock lock(mutex_);
    replies_[ask] = std::move(reply);
}

void HouseTest::serveSample() {
    answer(Ask::Creative, sampleCreative(server));
    answer(Ask::Template, sampleTemplate());
    answer(Ask::Referrer, {{"success", true}});
}

HouseTest::Ask HouseTest::kindOf(const StudioServer::Request& request) {
    // The first match wins, and a query with none of the three keys counts as Creative.
    if (request.query.contains("ref")) return Ask::Referrer;
    if (request.query.contains("tpl")) return Ask::Template;
    return request.query.contains("cn") ? Ask::Ping : Ask::Creative;
}

std::vector<StudioServer::Request> HouseTest::asked(Ask ask) const {
    std::vector<StudioServer::Request> requests = server.requests(kPath);
    std::erase_if(requests, [ask](const StudioServer::Request& request) { return kindOf(request) != ask; });
    return requests;
}

std::vector<std::string> HouseTest::pings() const {
    std::vector<std::string> result;
    for (auto& request : asked(Ask::Ping)) result.push_back(request.query["cn"] + " " + request.query["rid"]);
    return result;
}

void HouseTest::startAdapter(Options options, std::optional<std::string> adId) {
    // The old adapter was built with the AdUtils that emplace() replaces below, so it has to go
    // first.
    adapter.reset();
    options.server = &server;
    options.patienceMs = kPatienceMs;
    options.set.emplace_back("showAds", false);
    start(std::move(options));
    adUtils_.emplace(frame()).ADID = std::move(adId);
    adapter = ads::makeAdapter({frame(), *adUtils_}, ads::XP_PROVIDER);
}

Json HouseTest::load(const ads::Hook& hook) {
    const std::size_t before = actions().size();
    adapter->load_interstitial(hook);
    EXPECT_TRUE(answered(before)) << "a load is answered";
    // Steps on after the answer, so that a second one would show up in the count.
    step(3);
    EXPECT_EQ(actions().size(), before + 1) << "a load has one answer";
    return busEvents("interstitial_event").back();
}

// The pictures are unpacked beside the game, which on a busy machine may take longer than a step waits for.
bool HouseTest::answered(std::size_t before) const {
    constexpr auto kPatience = 120s;
    const auto given = std::chrono::steady_clock::now() + kPatience;
    while (actions().size() <= before && std::chrono::steady_clock::now() < given) step();
    return actions().size() > before;
}

void HouseTest::show() {
    adapter->show_interstitial({});
    step(3);
}

std::vector<std::string> HouseTest::actions() const {
    std::vector<std::string> result;
    for (const Json& event : busEvents("interstitial_event")) result.push_back(event["action"]);
    return result;
}

std::vector<std::string> HouseTest::cached() const {
    std::vector<std::string> names;
    for (const std::string& file : listFiles()) {
        // Cuts at the first slash, so "xpcache/a/b.png" becomes "a/b.png".
        if (file.starts_with("xpcache/")) names.push_back(file.substr(file.find('/') + 1));
    }
    return names;
}

}  // namespace kettle::test
