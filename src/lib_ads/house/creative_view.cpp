/*
 * Builds the view of a house ad from its layout template and its creative, and sees it through to
 * its end. The constructor fills layers and groups with the items, drawing pictures that were
 * unpacked beforehand, and then claims the keys. Touches are handled by the id recorded for their
 * node. The close button, the back key and a followed ad all end in close, which destroys the
 * view.
 */
#include "lib_ads/house/creative_view.h"

#include <algorithm>

#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/io/json.h"
#include "engine/native/shell.h"
#include "frame/dialog_keys.h"
#include "frame/frame.h"
#include "lib_ads/house/appearance.h"
#include "lib_ads/house/placement.h"
#include "lib_ads/house/rating_badge.h"

namespace kettle::ads::house {
namespace {

// The view clips a little outside the screen, so that no hairline shows along an edge.
constexpr float kBleed = 2;
constexpr Duration kBackKeyDelay = 1000ms;

constexpr const char* kPulse = "pulse";
constexpr Duration kPulsePeriod = 1500ms;
constexpr Vec2 kSmallScreen{320, 480};
// Shares of the object's size by which each edge moves out at the peak: at 0.04 an object 100 wide
// gains 4 on either side.
constexpr float kSmallScreenSwell = 0.03F;
constexpr float kSwell = 0.04F;

// Exactly as it was unpacked for the view, so that nothing is decoded while the ad is being shown.
Image* addPreparedImage(Group& parent, const DrawnPicture& drawn, const PreparedPictures& pictures,
                        Vec2 size) {
    // The whole DrawnPicture is the key, so the view must work out the same one as the loader did;
    // otherwise the item is left out.
    const auto found = std::ranges::find(pictures, drawn, &PreparedPictures::value_type::first);
    if (found == pictures.end() || !found->second) return nullptr;
    return &parent.add<Image>(
        {.file = drawn.file, .size = size, .directory = Directory::Documents, .picture = found->second});
}

}  // namespace

CreativeView::CreativeView(Frame& frame, const Params& params)
    : Object(frame,
             {.is_container = true, .width = params.size.x + kBleed, .height = params.size.y + kBleed}),
      size_(params.size),
      action_url_(TemplateEntry(params.assets_data).text("url")) {
    create(TemplateEntry(params.template_data).child("layout"), TemplateEntry(params.assets_data),
           params.pictures);
    start();
}

void CreativeView::close(bool clicked) {
    keysClaimed_.reset();  // the game hears keys again before it hears how the ad ended
    // Called before destroy, while the view still exists.
    if (on_close) on_close(clicked);
    destroy();
}

void CreativeView::create(TemplateEntry layout, TemplateEntry creative, const PreparedPictures& pictures) {
    // Made before any item asks for them, so their order does not depend on the template. Layers
    // with other names are added later, by parentFor.
    for (const char* layer : {"back", "main", "front"}) add_layer(layer);
    const Placement placement(layout, size_);
    // Keyed by place in the stacking order, so the count below must keep step with it.
    const std::map<int, DrawnPicture> drawn = drawnPictures(layout, creative, frame().suffix);

    int place = 0;
    for (const TemplateEntry item : inStackingOrder(layout["items"])) {
        // Counted from 1 and before anything is skipped: if the second item yields no object, the
        // third is still 3.
        ++place;
        // Done for controls too, so their offsets also move the layer and the group.
        Group& parent = parentFor(item);
        const bool isControl = item.text("type") == "control";
        Node* object = nullptr;
        if (isControl) {
            // A control makes nothing of its own. It changes an object that is there already, so
            // it must come later in the stacking order than what it controls.
            object = controlledBy(item);
        } else if (const auto picture = drawn.find(place); picture != drawn.end()) {
            object = addPreparedImage(parent, picture->second, pictures, item.pair("w", "h", size_));
        } else {
            object = make(item, creative, parent);
        }
        if (object == nullptr) continue;

        // A control does not count as grouped here, even when it names a group.
        placement.place(*object, item, !isControl && !item.text("group").empty());
        if (item.flag("touch_id")) listenTo(*object, item.text("touch_id"));
        // Comes after placing, so that a position in `custom_params` has the last word.
        applyAppearance(*object, item);
        // A control's object belongs to another item, a group or a layer, so it is not entered a
        // second time.
        if (!isControl) items.set(std::to_string(place), *object);

        auto* quad = dynamic_cast<Quad*>(object);
        // The flag is looked up in the layout's items under the asset's name, not in the item
        // itself.
        if (quad != nullptr && layout.child("items").child(item.text("asset"))["animate"] == 1)
            animate_action_button(*quad);
    }
}

// Each item sets the offsets of its layer and its group anew, so the last one decides.
Group& CreativeView::parentFor(TemplateEntry item) {
    const std::string layerName = item.text("layer", "main");
    Group& layer = layers[layerName] != nullptr ? *layers[layerName] : *add_layer(layerName);
    layer.moveTo(item.pair("layer_x", "layer_y"));

    const std::string groupName = item.text("group");
    if (groupName.empty()) return layer;
    // Found by its name alone: a later item that names another layer still joins the group where
    // it was first made.
    Group& group = groups[groupName] != nullptr ? *groups[groupName] : *add_group(groupName, layerName);
    group.moveTo(item.pair("group_x", "group_y"));
    return group;
}

// Null for an unknown type, and also for an image, since create has already dealt with those that
// have a picture to draw.
Node* CreativeView::make(TemplateEntry item, TemplateEntry creative, Group& parent) {
    const std::string type = item.text("type", "image");
    const Vec2 itemSize = item.pair("w", "h", size_);
    if (type == "rect") return &parent.add<Rect>({.size = itemSize, .fill = item.color("color", kWhite)});
    if (type == "rating") return &new_rating_badge(frame(), parent, item, creative);
    return nullptr;
}

// A place number goes before a name. Null makes create skip the control.
Node* CreativeView::controlledBy(TemplateEntry item) const {
    if (const std::optional<int> place = controlledPlace(item)) return items[std::to_string(*place)];
    const std::string field = item.text("object");
    const std::string key = item.text("object_id");
    if (field == "groups") return groups[key];
    if (field == "layers") return layers[key];
    return nullptr;
}

void CreativeView::animate_action_button(Quad& object) {
    // The width is compared with 480 when the view is wider than high, otherwise with 320: 480 x
    // 320 is small, 375 x 667 is not.
    const bool small = size_.x <= (size_.x > size_.y ? kSmallScreen.y : kSmallScreen.x);
    // A control can bring the same object here again; two pulses would both set its corners.
    object.cancelTweens(kPulse);
    pulse(object, object.contentBounds().size() * (small ? kSmallScreenSwell : kSwell));
}

// Moves the corners and not the scale, so that the object swells about its middle whatever its anchor.
void CreativeView::pulse(Quad& object, Vec2 swell) {
    tween(object, {.time = kPulsePeriod, .tag = kPulse})
        .onUpdate([&object, swell](float progress) {
            // Rises from 0 to 1 at half time and falls back: a progress of 0.25 gives 0.5, as does
            // 0.75. Each round thus ends where the next begins.
            const Vec2 out = swell * (1 - std::abs(2 * progress - 1));
            object.cornerOffsets = {-out, Vec2{out.x, -out.y}, out, Vec2{-out.x, out.y}};
        })
        .then([this, &object, swell] { pulse(object, swell); });
}

// Any id other than "close" and "action" only blocks.
void CreativeView::listenTo(Node& object, std::string_view touch_id) {
    TouchId id = TouchId::Block;
    if (touch_id == "close") id = TouchId::Close;
    if (touch_id == "action") id = TouchId::Action;
    // A control may give a new id to an object that listens already. The id is replaced, but a
    // second listener would handle each touch twice.
    const bool isNew = touchIds_.insert_or_assign(&object, id).second;
    if (!isNew) return;
    onTouch(object, [this](const Touch& event) {
        touch(event);
        return true;
    });
}

void CreativeView::touch(const Touch& event) {
    Node& object = *event.target;
    const TouchId id = touchIds_.at(&object);
    if (id == TouchId::Block) return;
    if (event.began()) object.takeFocus();
    // Without the focus the touch did not begin on this object, or has been dealt with.
    if (!event.over() || !object.hasFocus()) return;
    object.releaseFocus();
    // Wherever the finger is by then, and also when the system takes it away: an ad must always let go.
    if (id == TouchId::Close) {
        close();
    } else {
        followAction();
    }
}

// The view may be gone by the time the gate is passed, hence the handle. The address is opened
// before close, which destroys the view that holds it.
void CreativeView::followAction() {
    frame().parental_gate.show_dialog({.success_callback = [view = Handle(*this)] {
        if (!view) return;
        view->engine().shell().openUrl(view->action_url_);
        view->close(true);
    }});
}

// The newer listener hears a key first, and keeps every key to itself until the ad has been seen.
void CreativeView::start() {
    keysClaimed_ = claimBackKey(frame(), *this, [this] { close(); });
    // True keeps the key here, so for the first second the back key cannot close the ad; after
    // that keys go on to the claim above.
    onKey([this](const Key& /*key*/) { return !back_button_enabled_; });
    after(kBackKeyDelay, [this] { back_button_enabled_ = true; });
}

// Null, with nothing added to the parent, unless the template has a layout and the creative has
// assets.
CreativeView* new_xp_creative_view(Frame& frame, Group& parent, const CreativeView::Params& params) {
    const bool complete = TemplateEntry(params.template_data).flag("layout") &&
                          TemplateEntry(params.assets_data).flag("assets");
    return complete ? &parent.add<CreativeView>(frame, params) : nullptr;
}

}  // namespace kettle::ads::house
