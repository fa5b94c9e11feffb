#pragma once

#include "lib_ads/networks/network.h"

namespace kettle::ads {

// AdColony is told all the app's zones at its start, and one of them with each load.
class AdColony : public Network {
public:
    explicit AdColony(const AdapterContext& context);

    void set_test_mode(bool on) const;

private:
    void start(const InitParams& params) override;
    void notice(std::string_view type, std::string_view status) override;
    Panel panel(const TestParams& params) override;
};

}  // namespace kettle::ads
