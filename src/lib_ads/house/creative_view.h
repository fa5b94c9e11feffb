#pragma once

#include <functional>
#include <map>
#include <string>

#include "frame/lib_object.h"
#include "frame/lock.h"
#include "lib_ads/house/drawn_pictures.h"
#include "lib_ads/house/template_entry.h"

namespace kettle {
class Quad;
}

namespace kettle::ads::house {

// A house ad on screen: the server's layout template, filled with a creative's pictures as they were unpacked
// for it. It is left by its close control, by its action control behind the parental gate, or by the back
// key.
class CreativeView : public Object {
public:
    struct Params {
        Vec2 size;
        const Json& assets_data;
        const Json& template_data;
        const PreparedPictures& pictures;  // an image item whose picture is not among them is left out
    };

    CreativeView(Frame& frame, const Params& params);

    void close(bool clicked = false);

    std::function<void(bool clicked)> on_close;

private:
    enum class TouchId { Block, Close, Action };

    void create(TemplateEntry layout, TemplateEntry creative, const PreparedPictures& pictures);
    Group& parentFor(TemplateEntry item);
    // Of any item but a picture and a control; null when the item is to be left out.
    Node* make(TemplateEntry item, TemplateEntry creative, Group& parent);
    [[nodiscard]] Node* controlledBy(TemplateEntry item) const;
    void animate_action_button(Quad& object);
    void pulse(Quad& object, Vec2 swell);

    void listenTo(Node& object, std::string_view touch_id);
    void touch(const Touch& event);
    void followAction();
    void start();

    Vec2 size_;
    std::string action_url_;
    std::map<const Node*, TouchId> touchIds_;
    bool back_button_enabled_ = false;
    Lock::Guard keysClaimed_;
};

// At the parent's origin. Null when the template has no layout or the creative no pictures.
CreativeView* new_xp_creative_view(Frame& frame, Group& parent, const CreativeView::Params& params);

}  // namespace kettle::ads::house
