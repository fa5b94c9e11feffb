/*
 * Keeps the rate dialog's choice, as an integer, and its date in one JSON file. Both writers end
 * in `store`, and a file that cannot be loaded is treated as an empty value, so reading it gives
 * absent fields.
 */
#include "frame/database.h"

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/time/clock.h"
#include "frame/load_save.h"

namespace kettle {
namespace {

constexpr const char* kFile = "options.data";
constexpr const char* kChoice = "rate_dialog_choice";
constexpr const char* kDate = "rate_dialog_first_show_date";

void store(const Engine& engine, Json options, Database::Choice choice, std::int64_t date) {
    options[kChoice] = static_cast<int>(choice);
    options[kDate] = date;
    Save(engine, options, kFile);
}

}  // namespace

void Database::new_() const {
    if (!engine_.files().exists(kFile))
        store(engine_, {}, Choice::AskWhenDue, engine_.clock().epochSeconds());
}

void Database::setRateDialog(Choice choice, std::int64_t date) const {
    // Starts from the stored options, so other keys in the file are kept.
    store(engine_, Load(engine_, kFile).value_or(Json()), choice, date);
}

Database::RateDialog Database::getRateDialog() const {
    const Json options = Load(engine_, kFile).value_or(Json());
    RateDialog stored{.date = json::number(json::field(options, kDate))};
    // A stored number that matches neither choice, such as 3, leaves `choice` absent instead of
    // becoming an invalid enumerator.
    for (const Choice choice : {Choice::AskWhenDue, Choice::Rated}) {
        if (json::field(options, kChoice) == static_cast<int>(choice)) stored.choice = choice;
    }
    return stored;
}

}  // namespace kettle
