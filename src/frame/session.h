#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/io/json_fwd.h"

namespace kettle {

// What is remembered about the player from run to run. Whoever changes it calls `saveSession` of the utils.
struct Session {
    // The switches. Stored without them, or with another type, a session takes these values of a new one.
    bool music = true;
    bool sound = true;
    bool notifications = true;
    std::optional<std::int64_t> first_run;  // epoch seconds
    std::optional<std::int64_t> first_day_rate;
    std::optional<bool> adid_removed;
    std::optional<bool> notifications_alert_shown;
    std::string coppa;  // its text form; nothing in the app sets it

    // The query key `as` of the requests to the studio's servers.
    [[nodiscard]] const char* ageSignal() const { return coppa == "false" ? "1" : "0"; }

    // Any other field of the wrong type counts as absent; one that this version does not know is kept.
    static Session from(const Json& object);
    [[nodiscard]] Json toJson() const;

private:
    std::string stored_ = "{}";
};

}  // namespace kettle
