#include "lib_ads/adapter.h"

namespace kettle::ads {

std::unique_ptr<Adapter> makeAdapter(const AdapterContext& /*context*/, std::string_view /*provider*/) {
    return nullptr;
}

}  // namespace kettle::ads
