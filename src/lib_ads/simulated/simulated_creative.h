#pragma once

#include <functional>
#include <string>

#include "frame/lib_object.h"
#include "frame/lock.h"
#include "lib_ads/hook.h"

namespace kettle {
class Text;
}

namespace kettle::ads {

Color randomColor(Random& random);

// A full screen of coloured shapes that stands for an ad. As a video it moves, and ends by itself.
class SimulatedCreative : public Object {
public:
    struct Params {
        AdType type = AdType::Interstitial;
        std::string provider;                        // may be empty
        std::function<void(bool success)> onFinish;  // true when it was watched to the end
    };

    SimulatedCreative(Frame& frame, Params params);

private:
    enum class Shape { Circle, Square };

    void addCaptions(const Params& params);
    void playVideo();
    void burst();
    [[nodiscard]] Shape nextShape();
    // Somewhere below the captions, wholly on the screen.
    [[nodiscard]] Box randomSpot() const;
    Node& addShape(Shape shape, const Box& spot);
    void finish(bool success);

    std::function<void(bool)> onFinish_;
    Box area_;
    Group& shapes_;
    int secondsLeft_;
    int shapesChosen_ = 0;
    Lock::Guard keysClaimed_;
};

}  // namespace kettle::ads
