#pragma once

#include <vector>

#include "engine/display/group.h"
#include "world/pipes/layouts.h"
#include "world/sound_effects_player.h"

namespace kettle {

// The pipes puzzle around its origin: pieces that turn when tapped, and the tap, whose wheel pulses while
// they form one pipe and can then be opened.
class PipeGrid : public Group {
public:
    static constexpr float kCell = 70;

    struct Params {
        const PipeLayout& layout;
        Callback onOpened;  // when the wheel has turned
    };

    PipeGrid(World& world, Params params);

private:
    struct Piece {
        Node* image;
        PipeCell cell;
    };

    Node& addPart(std::string_view file, Vec2 at, int rotation);
    void whenReleased(Node& part, Callback action);
    void turn(Node& piece);
    [[nodiscard]] bool solved() const;
    void pulse();
    void open();

    Callback onOpened_;
    std::vector<Piece> pieces_;
    Node* wheel_ = nullptr;
    bool locked_ = false;
    SoundEffectsPlayer effects_;
};

}  // namespace kettle
