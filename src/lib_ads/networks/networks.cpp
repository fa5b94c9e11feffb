/*
 * Finds the function that builds a provider's adapter in a constant table and calls it. Keys are
 * compared exactly, so "AdMob" finds nothing where "admob" does. Nothing is kept here: two
 * requests for one key build two adapters.
 */
#include "lib_ads/networks/networks.h"

#include <algorithm>
#include <array>

namespace kettle::ads {
namespace {

struct Entry {
    std::string_view provider;
    std::unique_ptr<Adapter> (*make)(const AdapterContext&);
};

// The array takes its size from the rows. Keys should stay unique, because the search stops at the
// first match and a second row with the same key would never be reached.
constexpr std::array kNetworks{
    Entry{"adcolony", makeAdColony},
    Entry{"admob", makeAdMob},
    Entry{"applovin", makeAppLovin},
    Entry{"appodeal", makeAppodeal},
    Entry{"avocarrot", makeAvocarrot},
    Entry{"chartboost", makeChartboost},
    Entry{"fyber", makeFyber},
    Entry{"huawei", makeHuawei},
    Entry{"inmobi", makeInMobi},
    Entry{"ironsource", makeIronSource},
    Entry{"kidoz", makeKidoz},
    Entry{"mobvista", makeMobvista},
    Entry{"mytarget", makeMyTarget},
    Entry{"onemobile", makeOneMobile},
    Entry{"smaato", makeSmaato},
    Entry{"startapp", makeStartApp},
    Entry{"superawesome", makeSuperAwesome},
    Entry{"unityads", makeUnityAds},
    Entry{"vungle", makeVungle},
};

}  // namespace

std::unique_ptr<Adapter> makeNetwork(const AdapterContext& context, std::string_view provider) {
    const auto* found = std::ranges::find(kNetworks, provider, &Entry::provider);
    return found == kNetworks.end() ? nullptr : found->make(context);
}

}  // namespace kettle::ads
