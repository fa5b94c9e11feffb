#include "lib_ads/adapter.h"

#include "lib_ads/house/lib_ads_nilopa.h"

namespace kettle::ads {

std::unique_ptr<Adapter> makeAdapter(const AdapterContext& context, std::string_view provider) {
    if (provider == XP_PROVIDER) return house::makeNilopa(context);
    return nullptr;
}

}  // namespace kettle::ads
