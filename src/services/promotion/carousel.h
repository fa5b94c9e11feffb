#pragma once

#include <string>
#include <vector>

#include "services/promotion/creatives.h"
#include "services/promotion/pager.h"
#include "services/promotion/promotion_screen.h"

namespace kettle::promotion {

// The promoted apps' creatives, full screen and one at a time, each with its download button.
class Carousel : public PromotionScreen {
public:
    struct Params {
        std::vector<PromotedApp> apps;
        std::string sku;  // of the app to start with
        Logger log;
        Callback onClosed;
    };

    Carousel(Frame& frame, Params params);

private:
    struct Dot {
        Node& empty;
        Node& full;
    };

    void on_destroy() override;

    void new_creative(const PromotedApp& app);
    void animate_download_button(Node& button);
    void onDownload(Node& button, const PromotedApp& app);
    void addArrow(Pager::Direction direction);
    void new_dots(int count);
    void set_dot(int page);

    Callback onClosed_;
    Pager* pager_ = nullptr;
    std::vector<Dot> dots_;
};

}  // namespace kettle::promotion
