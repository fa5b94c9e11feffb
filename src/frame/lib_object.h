#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/container.h"
#include "frame/sound_functions.h"
#include "frame/ui_effects.h"

namespace kettle {

class Image;
struct ImageDefinition;

// A self-contained piece of screen, such as a popup or a dialog: a group with named layers, groups and items
// that can be paused or destroyed as one. Its timers and tweens are registered by their tags.
class Object : public Container, public SoundFunctions {
public:
    struct Params {
        bool is_container = false;  // clips its children, when both sizes are given
        std::optional<float> width;
        std::optional<float> height;
    };

    // Nodes by name. One that has been removed is no longer there.
    template <class T>
    class Registry {
    public:
        // Null when there is none.
        T* operator[](std::string_view name) const {
            const auto found = entries_.find(name);
            return found == entries_.end() ? nullptr : found->second.get();
        }
        template <class Kind>
        Kind& set(std::string_view name, Kind& node) {
            entries_.insert_or_assign(std::string(name), Handle<T>(node));
            return node;
        }
        void forEach(const std::function<void(const std::string&, T&)>& visit) const {
            for (const auto& entry : entries_) {
                if (entry.second) visit(entry.first, *entry.second);
            }
        }

    private:
        std::map<std::string, Handle<T>, std::less<>> entries_;
    };

    static constexpr const char* kMainTimer = "timer";

    explicit Object(Frame& frame) : Object(frame, {}) {}
    Object(Frame& frame, const Params& params);

    [[nodiscard]] Frame& frame() const { return frame_; }

    // On top of its children. Null when the name is empty or taken.
    Group* add_layer(std::string_view name);
    // In that layer, which is made when it is missing, or in the object itself. A group of that name that
    // exists already is moved to the layer, if that exists. Null when the name is empty.
    Group* add_group(std::string_view name, std::string_view layerName = {});
    // An image, or a sprite when the definition has sprite data.
    static Image& add_image(const ImageDefinition& definition, Group& parent);

    // Cancel the tweens and timers with that tag.
    void cancel_transition(std::string_view name = kMainTween);
    void cancel_timer(std::string_view name = kMainTimer) { cancelTimers(name); }

    void destroy_item(std::string_view name) const;
    void destroy() { remove(); }

    // Its own timers, tweens and sounds, and the timers and tweens of its items, groups and layers, whose
    // sounds play on. An item that is an object pauses itself.
    void pause(bool paused);
    [[nodiscard]] bool is_paused() const { return paused_; }
    // Keeps `pause` from pausing the animation of that item, a sprite or another object.
    void ignore_pause(std::string_view itemName) { ignoringPause_.emplace_back(itemName); }

    void set_scale(float scale = 1) { setScale(scale); }

    Registry<Node> items;
    Registry<Group> groups;
    Registry<Group> layers;

protected:
    // At the start of its removal, however that comes about.
    virtual void on_destroy() {}
    virtual void on_pause(bool /*paused*/) {}

    void finalize() final;

private:
    void pauseItem(const std::string& name, Node& item) const;

    Frame& frame_;
    bool paused_ = false;
    std::vector<std::string> ignoringPause_;
};

inline Object& new_object(Frame& frame, Group& parent, const Object::Params& params = {}) {
    return parent.add<Object>(frame, params);
}

}  // namespace kettle
