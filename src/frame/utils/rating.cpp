/*
 * Decides whether the rating alert is due and records the answer. `rateDialog` reads the stored
 * choice and date, and `ask` writes them back when a button is pressed, which is what the next
 * call then goes by.
 */
#include "frame/utils/rating.h"

#include "engine/native/alerts.h"
#include "engine/native/shell.h"
#include "engine/time/clock.h"
#include "frame/database.h"
#include "frame/frame.h"

namespace kettle {
namespace {

constexpr double kSecondsPerDay = 86400;
// The place of "Rate" in the button list given to the alert, counted from one.
constexpr int kRateButton = 1;

}  // namespace

Rating::Rating(Frame& frame) : frame_(frame), owner_(frame.engine) {}

bool Rating::rateDialog() {
    const Settings& settings = frame_.nilopa_settings;
    const Database database(frame_.engine);
    database.new_();
    if (!showRateDialog || !settings.rateDialog) return false;

    const auto [choice, date] = database.getRateDialog();
    // Asked before the stored choice is looked at, so the one-time flag is used up even if that
    // choice then rules the dialog out.
    const bool firstDayOver = firstDayHasJustPassed();
    if (choice != Database::Choice::AskWhenDue || !date) return false;
    const auto now = static_cast<double>(frame_.engine.clock().epochSeconds());
    // The first day overrides the waiting time. Otherwise, with `rate_after_days` at 3, 259200
    // seconds must have gone by since the stored date.
    if (!firstDayOver && *date + kSecondsPerDay * settings.rate_after_days > now) return false;
    ask();
    return true;
}

// True once for each installation.
bool Rating::firstDayHasJustPassed() {
    Session& session = frame_.session;
    const std::optional<double> span = frame_.nilopa_settings.rate_after_first_run;
    const std::int64_t now = frame_.engine.clock().epochSeconds();
    // A missing first run counts as now, giving a span of zero. The time must exceed the setting,
    // not just equal it.
    if (!span || session.first_day_rate == 1 ||
        static_cast<double>(now - session.first_run.value_or(now)) <= *span) {
        return false;
    }
    session.first_day_rate = 1;
    // Saved at once, so that a restart does not make the first day pass again.
    frame_.utils.saveSession();
    return true;
}

void Rating::ask() {
    Engine& engine = frame_.engine;
    const Settings& settings = frame_.nilopa_settings;
    // The handler holds the engine and the settings by reference, so both must outlive the alert.
    engine.alerts().show(
        owner_, {settings.rate_dialog_title, settings.rate_dialog_message, {"Rate", "Remind me later"}},
        [&engine, &settings](std::optional<int> button) {
            // Closing the alert without a button stores nothing, so the old date still counts.
            // "Remind me later" stores the present time and starts the wait anew.
            if (!button) return;
            const bool rates = button == kRateButton;
            if (rates && settings.ReviewURL) engine.shell().openUrl(*settings.ReviewURL);
            Database(engine).setRateDialog(rates ? Database::Choice::Rated : Database::Choice::AskWhenDue,
                                           engine.clock().epochSeconds());
        });
}

}  // namespace kettle
