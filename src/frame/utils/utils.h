#pragma once

#include <array>
#include <map>
#include <string>

#include "frame/utils/analytics.h"
#include "frame/utils/error_handler.h"
#include "frame/utils/layout.h"
#include "frame/utils/rating.h"
#include "frame/utils/tables.h"

namespace kettle {

struct CharacterData {
    std::map<std::string, std::string> dress;
};

// The shared helpers under one name; each base is one job.
class Utils : public Tables, public Analytics, public Layout, public Rating, public ErrorHandler {
public:
    explicit Utils(Frame& frame)
        : Tables(frame), Analytics(frame), Layout(frame), Rating(frame), ErrorHandler(frame) {}

    void reset_character_data() { character_data = {}; }

    std::array<CharacterData, 4> character_data;
    // What the app is busy with, for whoever looks at a crash.
    std::string error_description;
};

}  // namespace kettle
