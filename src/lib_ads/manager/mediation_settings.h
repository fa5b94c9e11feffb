#pragma once

#include <optional>
#include <string>

#include "engine/core/owner.h"
#include "engine/io/json.h"

namespace kettle {
struct HttpResponse;
}

namespace kettle::ads {

struct Mediation;

// The mediation settings in force: the ad server's last valid answer, or the built-in default.
class MediationSettings : private Owner {
public:
    explicit MediationSettings(Mediation& mediation);

    [[nodiscard]] const Json& inForce() const { return settings_; }
    // Valid settings have each entry's priority turned into a number.
    [[nodiscard]] bool settings_valid(Json& settings) const;
    [[nodiscard]] bool inForceValid() { return settings_valid(settings_); }

    void load_settings();
    // Replaces this store's entries until the settings are loaded again. They must be valid.
    void keepOnly(Json entries);
    [[nodiscard]] bool should_update_settings() const;
    // `then` follows every answer, also an error. It is never called when nothing can be asked.
    void get_remote_settings(Callback then);

    // For debugging.
    std::optional<std::string> download_settings_url;
    bool get_remote_settings_disabled = false;

private:
    [[nodiscard]] bool servesThisBuild(const Json& settings) const;
    [[nodiscard]] std::string get_settings_version() const;
    [[nodiscard]] std::string url() const;
    void on_remote_settings(const HttpResponse& response);

    Mediation& mediation_;
    Json settings_;
};

// The hook entries for that store: an array, or whatever else stands in its place.
const Json& storeEntries(const Json& settings, std::string_view store);

}  // namespace kettle::ads
