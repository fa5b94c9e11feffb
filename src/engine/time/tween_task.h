#pragma once

#include <cstdint>
#include <vector>

#include "engine/time/tween.h"

namespace kettle {

class Node;

// One running tween.
class TweenTask : public Task {
public:
    TweenTask(Node& target, const TweenParams& params);

    [[nodiscard]] const Node& target() const { return target_; }

    void step();
    void cancel() override;
    void setPaused(bool paused) override { paused_ = paused; }

private:
    friend class Tween;

    struct Track {
        float* property;
        float to;
        float from = 0;
    };

    void begin();
    void complete();

    Node& target_;
    std::vector<Track> tracks_;
    Duration time_;
    Duration elapsed_;  // negative during the delay
    Easing easing_;
    std::int64_t createdInStep_;
    bool delta_;
    bool begun_ = false;
    bool paused_ = false;
    bool removesTarget_ = false;
    Callback onStart_;
    std::function<void(float)> onUpdate_;
    Callback onComplete_;
    Callback onCancel_;
};

}  // namespace kettle
