/*
 * Draws random texts from the settings and schedules at most one for each delay in time_def,
 * through the studio's plugin if one is loaded, else through the system's service on iOS. init()
 * comes first: it listens for system events and queues the first registration, while
 * register_notifications() calls init() itself if need be. Each registration cancels the set
 * before it, so the delays start again. A suspend stores the time, and a resume after a long
 * enough absence registers anew. With neither plugin nor iOS the same path runs, but a reminder is
 * only logged.
 */
#include "services/lib_notification.h"

#include <array>
#include <cstdlib>

#include <fmt/core.h>

#include "engine/core/random.h"
#include "engine/native/device.h"
#include "engine/native/plugin.h"
#include "engine/native/plugins.h"
#include "engine/native/shell.h"
#include "engine/time/clock.h"
#include "frame/frame.h"

namespace kettle {
namespace {

using std::chrono::days;
using std::chrono::seconds;
using std::chrono::weeks;

// Delays are filled in this order, so when the texts run out it is the latest reminders that are
// missing.
constexpr std::array<seconds, 16> kDelays{1h,       6h,       12h,      days(1),  days(2),  days(3),
                                          days(4),  days(5),  days(6),  weeks(1), weeks(2), weeks(3),
                                          weeks(4), weeks(5), weeks(6), weeks(7)};
constexpr seconds kDebugDelayStep = 20s;
constexpr seconds kLongSuspend = 30min;
constexpr Duration kIosRegistrationDelay = 1000ms;
constexpr const char* kScheduleTag = "schedule_notification_timer_tag";

// A premium version needs no native build and may come from any store but itunes; other versions
// need both a native build and one of the three stores named here.
bool usesPlugin(const Settings& settings, const Device& device) {
    const std::string& store = settings.targetPlatform;
    if (!settings.push_notifications || device.isSimulator() || store == "itunes") return false;
    return settings.premium_version ||
           (settings.nativeBuild && (store == "play" || store == "amazon" || store == "huawei"));
}

}  // namespace

Reminders::Reminders(Frame& frame)
    : Owner(frame.engine),
      time_def(kDelays.begin(), kDelays.end()),
      frame_(frame),
      log_(frame, "LIB_NOTIFICATION") {
    if (frame.nilopa_settings.debug) {
        seconds delay{};
        // The running sum is stored in each entry: 20 s, 40 s, 60 s and so on, up to 320 s for the
        // sixteenth.
        for (seconds& entry : time_def) entry = delay += kDebugDelayStep;
    }
    if (usesPlugin(frame.nilopa_settings, engine().device())) loadPlugin();
}

void Reminders::loadPlugin() {
    plugin_ = engine().plugins().load("plugin.nilopa.notifications_v2");
    if (plugin_ == nullptr) return;
    plugin_->call("SetDebugMode", frame_.nilopa_settings.debug);
    plugin_->call("SetExactMode", false);
}

bool Reminders::init(const Options& options) {
    if (!notifications_enabled()) {
        log_("Local notifications disabled.");
    } else if (initialized_) {
        log_("Already inititalized");
    } else if (mayAskPermission()) {
        start(options);
    } else {
        log_("Can not initialize at this time");
    }
    // Cleared on every path, so a block holds back a single call of init() and the next one is
    // judged afresh.
    frame_.notifications_init_blocked = false;
    return initialized_;
}

void Reminders::start(const Options& options) {
    // Set before the registration is queued, because register_notifications() would call init()
    // again while this is false.
    initialized_ = true;
    usesSystemService_ = engine().device().isIos();
    if (usesSystemService_) engine().shell().setBadgeNumber(0);
    if (!options.dont_register) {
        after(options.register_delay.value_or(usesSystemService_ ? kIosRegistrationDelay : 0ms),
              [this] { register_notifications(); });
    }
    onSystem([this](SystemEvent event) { onSystemEvent(event); });
}

// The first registration on iOS brings up the system's prompt, which should not greet a new player.
bool Reminders::mayAskPermission() {
    const Settings& settings = frame_.nilopa_settings;
    if (settings.push_notifications_delay <= 0 || settings.targetPlatform != "itunes" ||
        frame_.session.notifications_alert_shown == true) {
        return true;
    }
    if (frame_.notifications_init_blocked) {
        log_("notifications_init_blocked");
        return false;
    }
    const std::int64_t now = engine().clock().epochSeconds();
    // The wait starts at the first call that gets this far and is kept in memory only, so a new
    // run starts it again. With a delay of 300, a first call at second 1000 is refused, as is one
    // at 1299, and one at 1300 passes. No timer retries: init() has to be called again.
    if (!first_run_) first_run_ = now;
    if (static_cast<double>(now - *first_run_) < settings.push_notifications_delay) return false;
    frame_.session.notifications_alert_shown = true;
    frame_.utils.saveSession();
    return true;
}

bool Reminders::register_notifications() {
    // dont_register keeps init() from queuing a second registration on top of the one that follows
    // here.
    if (!notifications_enabled() || (!initialized_ && !init({.dont_register = true}))) return false;
    cancel_notifications();

    const Settings& settings = frame_.nilopa_settings;
    std::vector<NotificationText> pool = settings.notifications;
    Duration wait{};
    for (const seconds delay : time_def) {
        // The pool is a copy, so drawn texts can be erased without touching the settings. With 5
        // texts and 16 delays, only the first 5 delays get a reminder, unless duplicates are
        // allowed: then the pool refills and no text returns before all the others have been used.
        if (pool.empty() && settings.push_notifications_duplicates) pool = settings.notifications;
        if (pool.empty()) break;
        const auto drawn = pool.begin() + static_cast<std::ptrdiff_t>(random().index(pool.size()));
        if (spacing_ > 0ms) {
            // With a spacing of 500 ms the calls run after 500, 1000, 1500 ms and so on. The text
            // is captured by value because its pool entry is erased below.
            after(wait += spacing_, [this, text = *drawn, delay] {
                schedule(text, delay);
            }).tagged(kScheduleTag);
        } else {
            schedule(*drawn, delay);
        }
        pool.erase(drawn);
    }
    return true;
}

void Reminders::schedule(const NotificationText& text, seconds delay) {
    log_(fmt::format("Reminder in {} s: {}", delay.count(), text.alert));
    // The plugin takes precedence, also on iOS, and receives the text and delay only; badge and
    // custom message travel with the system's service.
    if (plugin_ != nullptr) {
        set_notification({.text = text.alert, .delay = delay});
    } else if (usesSystemService_) {
        engine().shell().scheduleNotification(
            delay, {{"alert", text.alert}, {"badge", text.badge}, {"custom", {{"msg", text.custom.msg}}}});
    }
}

void Reminders::cancel_notifications() {
    // Spaced calls still waiting must go too, or they would add reminders of the old set after the
    // cancellation.
    cancelTimers(kScheduleTag);
    if (plugin_ != nullptr) plugin_->call("cancel_all");
    if (usesSystemService_) engine().shell().cancelNotifications();
}

bool Reminders::notifications_enabled(bool requireInitialized) const {
    return frame_.nilopa_settings.push_notifications && frame_.session.notifications &&
           (initialized_ || !requireInitialized);
}

Json Reminders::set_notification(const Notification& notification) {
    if (!notifications_enabled(true)) return false;
    if (plugin_ == nullptr || !notification.text || !notification.delay) return nullptr;
    Json request = {{"text", *notification.text}, {"delay", notification.delay->count()}};
    if (notification.group) request["group"] = *notification.group;
    if (notification.tag) request["tag"] = *notification.tag;
    return plugin_->call("schedule_notification", request);
}

void Reminders::clear_notifications(const Json& which) {
    if (plugin_ != nullptr) plugin_->call("clear_notifications", which);
}

void Reminders::set_schedule_delay(Duration spacing) {
    if (spacing > 0ms) {
        spacing_ = spacing;
    } else {
        log_(fmt::format("ERROR: bad argument passed to set_schedule_delay: {}", spacing.count()));
    }
}

void Reminders::set_smart_notifications(std::string_view mode, const Json& data) const {
    if (frame_.nilopa_settings.push_notifications_smart && smart_notifications_func) {
        smart_notifications_func(mode, data);
    }
}

void Reminders::onSystemEvent(SystemEvent event) {
    frame_.utils.error_description =
        fmt::format("Notification: {} {:.0f}", nameOf(event), engine().clock().now().count());
    switch (event) {
        // The fall-through makes a suspend announce "all" just as an exit does.
        case SystemEvent::Suspend: suspendedAt_ = engine().clock().epochSeconds(); [[fallthrough]];
        case SystemEvent::Exit: set_smart_notifications("all", {}); break;
        case SystemEvent::Resume:
            onResume();
            set_smart_notifications("clear", {});
            break;
        case SystemEvent::Start: break;
    }
    frame_.utils.error_description.clear();
}

void Reminders::onResume() {
    if (frame_.nilopa_settings.targetPlatform == "itunes") engine().shell().setBadgeNumber(0);
    // The absolute value makes a clock set back by more than 30 minutes count as a long absence
    // too. Exactly 1800 s is not enough, and without an earlier suspend nothing is registered.
    if (suspendedAt_ && seconds(std::abs(engine().clock().epochSeconds() - *suspendedAt_)) > kLongSuspend) {
        register_notifications();
    }
}

}  // namespace kettle
