#pragma once

#include "engine/core/owner.h"

namespace kettle {

struct Frame;

// Keeps an Android device's system bars hidden: now, after every resume and after every alert.
class SystemUi : private Owner {
public:
    explicit SystemUi(const Frame& frame);
};

}  // namespace kettle
