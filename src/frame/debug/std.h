#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/text.h"
#include "engine/physics/body.h"
#include "frame/debug/dragging.h"

namespace kettle {
struct Frame;
}

namespace kettle::debug {

// The debug library: dumps, dragging, alignment and other things that are handy while a screen is being
// built.
class Std : private Owner {
public:
    enum class Side { Centre, Left, Right };
    enum class BoundsKind { Sensor, Static };

    struct GridOptions {
        float alpha = 0.5F;
        bool actual = false;  // over the visible size rather than the content's
        bool info = false;    // with the screen's measures
    };

    explicit Std(const Frame& frame);

    // The device (std.cpp)
    [[nodiscard]] std::string getOS() const;
    [[nodiscard]] bool checkIsTablet(float minimumInches = 6) const;
    // Dots per inch on Android, the visible size elsewhere.
    [[nodiscard]] Vec2 ds() const;
    [[nodiscard]] float dsX() const { return ds().x; }
    [[nodiscard]] float dsY() const { return ds().y; }
    [[nodiscard]] float cX() const { return dsX() / 2; }
    [[nodiscard]] float cY() const { return dsY() / 2; }

    // Dumps and computations (std.cpp)
    void printtable(const Json& value, const std::string& indent = "  ", int depth = 3) const;
    void tprint(const Json& value, const std::string& indent = "  ") const { printtable(value, indent); }
    void printProps(const Node& node) const;
    void printTap();
    // Shifts the characters by the key's first four numbers in turn, and pads by as many as the fifth says.
    [[nodiscard]] std::string crypt(std::string text, const std::array<int, 5>& key,
                                    bool decode = false) const;
    // A random fraction, at most `limit` times in one second of the calendar.
    std::optional<float> randdelay(int limit);
    // Moves the first `count` present entries to the front, in their order.
    template <class T>
    void sortNoNil(std::vector<std::optional<T>>& list, std::size_t count) const {
        if (count == 0) return refuseSort();
        auto front = list.begin();
        for (auto entry = list.begin(); entry != list.end() && count > 0; ++entry) {
            if (!*entry) continue;
            std::iter_swap(front++, entry);
            --count;
        }
    }

    // On screen (std_screen.cpp)
    void memUsage(Duration interval = 3000ms, bool print = false);
    void grid(Vec2 step, const GridOptions& options);
    [[nodiscard]] Vec2 gettextsize(Text::Params text) const;
    static Vec2 realpos(const Node& node);
    static std::array<float, 8> getPolygonRectan(const Node& node);
    [[nodiscard]] bool checkOutOffScreen(const Node& node) const;
    void alignTop(Node& node, Side side = Side::Centre) const { align(node, side, 0); }
    void alignBottom(Node& node, Side side = Side::Centre) const { align(node, side, 1); }

    // Touch listeners that drag their target, as a picture or by its body.
    bool touch(const Touch& event);
    bool dragPhysicObject(const Touch& event);
    // Makes a node, or each child of a group, draggable. Throws for an empty group.
    void addDebugTouch(Node& node);
    // Four invisible static bodies along the content's edges. A sensor takes only the group of `body`.
    Group& bodyScreenBounds(BoundsKind kind, BodyParams body = {});

    // Names that are taken and do nothing.
    static void checkOutOfScreen() {}
    static void alignLeft() {}
    static void alignRight() {}
    static void alignCenter() {}
    static void dragObject() {}

private:
    [[nodiscard]] Group& stage() const;
    void align(Node& node, Side side, float down) const;
    void addGridInfo(Group& grid) const;
    void refuseSort() const;

    const Frame& frame_;
    Dragging dragging_;
    Joint tempJoint_;
    std::int64_t lasttime_ = -1;
    int inter_ = 0;
};

}  // namespace kettle::debug
