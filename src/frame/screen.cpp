/*
 * Takes the measures once, at construction. Members are initialised in the order of their
 * declaration, so those used by others must stay declared first.
 */
#include "frame/screen.h"

#include "engine/display/display.h"

namespace kettle {

Screen::Screen(const Display& display)
    : X(display.contentSize().x),
      Y(display.contentSize().y),
      Xa(display.view().width()),
      Ya(display.view().height()),
      mX(X / 2),
      mY(Y / 2),
      mXa(Xa / 2),
      mYa(Ya / 2),
      minY(display.view().yMin),
      TOP(minY),
      BOTTOM(Y - TOP),
      LEFT(display.view().xMin),
      RIGHT(X - LEFT) {}

}  // namespace kettle
