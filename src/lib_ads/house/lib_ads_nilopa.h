#pragma once

#include <memory>

#include "lib_ads/adapter.h"

namespace kettle::ads::house {

// The studio's own network. It has no plugin: it fetches, keeps and shows its interstitials itself.
std::unique_ptr<Adapter> makeNilopa(const AdapterContext& context);

}  // namespace kettle::ads::house
