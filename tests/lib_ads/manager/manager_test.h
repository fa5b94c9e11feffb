#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/startup.h"
#include "frame/frame.h"
#include "lib_ads/lib_ads_v2.h"
#include "support/app_test.h"

namespace kettle::test {

// The app with scripted networks behind its ad manager. They note each call, and answer inside it.
class ManagerTest : public AppTest {
public:
    // Its provider table has the house-ad network and seven others.
    static constexpr const char* kStore = "play_orig";
    static constexpr const char* kHookName = "minigame_exit";

    // `id` tells hooks of one provider apart in `calls`.
    static Json hook(const std::string& provider, const std::string& id,
                     const Json& fields = Json::object()) {
        Json entry = {{"p", provider}, {"pid", id}, {"pr", 1}, {"ty", "interstitial"}};
        entry.update(fields);
        return entry;
    }
    static Json settingsWith(const std::vector<Json>& hooks, const std::string& store = kStore) {
        return {{"a", "kettle_tots"},
                {"h", " minigame_exit ,,change_scene"},
                {"uh", "6"},
                {"s", {{store, hooks}}}};
    }

    [[nodiscard]] ads::AdManager& manager() const { return app().startup().lib_ads(); }

    // Returns when the manager has applied its settings.
    void startScripted(Options options) {
        calls.clear();
        launch(std::move(options));
        manager().mediation.providers.factory = [this](const ads::AdapterContext&,
                                                       std::string_view provider) {
            return script(std::string(provider));
        };
        waitUntil([this] { return applications() > 0; });
    }
    // The same with those hooks in its cache, on Android with banners on.
    void startWith(const std::vector<Json>& hooks, std::vector<std::pair<std::string, Json>> set = {}) {
        writeFile("lib_ads_settings.json", json::encode(settingsWith(hooks)));
        set.insert(set.end(), {{"targetPlatform", kStore}, {"banners_disabled", false}});
        startScripted({.device = "android", .set = std::move(set)});
    }
    // Also waits for the first call that is no `init`.
    void serve(const std::vector<Json>& hooks, std::vector<std::pair<std::string, Json>> set = {}) {
        startWith(hooks, std::move(set));
        waitUntil([this] { return !calls.empty(); });
    }

    [[nodiscard]] std::ptrdiff_t applications() const {
        return std::ranges::count_if(busEvents(ads::kManagerEvent), [](const Json& event) {
            return json::field(event, "result") == "initialized";
        });
    }
    // The calls since the last time, as "load A, show A".
    std::string history() { return fmt::format("{}", fmt::join(std::exchange(calls, {}), ", ")); }
    void send(std::string_view name, const std::string& provider, ads::Action action,
              std::optional<bool> success = {}) const {
        ads::AdEvent{.name = name, .provider = provider, .action = action, .success = success}.dispatch(
            engine());
    }
    void closeAd() const { send(ads::kInterstitialEvent, "", ads::Action::Closed); }
    bool forceShow() const { return manager().interstitial.show_interstitial(kHookName, {.force = true}); }

    std::vector<std::string> calls;
    std::map<std::string, ads::InitParams> started;
    std::set<std::string> empty;   // ids that do not fill
    std::set<std::string> silent;  // ids whose loads get no answer

private:
    std::unique_ptr<ads::Adapter> script(const std::string& provider) {
        using enum ads::Action;
        const auto note = [this](const std::string& verb) {
            return [this, verb](const ads::Hook& hook) { calls.push_back(verb + " " + *hook.pid); };
        };
        const auto loading = [=, this](std::string_view event, ads::Action answer) {
            return [=, this](const ads::Hook& hook) {
                note("load")(hook);
                if (!silent.contains(*hook.pid)) send(event, provider, answer, !empty.contains(*hook.pid));
            };
        };
        const auto showing = [=, this](std::string_view event) {
            return [=, this](const ads::Hook& hook) {
                note("show")(hook);
                send(event, provider, Displayed);
            };
        };
        // No network here offers skippable videos, and only AdMob destroys its banners.
        auto adapter = std::make_unique<ads::Adapter>();
        adapter->init = [this, provider](const ads::InitParams& params) { started[provider] = params; };
        adapter->load_interstitial = loading(ads::kInterstitialEvent, Preload);
        adapter->show_interstitial = showing(ads::kInterstitialEvent);
        adapter->load_rewarded_video = loading(ads::kVideoEvent, Preload);
        adapter->show_rewarded_video = showing(ads::kVideoEvent);
        adapter->is_rewarded_video_ready = [this](const ads::Hook& hook) {
            return !empty.contains(*hook.pid);
        };
        adapter->load_banner = loading(ads::kBannerEvent, Show);
        adapter->hide_banner = note("hide");
        if (provider == "admob") adapter->destroy_banner = note("destroy");
        adapter->load_panel = loading(ads::kPanelEvent, Preload);
        adapter->show_panel = note("show");
        return adapter;
    }
};

}  // namespace kettle::test
