#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/display/sprite.h"

namespace kettle {

// The layout of a sheet and its animations.
struct SpriteData {
    std::vector<Box> sheet;
    std::vector<Sequence> sequenceData;
};

// What `Object::add_image` makes.
struct ImageDefinition {
    std::string image;
    std::optional<SpriteData> sprite_data;
    std::optional<std::string> sequence;
    bool no_autoplay = false;
    float width = 0;  // of a plain image
    float height = 0;
    float anchor_x = 0.5F;
    float anchor_y = 0.5F;
    float x = 0;
    float y = 0;
    float rotation = 0;
    float alpha = 1;
    bool visible = true;
    float scale = 1;
    std::optional<float> scale_x;
    std::optional<float> scale_y;
    BlendMode blend = BlendMode::Normal;
    std::vector<float> tint;  // 0 to 255
};

}  // namespace kettle
