#pragma once

#include <memory>

namespace kettle {

// Keeps presses from overlapping. It is held for as long as a copy of its guard lives, so a guard that
// travels in an animation's callback lets go however that animation ends.
class InputLock {
public:
    using Guard = std::shared_ptr<const void>;

    // Null while it is held already.
    [[nodiscard]] Guard take() {
        if (*this) return nullptr;
        Guard guard = std::make_shared<const bool>();
        holder_ = guard;
        return guard;
    }

    explicit operator bool() const { return !holder_.expired(); }

private:
    std::weak_ptr<const void> holder_;
};

}  // namespace kettle
