/*
 * Fits the design box to the middle of the content, then fills the strips between that box and the
 * edges of the view.
 */
#include "frame/lib_overlay.h"

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "frame/frame.h"

namespace kettle {

void addLetterbox(const Frame& frame) {
    Display& display = frame.engine.display();
    Vec2 designSize{frame.nilopa_settings.design_game_width, frame.nilopa_settings.design_game_height};
    // The settings give the size in portrait, so wide content swaps the sides: 360 by 704 becomes
    // 704 by 360.
    if (display.contentSize().x > display.contentSize().y) std::swap(designSize.x, designSize.y);
    const Box design = Box::around(display.contentCentre(), designSize);
    display.clampScreenOrigin({design.xMin, design.yMin});

    const Box& view = display.view();
    for (const Box& bar : {Box{view.xMin, view.yMin, design.xMin, view.yMax},
                           Box{design.xMax, view.yMin, view.xMax, view.yMax},
                           Box{view.xMin, design.yMax, view.xMax, view.yMax},
                           Box{view.xMin, view.yMin, view.xMax, design.yMin}}) {
        // Where the view ends at or inside the design box, that side's bar has zero or negative
        // size and is left out.
        if (bar.width() > 0 && bar.height() > 0) {
            display.stage().add<Rect>({.size = bar.size(), .at = bar.centre(), .fill = kBlack});
        }
    }
}

}  // namespace kettle
