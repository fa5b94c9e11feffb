/*
 * Plays the studio's web service with prepared answers. The constructor fills `good_` with
 * well-formed documents, serves each as encoded text and ties the server's paths to `reply`, which
 * counts the request and hands out the text of the moment. A test swaps that text with `serve` and
 * reads the count with `timesAsked`; the three share one mutex, so that requests may arrive on
 * another thread.
 */
#include "studio.h"

#include "support/samples.h"

namespace kettle::test {
namespace {

using enum Studio::Answer;

// A house ad that may show at the first chance, and a network behind it that never has one.
Json mediation() {
    // Numbers come here both bare and as strings, and `par` is a string that itself holds JSON,
    // hence its escaped quotes.
    const Json hooks = *json::decode(R"([
        {"p": "chartboost", "pid": "a", "sid": "b", "tid": "42", "pr": 1, "ty": "interstitial", "s": 1,
         "cap": "9", "mid": 0, "fpe": 0, "v": "3", "par": "{\"url_params\": \"&x=1\"}"},
        {"p": "ironsource", "pid": "c", "sid": "d", "tid": "", "pr": "2", "ty": "interstitial", "cap": 1}])");
    return {{"a", "kettle_tots"},
            {"eu", "1"},
            {"uh", "6"},
            {"tba", "1"},
            {"h", "minigame_finished, minigame_exit"},
            {"s", {{"play", hooks}, {"itunes", hooks}}}};
}

}  // namespace

Studio::Studio() {
    good_[RemoteConfig] = {{"success", 1}, {"rd", 1}, {"mg", 1}, {"xp", 1}};
    // The raw string keeps the backslash and the n as two characters, not as a line break.
    good_[PrivacyNotice] = {{"t", R"(We mind\nyour privacy)"},
                            {"y", 20},
                            {"n", 1},
                            {"ttc", 8000},
                            {"pp", "https://studio.example/privacy"}};
    good_[Mediation] = mediation();
    good_[Creative] = sampleCreative(server_);
    good_[Template] = sampleTemplate();
    good_[Template]["template"]["layout"]["items"]["backdrop"]["blur"] = 0;  // slow under the sanitizers
    good_[Referrer] = {{"success", true}};
    good_[IconList] = sampleIconList(server_, "abc");
    good_[GamesList] = sampleGamesList(server_, 3);
    for (const auto& [answer, body] : good_) serve(answer, json::encode(body));

    const std::pair<const char*, Answer> routes[] = {
        {"/c/nilopa_rc.php", RemoteConfig},      {"/get_gdpr_config.php", PrivacyNotice},
        {"/ads/get_settings_v3.php", Mediation}, {"/nilopa_igxp.php", IconList},
        {"/cooking_games/list.php", GamesList},
    };
    for (const auto& route : routes) {
        // `route` is copied, since the array ends with the constructor while the handlers live on.
        server_.handle(route.first,
                       [this, route](const StudioServer::Request&) { return reply(route.second); });
    }
    server_.handle("/nilopa_xp.php", [this](const StudioServer::Request& request) {
        // The order decides: a request with both `cn` and `tpl` gets the empty reply and is not
        // counted.
        if (request.query.contains("cn")) return StudioServer::Reply{};  // a ping
        if (request.query.contains("ref")) return reply(Referrer);
        return reply(request.query.contains("tpl") ? Template : Creative);
    });
}

void Studio::serve(Answer answer, std::string body) {
    const std::scoped_lock lock(mutex_);
    bodies_[answer] = std::move(body);
}

int Studio::timesAsked(Answer answer) {
    const std::scoped_lock lock(mutex_);
    return asked_[answer];
}

StudioServer::Reply Studio::reply(Answer answer) {
    const std::scoped_lock lock(mutex_);
    ++asked_[answer];
    return {.body = bodies_[answer]};
}

}  // namespace kettle::test
