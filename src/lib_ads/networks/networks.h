/*
 * Declares how adapters for the outside networks are made: one lookup by provider key, and one
 * maker for each network that the lookup can choose. The result is a unique_ptr to the common
 * Adapter type, so the caller owns the adapter and needs none of the network classes. The context
 * goes in by reference, and the same one is passed on to the chosen maker.
 */
#pragma once

#include <memory>
#include <string_view>

#include "lib_ads/adapter.h"

namespace kettle::ads {

// The adapter of the outside network with that provider key; null when there is none.
std::unique_ptr<Adapter> makeNetwork(const AdapterContext& context, std::string_view provider);

// Each maker from here down has a row in the table behind makeNetwork, so a rename or a removal
// must be made there too. A maker without a row can still be called directly, but no provider key
// leads to it.
std::unique_ptr<Adapter> makeAdColony(const AdapterContext& context);
std::unique_ptr<Adapter> makeAdMob(const AdapterContext& context);
std::unique_ptr<Adapter> makeAppLovin(const AdapterContext& context);
std::unique_ptr<Adapter> makeAppodeal(const AdapterContext& context);
std::unique_ptr<Adapter> makeAvocarrot(const AdapterContext& context);
std::unique_ptr<Adapter> makeChartboost(const AdapterContext& context);
std::unique_ptr<Adapter> makeFyber(const AdapterContext& context);
std::unique_ptr<Adapter> makeHuawei(const AdapterContext& context);
std::unique_ptr<Adapter> makeInMobi(const AdapterContext& context);
std::unique_ptr<Adapter> makeIronSource(const AdapterContext& context);
std::unique_ptr<Adapter> makeKidoz(const AdapterContext& context);
std::unique_ptr<Adapter> makeMobvista(const AdapterContext& context);
std::unique_ptr<Adapter> makeMyTarget(const AdapterContext& context);
std::unique_ptr<Adapter> makeOneMobile(const AdapterContext& context);
std::unique_ptr<Adapter> makeSmaato(const AdapterContext& context);
std::unique_ptr<Adapter> makeStartApp(const AdapterContext& context);
std::unique_ptr<Adapter> makeSuperAwesome(const AdapterContext& context);
std::unique_ptr<Adapter> makeUnityAds(const AdapterContext& context);
std::unique_ptr<Adapter> makeVungle(const AdapterContext& context);

}  // namespace kettle::ads
