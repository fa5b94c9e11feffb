#pragma once

#include "lib_ads/units/inline_unit.h"

namespace kettle::ads {

// The panel ad, which stays hidden until it is asked for.
class PanelUnit : public InlineUnit {
public:
    struct Show {
        bool keep_hidden = false;
        bool keep_state = false;
    };

    explicit PanelUnit(Mediation& mediation);

    void preload_panel(bool next = false);
    // False when refused.
    bool show_panel(Show options);
    void hide_panel(bool keep_state = false);

    bool keep_panel_hidden = true;
    // Refuses one show.
    bool panel_disabled_on_next_show = false;

private:
    Step step() override { return tryHook(true); }
    void onTimer() override { preload_panel(); }
    void onAdEvent(const AdEvent& event) override;

    Step tryHook(bool next);
};

}  // namespace kettle::ads
