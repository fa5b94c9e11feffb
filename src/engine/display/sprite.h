#pragma once

#include <string>
#include <vector>

#include "engine/display/image.h"

namespace kettle {

// A run of a sheet's frames, which count from 1.
struct Sequence {
    std::string name;
    int start = 1;
    int count = 1;
    Duration time = 1s;  // for one pass
    int loopCount = 0;   // passes; 0 for no end
};

// An image that steps through the frames of a sheet. It starts paused, on the first frame of its first
// sequence.
class Sprite : public Image {
public:
    struct Params {
        std::string file;
        std::vector<Box> frames;
        std::vector<Sequence> sequences;
        Vec2 at;
    };

    Sprite(Engine& engine, Params params);

    // Goes to the start of that sequence, paused. An unknown name changes nothing.
    void setSequence(std::string_view name);
    // Within the sequence, from 1.
    void setFrame(int frame);
    [[nodiscard]] int frame() const { return frame_; }

    void play();
    void pause() { ticker_.cancel(); }
    [[nodiscard]] bool isPlaying() const { return static_cast<bool>(ticker_); }

private:
    void tick();
    void show(int frame);

    std::vector<Box> frames_;
    std::vector<Sequence> sequences_;
    Sequence sequence_;
    int frame_ = 1;
    Duration elapsed_ = 0ms;
    Listener ticker_;
};

}  // namespace kettle
