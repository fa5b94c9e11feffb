#include "engine/scenes/scene_manager.h"

#include <stdexcept>

#include "engine/display/display.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace kettle {

void SceneManager::define(std::string_view name, Factory factory) {
    entries_[std::string(name)].factory = std::move(factory);
}

void SceneManager::gotoScene(std::string_view name, Duration fade) {
    const auto found = entries_.find(name);
    if (found == entries_.end()) throw std::invalid_argument("there is no scene " + std::string(name));
    if (name == current_) return;
    if (fading()) finishFade();

    previous_ = std::exchange(current_, found->first);
    engine_.input().setBlocked(true);
    tell(previous_, &Scene::hide, Scene::Phase::Will);
    if (!previous_.empty()) leaving.emit(previous_);

    Entry& entry = found->second;
    if (!entry.scene) guarded(engine_, [&] { entry.scene = views().attach(entry.factory()); });
    if (entry.scene) entry.scene->isVisible = false;
    startFade(fade);
    tell(current_, &Scene::show, Scene::Phase::Will);
    // Its pictures can be unpacked while the scene before it fades out.
    if (Scene* entered = scene(current_)) engine_.display().readAhead(*entered);
}

void SceneManager::removeScene(std::string_view name) {
    if (Scene* loaded = scene(name)) loaded->remove();
}

void SceneManager::removePreviousWhenHidden() {
    if (fading()) {
        removesPrevious_ = true;
    } else {
        removeScene(previous_);
    }
}

void SceneManager::removeHidden() {
    for (const auto& [name, entry] : entries_) {
        if (name != current_) entry.scene.remove();
    }
}

Scene* SceneManager::scene(std::string_view name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : found->second.scene.get();
}

Group& SceneManager::views() {
    if (!views_) {
        views_ = engine_.display().stage().add<Group>();
        views_->toBack();
        views_->fadesToBlack = true;
    }
    return *views_;
}

// The left scene has the first half of the time to fade out; the very first scene has all of it to fade in.
void SceneManager::startFade(Duration time) {
    const float turn = previous_.empty() ? 0 : 0.5F;
    fade_ = views().tween(views(), {.time = time});
    fade_.then([this] { finishFade(); }).onUpdate([this, turn](float progress) {
        const bool arriving = progress >= turn;
        views().alpha = arriving ? (progress - turn) / (1 - turn) : 1 - progress / turn;
        if (Scene* left = scene(previous_)) left->isVisible = !arriving;
        if (Scene* entered = scene(current_)) entered->isVisible = arriving;
    });
}

void SceneManager::finishFade() {
    fade_.cancel();
    views().alpha = 1;
    if (Scene* left = scene(previous_)) left->isVisible = false;
    if (Scene* entered = scene(current_)) entered->isVisible = true;
    engine_.input().setBlocked(false);

    tell(previous_, &Scene::hide, Scene::Phase::Did);
    if (std::exchange(removesPrevious_, false)) removeScene(previous_);
    tell(current_, &Scene::show, Scene::Phase::Did);
}

void SceneManager::tell(std::string_view name, void (Scene::*event)(Scene::Phase), Scene::Phase phase) {
    if (Scene* loaded = scene(name)) guarded(engine_, [&] { (loaded->*event)(phase); });
}

}  // namespace kettle
