/*
 * Holds independent helpers that keep no state of their own between calls. Some compute a value
 * from their arguments and the clock, others write to the log or to JSON files, and the last
 * changes the characters kept in the frame.
 */
#include "frame/debug/oddments.h"

#include <ctime>

#include <fmt/core.h>

#include "engine/core/random.h"
#include "engine/io/json.h"
#include "engine/time/clock.h"
#include "engine/time/timers.h"
#include "frame/frame.h"

namespace kettle::debug {

// Hours are neither padded nor wrapped at a day: 90000 seconds give "25:00:00".
std::string formatTime(int seconds) {
    return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

int get_timezone(const Engine& engine) {
    const std::time_t now = engine.clock().epochSeconds();
    std::tm utc{};
    gmtime_r(&now, &utc);
    // `mktime` reads the UTC fields as local time. Two hours east of UTC it gives a moment 7200
    // seconds too early, so the difference is 7200. `gmtime_r` leaves the summer time flag at 0.
    return static_cast<int>(now - std::mktime(&utc));
}

Vec2 random_point_on_line(Random& random, Vec2 a, Vec2 b, int steps) {
    // Fewer than one step would divide by zero, so the answer is then `a`. With 4 steps, a draw of
    // 3 gives the point three quarters of the way.
    return steps < 1 ? a : a + (b - a) * random.whole(0, steps) / static_cast<float>(steps);
}

void list_timers(const Engine& engine) {
    const Log& log = engine.log();
    const std::string rule(41, '-');
    log.print(rule);
    log.print("-- TIMER LIST " + std::string(27, '-'));
    log.print(rule);
    int number = 0;
    for (const Timers::Status& timer : engine.timers().list()) {
        log.print(fmt::format("{}\ttimer", ++number));
        log.print("tag\t" + timer.tag);
        log.print(fmt::format("delay\t{:g}", timer.interval.count()));
        log.print(fmt::format("remaining\t{:g}", timer.remaining.count()));
        // A timer without a count of firings shows -1.
        log.print(fmt::format("iterations\t{}", timer.firingsLeft.value_or(-1)));
        log.print(fmt::format("paused\t{}", timer.paused));
        log.print(rule);
    }
    log.print(rule);
}

void spine_export_animations(const Frame& frame, std::string_view skeletonFile, const std::string& prefix,
                             const std::optional<std::string>& output) {
    std::optional<Json> skeleton = frame.utils.loadTable(skeletonFile, Directory::Resources);
    // A file that is missing or holds no object ends the export without a message.
    if (!skeleton || !skeleton->is_object()) return;
    for (const auto& animation : json::field(*skeleton, "animations").items()) {
        const std::string file = prefix + animation.key() + ".json";
        frame.engine.log().print("EXPORTING ANIMATION: " + file);
        frame.utils.saveTable(animation.value(), file);
    }
    // The remainder is saved with an empty "animations" object, so the key is still there.
    if (!output) return;
    (*skeleton)["animations"] = Json::object();
    frame.utils.saveTable(*skeleton, *output);
}

void reset_character_dress(Frame& frame, std::optional<int> selected_baby_id,
                           std::string_view last_button_pressed) {
    int number = 0;
    for (CharacterData& character : frame.utils.character_data) {
        // An empty `selected_baby_id` is unequal to every number, so without a selection everyone
        // is undressed.
        if (++number != selected_baby_id || last_button_pressed == "playroom_button") character.dress.clear();
    }
}

}  // namespace kettle::debug
