/*
 * Builds one network's adapter on a host whose plugins can be withheld or stubbed, and turns what
 * the adapter does into one comparable line of text. A test calls load or loadStarted first, since
 * these make the frame, utils and adapter that the other methods use and fix the plugin name that
 * stub answers for. What the adapter then logs, asks of a plugin or dispatches is gathered by
 * sent, which also clears it, so an expectation covers just the stretch since the last one.
 */
#include "network_test.h"

#include <algorithm>
#include <sstream>

#include "engine/io/bus.h"
#include "frame/text.h"

namespace kettle::test {
namespace {

// The args have to be an array: ["P",["a","b"]] of init becomes init(P,[a,b]), as only the outer
// brackets are cut off, and an empty array gives init().
std::string describeCall(const Json& call) {
    const std::string list = replaceAll(json::encode(call["args"]), "\"", "");
    return json::textForm(call["op"]) + "(" + list.substr(1, list.size() - 2) + ")";
}

std::string describeAdEvent(const Json& event) {
    std::string text =
        "<" + replaceAll(json::textForm(event["name"]), "_event", "") + ":" + json::textForm(event["action"]);
    if (event.contains("success")) text += "=" + json::encode(event["success"]);
    for (const char* field : {"info", "data"}) {
        if (event.contains(field)) text += "+" + json::textForm(event[field]);
    }
    return text + ">";
}

}  // namespace

void NetworkTest::load(const std::string& key, const Build& build) {
    unload();
    start({.device = build.device});
    forgetEvents();
    key_ = key;
    pluginName_ = key == "huawei"     ? "plugin.nilopa.huawei.ads"
                  : key == "appodeal" ? "plugin.appodeal"
                                      : "plugin.nilopa.lib_ads." + key;
    // Withheld before makeAdapter runs, so the adapter finds the plugin or operation absent from
    // its first moment.
    if (!build.withPlugin) host().plugins().withhold(pluginName_);
    for (const std::string& operation : build.lacking) host().plugins().withhold(pluginName_, operation);

    Settings settings = evaluateSettings(
        {.store = build.store, .inMobiAccountId = "ACCOUNT", .mobvistaAppKey = "KEY"}, engine());
    settings.debug = true;
    settings.gdpr_request = true;
    // Applied last, so a test can undo the two flags above, as {"debug", false} does.
    for (const auto& setting : build.set.items())
        overrideSetting(settings, setting.key(), json::encode(setting.value()));
    frame_ = std::make_unique<Frame>(engine(), std::move(settings));
    utils_ = std::make_unique<ads::AdUtils>(*frame_);
    adapter_ = ads::makeAdapter({.frame = *frame_, .lib_ads_utils = *utils_}, key);
}

void NetworkTest::loadStarted(const std::string& key, const Build& build) {
    load(key, build);
    adapter().init(ads::InitParams::of(kHook));
    forgetEvents();
}

void NetworkTest::stub(std::string_view operation, const Json& answer) const {
    host().plugins().stub(pluginName_, operation, answer);
}

void NetworkTest::setReady(bool ready) const {
    for (const char* question : {"is_interstitial_loaded", "is_interstitial_ready", "is_video_loaded",
                                 "is_video_ready", "is_skippable_video_loaded", "isLoaded", "is_loaded"}) {
        stub(question, ready);
    }
}

void NetworkTest::emit(std::string_view name, const Json& type, const Json& status) const {
    engine().bus().dispatch(
        {{"name", name}, {"provider", key_}, {"type", type}, {"status", status}, {"info", "why"}});
}

// Grouped by source, not by time: logged actions, then plugin calls, then bus events, so the text
// shows order only within a group. Bus events without an action are left out.
std::string NetworkTest::sent() {
    std::string text;
    const auto add = [&](const std::string& item) { text += (text.empty() ? "" : " ") + item; };
    std::istringstream lines(log());
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("[action] => ")) add("[" + std::string(afterLast(line, ' ')) + "]");
        if (line.starts_with("[category] => ")) {
            EXPECT_EQ(afterLast(line, ' '), "ads_" + key_);
        }
    }
    for (const Json& call : events("plugin")) add(describeCall(call));
    for (const Json& entry : events("bus")) {
        const Json& event = entry["event"];
        if (!event.contains("action")) continue;
        EXPECT_EQ(json::textForm(event["provider"]), key_);
        add(describeAdEvent(event));
    }
    forgetEvents();
    return text;
}

Group& NetworkTest::openPanel() {
    Group& panel = adapter().test(stage(), {100, 20});
    panel.setScale(0.5F);  // the longest is taller than the screen
    return panel;
}

void NetworkTest::press(std::string_view label) {
    const std::vector<Seen> seen = all(label);
    const auto found = std::ranges::find(seen, label, &Seen::name);
    ASSERT_TRUE(found != seen.end()) << label;
    tap(found->centre());
}

void NetworkTest::unload() {
    // The adapter is given references to frame and utils, so they go in the opposite order to
    // load. The stage is cleared first, while the adapter that put buttons on it still exists.
    engine().clearStage();
    adapter_.reset();
    utils_.reset();
    frame_.reset();
}

void NetworkTest::TearDown() {
    unload();
    EngineTest::TearDown();
}

}  // namespace kettle::test
