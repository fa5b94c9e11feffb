#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/owner.h"
#include "frame/logger.h"

namespace kettle {

class Plugin;
struct NotificationText;

// Schedules the local notifications that call the player back, counted from the last visit.
class Reminders : private Owner {
public:
    struct Options {
        bool dont_register = false;
        std::optional<Duration> register_delay;
    };

    struct Notification {
        std::optional<std::string> text;
        std::optional<std::chrono::seconds> delay;
        std::optional<std::string> group;
        std::optional<std::string> tag;
    };

    explicit Reminders(Frame& frame);

    // Answers whether it is initialised. On iOS it holds back until the permission prompt may appear.
    bool init(const Options& options);
    // Replaces all that is scheduled with a new set of reminders. False when refused.
    bool register_notifications();
    void cancel_notifications();
    [[nodiscard]] bool notifications_enabled(bool requireInitialized = false) const;

    // One notification through the studio's plugin. Answers its id, false when reminders are off, or null.
    Json set_notification(const Notification& notification);
    void clear_notifications(const Json& which);
    // Spreads the scheduling calls of a registration out in time.
    void set_schedule_delay(Duration spacing);
    void set_smart_notifications(std::string_view mode, const Json& data) const;

    // The delay of each reminder.
    std::vector<std::chrono::seconds> time_def;
    // For a build with a smart-notification module: hears "all" when the player leaves and "clear" on return.
    std::function<void(std::string_view mode, const Json& data)> smart_notifications_func;

private:
    void loadPlugin();
    void start(const Options& options);
    [[nodiscard]] bool mayAskPermission();
    void schedule(const NotificationText& text, std::chrono::seconds delay);
    void onSystemEvent(SystemEvent event);
    void onResume();

    Frame& frame_;
    Logger log_;
    Plugin* plugin_ = nullptr;
    bool initialized_ = false;
    bool usesSystemService_ = false;
    Duration spacing_{};
    std::optional<std::int64_t> first_run_;  // epoch seconds, like the next
    std::optional<std::int64_t> suspendedAt_;
};

}  // namespace kettle
