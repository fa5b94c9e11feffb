/*
 * Reduces valid mediation settings to what this build can use, and rebuilds the provider records
 * along the way. Each entry is renamed, put through the sieve, enlisted with its provider and, if
 * its type is known, placed under its ad unit. The hook names are read before the entries, because
 * without any the interstitials are dropped. The providers start out unstarted again, so
 * init_providers has to follow.
 */
#include "lib_ads/manager/parse_settings.h"

#include <cctype>

#include <fmt/core.h>

#include "frame/frame.h"
#include "frame/load_save.h"
#include "lib_ads/manager/mediation.h"
#include "lib_ads/manager/mediation_settings.h"

namespace kettle::ads {
namespace {

// The server keeps the plain keys for versions of the app with these networks' older SDKs.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRenames{{
    {"mobvista", "mobvista_disabled"},
    {"mobvista3", "mobvista"},
    {"superawesome", "superawesome_disabled"},
    {"superawesome2", "superawesome"},
}};

// Both kinds of interstitial share one unit, and so one list of placements.
Unit unitOf(AdType type) {
    switch (type) {
        case AdType::Banner: return Unit::Banner;
        case AdType::RewardedVideo: return Unit::Video;
        case AdType::Panel: return Unit::Panel;
        case AdType::Interstitial:
        case AdType::InterstitialVideo: break;
    }
    return Unit::Interstitial;
}

std::string textOf(const Json& entry, std::string_view key) {
    return json::textForm(json::field(entry, key));
}

HookNames hookNamesIn(const Json& list) {
    if (!list.is_string()) return {};
    std::string text = list.get<std::string>();
    // Removes white space inside names as well. "start, level end,,start" gives two names,
    // "levelend" and "start". The unsigned char matters, because isspace is undefined for negative
    // values.
    std::erase_if(text, [](unsigned char c) { return std::isspace(c) != 0; });
    HookNames names;
    for (std::string& name : split(text, ",")) {
        if (!name.empty()) names.insert(std::move(name));
    }
    return names;
}

Json renamed(Json entry, const Logger& log) {
    // The rules compare with this first name, not with the entry as it changes. So "mobvista3"
    // becomes "mobvista" and is not renamed again to "mobvista_disabled", whatever the order of
    // the table.
    const std::string provider = textOf(entry, "p");
    for (const auto& [from, to] : kRenames) {
        if (provider == from) entry["p"] = to;
    }
    // A copy, because the writes below change the entry that it comes from.
    if (const Json tid = json::field(entry, "tid");
        provider == "chartboost" && json::isSet(tid) && !json::textForm(tid).empty()) {
        log(fmt::format("remapping crosspromo {} / {} to nilopa id: {}", textOf(entry, "ty"), provider,
                        json::textForm(tid)));
        entry["p"] = XP_PROVIDER;
        entry["pid"] = entry["sid"] = tid;
    }
    return entry;
}

// "par" holds a JSON object as text, whose fields fill gaps but never replace a value. With
// {"sid":"5","x":1} an entry whose sid is "9" keeps it and gains x. Text that holds no object adds
// nothing.
Json withExtraFields(Json entry) {
    const Json extra = json::decode(json::text(json::field(entry, "par")).value_or("")).value_or(Json());
    if (!extra.is_object()) return entry;
    for (const auto& field : extra.items()) {
        if (!json::isSet(json::field(entry, field.key()))) entry[field.key()] = field.value();
    }
    return entry;
}

Hook hookOf(Json entry, AdType type = {}) {
    const auto id = [&](std::string_view key) { return json::text(json::field(entry, key)); };
    // The ids are read before the entry is moved into the hook's fields.
    Hook hook{.p = textOf(entry, "p"), .pid = id("pid"), .sid = id("sid"), .tid = id("tid"), .ty = type};
    hook.fields = std::move(entry);
    return hook;
}

// Decides which entries this build has no use for.
struct Sieve {
    const Mediation& mediation;
    const ProviderCheck& check_provider_disabled;
    bool interstitials_disabled;

    // The first reason found is the one logged. An entry of unknown type can pass and still count
    // for its provider.
    [[nodiscard]] std::optional<std::string_view> reasonToDrop(const Json& entry,
                                                               std::optional<AdType> type) const {
        const std::string provider = textOf(entry, "p");
        if (!mediation.providers.allows(provider)) return "no provider lib";
        if (mediation.banners_disabled && type == AdType::Banner) return "disabled banners";
        if (interstitials_disabled && type && unitOf(*type) == Unit::Interstitial)
            return "disabled interstitials";
        // A given check takes the place of the test for ads being on, so entries can then be kept
        // while ads are off. Without one, only rewarded videos that are forced on get past that
        // state.
        if (check_provider_disabled) {
            if (check_provider_disabled(provider)) return "disabled provider";
        } else if (!mediation.adsOn() && !(type == AdType::RewardedVideo && mediation.show_rewarded)) {
            return "disabled ad unit";
        }
        if (!json::number(json::field(entry, "pr"))) return "bad priority";
        return std::nullopt;
    }
};

}  // namespace

ParsedSettings parse_settings(const Json& settings, Mediation& mediation,
                              const ProviderCheck& check_provider_disabled) {
    ParsedSettings parsed{.is_eu = textOf(settings, "eu") == "1"};
    mediation.lib_ads_utils.gdpr_request = parsed.is_eu;
    mediation.log(fmt::format("is EU (gdpr): {}", parsed.is_eu));
    // With ads off the set stays empty, which also drops the interstitials further down.
    if (mediation.adsOn()) parsed.hook_names = hookNamesIn(json::field(settings, "h"));

    // Comes before the early return, so settings without an entry list leave no old providers
    // behind.
    mediation.providers.clear();
    const Json& entries = storeEntries(settings, mediation.frame.nilopa_settings.targetPlatform);
    if (!entries.is_array()) return parsed;

    const Sieve sieve{mediation, check_provider_disabled, parsed.hook_names.empty()};
    for (const Json& given : entries) {
        const Json entry = renamed(given, mediation.log);
        const std::optional<AdType> type = adTypeNamed(textOf(entry, "ty"));
        if (const std::optional<std::string_view> reason = sieve.reasonToDrop(entry, type)) {
            mediation.log(fmt::format("removing hook due to {}: {} / {}", *reason, textOf(entry, "ty"),
                                      textOf(entry, "p")));
            continue;
        }
        parsed.kept.push_back(given);
        // The provider gets the entry without the extra fields; only the placement below receives
        // them.
        mediation.providers.enlist(hookOf(entry), type);
        if (type) parsed.placements[unitOf(*type)].emplace_back(hookOf(withExtraFields(entry), *type));
    }
    return parsed;
}

}  // namespace kettle::ads
