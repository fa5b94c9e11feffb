/*
 * Builds an object around one sprite, 18 frames from a grid of 2 by 9 over 720 ms; as a registered
 * item it pauses with the object.
 */
#include "frame/lib_loading.h"

#include "frame/image_definition.h"
#include "frame/sheet.h"

namespace kettle {

Object& new_loading_dots(Frame& frame, Group& parent) {
    Logger(frame, "LIB_LOADING")("new_loading_dots");
    const SpriteData sheet{gridOfFrames(100, 2, 9), {{.name = "loading", .count = 18, .time = 720ms}}};
    Object& dots = new_object(frame, parent);
    dots.items.set("sprite",
                   Object::add_image({.image = "cross_v3/loading.png", .sprite_data = sheet}, dots));
    return dots;
}

}  // namespace kettle
