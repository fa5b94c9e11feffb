#pragma once

#include "services/promotion/buttons.h"
#include "services/promotion/lib_crosspromo_v3.h"

namespace kettle::promotion {

// The home screen's button that opens the grid. It wears a badge while there are games that the player has
// not seen.
class MoreGamesButton : public PromotionButton {
public:
    MoreGamesButton(Frame& frame, MoreGames& module, MoreGames::Face face);

private:
    void remote_config_event() override;
    [[nodiscard]] bool wanted() const;

    MoreGames& module_;
};

}  // namespace kettle::promotion
