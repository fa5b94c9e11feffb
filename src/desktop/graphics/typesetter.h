#pragma once

#include <map>
#include <string>
#include <utility>

#include <SDL_ttf.h>

#include "desktop/graphics/sdl.h"

namespace kettle::desktop {

// Sets text in the fonts that ship with the game. What does not fit on a texture is cut off.
class Typesetter {
public:
    explicit Typesetter(std::string fontFolder);
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;
    ~Typesetter();

    // Throws when the font is missing.
    Bitmap typeset(const TextLayout& layout);

private:
    TTF_Font* open(Font font, float pixelSize);

    std::string fontFolder_;
    std::map<std::pair<Font, int>, SdlPtr<TTF_Font, TTF_CloseFont>> fonts_;
};

}  // namespace kettle::desktop
