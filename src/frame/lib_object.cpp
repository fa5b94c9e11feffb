/*
 * Keeps an object's layers, groups and items by name, so that they can be paused and removed
 * together wherever they sit in the display tree. Layers are created in the object, groups in a
 * layer or in the object itself, and images in whatever parent is given. Pausing and removal then
 * walk the registries rather than the children, so a node that was never registered is not reached
 * by those walks.
 */
#include "frame/lib_object.h"

#include <algorithm>

#include <fmt/core.h>

#include "frame/frame.h"
#include "frame/image_definition.h"

namespace kettle {
namespace {

std::optional<Vec2> clipSize(const Object::Params& params) {
    if (!params.is_container || !params.width || !params.height) return std::nullopt;
    return Vec2{*params.width, *params.height};
}

Image& addSprite(const ImageDefinition& definition, const SpriteData& data, Group& parent) {
    auto& sprite =
        parent.add<Sprite>({.file = definition.image, .frames = data.sheet, .sequences = data.sequenceData});
    // The sequence is chosen before playing starts, so the sprite doesn't begin with another one.
    if (definition.sequence) sprite.setSequence(*definition.sequence);
    if (!definition.no_autoplay) sprite.play();
    return sprite;
}

}  // namespace

Object::Object(Frame& frame, const Params& params)
    : Container(frame.engine, clipSize(params)), SoundFunctions(frame, *this), frame_(frame) {}

Group* Object::add_layer(std::string_view name) {
    const Logger log(frame_, "OBJECT");
    if (name.empty()) {
        log("ERROR - add_layer: missing parameters");
        return nullptr;
    }
    if (layers[name] != nullptr) {
        log(fmt::format("ERROR - layer already exists: {}", name));
        return nullptr;
    }
    return &layers.set(name, add<Group>());
}

Group* Object::add_group(std::string_view name, std::string_view layerName) {
    const Logger log(frame_, "OBJECT");
    if (name.empty()) {
        log("ERROR - add_group: missing parameters");
        return nullptr;
    }
    Group* layer = layers[layerName];
    // Checked before any layer is made: when the group exists and the named layer doesn't, the
    // group stays where it is and no layer is created.
    if (Group* existing = groups[name]) {
        log(fmt::format("WARNING - group already exists: {}", name));
        if (layer != nullptr) {
            layer->insert(*existing);
            log(fmt::format("WARNING - group reinserted to new parent: {}", layerName));
        }
        return existing;
    }
    if (layer == nullptr && !layerName.empty()) {
        log(fmt::format("WARNING - creating groups parent layer: {}", layerName));
        layer = add_layer(layerName);
    }
    return &groups.set(name, (layer != nullptr ? *layer : *this).add<Group>());
}

Image& Object::add_image(const ImageDefinition& definition, Group& parent) {
    Image& image = definition.sprite_data
                       ? addSprite(definition, *definition.sprite_data, parent)
                       : parent.add<Image>(
                             {.file = definition.image, .size = Vec2{definition.width, definition.height}});
    image.anchor = {definition.anchor_x, definition.anchor_y};
    image.moveTo({definition.x, definition.y});
    image.rotation = definition.rotation;
    image.alpha = definition.alpha;
    image.isVisible = definition.visible;
    // An axis with a scale of its own ignores the common one: `scale` 2 with `scale_x` 0.5 gives
    // 0.5 across and 2 down.
    image.xScale = definition.scale_x.value_or(definition.scale);
    image.yScale = definition.scale_y.value_or(definition.scale);
    image.blendMode = definition.blend;
    image.fill = Utils::rgb2unit(definition.tint);
    return image;
}

void Object::cancel_transition(std::string_view name) {
    for (const auto& tween : tasks(Task::Kind::Tween, name)) tween->cancel();
}

void Object::destroy_item(std::string_view name) const {
    if (Node* item = items[name]) item->remove();
}

// Repeating the current state does nothing, so `on_pause` runs once for each change, while
// `is_paused` still gives the old state. `paused_` must be set before the items are visited,
// because `pauseItem` reads it.
void Object::pause(bool paused) {
    if (paused == paused_) return;
    on_pause(paused);
    paused_ = paused;
    setTasksPaused(paused);
    items.forEach([this](const std::string& name, Node& item) { pauseItem(name, item); });
    for (const auto* registry : {&groups, &layers}) {
        registry->forEach(
            [paused](const std::string& /*name*/, Group& group) { group.setTimersAndTweensPaused(paused); });
    }
}

void Object::pauseItem(const std::string& name, Node& item) const {
    // For an ignored object the whole pause is skipped. An ignored sprite keeps its animation, but
    // its timers and tweens are still paused.
    const bool ignores = std::ranges::find(ignoringPause_, name) != ignoringPause_.end();
    if (auto* object = dynamic_cast<Object*>(&item)) {
        if (!ignores) object->pause(paused_);
        return;
    }
    item.setTimersAndTweensPaused(paused_);
    auto* sprite = dynamic_cast<Sprite*>(&item);
    if (sprite == nullptr || ignores) return;
    if (paused_) {
        sprite->pause();
    } else {
        sprite->play();
    }
}

// An item, a group or a layer may have been put somewhere else; it still goes with its object.
void Object::finalize() {
    // Runs first, while the registered nodes are still there for the override to use.
    guarded(engine(), [this] { on_destroy(); });
    const auto removeEntry = [](const std::string& /*name*/, Node& entry) { entry.remove(); };
    // Removing one entry may take others with it, such as the groups inside a layer; `forEach`
    // passes over those that are already gone.
    items.forEach(removeEntry);
    groups.forEach(removeEntry);
    layers.forEach(removeEntry);
}

}  // namespace kettle
