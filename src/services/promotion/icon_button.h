#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/promotion/buttons.h"

namespace kettle::promotion {

class CrosspromoIcon;

// The playroom's small button that shows one promoted app's icon after the other and opens the carousel. It
// shows once its first icon is drawn, and an icon turns up only once it is drawn.
class IconButton : public PromotionButton {
public:
    IconButton(CrosspromoIcon& module, float icon_scale);

    // Every picture of the list is there: it shows itself, if the settings allow.
    void onDataReady(bool no_bounce);
    // The carousel has closed.
    void resumeRotation();

private:
    void on_destroy() override;
    void remote_config_event() override;

    void load_icons();
    void change_crosspromo_icon();
    void showIcon();
    [[nodiscard]] bool showsIcon() const;
    void changeIconAfter(Duration delay);
    void show(bool no_bounce);
    void show_crosspromo_icon(const Json& options);
    void openCarousel(const std::string& sku);

    CrosspromoIcon& module_;
    float icon_scale_;
    Group& icons_;
    std::vector<Duration> displayTimes_;  // of each icon
    std::optional<std::size_t> icon_id_;
    bool reload_on_icon_change_ = false;
    bool can_be_visible_ = false;  // it waits only for the remote configuration's word
    bool popInOnFirstIcon_ = false;
    Timer auto_icon_change_;
};

}  // namespace kettle::promotion
