#pragma once

#include <string_view>

namespace kettle {

class Plugin;

// The native plugins that the platform has.
class Plugins {
public:
    virtual ~Plugins() = default;

    // The same plugin for the whole run; null when the platform lacks it.
    virtual Plugin* load(std::string_view name) = 0;
    // Delivers what plugins have answered since the last step.
    virtual void step() = 0;
};

}  // namespace kettle
