#pragma once

#include "lib_ads/networks/network.h"

namespace kettle::ads {

// Avocarrot needs no ids at its start, and takes the ad's with every load.
class Avocarrot : public Network {
public:
    explicit Avocarrot(const AdapterContext& context);

    void is_rewarded_video_ready_check_async();

private:
    void start(const InitParams& params) override;
    Panel panel(const TestParams& params) override;
};

}  // namespace kettle::ads
