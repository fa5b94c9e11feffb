#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scenes/scene.h"

namespace kettle {

// Loads scenes by name and fades from one to the next, through black. The scenes lie at the bottom of the
// stage.
class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void define(std::string_view name, Factory factory);

    // Inside the call: the shown scene's hide "will", the new one's creation when it is not loaded, and its
    // show "will". After the fade, during which no touch is heard: hide "did", then show "did". A fade that
    // is still running is finished first. Going to the current scene does nothing.
    void gotoScene(std::string_view name, Duration fade);

    // A removed scene gets no further event, and is made anew at its next visit.
    void removeScene(std::string_view name);
    // Removes the scene that the running fade leaves, right after its hide "did".
    void removePreviousWhenHidden();
    // Removes every scene but the current one.
    void removeHidden();

    // Names; empty when there is none. They change at the start of a go-to.
    [[nodiscard]] const std::string& current() const { return current_; }
    [[nodiscard]] const std::string& previous() const { return previous_; }
    // Null when it is not loaded.
    [[nodiscard]] Scene* scene(std::string_view name) const;
    [[nodiscard]] bool fading() const { return static_cast<bool>(fade_); }

    // Hears the name of the scene that is being left, right after its own hide "will".
    Signal<void(const std::string&)> leaving;

private:
    struct Entry {
        Factory factory;
        Handle<Scene> scene;
    };

    Group& views();
    void startFade(Duration time);
    void finishFade();
    void tell(std::string_view name, void (Scene::*event)(Scene::Phase), Scene::Phase phase);

    Engine& engine_;
    std::map<std::string, Entry, std::less<>> entries_;
    Handle<Group> views_;
    std::string current_;
    std::string previous_;
    Tween fade_;
    bool removesPrevious_ = false;
};

}  // namespace kettle
