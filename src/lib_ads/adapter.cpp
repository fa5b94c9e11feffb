/*
 * Picks an adapter's maker by provider key: the house network's key is caught first, any other
 * goes to makeNetwork.
 */
#include "lib_ads/adapter.h"

#include "lib_ads/house/lib_ads_nilopa.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {

std::unique_ptr<Adapter> makeAdapter(const AdapterContext& context, std::string_view provider) {
    if (provider == XP_PROVIDER) return house::makeNilopa(context);
    return makeNetwork(context, provider);
}

}  // namespace kettle::ads
