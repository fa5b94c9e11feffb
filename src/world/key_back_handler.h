#pragma once

#include <string>

#include "engine/core/owner.h"

namespace kettle {

struct World;

// A scene that gives the back key a meaning of its own.
class BackButtonListener {
public:
    virtual void onBackButtonPressed() = 0;

protected:
    ~BackButtonListener() = default;
};

// Gives the back key its meaning everywhere in the game. There is one for the whole run.
class KeyBackHandler : private Owner {
public:
    explicit KeyBackHandler(World& world);

private:
    bool handle(const Key& key);
    [[nodiscard]] bool isBack(const Key& key) const;
    void actFor(const std::string& sceneName);
    void askToExit();

    World& world_;
    Timer pending_;
};

}  // namespace kettle
