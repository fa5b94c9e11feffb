#include "frame/session.h"

#include <array>

#include "engine/io/json.h"

namespace kettle {
namespace {

template <class T>
struct Field {
    const char* name;
    std::optional<T> Session::*member;
};

constexpr std::array<Field<bool>, 5> kFlags{
    {{"music", &Session::music},
     {"sound", &Session::sound},
     {"notifications", &Session::notifications},
     {"adid_removed", &Session::adid_removed},
     {"notifications_alert_shown", &Session::notifications_alert_shown}}};
constexpr std::array<Field<std::int64_t>, 2> kNumbers{
    {{"first_run", &Session::first_run}, {"first_day_rate", &Session::first_day_rate}}};

// Leaves room to reckon with the number.
constexpr double kLargestNumber = 1e15;

}  // namespace

Session Session::from(const Json& object) {
    Session session;
    for (const auto& flag : kFlags) {
        const Json& value = json::field(object, flag.name);
        session.*flag.member = value.is_boolean() ? std::optional(value.get<bool>()) : std::nullopt;
    }
    for (const auto& number : kNumbers) {
        const Json& value = json::field(object, number.name);
        if (value.is_number() && std::abs(value.get<double>()) < kLargestNumber) {
            session.*number.member = static_cast<std::int64_t>(value.get<double>());
        }
    }
    session.coppa = json::textForm(json::field(object, "coppa"));
    session.stored_ = json::encode(object);
    return session;
}

Json Session::toJson() const {
    Json object = json::decode(stored_).value_or(Json::object());
    const auto write = [&](const auto& fields) {
        for (const auto& field : fields) {
            if (const auto& value = this->*field.member) object[field.name] = *value;
        }
    };
    write(kFlags);
    write(kNumbers);
    return object;
}

}  // namespace kettle
