#pragma once

#include "frame/lib_object.h"

namespace kettle {

// The dots that go round while a screen waits for its downloads.
Object& new_loading_dots(Frame& frame, Group& parent);

}  // namespace kettle
