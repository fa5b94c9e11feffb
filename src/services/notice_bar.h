#pragma once

#include <string>
#include <vector>

#include "frame/lib_object.h"

namespace kettle {

// The privacy notice at the top of the screen. It stays in front of everything, and the banner makes way for
// it.
class NoticeBar : public Object {
public:
    struct Params {
        std::string text;       // its lines are separated by a backslash and an n
        Duration close_time{};  // none: it stays
        float y_offset = 0;
        std::string privacy_url;
        Callback onShown;
        Callback onGone;
    };

    NoticeBar(Frame& frame, Params params);

    void close();

private:
    void on_destroy() override;
    void addBackground(Vec2 barSize);
    void addCloseButton(Vec2 barSize);
    void addLines(const std::vector<std::string>& lines, Vec2 barSize);

    Params params_;
    bool clicked_ = false;
};

}  // namespace kettle
