/*
 * Turns a few named operations into events on the bus, with no native call behind them. Both forms
 * of invoke end in one chain of name checks, which unpacks the arguments by position and leads to
 * a banner command, an interstitial or a removal. The answer is null whatever the operation, so a
 * caller that asks a question here gets no.
 */
#include "lib_ads/networks/lib_nilopa_win.h"

#include "engine/io/bus.h"

namespace kettle::ads {

bool WindowsBridge::has(std::string_view operation) const {
    return operation == "loadAdmob" || operation == "loadAdmobInterstitial" ||
           operation == "loadChartboost" || operation == "remove_banner";
}

Json WindowsBridge::invoke(std::string_view operation, const Json& arguments) {
    // Missing trailing arguments read as null, so an array with just "hide" in it is enough for
    // loadAdmob.
    const auto argument = [&](std::size_t index) {
        return index < arguments.size() ? arguments[index] : Json();
    };
    if (operation == "loadAdmob") loadAdmob(argument(0), argument(1));
    if (operation == "loadAdmobInterstitial") show("showAdMobInterstitial", argument(0), argument(1));
    if (operation == "remove_banner") remove_banner();
    return nullptr;
}

Json WindowsBridge::invoke(std::string_view operation, const Json& arguments, Owner& /*owner*/,
                           Reply /*listener*/) {
    return invoke(operation, arguments);
}

void WindowsBridge::loadAdmob(const Json& command, const Json& mode) {
    if (command == "destroy") {
        remove_banner();
    } else if (command == "show") {
        bus_.announce("unhideAdMobBanner");
    } else if (command == "hide") {
        // Any command not named in this chain is taken for an ad unit id and shown as a banner.
        // That is why on_pause and on_resume are listed below: they must not end up as ids.
        bus_.announce("hideAdMobBanner");
    } else if (command != "on_pause" && command != "on_resume") {
        show("showAdMobBanner", command, mode);
    }
}

void WindowsBridge::remove_banner() {
    bus_.announce("removeAdMobBanner");
}

void WindowsBridge::show(std::string_view event, const Json& adUnitId, const Json& mode) {
    bus_.dispatch({{"name", event}, {"ad_unit_id", adUnitId}, {"ad_mode", mode}});
}

}  // namespace kettle::ads
