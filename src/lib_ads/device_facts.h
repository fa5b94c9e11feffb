// What the ad servers and the networks are told about this build and its screen.
#pragma once

#include <string>

namespace kettle {
struct Frame;
}

namespace kettle::ads {

// "app_version=…&app_version_string=…&build=…", and on Android "&api=…".
std::string versionQuery(const Frame& frame);

// In content units. Worked out from the pixels, since the display's floats have too few digits to be sent.
struct ScreenMeasures {
    double width;
    double height;
    double safeHeight;  // clear of the system's insets
};

ScreenMeasures measureScreen(const Frame& frame);

}  // namespace kettle::ads
