#pragma once

#include <vector>

#include "engine/display/node.h"
#include "engine/physics/body.h"

namespace kettle {

// One batch of bits of an ingredient, dropped into a vessel. The pieces belong to the vessel and go with it;
// the batch only watches them, and its copies watch the same ones.
class FoodPieces {
public:
    enum class Kind { Vegetable, Spice, Flavour, Fruit };

    struct Parent {
        Group& group;
        int place;  // in its drawing
    };
    struct Params {
        Kind food;
        int case_;
        Parent parent;
        Vec2 at;  // in the parent's coordinates
        int number = 15;
    };
    struct Piece {
        Handle<Node> image;
        Body body;
    };

    // A batch of no pieces.
    FoodPieces() = default;
    explicit FoodPieces(const Params& params);

    // The pieces stop where they are and fade away; the callback runs as each one goes.
    void throwout(const Callback& callback = {}, Duration time = 200ms) const;
    // The pieces fade away from that alpha. With `kForever` they stay at it; with no time they go at once.
    void dissolve(Duration time = 200ms, float alpha = 1) const;
    // Frees the pieces to fall, each with a whole gravity scale near that one.
    void setGravity(float scale) const;

    [[nodiscard]] int getCase() const { return case_; }
    // Those that are still there.
    [[nodiscard]] std::vector<Piece> getPieces() const;

private:
    int case_ = 0;
    std::vector<Piece> pieces_;
};

}  // namespace kettle
