#pragma once

#include <string_view>

#include "frame/lib_object.h"
#include "world/popups.h"

namespace kettle {

// A scene's overlay: the layer "ui", which holds its popup, and perhaps one layer below that.
class SceneLayers : public Object {
public:
    explicit SceneLayers(World& world);

    // Adds a layer below "ui".
    Group& addLowerLayer(std::string_view name);

    // Opens an `ExitPopup` or a `FinishPopup` above everything in the scene, in place of one that is open.
    template <class Kind>
    void new_popup(typename Kind::Params params) {
        closePopup();
        toFront();
        popup_ = ui_.add<Kind>(world_, std::move(params));
        popup_->moveTo(centre_);
    }
    void closePopup() const { popup_.remove(); }
    // Null when none is open.
    [[nodiscard]] Popup* popup() const { return popup_.get(); }

private:
    World& world_;
    Vec2 centre_;
    Group& ui_;
    Handle<Popup> popup_;
};

}  // namespace kettle
