/*
 * Moves a session between JSON and typed members by way of tables that pair each key with its
 * member. from also keeps the whole source object as text; toJson starts from that copy and writes
 * the members over it, so unknown fields survive.
 */
#include "frame/session.h"

#include <array>

#include "engine/io/json.h"

namespace kettle {
namespace {

template <class T>
struct Field {
    const char* name;
    T Session::*member;
};

constexpr std::array<Field<bool>, 3> kSwitches{
    {{"music", &Session::music}, {"sound", &Session::sound}, {"notifications", &Session::notifications}}};
constexpr std::array<Field<std::optional<bool>>, 2> kFlags{
    {{"adid_removed", &Session::adid_removed},
     {"notifications_alert_shown", &Session::notifications_alert_shown}}};
constexpr std::array<Field<std::optional<std::int64_t>>, 2> kNumbers{
    {{"first_run", &Session::first_run}, {"first_day_rate", &Session::first_day_rate}}};

// Leaves room to reckon with the number.
constexpr double kLargestNumber = 1e15;

std::optional<bool> flagIn(const Json& value) {
    return value.is_boolean() ? std::optional(value.get<bool>()) : std::nullopt;
}

std::optional<std::int64_t> numberIn(const Json& value) {
    // The size is tested before the cast, since casting a double that does not fit is undefined. A
    // fraction is cut off: 12.7 gives 12.
    if (!value.is_number() || std::abs(value.get<double>()) >= kLargestNumber) return std::nullopt;
    return static_cast<std::int64_t>(value.get<double>());
}

void put(Json& object, const char* name, bool value) {
    object[name] = value;
}

template <class T>
void put(Json& object, const char* name, const std::optional<T>& value) {
    // An empty member writes nothing, so whatever the stored copy has under that name stays.
    if (value) object[name] = *value;
}

}  // namespace

Session Session::from(const Json& object) {
    Session session;
    for (const auto& each : kSwitches) {
        // Falls back to the value the new session already has.
        session.*each.member = flagIn(json::field(object, each.name)).value_or(session.*each.member);
    }
    for (const auto& each : kFlags) session.*each.member = flagIn(json::field(object, each.name));
    for (const auto& each : kNumbers) session.*each.member = numberIn(json::field(object, each.name));
    // toJson does not write this member; the field returns through the stored copy, so changing it
    // here would not be saved.
    session.coppa = json::textForm(json::field(object, "coppa"));
    session.stored_ = json::encode(object);
    return session;
}

Json Session::toJson() const {
    // Text that does not decode is replaced by an empty object.
    Json object = json::decode(stored_).value_or(Json::object());
    const auto write = [&](const auto& fields) {
        for (const auto& field : fields) put(object, field.name, this->*field.member);
    };
    write(kSwitches);
    write(kFlags);
    write(kNumbers);
    return object;
}

}  // namespace kettle
